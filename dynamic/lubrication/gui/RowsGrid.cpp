/*
 * A read-only table model over a list of variant rows, with captions fixed at construction.
 * Columns that have a format are shown through the report formatter and right-aligned; the others
 * are shown as plain text. setRows replaces all the rows at once with a model reset.
 */
#include "lubrication/gui/RowsGrid.h"

#include "report/Format.h"

#include <QHeaderView>
#include <QTableView>

namespace tarvel {

FormattedRowsModel::FormattedRowsModel(const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), m_captions(captions)
{
}

void FormattedRowsModel::setFormat(int column, const QString &format) { m_formats.insert(column, format); }

void FormattedRowsModel::setRows(QList<QVariantList> rows)
{
    // Because this is a full reset, attached views drop their current row and selection along with
    // the old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// The model is flat: any valid parent has no children.
int FormattedRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int FormattedRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_captions.size()); }

QVariant FormattedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto format = m_formats.constFind(index.column());
    // Alignment is answered for every cell of a formatted column, before the display-role check,
    // whatever the cell holds.
    if (role == Qt::TextAlignmentRole && format != m_formats.cend())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // QList::value returns an empty variant when a row is shorter than the caption list, so short
    // rows show blank cells instead of reading out of range.
    const QVariant v = m_rows.at(index.row()).value(index.column());
    return format == m_formats.cend() ? v.toString() : qorva::report::formatValue(v, *format);
}

QVariant FormattedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_captions.value(section);
    return {};
}

} // namespace tarvel
