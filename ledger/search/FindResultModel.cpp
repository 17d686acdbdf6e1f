/*
 * Serves a search result to a grid from the list of machine keys plus a small cache of row pages,
 * most recently used first. requery reads every key before it resets the model, so a failed query
 * leaves the old keys and rows in place; both requery and clear drop the cache. row() maps a row
 * to its page, moves a cached page to the front, or reads the page's keys through readResultRows
 * and drops the oldest pages beyond the limit. data() and value() both go through row(), so the
 * rows the grid asks for decide which pages are read.
 */
#include "search/FindResultModel.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace qorva::ledger {

namespace {
constexpr int kPageRows = 128;
constexpr int kPagesKept = 16;
} // namespace

FindResultModel::FindResultModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

DbError FindResultModel::requery(const QSqlDatabase &db, const SqlStatement &keys)
{
    DbError e;
    QList<qint64> ids;
    {
        QSqlQuery q = sql::run(db, keys.sql, keys.binds, &e);
        // Reading stops at the first error, and that error is returned before any state changes.
        while (!e && q.next())
            ids << q.value(0).toLongLong();
        // The statement is finished before the reset, so no query is left open while the model
        // changes.
        q.finish();
    }
    if (e)
        return e;
    beginResetModel();
    // The connection is kept because later page reads use it.
    m_db = db;
    m_ids = std::move(ids);
    m_pages.clear();
    endResetModel();
    return {};
}

void FindResultModel::clear()
{
    beginResetModel();
    m_ids.clear();
    m_pages.clear();
    endResetModel();
}

int FindResultModel::heldRows() const
{
    int n = 0;
    for (const Page &p : m_pages)
        n += int(p.rows.size());
    return n;
}

const QVariantList *FindResultModel::row(int r) const
{
    if (r < 0 || r >= m_ids.size())
        return nullptr;
    // Example: row 300 lies in page 2 (300 / 128), which covers keys 256 to 383, at slot 44 (300 %
    // 128).
    const int index = r / kPageRows;
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).index == index) {
            if (i > 0)
                m_pages.move(i, 0);
            return &m_pages.first().rows.at(r % kPageRows);
        }
    }
    const int first = index * kPageRows;
    DbError e;
    QList<QVariantList> rows = readResultRows(m_db, m_ids.mid(first, kPageRows), &e);
    // A failed or empty read caches nothing, so the next access to that page tries again; value()
    // then gives an empty QVariant.
    if (e || rows.isEmpty())
        return nullptr;
    m_pages.prepend(Page{index, std::move(rows)});
    // At most 16 pages stay cached, dropped from the least recently used end.
    while (m_pages.size() > kPagesKept)
        m_pages.removeLast();
    return &m_pages.first().rows.at(r % kPageRows);
}

QVariant FindResultModel::value(int r, int field) const
{
    const QVariantList *values = row(r);
    return values && field >= 0 && field < values->size() ? values->at(field) : QVariant();
}

int FindResultModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_ids.size()); }

int FindResultModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant FindResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(index.column());
    // Text columns are aligned left and every other format right, whether or not the row can be
    // read.
    if (role == Qt::TextAlignmentRole)
        return c.format == FieldFormat::Text ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                             : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = value(index.row(), c.field);
    // The display role gets the formatted text; the edit role gets the raw value.
    return role == Qt::DisplayRole ? QVariant(formattedValue(v, c.format)) : v;
}

QVariant FindResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section).caption) : QVariant();
    // Vertical headers number the rows from 1.
    return section + 1;
}

} // namespace qorva::ledger
