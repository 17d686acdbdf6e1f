#pragma once
#include "core/DbError.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace qorva {

// A read-only table over the rows of one query, read completely when (re)loaded, so no
// statement stays open while the table is shown. For lists that stay small (codes,
// departments, users); a list that can hold the whole plant pages by key instead.
class QueryRowsModel : public QAbstractTableModel {
public:
    explicit QueryRowsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    DbError reload(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {});

    // The header of the column named `field` (letter case ignored).
    void setCaption(const QString &field, const QString &caption);
    const QStringList &fieldNames() const { return m_fields; }
    // The column of `field`, letter case ignored; -1 when the query has none.
    int fieldIndex(const QString &field) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    QHash<QString, QString> m_captions; // field in lower case -> caption
};

} // namespace qorva
