/*
 * Decides whether a PDF may be written at a path and, when it may, stages it under a hidden
 * temporary name in the target's folder. The constructor checks the target and creates the
 * temporary; the caller writes to temporaryPath() and then calls commit(), which renames it over
 * the target. Without a successful commit, the destructor deletes the temporary.
 */
#include "report/PdfFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace qorva::report {

QString pdfTargetRefusal(const QString &path)
{
    const QFileInfo target(path);
    // An existing target is judged by its canonical path, so a link pointing at a database is
    // refused too.
    QString name = (target.exists() ? QFileInfo(target.canonicalFilePath()) : target).fileName().toLower();
    // Each sidecar suffix is cut in turn. For example, "Data.DB-journal" becomes "data.db-journal"
    // and then "data.db", which is refused.
    for (const char *tail : {"-wal", "-shm", "-journal", ".lock"}) {
        if (name.endsWith(QLatin1String(tail)))
            name.chop(qsizetype(qstrlen(tail)));
    }
    if (name.endsWith(QLatin1String(".db")) || name.endsWith(QLatin1String(".mdb")))
        return QStringLiteral("不能覆盖正在使用的数据库文件！");
    return {};
}

PdfFile::PdfFile(const QString &target) : m_target(QFileInfo(target).absoluteFilePath())
{
    m_error = pdfTargetRefusal(m_target);
    if (!m_error.isEmpty())
        return;
    const QFileInfo info(m_target);
    // The temporary lives in the target's own folder, so the rename in commit() stays within one
    // directory.
    QTemporaryFile reserve(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    // The file must outlive this local object; the destructor or commit() disposes of it.
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        m_error = QStringLiteral("无法在文件夹 %1 中写入文件。").arg(QDir::toNativeSeparators(info.absolutePath()));
        return;
    }
    m_temporary = reserve.fileName();
}

PdfFile::~PdfFile()
{
    if (!m_committed && !m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool PdfFile::commit()
{
    if (m_temporary.isEmpty())
        return false;
    // An empty or missing temporary means nothing was written, so the old target is left
    // untouched.
    if (QFileInfo(m_temporary).size() <= 0) {
        m_error = QStringLiteral("没有写入文件 %1：磁盘已满或没有写入权限。").arg(QDir::toNativeSeparators(m_target));
        return false;
    }
    QFile::setPermissions(m_temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QStringLiteral("无法保存文件 %1。").arg(QDir::toNativeSeparators(m_target));
        return false;
    }
    // This is set only after the rename succeeds, so the destructor removes the temporary on every
    // failure path.
    m_committed = true;
    return true;
}

} // namespace qorva::report
