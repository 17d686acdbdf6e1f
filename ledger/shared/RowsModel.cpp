/*
 * Serves a read-only table in one of two modes, switched by setRows and setKeys, which reset the
 * model. Whole rows are kept in m_rows. Rows read by key come from m_pages, where each row stores
 * its key in front of the column values. data() and row() hide that key by shifting one place.
 * Per-column report formats turn values into right-aligned text.
 */
#include "shared/RowsModel.h"

#include "report/Format.h"

#include <QHeaderView>
#include <QTableView>

namespace qorva::ledger {

RowsModel::RowsModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent), m_headers(headers),
      m_pages([](const QVariantList &row) { return row.value(0).toLongLong(); })
{
}

void RowsModel::setRows(QList<QVariantList> rows)
{
    beginResetModel();
    m_paged = false;
    // Emptying the paged store drops the previous keys and reader.
    m_pages.setKeys({}, {});
    m_rows = std::move(rows);
    endResetModel();
}

void RowsModel::setHeaders(const QStringList &headers)
{
    m_headers = headers;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_headers.size()) - 1);
}

void RowsModel::setKeys(QList<qint64> keys, ReadRows read)
{
    beginResetModel();
    m_paged = true;
    m_rows.clear();
    m_pages.setKeys(std::move(keys), std::move(read));
    endResetModel();
}

QVariantList RowsModel::row(int r) const
{
    if (!m_paged)
        return m_rows.value(r);
    const QVariantList *values = m_pages.row(r);
    // mid(1) drops the leading key, so both modes return the same layout; a row no longer found
    // gives an empty list.
    return values ? values->mid(1) : QVariantList();
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_paged ? m_pages.size() : int(m_rows.size());
}
int RowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_headers.size()); }

void RowsModel::setFormat(int column, const QString &format) { m_formats.insert(column, format); }

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const auto format = m_formats.constFind(index.column());
    // Only formatted columns are right-aligned; other columns keep the default alignment.
    if (role == Qt::TextAlignmentRole && format != m_formats.constEnd())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    QVariant v;
    if (m_paged) {
        const QVariantList *r = m_pages.row(index.row());
        // Column c of the view is value c+1, after the key; a missing row shows blank.
        v = r ? r->value(index.column() + 1) : QVariant();
    } else {
        v = m_rows.at(index.row()).value(index.column());
    }
    // A formatted column's value comes back as the text from formatValue, not as the raw value.
    return format != m_formats.constEnd() ? QVariant(report::formatValue(v, *format)) : v;
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QTableView *makeGrid(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height of the font height plus 6 px keeps all rows the same size.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    return g;
}

} // namespace qorva::ledger
