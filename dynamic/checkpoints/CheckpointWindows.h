#pragma once

namespace tarvel {

// Registers the windows of spot inspection and condition monitoring by form name: Form_djdy,
// Form_djjh, Form_djss, Form_djjh_yc, Form_ztjcdy, Form_ztjcjh, Form_ztjcss, Form_ztjcjh_yc, and
// the plan print chooser Form_djjh_print.
void registerCheckpointWindows();

} // namespace tarvel
