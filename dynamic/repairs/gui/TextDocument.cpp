#include "repairs/gui/TextDocument.h"

#include "gui/Desktop.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace tarvel {

QString openTextDocument(const QString &prefix, const QString &text, QString *path)
{
    // A name of our own in the temporary folder, reserved first; the document is written beside
    // it and takes its place once complete.
    QTemporaryFile reserved(QDir::temp().filePath(prefix + QStringLiteral("-XXXXXX.odt")));
    reserved.setAutoRemove(false);
    if (!reserved.open())
        return QStringLiteral("无法在临时文件夹中建立文档！");
    const QString target = reserved.fileName();
    reserved.close();
    const QString part = target + QStringLiteral(".part");

    QTextDocument doc;
    doc.setDefaultFont(QFont(qorva::report::kReportFont, 12));
    doc.setPlainText(text);
    QTextDocumentWriter writer(part, "odf");
    if (!writer.write(&doc) || !QFile::remove(target) || !QFile::rename(part, target)) {
        QFile::remove(part);
        QFile::remove(target);
        return QStringLiteral("无法写入文档：") + QDir::toNativeSeparators(target);
    }
    if (path)
        *path = target;
    if (!qorva::desktop::openDocument(target))
        return QStringLiteral("无法打开文档：") + QDir::toNativeSeparators(target);
    return {};
}

} // namespace tarvel
