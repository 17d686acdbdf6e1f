/*
 * Table model of the preview: reload reads only the report's row keys, and row fetches the values
 * of the 200 keys around a row when it is first shown, holding at most four such pages, the most
 * recently used first. Columns are the report's printed fields, headed by their captions.
 */
#include "freereport/PreviewModel.h"

#include "core/Database.h"
#include "freereport/ReportStatement.h"
#include "report/Format.h"

namespace qorva::ledger {

namespace {
constexpr int kPage = 200;
constexpr int kKeptPages = 4;
} // namespace

DbError PreviewModel::reload(const QSqlDatabase &db, const FreeReport &report, QString *refusal)
{
    beginResetModel();
    m_db = db;
    m_report = report;
    m_keys.clear();
    m_pages.clear();
    m_captions.clear();
    DbError e;
    // When no statement is made (the refusal is set), the model has no rows and no columns.
    const std::optional<SqlStatement> keys = reportKeysStatement(report, refusal);
    if (keys) {
        for (const QVariantList &row : sql::readRows(db, keys->sql, keys->binds, &e))
            m_keys << row.value(0).toLongLong();
        for (int k : report.fields)
            m_captions << report.captions.value(k);
    }
    // After a failed read, the model shows no rows.
    if (e)
        m_keys.clear();
    endResetModel();
    return e;
}

void PreviewModel::clear()
{
    beginResetModel();
    m_keys.clear();
    m_pages.clear();
    m_captions.clear();
    endResetModel();
}

int PreviewModel::heldRows() const
{
    int n = 0;
    for (const auto &p : m_pages)
        n += int(p.second.size());
    return n;
}

const QVariantList *PreviewModel::row(int r) const
{
    if (r < 0 || r >= m_keys.size())
        return nullptr;
    // Row 450 lies in page 2, which holds keys 400 to 599.
    const int page = r / kPage;
    int at = -1;
    for (int i = 0; i < m_pages.size() && at < 0; ++i)
        at = m_pages.at(i).first == page ? i : -1;
    if (at < 0) {
        QHash<qint64, QVariantList> rows;
        const std::optional<SqlStatement> s = reportRowsByKeys(m_report, m_keys.mid(page * kPage, kPage));
        if (s) {
            // Each fetched row starts with its key, which is taken off; the rest are the column
            // values.
            for (QVariantList values : sql::readRows(m_db, s->sql, s->binds)) {
                const qint64 key = values.takeFirst().toLongLong();
                rows.insert(key, values);
            }
        }
        m_pages.prepend({page, rows});
        while (m_pages.size() > kKeptPages)
            m_pages.removeLast();
        at = 0;
    } else if (at > 0) {
        m_pages.move(at, 0);
    }
    const auto it = m_pages.first().second.constFind(m_keys.at(r));
    // A key missing from the fetched rows gives null, and data shows an empty cell.
    return it == m_pages.first().second.constEnd() ? nullptr : &*it;
}

int PreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int PreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant PreviewModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const QVariantList *r = row(index.row());
    return r ? report::formatValue(r->value(index.column()), QString()) : QVariant();
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_captions.value(section);
}

} // namespace qorva::ledger
