#pragma once
#include <QString>

namespace tarvel {

// Writes `text` as an OpenDocument text file under a new name in the temporary folder
// (`prefix` followed by "-xxxxxx.odt"), one paragraph a line, and opens it with the desktop's
// program for the user to edit, save or print. The document is the user's own (mode 0600),
// written whole or not at all through the file guard, and removed when the program ends (the
// user saves it elsewhere from the word processor). Returns the message to show when the file
// cannot be written or opened, else an empty text; `path` receives the file written.
QString openTextDocument(const QString &prefix, const QString &text, QString *path = nullptr);

// Removes the documents this program has written so far; done when the program ends.
void removeTextDocuments();

} // namespace tarvel
