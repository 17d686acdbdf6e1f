#pragma once
#include "ledger/card/Attachments.h"

#include <QAbstractTableModel>

namespace qorva::ledger {

// The attachments grid's rows: the machine's stored attachments and, last, an empty row for
// typing a new one. A changed or new row is written when the grid leaves it (writeRow).
class AttachmentModel : public QAbstractTableModel {
    Q_OBJECT
public:
    AttachmentModel(const QSqlDatabase &db, qint64 equid, QObject *parent = nullptr);

    DbError reload();
    int storedCount() const { return int(m_rows.size()); }
    bool isNewRow(int row) const { return row == storedCount(); }
    bool isDirty(int row) const { return row == m_dirty; }
    // Writes the row when it holds unsaved changes; a new row gets the machine's key.
    DbError writeRow(int row);
    DbError removeRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // A typed value that its column cannot hold.
    void refused(const QString &message);

private:
    Attachments m_store;
    qint64 m_equid;
    QList<Attachment> m_rows;
    Attachment m_new;
    int m_dirty = -1;
};

} // namespace qorva::ledger
