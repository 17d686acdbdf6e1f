#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace tarvel {

// A read-only list of rows read whole (so no statement stays open), as the grids of the record,
// plan and order windows show it: one caption a column, each cell's text from `cellText`, the
// amount columns right-aligned, and each row found again by its key.
template <typename Row>
class RowsModel : public QAbstractTableModel {
public:
    using CellText = std::function<QString(const Row &row, int column)>;
    using Key = std::function<qint64(const Row &row)>;

    RowsModel(const QStringList &captions, CellText cellText, Key key, const QSet<int> &rightAligned = {},
              QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_captions(captions), m_cellText(std::move(cellText)), m_key(std::move(key)),
          m_right(rightAligned)
    {
    }

    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<Row> &rows() const { return m_rows; }
    const Row *row(int r) const { return r >= 0 && r < m_rows.size() ? &m_rows.at(r) : nullptr; }
    // The row whose key is `key`, -1 when the list does not hold it.
    int rowOf(qint64 key) const
    {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_key(m_rows.at(i)) == key)
                return i;
        }
        return -1;
    }
    // The row whose key is `key`, or the first when the list does not hold it; -1 for an empty list.
    int rowOrFirst(qint64 key) const { return m_rows.isEmpty() ? -1 : std::max(0, rowOf(key)); }
    QString text(int r, int column) const { return r >= 0 && r < m_rows.size() ? m_cellText(m_rows.at(r), column) : QString(); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_captions.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_cellText(m_rows.at(index.row()), index.column());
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
    Key m_key;
    QSet<int> m_right;
    QList<Row> m_rows;
};

// An amount as the lists show it: two decimals; Null shows empty.
inline QString amountText(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2); }

} // namespace tarvel
