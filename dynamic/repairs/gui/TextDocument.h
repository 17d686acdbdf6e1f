#pragma once
#include <QString>

namespace tarvel {

// Writes `text` as an OpenDocument text file under a new name in the temporary folder
// (`prefix` followed by "-xxxxxx.odt"), one paragraph a line, and opens it with the desktop's
// program for the user to edit, save or print. Returns the message to show when the file cannot
// be written or opened, else an empty text; `path` receives the file written.
QString openTextDocument(const QString &prefix, const QString &text, QString *path = nullptr);

} // namespace tarvel
