#include "report/RowSet.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace qorva::report {

RowSet::RowSet(const QStringList &columns, const QList<QVariantList> &rows) : m_columns(columns), m_rows(rows)
{
    for (int i = int(m_columns.size()) - 1; i >= 0; --i) // backwards, so the first of a name wins
        m_index.insert(m_columns.at(i).toLower(), i);
}

RowSet RowSet::query(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    DbError e;
    QSqlQuery q = sql::run(db, text, binds, &e);
    if (err)
        *err = e;
    if (e)
        return {};
    const QSqlRecord rec = q.record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rows << std::move(row);
    }
    return RowSet(names, rows);
}

int RowSet::column(const QString &name) const { return m_index.value(name.toLower(), -1); }

QVariant RowSet::value(int r, int c) const
{
    if (r < 0 || r >= m_rows.size() || c < 0)
        return {};
    const QVariantList &row = m_rows.at(r);
    return c < row.size() ? row.at(c) : QVariant();
}

QString keyText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString(); // whole numbers and texts as they are: "0101" stays "0101"
    }
}

} // namespace qorva::report
