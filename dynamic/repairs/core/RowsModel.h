#pragma once
#include "core/KeyedRows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace tarvel {

// A read-only list of rows as the grids of the record, plan and order windows show it: one caption
// a column, each cell's text from `cellText`, the amount columns right-aligned, and each row found
// again by its key. A short list is read whole (setRows); a list that can hold the whole plant is
// given its keys in list order and reads its rows a page at a time by key as they are shown
// (setKeys). Either way no statement stays open.
template <typename Row>
class RowsModel : public QAbstractTableModel {
public:
    using CellText = std::function<QString(const Row &row, int column)>;
    using Key = std::function<qint64(const Row &row)>;
    using ReadRows = typename qorva::KeyedRows<Row>::ReadRows;

    RowsModel(const QStringList &captions, CellText cellText, Key key, const QSet<int> &rightAligned = {},
              QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_captions(captions), m_cellText(std::move(cellText)), m_right(rightAligned),
          m_rows(std::move(key))
    {
    }

    // The whole list.
    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows.setRows(std::move(rows));
        endResetModel();
    }
    // A list of `keys`, in list order, whose rows `read` gives a page at a time.
    void setKeys(QList<qint64> keys, ReadRows read)
    {
        beginResetModel();
        m_rows.setKeys(std::move(keys), std::move(read));
        endResetModel();
    }
    // The rows of a whole list (setRows); empty for a list read by key.
    const QList<Row> &rows() const { return m_rows.rows(); }
    // The list's rows, whole or read by key.
    const qorva::KeyedRows<Row> &keyedRows() const { return m_rows; }
    const Row *row(int r) const { return m_rows.row(r); }
    // The row whose key is `key`, -1 when the list does not hold it.
    int rowOf(qint64 key) const { return m_rows.rowOf(key); }
    // The row whose key is `key`, or the first when the list does not hold it; -1 for an empty list.
    int rowOrFirst(qint64 key) const { return rowCount() == 0 ? -1 : std::max(0, rowOf(key)); }
    QString text(int r, int column) const
    {
        const Row *found = row(r);
        return found ? m_cellText(*found, column) : QString();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_captions.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return text(index.row(), index.column());
        if (role == Qt::TextAlignmentRole && m_right.contains(index.column()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return m_captions.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList m_captions;
    CellText m_cellText;
    QSet<int> m_right;
    qorva::KeyedRows<Row> m_rows;
};

// An amount as the lists show it: two decimals; Null shows empty.
inline QString amountText(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2); }

} // namespace tarvel
