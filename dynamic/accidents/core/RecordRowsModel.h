#pragma once
#include "accidents/core/RecordStore.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace tarvel {

// The record list as the grid shows it: the thirteen columns of the list, the five amounts with
// two decimals, read-only. The rows are read whole, so no statement stays open.
class RecordRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordRowsModel(const QStringList &captions, QObject *parent = nullptr);

    void setRows(QList<RecordRow> rows);
    const QList<RecordRow> &rows() const { return m_rows; }
    const RecordRow *row(int r) const { return r >= 0 && r < m_rows.size() ? &m_rows.at(r) : nullptr; }
    // The row of record `nm`, -1 when the list does not hold it.
    int rowOf(qint64 nm) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell, as shown.
    static QString cellText(const RecordRow &r, int column);

private:
    QStringList m_captions;
    QList<RecordRow> m_rows;
};

} // namespace tarvel
