#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QTableView;
class QWidget;

namespace qorva::ledger {

// A read-only grid of rows read whole, under fixed column headers.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowsModel(const QStringList &headers, QObject *parent = nullptr);

    void setRows(QList<QVariantList> rows);
    void setHeaders(const QStringList &headers); // captions that change with the window's choices
    // Shows the values of `column` in a report field format ("#,##0.00"), right-aligned.
    void setFormat(int column, const QString &format);
    const QVariantList &row(int r) const { return m_rows.at(r); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QVariantList> m_rows;
    QHash<int, QString> m_formats;
};

// A grid over `model`: rows selected whole, one at a time, read-only, uniform row heights.
QTableView *makeGrid(QWidget *parent, const QString &name, QAbstractItemModel *model);

} // namespace qorva::ledger
