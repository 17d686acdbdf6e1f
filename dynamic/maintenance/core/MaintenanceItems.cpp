/*
 * A table model of the maintenance items (byjh2_qk) of one machine in one plan, edited in a grid
 * and saved later. load reads the rows and keeps a snapshot of their stored values; setData,
 * appendItem and removeItem change only memory, marking items changed or remembering removed keys.
 * conflicts compares the changed stored items with the table, and save then, inside the caller's
 * Transaction, deletes removed items, updates changed ones and inserts new ones, for the plan and
 * machine of the last load.
 */
#include "maintenance/core/MaintenanceItems.h"

#include "core/Database.h"
#include "core/Gbk.h"
#include "core/Transaction.h"

#include <QSqlQuery>

#include <algorithm>

using namespace qorva;

namespace tarvel {

namespace {

// Both arrays are indexed by model column in the same order and read up to ColumnCount.
constexpr const char *kCaptions[] = {"编号", "项目名称", "保养要求", "备注"};
constexpr const char *kColumns[] = {"xmbh", "xmmc", "byyq", "bz"};

QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

MaintenanceItemsModel::MaintenanceItemsModel(QObject *parent) : QAbstractTableModel(parent) {}

// Byte limits as fitsBytes counts them; the number column and any unknown column have none (0).
int MaintenanceItemsModel::maxBytes(int column)
{
    switch (column) {
    case Name:
        return 20;
    case Requirement:
    case Remark:
        return 50;
    default:
        return 0;
    }
}

QString MaintenanceItemsModel::refusal(int column, const QString &text)
{
    const int limit = maxBytes(column);
    // With the name's limit of 20, a 20-byte name passes and a 21-byte one is refused with a
    // message naming 20.
    if (limit <= 0 || fitsBytes(text, limit))
        return {};
    return QStringLiteral("输入内容长度不能超过%1个字符！").arg(limit);
}

DbError MaintenanceItemsModel::load(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates, const MachineRow &machine)
{
    const qint32 sbnm = machine.id;
    DbError err;
    // zrz is read but is no grid column; it is kept only for inserts.
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT main_id,xmbh,xmmc,byyq,bz,zrz FROM byjh2_qk WHERE jhbh=? AND sbnm=? "
                                          "ORDER BY main_id"),
                           {jhbh, sbnm}, &err);
    QList<Item> items;
    while (q.next()) {
        Item it;
        // Items with a key above 0 count as stored; the others are inserted on save.
        it.key = q.value(0).toLongLong();
        for (int c = 0; c < ColumnCount; ++c) {
            it.texts[c] = text(q.value(1 + c));
            // read keeps the values as stored, nulls included, for the conflict check.
            it.read.set(QLatin1String(kColumns[c]), q.value(1 + c));
        }
        it.responsible = text(q.value(5));
        items << it;
    }
    // On an error the model keeps what it held before.
    if (err)
        return err;
    // A load discards pending removals and edits and rebinds the plan, dates and machine that
    // later saves use.
    beginResetModel();
    m_items = items;
    m_removed.clear();
    m_plan = jhbh;
    m_dates = dates;
    m_machine = machine;
    endResetModel();
    return {};
}

void MaintenanceItemsModel::appendItem()
{
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    Item it;
    // A new item is changed from the start, so save inserts it even if left empty.
    it.changed = true;
    m_items << it;
    endInsertRows();
}

void MaintenanceItemsModel::removeItem(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    beginRemoveRows({}, row, row);
    // Only stored items are remembered for deletion; a new item simply disappears.
    if (m_items.at(row).key > 0)
        m_removed << itemKey(m_items.at(row));
    m_items.removeAt(row);
    endRemoveRows();
}

bool MaintenanceItemsModel::hasChanges() const
{
    return !m_removed.isEmpty() || std::any_of(m_items.begin(), m_items.end(), [](const Item &i) { return i.changed; });
}

RowKey MaintenanceItemsModel::itemKey(const Item &item) const
{
    // Rows are found by main_id, but the row must also still have the plan, machine and item
    // number as read.
    RowKey key(QStringLiteral("byjh2_qk"), QStringLiteral("main_id=?"), {item.key});
    key.asRead(QStringLiteral("jhbh"), m_plan).asRead(QStringLiteral("sbnm"), m_machine.id);
    return key.asRead(QStringLiteral("xmbh"), item.read.value(QStringLiteral("xmbh")));
}

RowEdit MaintenanceItemsModel::edit(int row) const
{
    const Item &it = m_items.at(row);
    RowEdit edit(itemKey(it), it.read);
    // Each field is named by row and caption, for example the name of row 0 as 第1行 项目名称.
    for (int c = 0; c < ColumnCount; ++c) {
        // Texts the grid left empty are written as empty texts.
        edit.field(QLatin1String(kColumns[c]), QStringLiteral("第%1行 %2").arg(row + 1).arg(QString::fromUtf8(kCaptions[c])),
                   it.texts[c].isNull() ? QStringLiteral("") : it.texts[c]);
    }
    return edit;
}

QList<RowConflicts> MaintenanceItemsModel::conflicts(const Transaction &t, DbError *err)
{
    QList<RowConflicts> out;
    for (int row = 0; row < m_items.size(); ++row) {
        Item &it = m_items[row];
        // New and unchanged items cannot conflict and are skipped.
        if (!it.changed || it.key <= 0)
            continue;
        const QList<FieldConflict> found = edit(row).conflicts(t.db(), err);
        // On an error the partial list is dropped.
        if (*err)
            return {};
        // The snapshot pointer points into m_items, so it holds only until the list changes.
        if (!found.isEmpty())
            out << RowConflicts{&it.read, found};
    }
    return out;
}

DbError MaintenanceItemsModel::save(const Transaction &t, bool *gone) const
{
    const QSqlDatabase db = t.db();
    *gone = false;
    // Removals go first; a row already gone just sets gone and the others continue.
    for (const RowKey &key : m_removed) {
        const DbError e = key.remove(db);
        if (e.isRowGone())
            *gone = true;
        else if (e)
            return e;
    }
    for (int row = 0; row < m_items.size(); ++row) {
        const Item &it = m_items.at(row);
        if (!it.changed)
            continue;
        // Texts the grid left empty are written as empty texts.
        QVariantList values;
        for (const QString &s : it.texts)
            values << (s.isNull() ? QStringLiteral("") : s);
        DbError e;
        if (it.key > 0) {
            // only the fields the user changed; a field changed on both sides was settled before
            const RowEdit::Result r = edit(row).apply(db);
            e = r.error;
            // An item gone from the table is skipped, not an error, so the remaining items are
            // still written.
            if (r.rowGone) {
                *gone = true;
                continue;
            }
            // Conflicts found at this point turn into an error that stops the save.
            if (!e && !r.conflicts.isEmpty())
                e = DbError::make(1, QStringLiteral("该保养情况已被其他用户或程序修改，未保存。"));
        } else {
            // zrz is written too, a null responsible as an empty text.
            e = sql::exec(db,
                          QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,xmbh,xmmc,byyq,bz,zrz) VALUES (?,?,?,?,?,?,?)"),
                          QVariantList{m_plan, m_machine.id} + values
                              + QVariantList{it.responsible.isNull() ? QStringLiteral("") : it.responsible});
        }
        // The first failing item stops the save and its error is returned.
        if (e)
            return e;
    }
    return {};
}

int MaintenanceItemsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

int MaintenanceItemsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MaintenanceItemsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_items.at(index.row()).texts[index.column()];
}

QVariant MaintenanceItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kCaptions[section]) : QString();
}

Qt::ItemFlags MaintenanceItemsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Cells are editable only while m_editable is set; setData checks it too.
    if (index.isValid() && m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool MaintenanceItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable)
        return false;
    const QString s = value.toString();
    // Over-long text is refused and the item left as it was.
    if (!refusal(index.column(), s).isEmpty())
        return false;
    Item &it = m_items[index.row()];
    // The same text returns true without marking the item changed or emitting dataChanged.
    if (it.texts[index.column()] == s)
        return true;
    it.texts[index.column()] = s;
    it.changed = true;
    Q_EMIT dataChanged(index, index);
    return true;
}

} // namespace tarvel
