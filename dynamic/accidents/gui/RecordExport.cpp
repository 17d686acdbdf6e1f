/*
 * Names the document after the kind's word followed by 记录 and passes the text and the path to the
 * shared text-document opener.
 */
#include "accidents/gui/RecordExport.h"

#include "repairs/gui/TextDocument.h"

namespace tarvel {

QString openRecordDocument(const RecordKind &kind, const QString &text, QString *path)
{
    return openTextDocument(kind.word + QStringLiteral("记录"), text, path);
}

} // namespace tarvel
