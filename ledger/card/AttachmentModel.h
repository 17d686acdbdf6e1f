#pragma once
#include "card/Attachments.h"

#include <QAbstractTableModel>

#include <optional>

namespace qorva::ledger {

// The attachments grid's rows: the machine's stored attachments, then the row for typing a new
// one. As soon as that row holds a value another empty row follows it, so the grid always ends
// with an empty row. A changed or new row is written when the grid leaves it (writeRow); a row
// with every cell empty is never stored.
class AttachmentModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The attachments of machine `equid`, whose number the card read as `number`.
    AttachmentModel(const QSqlDatabase &db, qint64 equid, const QString &number, QObject *parent = nullptr);

    DbError reload();
    int storedCount() const { return int(m_rows.size()); }
    // A row that is not stored yet: the one being typed or the empty last row.
    bool isNewRow(int row) const { return row >= storedCount(); }
    // The row with unsaved changes, -1 when none.
    int dirtyRow() const { return m_dirty; }
    // Writes the row when it holds unsaved changes; a new row gets the machine's key. Nothing is
    // written while the row holds a refused value. A new row left empty is dropped, a stored row
    // whose every cell was emptied gets its stored values back. Of a stored row only the cells
    // changed since it was read are written; when one of them was changed in the file too
    // meanwhile, nothing is written, the row keeps its changes and `conflicts` names them (an
    // error without `conflicts`). The user's answer is settled in dirtyRead().
    DbError writeRow(int row, QList<FieldConflict> *conflicts = nullptr);
    // The changed stored row as it was read, settled by the user's answers about others' changes.
    RowSnapshot &dirtyRead() { return m_read; }
    // Deletes the stored row as it was read; DbError::rowGone() when another program deleted or
    // renumbered it meanwhile (nothing is deleted).
    DbError removeRow(int row);

    // The row holding a value its column refused, until the grid has taken the user back to it.
    bool hasRefusal() const { return m_refusedRow >= 0; }
    void clearRefusal() { m_refusedRow = -1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // A typed value that its column cannot hold: the cell, the text as typed and the message.
    void refused(const QModelIndex &index, const QString &typed, const QString &message);

private:
    const Attachment *rowAt(int row) const;

    Attachments m_store;
    qint64 m_equid;
    QString m_number;
    QList<Attachment> m_rows;
    Attachment m_new;
    int m_dirty = -1;
    std::optional<Attachment> m_before; // the dirty stored row as it was read
    RowSnapshot m_read;
    int m_refusedRow = -1;
};

} // namespace qorva::ledger
