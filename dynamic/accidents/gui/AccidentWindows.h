#pragma once

namespace tarvel {

// Registers the record windows and the five list windows with the window catalogue.
void registerAccidentWindows();

} // namespace tarvel
