#pragma once

namespace tarvel {

// Registers the windows of the repair plans with the window catalogue.
void registerRepairWindows();

} // namespace tarvel
