#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva::ledger {

// The departments as the card knows them, read once when it loads, in number order, without the
// reserved row "X@#": the names of the department box, the name of a machine's department, and
// the key of a typed name.
class DepartmentList {
public:
    struct Row {
        qint64 bmnm = 0;
        QString depart; // display name; empty when Null
        bool departNull = false;
    };
    static DepartmentList load(const QSqlDatabase &db, DbError *err);

    // The display names of the department box (rows whose name is Null left out).
    QStringList names() const;
    // The display name of the department with key `bmnm`, empty when there is none.
    QString departOf(qint64 bmnm) const;
    // The key of the first department whose display name equals `text` (letters without case).
    std::optional<qint64> keyOf(const QString &text) const;

private:
    QList<Row> m_rows;
};

} // namespace qorva::ledger
