#pragma once

class QAbstractFileIconProvider;

namespace qorva::gui {

// Icons and type names of files judged by their names alone. The toolkit's own providers open a
// file to read its first bytes and guess its type; closing that descriptor drops every lock the
// process holds on the file, SQLite's among them, so every list of files in the suite (file
// dialogs and their completers, the dBASE file list) takes its icons and types from here. The
// provider lives as long as the program.
QAbstractFileIconProvider *fileNameIcons();

} // namespace qorva::gui
