#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva::ledger {

// The departments as the card knows them, read when it loads (and again after a save found the
// department picked gone), in number order, without the reserved row "X@#": the names of the
// department box, the name of a machine's department, and the department of a typed name.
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
    // The first department whose display name equals `text` (letters without case), with its key
    // and its name as the list read them.
    std::optional<Row> rowOf(const QString &text) const;

private:
    QList<Row> m_rows;
};

} // namespace qorva::ledger
