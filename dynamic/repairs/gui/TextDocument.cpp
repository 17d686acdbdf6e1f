/*
 * Writes plain text to an OpenDocument file in the temporary folder and opens it for the user.
 * Every file name reserved is recorded in one process-wide list, which removeTextDocuments or the
 * list's destruction at exit unlinks. openTextDocument renders the document in memory first, so a
 * file name is only reserved once the content exists.
 */
#include "repairs/gui/TextDocument.h"

#include "core/FileGuard.h"
#include "core/SafeFile.h"
#include "gui/Desktop.h"
#include "report/Report.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tarvel {

namespace {

// The documents written by this program, removed when it ends.
class Written {
public:
    // Runs at static destruction, so the paths are kept already encoded and are removed with
    // unlink alone.
    ~Written() { removeAll(); }
    void add(const QString &path)
    {
        const QMutexLocker lock(&m_lock);
        m_paths.push_back(QFile::encodeName(path));
    }
    void removeAll()
    {
        const QMutexLocker lock(&m_lock);
        for (const QByteArray &p : m_paths)
            ::unlink(p.constData());
        m_paths.clear();
    }

private:
    QMutex m_lock;
    std::vector<QByteArray> m_paths;
};

Written &written()
{
    static Written w;
    return w;
}

} // namespace

void removeTextDocuments() { written().removeAll(); }

QString openTextDocument(const QString &prefix, const QString &text, QString *path)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(qorva::report::kReportFont, 12));
    doc.setPlainText(text);
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&contents, "odf");
    if (!writer.write(&doc))
        return QStringLiteral("无法生成文档！");

    // A new name of our own in the temporary folder, reserved first (for this user only); the
    // document is written beside it and takes its place once complete.
    QByteArray name = QFile::encodeName(QDir::temp().filePath(prefix + QStringLiteral("-XXXXXX.odt")));
    // Suffix length 4 keeps ".odt" after the six replaced X's. The file is created exclusively and
    // closed at once, since only its name is needed.
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return qorva::files::osError(errno, QStringLiteral("无法在临时文件夹中建立文档"), QDir::tempPath()).text;
    ::close(fd);
    const QString target = QFile::decodeName(name);
    // Recorded before writing, so the name is also removed at exit when writing fails.
    written().add(target);

    qorva::files::SafeFile out(target);
    out.setMode(0600);
    if (!out.open() || !out.write(contents.data()) || !out.commit()) {
        QFile::remove(target);
        return out.error().text;
    }
    // Set before opening, so the caller gets the path even when the desktop cannot open the file.
    if (path)
        *path = target;
    if (!qorva::desktop::openDocument(target))
        return QStringLiteral("无法打开文档：") + QDir::toNativeSeparators(target);
    return {};
}

} // namespace tarvel
