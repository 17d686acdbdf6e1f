#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"
#include "search/ResultFields.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QVariantList>

namespace qorva::ledger {

// The machines a search found, in the order it asked for, as a grid shows them. A query reads
// only the keys of the machines found, in their order; the rows themselves are read a page at a
// time by key when the grid shows them, with short statements (none stays open), and only a few
// pages are kept. So a result of the whole plant opens at once and holds little more than its
// keys; a machine changed meanwhile shows its new values.
class FindResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FindResultModel(QList<GridColumn> columns, QObject *parent = nullptr);

    // Runs `keys` (a statement whose first column is the machine's key) and takes its keys.
    // On an error the result stays as it was.
    DbError requery(const QSqlDatabase &db, const SqlStatement &keys);
    // Forgets every row.
    void clear();

    const QList<qint64> &ids() const { return m_ids; }
    qint64 idAt(int row) const { return row >= 0 && row < m_ids.size() ? m_ids.at(row) : 0; }
    // The row of machine `id`; -1 when it is not in the result.
    int rowOfId(qint64 id) const { return int(m_ids.indexOf(id)); }
    // A field (an index into resultFields()) of row `row`.
    QVariant value(int row, int field) const;
    const QList<GridColumn> &columns() const { return m_columns; }
    // Rows read and kept in memory right now.
    int heldRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Page {
        int index = 0;
        QList<QVariantList> rows;
    };
    const QVariantList *row(int r) const;

    QList<GridColumn> m_columns;
    QSqlDatabase m_db;
    QList<qint64> m_ids;
    mutable QList<Page> m_pages; // the most recently used first
};

} // namespace qorva::ledger
