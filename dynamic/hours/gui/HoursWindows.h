#pragma once

namespace tarvel {

// Registers the running-hours windows by form name: Form_tsdy and Form_tsqk.
void registerHoursWindows();

} // namespace tarvel
