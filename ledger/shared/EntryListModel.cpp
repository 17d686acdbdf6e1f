#include "shared/EntryListModel.h"

#include "gui/AppInit.h"

#include <QListView>

#include <algorithm>

namespace qorva::ledger {

namespace {

bool before(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

} // namespace

EntryListModel::EntryListModel(bool checkable, QObject *parent) : QAbstractListModel(parent), m_checkable(checkable) {}

void EntryListModel::setEntries(QList<Entry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return before(a.text, b.text); });
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int EntryListModel::sortedRow(const QString &text) const
{
    const auto at = std::upper_bound(m_entries.cbegin(), m_entries.cend(), text,
                                     [](const QString &t, const Entry &e) { return before(t, e.text); });
    return int(at - m_entries.cbegin());
}

int EntryListModel::insert(qint64 key, const QString &text)
{
    const int row = sortedRow(text);
    beginInsertRows({}, row, row);
    m_entries.insert(row, Entry{key, text, false});
    endInsertRows();
    return row;
}

void EntryListModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
}

int EntryListModel::setText(int row, const QString &text)
{
    Entry e = m_entries.at(row);
    e.text = text;
    remove(row);
    const int to = sortedRow(text);
    beginInsertRows({}, to, to);
    m_entries.insert(to, e);
    endInsertRows();
    return to;
}

int EntryListModel::rowOfKey(qint64 key) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries.at(i).key == key)
            return i;
    }
    return -1;
}

void EntryListModel::setChecked(int row, bool on)
{
    m_entries[row].checked = on;
    const QModelIndex i = index(row);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

QList<qint64> EntryListModel::checkedKeys() const
{
    QList<qint64> out;
    for (const Entry &e : m_entries) {
        if (e.checked)
            out << e.key;
    }
    return out;
}

int EntryListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Entry &e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return e.text;
    case Qt::CheckStateRole:
        if (m_checkable)
            return e.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::UserRole:
        return e.key;
    default:
        return {};
    }
}

bool EntryListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_checkable || role != Qt::CheckStateRole || !index.isValid())
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractListModel::flags(index);
    if (m_checkable && index.isValid())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QListView *makeEntryView(QWidget *parent, const QString &name, EntryListModel *model)
{
    auto *v = new QListView(parent);
    v->setObjectName(name);
    v->setModel(model);
    v->setUniformItemSizes(true);
    v->setFont(gui::fixedPitchCjkFont());
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

} // namespace qorva::ledger
