#pragma once
#include "core/DbError.h"

#include <QString>
#include <QStringList>

namespace qorva::files {

// The files of the suite's data, which no file a program writes may replace: both databases
// with their log, shared-memory, journal and lock files, the spare-parts database and its
// yearly stores. A file is judged by what it is, not by how it is named: one that is there by
// its device and inode (a hard link, a symbolic link, a bind mount or another spelling reaches
// the same file), one not made yet by its name in its folder. Nothing is opened to judge it:
// while a database is open, closing any descriptor of its files drops the process's locks.

// Shown when a chosen file is one of them (windows whose own text says otherwise pass theirs).
inline const QString kDataFileRefused = QStringLiteral("不能覆盖正在使用的数据库文件！");
// Shown when a file chosen to be read is one of them.
inline const QString kDataFileNotRead = QStringLiteral("不能打开正在使用的数据库文件，请另选一个文件！");

// The data files of the installation whose programs lie in `base`. The yearly stores
// (<base>/<n>/<yyyy>/ck.mdb) are found in their folders, not listed here.
QStringList dataFiles(const QString &base);
// Whether `path` is a data file of the installation in `base`.
bool isDataFile(const QString &path, const QString &base);

// The installations whose data this process uses. Opening one of the suite's databases
// (Connection::openEquipment, Connection::openUser) adds its base folder, so every file the
// process writes afterwards is checked against it.
void guardInstallation(const QString &base);
// Whether `path` is a data file of any installation this process uses.
bool isGuarded(const QString &path);

// The path of a file after resolving links, "." and ".." (a file not yet made resolves through
// its folder).
QString resolvedPath(const QString &path);
// Whether `a` and `b` are one file: files that are there have the same device and inode; files
// not made yet have the same name in the same folder (a symbolic link that leads nowhere stands
// for the file it names). Looks at the files with stat() only.
bool sameFile(const QString &a, const QString &b);

// The cause of a refusal of the file system in words: the common ones (no permission, disk
// full, read-only disk, missing file or folder, ...) in Chinese, others in the system's text.
QString osErrorText(int code);
// "<what>：<file>（<cause>）", carrying the system's error number as its code.
DbError osError(int code, const QString &what, const QString &path);

} // namespace qorva::files
