#pragma once
#include "core/KeyedRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QTableView;
class QWidget;

namespace qorva::ledger {

// A read-only grid under fixed column headers: of rows read whole, or of a list that can hold the
// whole plant, given its keys in list order and read a page at a time by key as it is shown.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The rows of `keys` (in any order), each row its key followed by the values of the columns.
    using ReadRows = qorva::KeyedRows<QVariantList>::ReadRows;

    explicit RowsModel(const QStringList &headers, QObject *parent = nullptr);

    void setRows(QList<QVariantList> rows);
    void setKeys(QList<qint64> keys, ReadRows read);
    void setHeaders(const QStringList &headers); // captions that change with the window's choices
    // Shows the values of `column` in a report field format ("#,##0.00"), right-aligned.
    void setFormat(int column, const QString &format);
    // The values of row `r` (empty for a row gone since its list was read).
    QVariantList row(int r) const;
    // The key of row `r` of a list read by key.
    qint64 keyAt(int r) const { return m_pages.keyAt(r); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QVariantList> m_rows;
    bool m_paged = false;
    qorva::KeyedRows<QVariantList> m_pages; // each row its key first
    QHash<int, QString> m_formats;
};

// A grid over `model`: rows selected whole, one at a time, read-only, uniform row heights.
QTableView *makeGrid(QWidget *parent, const QString &name, QAbstractItemModel *model);

} // namespace qorva::ledger
