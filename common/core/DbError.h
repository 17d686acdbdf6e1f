#pragma once
#include <QString>

class QSqlError;

namespace qorva {

// An engine error carried across the core boundary as a value. `code` is SQLite's result code
// (0 when there is no error); `text` is the engine's own text, with the cause in Chinese put
// before it for the errors two programs meet when they write the same file at once and for the
// faults of the disk and the file (full, unreadable, read-only, no permission, cannot be opened,
// damaged, not a database): "磁盘已满，请腾出空间或换一个磁盘（database or disk is full）".
// What the user is told when a row the window read was deleted by another window or program
// before its save: one text for every window (no error number beside it).
inline const QString kRowGoneText = QStringLiteral("该记录已被其他用户或程序删除！");

struct DbError {
    // The code of a row gone before its save (no engine code has it).
    static constexpr int kRowGoneCode = -12;

    int code = 0;
    QString text;

    bool ok() const { return code == 0 && text.isEmpty(); }
    explicit operator bool() const { return !ok(); } // true when there is an error
    bool isUniqueViolation() const;
    bool isBusy() const;
    // The connection read a state of the file that another program has since changed, so it
    // may not write until its reading ends (SQLite's busy snapshot, which no timeout covers).
    bool isBusySnapshot() const;
    // The row a save was to write is no longer in the file (see kRowGoneText).
    bool isRowGone() const { return code == kRowGoneCode; }

    static DbError fromSql(const QSqlError &e);
    // An error the engine reported with `code` and `engineText`.
    static DbError fromEngine(int code, const QString &engineText);
    static DbError make(int code, const QString &text) { return DbError{code, text}; }
    static DbError rowGone(const QString &text = kRowGoneText) { return DbError{kRowGoneCode, text}; }
};

} // namespace qorva
