/*
 * Keeps the entries of a machine list in a list model and shows them in a list view. The model
 * holds either full rows (setRows) or bare keys (setKeys) with the machines read so far in
 * m_known. Either way, number and name are fetched lazily, a page of kPage entries per fetcher
 * call, when text() or machine() first reaches an entry. Each entry's display text is then cached
 * by key in m_texts. MachineList wraps the model, forwards its reset, insert and remove signals as
 * entriesChanged, and can defer its filling until it is shown or its entries are asked for.
 */
#include "openers/MachineList.h"

#include "core/Gbk.h"
#include "gui/AppInit.h"
#include "shell/Submain.h"

#include <QSet>
#include <QSignalBlocker>

#include <utility>

namespace tarvel {

namespace {

// An entry counts as read once its number or name is non-null; a row with both null gets them from
// the fetcher when first shown.
bool hasText(const MachineRow &row) { return !row.no.isNull() || !row.name.isNull(); }

} // namespace

void MachineListModel::setRows(MachineRows rows)
{
    beginResetModel();
    m_byKey = false;
    m_keys.clear();
    m_known.clear();
    m_rows = std::move(rows);
    // m_read is set row by row, so only rows that came without number and name are fetched later.
    m_read.resize(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_read[i] = hasText(std::as_const(m_rows).at(i));
    // Every entry starts unticked and the text cache is emptied, so a text of the previous filling
    // never shows for a key that comes back.
    m_ticked = QList<bool>(m_rows.size(), false);
    m_texts.clear();
    endResetModel();
}

void MachineListModel::setKeys(const QList<qint64> &keys)
{
    beginResetModel();
    m_byKey = true;
    m_rows.clear();
    m_read.clear();
    m_known.clear();
    // Nothing is known yet for any key, so every entry is fetched page by page as it is first
    // shown.
    m_keys.resize(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_keys[i] = qint32(keys.at(i));
    m_ticked = QList<bool>(m_keys.size(), false);
    m_texts.clear();
    endResetModel();
}

void MachineListModel::append(const MachineRow &row, bool ticked)
{
    const int at = count();
    beginInsertRows({}, at, at);
    // Only a row that brings its own number or name drops the cached text; a bare row keeps any
    // text given for its key, which append(text, key, ticked) relies on.
    if (hasText(row))
        m_texts.remove(row.id); // its text is made from the number and name given now
    if (m_byKey) {
        m_keys.append(row.id);
        // A bare key stays unknown and is fetched when first shown.
        if (hasText(row))
            m_known.insert(row.id, row);
    } else {
        m_rows.append(row);
        m_read.append(hasText(row));
    }
    m_ticked.append(ticked);
    endInsertRows();
}

void MachineListModel::append(const QString &text, qint32 key, bool ticked)
{
    // The text is cached before the bare row is appended, and that append leaves it in place
    // because the row has no number or name.
    m_texts.insert(key, text);
    append(MachineRow{key, {}, {}}, ticked);
    // Marking the entry read keeps ensureRead from fetching it: machine() then has the key alone
    // while text() returns the given text.
    if (!m_byKey)
        m_read.last() = true;
    else
        m_known.insert(key, MachineRow{key, {}, {}});
}

void MachineListModel::removeEntries(int first, int n)
{
    // n must be at least 1 and the range inside the entries; cached texts and known machines stay,
    // since they are kept by key.
    beginRemoveRows({}, first, first + n - 1);
    if (m_byKey) {
        m_keys.remove(first, n);
    } else {
        m_rows.remove(first, n);
        m_read.remove(first, n);
    }
    m_ticked.remove(first, n);
    endRemoveRows();
}

void MachineListModel::truncate(int first)
{
    // A negative start clears the whole list; a start at or past the end removes nothing.
    first = qMax(0, first);
    if (first < count())
        removeEntries(first, count() - first);
}

bool MachineListModel::removeTicked()
{
    // Read before any removal, since removals shift the ticks.
    const bool firstTicked = count() > 0 && m_ticked.first();
    // From the bottom up, one run of neighbouring entries at a time.
    for (int end = count() - 1; end >= 0; --end) {
        if (!m_ticked.at(end))
            continue;
        int begin = end;
        while (begin > 0 && m_ticked.at(begin - 1))
            --begin;
        // Example: ticks [no, yes, yes, no, yes] remove entry 4, then entries 1 and 2 as one run,
        // leaving the two unticked entries. Working bottom up keeps every row above a run at its
        // index.
        removeEntries(begin, end - begin + 1);
        // The loop's decrement then resumes just above the removed run.
        end = begin;
    }
    return firstTicked;
}

bool MachineListModel::reread(const QList<qint32> &keys)
{
    if (keys.isEmpty())
        return false;
    // Without a fetcher nothing comes back, so every asked entry counts as gone and is removed.
    QHash<qint32, MachineRow> now;
    if (m_fetch) {
        for (const MachineRow &r : m_fetch(keys))
            now.insert(r.id, r);
    }
    // Every entry whose key was asked is handled, so entries sharing a key are all reread or all
    // dropped.
    const QSet<qint32> asked(keys.cbegin(), keys.cend());
    QList<bool> drop(count(), false);
    for (int i = 0; i < count(); ++i) {
        const qint32 k = key(i);
        if (!asked.contains(k))
            continue;
        const auto it = now.constFind(k);
        if (it == now.cend()) {
            drop[i] = true;
            continue;
        }
        // Dropping the cached text makes text() rebuild it from the new number and name.
        m_texts.remove(k);
        if (m_byKey) {
            m_known.insert(k, *it);
        } else {
            m_rows[i].no = it->no;
            m_rows[i].name = it->name;
            m_read[i] = true;
        }
        m_ticked[i] = false;
        Q_EMIT dataChanged(index(i), index(i));
    }
    // The gone entries leave, from the bottom up, the others keeping their ticks.
    const bool firstDropped = !drop.isEmpty() && drop.first();
    for (int end = count() - 1; end >= 0; --end) {
        if (!drop.at(end))
            continue;
        int begin = end;
        while (begin > 0 && drop.at(begin - 1))
            --begin;
        removeEntries(begin, end - begin + 1);
        // Keeps drop the same length as the entries after each removal.
        drop.remove(begin, end - begin + 1);
        end = begin;
    }
    // As in removeTicked, this is decided before anything is removed.
    return firstDropped;
}

void MachineListModel::setAllTicked(bool ticked)
{
    // Only the check role is reported, since no text changes.
    m_ticked.fill(ticked);
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {Qt::CheckStateRole});
}

qint32 MachineListModel::key(int row) const
{
    // Gives -1 for any row outside the list, which callers take as no entry.
    if (row < 0 || row >= count())
        return -1;
    return m_byKey ? m_keys.at(row) : m_rows.at(row).id;
}

// No range check here: every caller passes a row already inside the list.
bool MachineListModel::isRead(int row) const { return m_byKey ? m_known.contains(m_keys.at(row)) : m_read.at(row); }

void MachineListModel::ensureRead(int row) const
{
    if (isRead(row))
        return;
    // The page is the block of kPage entries holding row. With kPage 64, row 130 gives entries 128
    // to 191, cut at count().
    const int first = row - row % kPage;
    const int last = qMin(count(), first + kPage);
    QList<qint32> keys;
    // Only the page's unread entries are asked for, in one fetcher call.
    for (int i = first; i < last; ++i) {
        if (!isRead(i))
            keys << key(i);
    }
    QHash<qint32, MachineRow> read;
    if (m_fetch) {
        for (const MachineRow &r : m_fetch(keys))
            read.insert(r.id, r);
    }
    // A machine that has gone shows its key's place without a text.
    if (m_byKey) {
        // A key missing from the answer is stored with its key alone, so it counts as read and is
        // not asked for again.
        for (const qint32 k : std::as_const(keys))
            m_known.insert(k, read.value(k, MachineRow{k, {}, {}}));
        return;
    }
    for (int i = first; i < last; ++i) {
        if (m_read.at(i))
            continue;
        // A machine missing from the answer yields a default row, so the entry gets empty number
        // and name and is still marked read.
        const MachineRow r = read.value(m_rows.at(i).id);
        m_rows[i].no = r.no;
        m_rows[i].name = r.name;
        m_read[i] = true;
    }
}

QString MachineListModel::text(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const qint32 k = key(row);
    // Entries sharing a key share one cached text.
    if (const auto made = m_texts.constFind(k); made != m_texts.cend())
        return *made;
    const MachineRow r = machine(row);
    // On first display the text is built from number and name through machine(), which may fetch
    // the page first, and then cached by key.
    return *m_texts.insert(k, qorva::pickListEntry(r.no, r.name));
}

MachineRow MachineListModel::machine(int row) const
{
    if (row < 0 || row >= count())
        return {};
    // Fills this row's page if it is unread, so a bare entry returns its fetched number and name.
    ensureRead(row);
    return m_byKey ? m_known.value(m_keys.at(row)) : std::as_const(m_rows).at(row);
}

bool MachineListModel::ticked(int row) const { return row >= 0 && row < count() && m_ticked.at(row); }

void MachineListModel::setTicked(int row, bool ticked)
{
    // An unchanged tick emits nothing.
    if (row < 0 || row >= count() || m_ticked.at(row) == ticked)
        return;
    m_ticked[row] = ticked;
    Q_EMIT dataChanged(index(row), index(row), {Qt::CheckStateRole});
}

QList<qint32> MachineListModel::tickedKeys() const
{
    QList<qint32> keys;
    for (int i = 0; i < count(); ++i) {
        if (m_ticked.at(i))
            keys.append(key(i));
    }
    return keys;
}

int MachineListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant MachineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row());
    case Qt::CheckStateRole:
        return ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
    case Qt::UserRole:
        return key(index.row());
    default:
        break;
    }
    return {};
}

bool MachineListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the tick can be set; flags() gives no ItemIsEditable.
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    // Any value other than Qt::Checked unticks the entry.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags MachineListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void MachineEntry::setCheckState(Qt::CheckState state)
{
    // An entry whose row has left the list is ignored.
    if (isValid())
        m_model->setTicked(m_row, state == Qt::Checked);
}

MachineList::MachineList(QWidget *parent) : QListView(parent), m_model(new MachineListModel(this))
{
    // Entries that come as keys alone get their number and name from the shared connection.
    m_model->setFetcher([](const QList<qint32> &keys) { return machinesOf(shared_connection(), keys); });
    setModel(m_model);
    setUpMachineView(this);
    // The view's current index is forwarded as a row, -1 when none is current.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1); });
    // Resets, insertions and removals all surface as entriesChanged.
    connect(m_model, &QAbstractItemModel::modelReset, this, &MachineList::entriesChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &MachineList::entriesChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &MachineList::entriesChanged);
}

void setUpMachineView(QListView *view)
{
    // Lets the view size all entries from one instead of asking every entry for its text, which
    // would fetch every page.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFont(qorva::gui::fixedPitchCjkFont());
}

void MachineList::runPendingFill() const
{
    if (m_pendingFill)
        std::exchange(m_pendingFill, {})();
}

MachineListModel *MachineList::entries() const
{
    runPendingFill();
    return m_model;
}

int MachineList::count() const { return entries()->count(); }

int MachineList::currentRow() const
{
    runPendingFill();
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MachineList::setCurrentRow(int row)
{
    runPendingFill();
    // A row outside the list clears the current entry.
    setCurrentIndex(row >= 0 && row < m_model->count() ? m_model->index(row) : QModelIndex());
}

MachineEntry MachineList::item(int row) const { return MachineEntry(entries(), row); }

void MachineList::setPendingFill(std::function<void()> fill)
{
    m_pendingFill = std::move(fill);
    // A visible list is filled at once; a hidden one waits for showEvent or the first entries()
    // call.
    if (isVisible())
        runPendingFill();
}

void MachineList::showEvent(QShowEvent *event)
{
    // Filled before the base class handles the show, so the first paint already has the entries.
    runPendingFill();
    QListView::showEvent(event);
}

void fillMachineList(MachineList *list, const MachineRows &rows)
{
    list->setPendingFill({}); // filled anew: a filling still waiting is no longer wanted
    list->entries()->setRows(rows);
}

void fillMachineList(MachineList *list, const QList<qint64> &keys)
{
    list->setPendingFill({});
    list->entries()->setKeys(keys);
}

void appendMachineEntry(MachineList *list, const MachineRow &row, bool ticked) { list->entries()->append(row, ticked); }

void appendMachineEntry(MachineList *list, const QString &text, qint32 key, bool ticked)
{
    list->entries()->append(text, key, ticked);
}

qint32 machineKey(const MachineEntry &entry) { return entry.key(); }

QList<qint32> tickedKeys(const MachineList *list) { return list->entries()->tickedKeys(); }

MachineRows tickedMachineRows(const MachineList *list)
{
    const MachineListModel *m = list->entries();
    MachineRows out;
    // machine() fetches the page of any ticked entry not read yet, so every row carries its number
    // and name.
    for (int i = 0; i < m->count(); ++i) {
        if (m->ticked(i))
            out << m->machine(i);
    }
    return out;
}

MachineRow currentMachineRow(const MachineList *list)
{
    const int row = list->currentRow();
    return row >= 0 && row < list->count() ? list->entries()->machine(row) : MachineRow{};
}

bool rereadMachineEntries(MachineList *list, const QList<qint32> &keys)
{
    if (keys.isEmpty())
        return false;
    // Taken before reread, whose removals may move or drop the current entry; with none current,
    // key(-1) gives -1.
    const qint32 current = list->entries()->key(list->currentRow());
    bool changed = false;
    {
        // Blocks the list's own signals (currentRowChanged, entriesChanged), while the model still
        // updates the view.
        const QSignalBlocker quiet(list);
        list->entries()->reread(keys);
        // The current entry was reread or removed when its key is among those asked.
        changed = keys.contains(current);
        // Removing the current entry leaves none current; the first entry then becomes current,
        // which also counts as a change.
        if (list->count() > 0 && list->currentRow() < 0) {
            list->setCurrentRow(0);
            changed = true;
        }
    }
    return changed;
}

QStringList entryTexts(const MachineList *list, const QList<qint32> &keys)
{
    const MachineListModel *m = list->entries();
    QHash<qint32, int> rowOf;
    // With duplicate keys the last row wins.
    for (int i = 0; i < m->count(); ++i)
        rowOf.insert(m->key(i), i);
    QStringList out;
    for (const qint32 k : keys)
        out << m->text(rowOf.value(k, -1));
    return out;
}

} // namespace tarvel
