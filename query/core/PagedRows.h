#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace quillet {

// Where a paged list reads its rows: `columns` from `from` where `where` holds, in the order of
// `keys`. The keys are column expressions an index serves in that order, and together unique
// (a row key last, where there is one), so the keys of a row tell its place in the list.
struct PagedSource {
    QString columns;
    qorva::SqlCondition from;  // tables, joins or a derived table, with its values
    qorva::SqlCondition where; // empty: every row
    QStringList keys;
};

// A read-only table over a list that may hold the whole plant. It counts the rows once and reads
// pages of rows by key with short statements, none of which stays open: the page after a page it
// holds from that page's last key, any other page from the key found at its position. So a list
// of any length opens at once and costs the same memory.
class PagedRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PagedRowsModel(QObject *parent = nullptr);

    // Reads the field names and counts the rows of `source`; forgets the rows read before. On an
    // error the model keeps what it showed.
    qorva::DbError reload(const QSqlDatabase &db, const PagedSource &source);
    // No rows and no columns.
    void clear();

    const QStringList &fieldNames() const { return m_fields; }
    // The column of `field`, letter case ignored; -1 when there is none.
    int fieldIndex(const QString &field) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    void setCaption(const QString &field, const QString &caption);
    // Rows read and kept in memory right now.
    int heldRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static constexpr int kPageRows = 128;

private:
    struct Page {
        int index = 0;           // rows index*kPageRows ...
        QList<QVariantList> rows; // each: the keys, then the columns
    };
    const QVariantList *row(int r) const;
    void readPage(int page) const;
    QList<QVariantList> readFrom(const QVariantList &keyValues, bool inclusive) const;

    QSqlDatabase m_db;
    PagedSource m_source;
    QStringList m_fields;
    QHash<QString, QString> m_captions; // field in lower case -> caption
    int m_count = 0;
    mutable QList<Page> m_pages; // the most recently used first
};

// The statements a paged list runs: the count of its rows, and a page of rows (each the keys, then
// the columns) from the key values `after` on (without them unless `inclusive`; from the first
// row when empty).
qorva::SqlStatement countStatement(const PagedSource &source);
qorva::SqlStatement pageStatement(const PagedSource &source, const QVariantList &after, bool inclusive, int rows);

// The rows of `keys` that come after the key values `values` in the order of the keys (from them
// on when `inclusive`), Null sorting first as the engine sorts it.
qorva::SqlCondition keysAfter(const QStringList &keys, const QVariantList &values, bool inclusive);

} // namespace quillet
