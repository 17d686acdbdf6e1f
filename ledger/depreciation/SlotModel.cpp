/*
 * A six-column table model over the machines of one change slot: number, name, original value, net
 * value, and the slot's value and net columns. Only the last two are editable, and only while the
 * model is not locked. setSlot replaces all rows, filled overwrites a run of existing rows, and
 * readAgain rereads the slot through AssetChanges. setData parses the typed number and saves it
 * through gui::saveSettling with a snapshot of the row as read, so changes made elsewhere are put
 * to the user. The shown cell changes only after the save succeeds.
 */
#include "depreciation/SlotModel.h"

#include "core/Numbers.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "card/CardStore.h"

#include <QTimer>

namespace qorva::ledger {

SlotModel::SlotModel(const AssetChanges &changes, QWidget *messages, QObject *parent)
    : QAbstractTableModel(parent), m_changes(changes), m_messages(messages)
{
}

void SlotModel::setSlot(const ChangeSlot *slot, QList<SlotRow> rows)
{
    beginResetModel();
    m_slot = slot;
    m_rows = std::move(rows);
    endResetModel();
    // Columns 4 and 5 take their captions from the slot, so the header changes when the slot does.
    Q_EMIT headerDataChanged(Qt::Horizontal, 4, 5);
}

void SlotModel::filled(int from, const QList<SlotRow> &rows)
{
    if (rows.isEmpty())
        return;
    // Rows from through from+size-1 must already exist; they are overwritten, and only columns 2
    // to 5 are signalled as changed.
    for (int i = 0; i < rows.size(); ++i)
        m_rows[from + i] = rows.at(i);
    Q_EMIT dataChanged(index(from, 2), index(from + int(rows.size()) - 1, 5));
}

void SlotModel::readAgain()
{
    if (!m_slot)
        return;
    DbError e;
    QList<SlotRow> rows = m_changes.rows(*m_slot, &e);
    // On a read error the grid keeps its old rows after the warning.
    if (e) {
        msg::warning(m_messages, e.text);
        return;
    }
    setSlot(m_slot, std::move(rows));
}

int SlotModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int SlotModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 6; }

QVariant SlotModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const SlotRow &r = m_rows.at(index.row());
    switch (index.column()) {
    case 0:
        return r.no;
    case 1:
        return r.name;
    case 2:
        return plainNumberText(r.value);
    case 3:
        return plainNumberText(r.pure);
    case 4:
        return plainNumberText(r.slotValue);
    default:
        return plainNumberText(r.slotPure);
    }
}

bool SlotModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Columns 0 to 3 are never written. An edit is also refused when there is no slot or the model
    // is locked.
    if (!index.isValid() || role != Qt::EditRole || index.column() < 4 || !m_slot || m_locked)
        return false;
    // A cell left as it showed keeps the value as stored (not as the grid rounds it, nor an empty
    // cell checked as a number).
    if (value.toString() == data(index, Qt::EditRole).toString())
        return true;
    const std::optional<double> v = num::parseNumber(value.toString());
    if (!v) {
        msg::show(m_messages, kNotANumber, QString(), msg::Icon::Critical);
        return false;
    }
    // A copy: the grid's rows may be read again while a question is open.
    const SlotRow r = m_rows.at(index.row());
    const bool pure = index.column() == 5;
    // Written only when it differs from what the grid read; a value another window or program
    // changed meanwhile is named, and the user decides.
    RowSnapshot read = AssetChanges::slotSnapshot(*m_slot, r);
    const gui::SettledSave saved = gui::saveSettling(m_messages, read, [&](QList<FieldConflict> *conflicts) {
        // Each conflict caption is prefixed with the machine number, for example "A01 " followed
        // by the field caption, so the user can tell which row it concerns.
        const DbError e = m_changes.setSlotValue(*m_slot, r.id, r.no, pure, *v, read, conflicts);
        for (FieldConflict &c : *conflicts)
            c.caption = r.no + QLatin1Char(' ') + c.caption;
        return e;
    });
    if (saved.error)
        msg::warning(m_messages, saved.error.text);
    if (saved.error.isRowGone()) {
        // The machine another program deleted or renumbered leaves the grid once the cell's
        // editor has closed.
        QTimer::singleShot(0, this, &SlotModel::readAgain);
        return false;
    }
    if (!saved.saved())
        return false;
    // The rows may have been read again while a question was open, so the cell is updated only if
    // the same machine id still sits at that row.
    if (index.row() >= m_rows.size() || m_rows.at(index.row()).id != r.id)
        return false;
    const QString column = QLatin1String(pure ? m_slot->pure : m_slot->value);
    SlotRow &shown = m_rows[index.row()];
    (pure ? shown.slotPure : shown.slotValue) = read.givesUp(column, QVariant(*v)) ? read.value(column) : QVariant(*v);
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags SlotModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editability matches setData: only columns 4 and 5, and only while the model is not locked.
    if (index.isValid() && index.column() >= 4 && !m_locked)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SlotModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QStringLiteral("设备编号");
    case 1:
        return QStringLiteral("设备名称");
    case 2:
        return QStringLiteral("原值");
    case 3:
        return QStringLiteral("净值");
    case 4:
        return m_slot ? QString::fromUtf8(m_slot->valueHeader) : QString();
    default:
        return m_slot ? QString::fromUtf8(m_slot->pureHeader) : QString();
    }
}

} // namespace qorva::ledger
