#pragma once
#include "core/DbError.h"

#include <QString>
#include <QStringList>

namespace qorva::files {

// The files of the suite's data, which no file a program writes may replace: both databases
// with their log, shared-memory, journal and lock files, the spare-parts database and its
// yearly stores. Paths are compared after resolving links, "." and "..", so another spelling of
// a data file is the same file.

// Shown when a chosen file is one of them (windows whose own text says otherwise pass theirs).
inline const QString kDataFileRefused = QStringLiteral("不能覆盖正在使用的数据库文件！");
// Shown when a file chosen to be read is one of them.
inline const QString kDataFileNotRead = QStringLiteral("不能打开正在使用的数据库文件，请另选一个文件！");

// The data files of the installation whose programs lie in `base`. The yearly stores
// (<base>/<n>/<yyyy>/ck.mdb) are matched by their pattern, not listed here.
QStringList dataFiles(const QString &base);
// Whether `path` is a data file of the installation in `base`.
bool isDataFile(const QString &path, const QString &base);

// The installations whose data this process uses. Opening one of the suite's databases
// (Connection::openEquipment, Connection::openUser) adds its base folder, so every file the
// process writes afterwards is checked against it.
void guardInstallation(const QString &base);
// Whether `path` is a data file of any installation this process uses.
bool isGuarded(const QString &path);

// The same file, after resolving links, "." and ".." (a file not yet made resolves through
// its folder).
QString resolvedPath(const QString &path);
bool samePath(const QString &a, const QString &b);

// The cause of a refusal of the file system in words: the common ones (no permission, disk
// full, read-only disk, missing file or folder, ...) in Chinese, others in the system's text.
QString osErrorText(int code);
// "<what>：<file>（<cause>）", carrying the system's error number as its code.
DbError osError(int code, const QString &what, const QString &path);

} // namespace qorva::files
