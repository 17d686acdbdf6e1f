/*
 * Presents a machine's attachments as an editable table: the stored rows from Attachments::load,
 * then one in-memory row for typing a new one. setData checks each cell with
 * Attachments::cellValue, marks its row dirty and, for a stored row, keeps a copy as read.
 * writeRow then inserts, updates or drops that row. Only one row is dirty at a time, and a refused
 * cell blocks writing. reload discards all of this edit state.
 */
#include "card/AttachmentModel.h"

#include "card/CardStore.h"

namespace qorva::ledger {

AttachmentModel::AttachmentModel(const QSqlDatabase &db, qint64 equid, const QString &number, QObject *parent)
    : QAbstractTableModel(parent), m_store(db), m_equid(equid), m_number(number)
{
    setObjectName(QStringLiteral("Data1"));
}

DbError AttachmentModel::reload()
{
    DbError e;
    // All edit state is reset inside one model reset, so views never see it half-cleared; a load
    // error is handed back together with whatever rows load returned.
    beginResetModel();
    m_rows = m_store.load(m_equid, &e);
    m_new = Attachment{};
    m_dirty = -1;
    m_before.reset();
    m_refusedRow = -1;
    endResetModel();
    return e;
}

const Attachment *AttachmentModel::rowAt(int row) const
{
    // Indexes below storedCount() are stored rows and storedCount() is m_new; beyond it, including
    // the extra empty row shown while m_new is dirty, there is no attachment and the result is
    // null.
    if (row >= 0 && row < storedCount())
        return &m_rows.at(row);
    return row == storedCount() ? &m_new : nullptr;
}

DbError AttachmentModel::writeRow(int row, QList<FieldConflict> *conflicts)
{
    if (conflicts)
        conflicts->clear();
    // Any other row, or a row holding a refused value, returns success without writing; in the
    // refused case m_dirty stays set, which setData's check relies on.
    if (row != m_dirty || row == m_refusedRow)
        return {};
    // The trailing empty row that exists while the new row is dirty: with 3 stored rows the typed
    // row is 3 and last is 4.
    const int last = storedCount() + 1;
    if (isNewRow(row)) {
        if (Attachments::isEmpty(m_new)) {
            // Nothing typed after all: the row stays the empty row for a new attachment.
            beginRemoveRows({}, last, last);
            m_new = Attachment{};
            m_dirty = -1;
            endRemoveRows();
            Q_EMIT headerDataChanged(Qt::Vertical, row, row);
            return {};
        }
        DbError e;
        Attachment a = m_new;
        // On error insert gives 0 and the typed row stays dirty in m_new.
        a.rowid = m_store.insert(m_equid, m_number, a, &e);
        if (e)
            return e;
        // The written row joins the stored ones and the empty row after it becomes the new row.
        m_rows.append(a);
        m_new = Attachment{};
        m_dirty = -1;
        // After the append storedCount() has grown by one, so the typed row is now stored and the
        // row at last is m_new; no rows move, only contents and headers change.
        Q_EMIT dataChanged(index(row, 0), index(last, columnCount() - 1));
        Q_EMIT headerDataChanged(Qt::Vertical, row, last);
        return {};
    }
    if (Attachments::isEmpty(m_rows.at(row)) && m_before) {
        m_rows[row] = *m_before;
    } else {
        QList<FieldConflict> others;
        if (DbError e = m_store.update(m_equid, m_read, m_rows.at(row), &others))
            return e;
        if (!others.isEmpty()) {
            for (FieldConflict &c : others)
                c.caption = QStringLiteral("第%1行 ").arg(row + 1) + c.caption;
            // The row stays dirty whether the conflicts become an error or go to the caller's
            // list.
            if (!conflicts)
                return DbError::make(1, QStringLiteral("该附件已被其他用户或程序修改，未保存。"));
            *conflicts = others;
            return {};
        }
        // A cell whose stored value the user took shows it.
        for (std::size_t i = 0; i < kAttachmentColumns.size(); ++i) {
            const QString column = QLatin1String(kAttachmentColumns.at(i).column);
            if (m_read.givesUp(column, m_rows[row].values[i]))
                m_rows[row].values[i] = m_read.value(column);
        }
    }
    m_dirty = -1;
    m_before.reset();
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    return {};
}

DbError AttachmentModel::removeRow(int row)
{
    if (row < 0 || row >= storedCount())
        return {};
    // A row with unsaved changes is named as it was read.
    return m_store.remove(m_equid, row == m_dirty && m_before ? *m_before : m_rows.at(row));
}

int AttachmentModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // 3 stored rows give 4 rows, or 5 once typing starts in row 3.
    return storedCount() + (m_dirty == storedCount() ? 2 : 1);
}

int AttachmentModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kAttachmentColumns.size());
}

QVariant AttachmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Attachment *a = rowAt(index.row());
    if (!a)
        return {};
    const QVariant v = a->values.at(index.column());
    return kAttachmentColumns.at(index.column()).numeric ? QVariant(plainNumberText(v)) : v;
}

bool AttachmentModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int row = index.row();
    if (!index.isValid() || role != Qt::EditRole || !rowAt(row))
        return false;
    const QString typed = value.toString();
    QString refusal;
    const std::optional<QVariant> v = Attachments::cellValue(index.column(), typed, &refusal);
    // The row is marked so writeRow refuses to write it, and the grid gets the typed text back
    // through refused.
    if (!v) {
        m_refusedRow = row;
        Q_EMIT refused(index, typed, refusal);
        return false;
    }
    if (m_refusedRow == row)
        m_refusedRow = -1;
    // Opening a cell and leaving it as it was changes nothing.
    if (data(index, Qt::EditRole).toString() == (kAttachmentColumns.at(index.column()).numeric
                                                       ? plainNumberText(*v)
                                                       : v->toString()))
        return true;
    // One row is changed at a time: another row with changes is written first.
    if (m_dirty >= 0 && m_dirty != row && (writeRow(m_dirty) || m_dirty >= 0))
        return false;
    if (m_dirty != row) {
        // No read copy is kept for the new row, since nothing of it is stored.
        if (isNewRow(row)) {
            // A row being typed: an empty row for the next attachment follows it.
            beginInsertRows({}, row + 1, row + 1);
            m_dirty = row;
            m_before.reset();
            endInsertRows();
        } else {
            m_dirty = row;
            // The copy serves removeRow and the restore of an emptied row; the snapshot is what
            // update compares against.
            m_before = m_rows.at(row);
            m_read = Attachments::snapshot(*m_before);
        }
    }
    Attachment &a = isNewRow(row) ? m_new : m_rows[row];
    a.values[index.column()] = *v;
    Q_EMIT dataChanged(index, index);
    // Repainting headers to the last row redraws both the pencil mark and the asterisk that moved
    // down.
    Q_EMIT headerDataChanged(Qt::Vertical, row, rowCount() - 1);
    return true;
}

Qt::ItemFlags AttachmentModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant AttachmentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < int(kAttachmentColumns.size()) ? QString::fromUtf8(kAttachmentColumns.at(section).caption)
                                                         : QVariant();
    // The record selector: a pencil mark while a row is changed, "*" on the empty last row.
    if (section == m_dirty)
        return QStringLiteral("✎");
    return section == rowCount() - 1 ? QStringLiteral("*") : QString();
}

} // namespace qorva::ledger
