#pragma once
#include "core/DbError.h"
#include "freereport/FreeReport.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

namespace qorva::ledger {

// The rows a free report prints, for the design window's preview grid: the printed fields under
// their captions. It holds the machines' keys in the report's order and reads the rows a page at
// a time by key with short statements, so the whole ledger of a large plant shows at once and
// costs the memory of a few pages.
class PreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PreviewModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Reads the keys of the report's rows; `refusal` says why a report makes no statement.
    DbError reload(const QSqlDatabase &db, const FreeReport &report, QString *refusal = nullptr);
    void clear();
    // Rows read and kept right now.
    int heldRows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QVariantList *row(int r) const;

    QSqlDatabase m_db;
    FreeReport m_report;
    QStringList m_captions;
    QList<qint64> m_keys;
    mutable QList<std::pair<int, QHash<qint64, QVariantList>>> m_pages; // page number, rows by key; newest first
};

} // namespace qorva::ledger
