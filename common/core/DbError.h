#pragma once
#include <QString>

class QSqlError;

namespace qorva {

// An engine error carried across the core boundary as a value. `code` is SQLite's result code
// (0 when there is no error); `text` is the engine's own text.
struct DbError {
    int code = 0;
    QString text;

    bool ok() const { return code == 0 && text.isEmpty(); }
    explicit operator bool() const { return !ok(); } // true when there is an error
    bool isUniqueViolation() const;
    bool isBusy() const;

    static DbError fromSql(const QSqlError &e);
    static DbError make(int code, const QString &text) { return DbError{code, text}; }
};

} // namespace qorva
