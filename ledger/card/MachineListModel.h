#pragma once
#include "core/DbError.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QVariantList>

namespace qorva::ledger {

// The machine list of the card's second tab: every machine in equipment-number order with its
// department's display name. It holds the number of machines and a few pages of rows read by
// key with short statements (none stays open), so a plant of any size opens at once and costs
// the same memory; a machine's row is found with one counting query.
// Column 0 is the key; the 26 grid columns follow; the last columns are for the card only.
class MachineListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MachineListModel(QObject *parent = nullptr);

    // Counts the machines again and forgets the rows read.
    DbError requery(const QSqlDatabase &db);
    qint64 idAt(int row) const;
    // The row of machine `id`; -1 when the machine is not in the list.
    int rowOfId(qint64 id, DbError *err = nullptr);
    // Columns the grid does not show.
    static bool isHiddenColumn(int column);
    // Rows read and kept in memory right now.
    int heldRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // A machine's place in the list order: its number (Null numbers first), then its key.
    struct Key {
        QVariant number;
        qint64 id = 0;
    };
    // Consecutive rows of the list, the first of them at row `first`.
    struct Page {
        int first = 0;
        QList<QVariantList> rows;
        int end() const { return first + int(rows.size()); }
    };

    const QVariantList *row(int r) const;
    void readAround(int r) const;
    QList<QVariantList> readFrom(const Key *from, bool inclusive, int n) const;
    QList<QVariantList> readBefore(const Key &key, int n) const;
    QList<QVariantList> select(const QString &where, const QVariantList &binds, bool descending, int n) const;
    static Key keyOf(const QVariantList &row);
    void keep(Page page) const;

    QSqlDatabase m_db;
    int m_count = 0;
    mutable QList<Page> m_pages; // the most recently used first
};

} // namespace qorva::ledger
