#include "accidents/core/RecordRowsModel.h"

namespace tarvel {

RecordRowsModel::RecordRowsModel(const QStringList &captions, QObject *parent)
    : QAbstractTableModel(parent), m_captions(captions)
{
}

void RecordRowsModel::setRows(QList<RecordRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int RecordRowsModel::rowOf(qint64 nm) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).nm == nm)
            return i;
    }
    return -1;
}

int RecordRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int RecordRowsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_captions.size()); }

QString RecordRowsModel::cellText(const RecordRow &r, int column)
{
    switch (column) {
    case 0:
        return r.equipmentNo;
    case 1:
        return r.equipmentName;
    case 2:
        return r.model;
    case 3:
        return r.depart;
    case 4:
        return r.fsrq;
    case 5:
        return r.zrr;
    case 6:
        return r.sgnx;
    case 7:
        return r.sgyy;
    default:
        break;
    }
    const int amount = column - 8;
    if (amount < 0 || amount >= kAmountCount || r.amounts[amount].isNull())
        return {};
    return QString::number(r.amounts[amount].toDouble(), 'f', 2);
}

QVariant RecordRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(m_rows.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole && index.column() >= 8)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RecordRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace tarvel
