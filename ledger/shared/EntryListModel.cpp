/*
 * A list model of entries sorted by text, case-insensitive, that works in one of two modes. Given
 * entries outright, it holds them and their ticks itself; given only keys, it reads rows by page
 * through m_pages and keeps ticks in m_ticked, keyed by machine key with the number seen when
 * ticked. Every method branches on m_paged; insert and setText keep the rows sorted by binary
 * search. The view from makeEntryView shows it in a fixed-pitch font with ticks changed only
 * through setData.
 */
#include "shared/EntryListModel.h"

#include "gui/AppInit.h"

#include <QListView>
#include <QSet>

#include <algorithm>

namespace qorva::ledger {

namespace {

bool before(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

} // namespace

EntryListModel::EntryListModel(bool checkable, QObject *parent)
    : QAbstractListModel(parent), m_checkable(checkable), m_pages([](const Entry &e) { return e.key; })
{
}

void EntryListModel::setEntries(QList<Entry> entries)
{
    // Stable sort, so entries with equal text keep their given order, which sortedRow relies on to
    // place new rows after them.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return before(a.text, b.text); });
    beginResetModel();
    m_paged = false;
    // Leaving paged mode drops the keys and ticks of any earlier keyed list.
    m_pages.setKeys({}, {});
    m_ticked.clear();
    m_entries = std::move(entries);
    endResetModel();
}

void EntryListModel::setKeys(QList<qint64> keys, ReadEntries read, bool keepTicks)
{
    // The ticked entries still listed, read again by key (as many at a time as a page holds).
    QHash<qint64, QString> kept;
    // Done before the reset begins, while m_ticked still holds the ticks of the list being
    // replaced.
    if (keepTicks && m_paged && !m_ticked.isEmpty()) {
        const QSet<qint64> listed(keys.cbegin(), keys.cend());
        QList<qint64> still;
        for (auto it = m_ticked.cbegin(); it != m_ticked.cend(); ++it) {
            if (listed.contains(it.key()))
                still << it.key();
        }
        for (qsizetype i = 0; i < still.size(); i += kKeyedPageRows) {
            DbError e;
            for (const Entry &entry : read(still.mid(i, kKeyedPageRows), &e)) {
                // Numbers compared as the writes compare them: letters without case, Null as empty.
                const auto ticked = m_ticked.constFind(entry.key);
                // A tick survives only if its machine is still listed and its number is unchanged;
                // a renumbered machine loses its tick.
                if (ticked != m_ticked.cend() && ticked->compare(entry.number, Qt::CaseInsensitive) == 0)
                    kept.insert(entry.key, entry.number);
            }
            if (e)
                break; // the ticks not read again go
        }
    }
    beginResetModel();
    m_paged = true;
    m_entries.clear();
    m_ticked = std::move(kept);
    // The old entries go, and the new keys are read lazily by page.
    m_pages.setKeys(std::move(keys), std::move(read));
    endResetModel();
}

QString EntryListModel::textAt(int row) const
{
    if (!m_paged)
        return m_entries.at(row).text;
    const Entry *e = m_pages.row(row);
    return e ? e->text : QString();
}

// The row after the last entry that sorts before or with `text`; a list read by key is searched
// by halving, reading only the pages it looks at.
int EntryListModel::sortedRow(const QString &text) const
{
    int low = 0;
    int high = count();
    while (low < high) {
        // Upper bound: for texts a, b, b, c and text "b", mid 2 sends low to 3, mid 3 sends high
        // to 3, so the new row lands after both b's.
        const int mid = (low + high) / 2;
        if (before(text, textAt(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

QString EntryListModel::numberAt(int row) const
{
    if (!m_paged)
        return m_entries.at(row).number;
    const Entry *e = m_pages.row(row);
    return e ? e->number : QString();
}

int EntryListModel::insert(qint64 key, const QString &text, const QString &number)
{
    const int row = sortedRow(text);
    beginInsertRows({}, row, row);
    if (m_paged)
        m_pages.insertKey(row, key);
    else
        m_entries.insert(row, Entry{key, text, false, number});
    endInsertRows();
    return row;
}

void EntryListModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    if (m_paged) {
        // In paged mode the tick is kept outside the rows and must be dropped with the key.
        m_ticked.remove(m_pages.keyAt(row));
        m_pages.removeKey(row);
    } else {
        m_entries.removeAt(row);
    }
    endRemoveRows();
}

int EntryListModel::setText(int row, const QString &text)
{
    const qint64 key = keyAt(row);
    const bool ticked = isChecked(row);
    const QString number = numberAt(row);
    // Remove and insert again so the changed text moves the row to its sorted place; the returned
    // row may differ from `row`.
    remove(row);
    const int to = insert(key, text, number);
    // The tick is set again because remove dropped it; in paged mode it takes the number read at
    // the new row.
    if (ticked)
        setChecked(to, true);
    return to;
}

int EntryListModel::rowOfKey(qint64 key) const
{
    if (m_paged)
        return m_pages.rowOf(key);
    for (int i = 0; i < count(); ++i) {
        if (m_entries.at(i).key == key)
            return i;
    }
    return -1;
}

void EntryListModel::setChecked(int row, bool on)
{
    if (m_paged) {
        if (on)
            m_ticked.insert(keyAt(row), numberAt(row));
        else
            m_ticked.remove(keyAt(row));
    } else {
        m_entries[row].checked = on;
    }
    const QModelIndex i = index(row);
    // Only the check state changes; the text and key of the row stay.
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

QList<EntryListModel::Entry> EntryListModel::checkedEntries() const
{
    QList<Entry> out;
    if (m_paged) {
        // Walks the listed keys so the result follows list order; the entries carry no text, only
        // key and ticked number.
        for (const qint64 key : m_pages.keys()) {
            const auto it = m_ticked.constFind(key);
            if (it != m_ticked.constEnd())
                out << Entry{key, QString(), true, *it};
        }
        return out;
    }
    for (const Entry &e : m_entries) {
        if (e.checked)
            out << e;
    }
    return out;
}

QList<qint64> EntryListModel::checkedKeys() const
{
    QList<qint64> out;
    if (m_paged) {
        for (const qint64 key : m_pages.keys()) {
            if (m_ticked.contains(key))
                out << key;
        }
        return out;
    }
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
    switch (role) {
    case Qt::DisplayRole:
        return textAt(index.row());
    case Qt::CheckStateRole:
        if (m_checkable)
            return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::UserRole:
        // The machine key, for callers that act on a selected row.
        return keyAt(index.row());
    default:
        return {};
    }
}

bool EntryListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_checkable || role != Qt::CheckStateRole || !index.isValid())
        return false;
    // Anything other than Qt::Checked, a partial state included, clears the tick.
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
    // All rows have one height, so the view need not measure each, which a keyed list would
    // otherwise have to read page by page.
    v->setUniformItemSizes(true);
    v->setFont(gui::fixedPitchCjkFont());
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

} // namespace qorva::ledger
