#pragma once
#include "core/DbError.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace qorva::report {

// The rows of one query, read whole (a static, read-only recordset). Columns are found by
// name without regard to case, as the report runtime found its fields; when two columns share
// a name (a "select *" over a join), the first one answers.
class RowSet {
public:
    RowSet() = default;
    RowSet(const QStringList &columns, const QList<QVariantList> &rows = {});

    // Runs `text` with `binds` and reads every row. On error the set is empty and `err` says why.
    static RowSet query(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                        DbError *err = nullptr);

    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList &columns() const { return m_columns; }
    int column(const QString &name) const; // -1 when absent

    const QVariantList &row(int r) const { return m_rows.at(r); }
    QVariant value(int r, int c) const;
    QVariant value(int r, const QString &name) const { return value(r, column(name)); }
    void append(const QVariantList &row) { m_rows.append(row); }

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name -> first column of that name
    QList<QVariantList> m_rows;
};

// A key text for comparing values of link and group columns: a whole number compares equal
// whether it came as an integer or a real (5 and 5.0), texts compare as they are ("0101" is
// not "101"), Null gives an empty key.
QString keyText(const QVariant &v);

} // namespace qorva::report
