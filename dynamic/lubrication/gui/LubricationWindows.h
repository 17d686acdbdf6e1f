#pragma once

namespace tarvel {

// Registers the windows of lubrication by form name: Form_rhcl, Form_rhdy, Form_rhjh, Form_rhss,
// Form_rhjh_yc, Form_rhjh_yy, Form_rhjh_yysj and Form_rhjh_yyyc.
void registerLubricationWindows();

} // namespace tarvel
