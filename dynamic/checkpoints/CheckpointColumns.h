#pragma once

class QWidget;

namespace tarvel {

struct DefinitionKind;

// Sizes the checkpoint columns of the grid DataGrid1 of `window` (a definition window, its
// several-machine window or its template manager), so that all of them fit beside one another.
void sizeCheckpointColumns(QWidget *window, const DefinitionKind &kind);

} // namespace tarvel
