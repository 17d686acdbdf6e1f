/*
 * A flat, read-only table model filled by reload, which runs one query, takes its column names and
 * copies every row into memory between a model reset's begin and end. Headers come from captions
 * keyed by lower-case field name, falling back to the field name; lookups by field ignore letter
 * case.
 */
#include "core/QueryRowsModel.h"

#include "core/Database.h"

#include <QSqlRecord>

namespace qorva {

DbError QueryRowsModel::reload(const QSqlDatabase &db, const QString &text, const QVariantList &binds)
{
    DbError e;
    beginResetModel();
    m_rows.clear();
    m_fields.clear();
    {
        QSqlQuery q = sql::run(db, text, binds, &e);
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c)
            m_fields << rec.fieldName(c);
        // Stops at the first row next() cannot give. After a failed run the column names still
        // come from whatever record the query reports, and the returned error tells the caller.
        while (!e && q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int c = 0; c < rec.count(); ++c)
                row << q.value(c);
            m_rows << row;
        }
    }
    endResetModel();
    return e;
}

// Captions are kept across reloads, so they can be set once before the first load.
void QueryRowsModel::setCaption(const QString &field, const QString &caption) { m_captions.insert(field.toLower(), caption); }

int QueryRowsModel::fieldIndex(const QString &field) const
{
    for (int c = 0; c < m_fields.size(); ++c) {
        if (m_fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant QueryRowsModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows.at(row).at(column);
}

// A valid parent means a child of a cell, and a flat table has none.
int QueryRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int QueryRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant QueryRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return value(index.row(), index.column());
}

QVariant QueryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_fields.size())
        return {};
    // A field without a caption shows its own name.
    return m_captions.value(m_fields.at(section).toLower(), m_fields.at(section));
}

} // namespace qorva
