#include "ledger/card/AttachmentModel.h"

#include "ledger/card/CardStore.h"

namespace qorva::ledger {

AttachmentModel::AttachmentModel(const QSqlDatabase &db, qint64 equid, QObject *parent)
    : QAbstractTableModel(parent), m_store(db), m_equid(equid)
{
    setObjectName(QStringLiteral("Data1"));
}

DbError AttachmentModel::reload()
{
    DbError e;
    beginResetModel();
    m_rows = m_store.load(m_equid, &e);
    m_new = Attachment{};
    m_dirty = -1;
    endResetModel();
    return e;
}

DbError AttachmentModel::writeRow(int row)
{
    if (row != m_dirty)
        return {};
    DbError e;
    if (isNewRow(row)) {
        Attachment a = m_new;
        a.rowid = m_store.insert(m_equid, a, &e);
        if (e)
            return e;
        beginInsertRows({}, storedCount() + 1, storedCount() + 1);
        m_rows.append(a);
        m_new = Attachment{};
        endInsertRows();
    } else {
        e = m_store.update(m_rows.at(row));
        if (e)
            return e;
    }
    m_dirty = -1;
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    return {};
}

DbError AttachmentModel::removeRow(int row)
{
    if (row < 0 || row >= storedCount())
        return {};
    return m_store.remove(m_rows.at(row).rowid);
}

int AttachmentModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : storedCount() + 1; }

int AttachmentModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kAttachmentColumns.size());
}

QVariant AttachmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Attachment &a = isNewRow(index.row()) ? m_new : m_rows.at(index.row());
    const QVariant v = a.values.at(index.column());
    return kAttachmentColumns.at(index.column()).numeric ? QVariant(plainNumberText(v)) : v;
}

bool AttachmentModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const std::optional<QVariant> v = Attachments::cellValue(index.column(), value.toString());
    if (!v) {
        Q_EMIT refused(QStringLiteral("“%1”只能输入数字！").arg(QString::fromUtf8(kAttachmentColumns.at(index.column()).caption)));
        return false;
    }
    Attachment &a = isNewRow(index.row()) ? m_new : m_rows[index.row()];
    a.values[index.column()] = *v;
    m_dirty = index.row();
    Q_EMIT dataChanged(index, index);
    Q_EMIT headerDataChanged(Qt::Vertical, index.row(), index.row());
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
    // The record selector: "*" on the row for a new attachment, a pencil mark while a row is changed.
    if (section == m_dirty)
        return QStringLiteral("✎");
    return isNewRow(section) ? QStringLiteral("*") : QString();
}

} // namespace qorva::ledger
