#pragma once
#include "accidents/core/RecordKind.h"

#include <QString>

namespace tarvel {

// Writes a record's document text (RecordDocument.h) as an OpenDocument text file under a new
// name in the temporary folder ("事故记录-xxxxxx.odt"), one paragraph a line, and opens it with
// the desktop's program for the user to edit, save or print. Nothing is written to the database.
// Returns the message to show when the file cannot be written or opened, else an empty text;
// `path` receives the file written.
QString openRecordDocument(const RecordKind &kind, const QString &text, QString *path = nullptr);

} // namespace tarvel
