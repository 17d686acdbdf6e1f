#pragma once
#include "shared/MachineRows.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QListView>

#include <functional>

namespace tarvel {

// The entries of a machine list of tarvel: one per machine, with the machine key as item data
// (Qt::UserRole) and a tick box. An entry's text is the equipment number padded with blanks to
// 12 bytes of code page 936 followed by the name; it is made when the entry is first shown and kept
// by machine key. A list filled by its keys alone (setKeys(), a list of the whole plant) holds the
// keys and the machines shown so far; entries without number and name get them from the fetcher
// when they are first shown, a page of entries at a time.
class MachineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    using Fetcher = std::function<MachineRows(const QList<qint32> &keys)>;
    static constexpr int kPage = 64;

    void setFetcher(Fetcher fetcher) { m_fetch = std::move(fetcher); }
    // Replaces the entries by one unticked entry per row, in order.
    void setRows(MachineRows rows);
    // Replaces the entries by one unticked entry per machine key, in order.
    void setKeys(const QList<qint64> &keys);
    void append(const MachineRow &row, bool ticked);
    void append(const QString &text, qint32 key, bool ticked);
    // Drops the entries from `first` to the end.
    void truncate(int first);
    // Removes the ticked entries; true when the first entry was one of them.
    bool removeTicked();
    void setAllTicked(bool ticked);
    // Reads number and name of the machines `keys` again through the fetcher, after a write found
    // them no longer as listed: the entry of a machine still there shows what it holds now (and
    // loses its tick, so no later write takes it unseen), the entry of a machine gone leaves the
    // list. The other entries keep their ticks. True when the first entry left.
    bool reread(const QList<qint32> &keys);

    int count() const { return int(m_byKey ? m_keys.size() : m_rows.size()); }
    qint32 key(int row) const;
    QString text(int row) const;
    MachineRow machine(int row) const;
    bool ticked(int row) const;
    void setTicked(int row, bool ticked);
    QList<qint32> tickedKeys() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void removeEntries(int first, int n);
    bool isRead(int row) const;
    // Number and name of the page of entries around `row`, when it came as a key alone.
    void ensureRead(int row) const;

    // The entries: rows (setRows), or keys with the machines read or given so far (setKeys).
    bool m_byKey = false;
    mutable MachineRows m_rows;     // shared with the caller's list until one of them changes
    mutable QList<bool> m_read;     // the entry has its number and name
    QList<qint32> m_keys;
    mutable QHash<qint32, MachineRow> m_known;
    Fetcher m_fetch;
    QList<bool> m_ticked;
    mutable QHash<qint32, QString> m_texts; // by machine key, made when an entry is first shown
};

// One entry of a MachineList as the list hands it out; it is read and ticked as a list item is
// (`list->item(i)->checkState()`).
class MachineEntry {
public:
    MachineEntry(MachineListModel *model, int row) : m_model(model), m_row(row) {}
    bool isValid() const { return m_model && m_row >= 0 && m_row < m_model->count(); }
    int row() const { return m_row; }
    qint32 key() const { return isValid() ? m_model->key(m_row) : -1; }
    QString text() const { return isValid() ? m_model->text(m_row) : QString(); }
    Qt::CheckState checkState() const { return isValid() && m_model->ticked(m_row) ? Qt::Checked : Qt::Unchecked; }
    void setCheckState(Qt::CheckState state);
    MachineEntry *operator->() { return this; }
    const MachineEntry *operator->() const { return this; }

private:
    MachineListModel *m_model;
    int m_row;
};

// A machine list with tick boxes (List1, List2): a list view over a MachineListModel, in the
// fixed-pitch face that lines the padded numbers up, with uniform item sizes.
//
// A list on a page that is not shown yet may be filled later: setPendingFill() keeps the filler,
// which runs when the list is first shown or first asked for its entries, whichever comes first.
class MachineList : public QListView {
    Q_OBJECT
public:
    explicit MachineList(QWidget *parent = nullptr);

    MachineListModel *entries() const;
    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);
    MachineEntry item(int row) const;
    MachineEntry currentItem() const { return item(currentRow()); }

    void setPendingFill(std::function<void()> fill);
    // Reads number and name of the entries filled by their keys alone (MachineListModel).
    void setFetcher(MachineListModel::Fetcher fetcher) { m_model->setFetcher(std::move(fetcher)); }
    bool isFillPending() const { return bool(m_pendingFill); }

Q_SIGNALS:
    void currentRowChanged(int row);
    // The list was filled anew or entries were added or removed.
    void entriesChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runPendingFill() const;

    MachineListModel *m_model;
    mutable std::function<void()> m_pendingFill;
};

// What every machine list view shares: uniform item sizes, one entry chosen at a time, nothing
// edited in place, the fixed-pitch face.
void setUpMachineView(QListView *view);

// Empties `list` and adds one unticked entry per row, or per machine key, in order (a filling still
// waiting is dropped).
void fillMachineList(MachineList *list, const MachineRows &rows);
void fillMachineList(MachineList *list, const QList<qint64> &keys);
// Appends an entry, ticked or not.
void appendMachineEntry(MachineList *list, const MachineRow &row, bool ticked);
void appendMachineEntry(MachineList *list, const QString &text, qint32 key, bool ticked);
// The key of an entry (−1 for none).
qint32 machineKey(const MachineEntry &entry);
// The keys of the ticked entries, in list order.
QList<qint32> tickedKeys(const MachineList *list);
// The machines of the ticked entries as the list shows them (key, number and name; an entry not
// shown yet gets them as it would be shown), in list order: a write for them names each machine
// by its key and the number listed (MachineRows.h, machinesToWrite).
MachineRows tickedMachineRows(const MachineList *list);
// The machine of the current entry as listed; an empty row (key −1) for none.
MachineRow currentMachineRow(const MachineList *list);
// The machine `key` as the list shows it; a row with the key alone when the list has no entry
// for it (no number: a write for it finds no machine as listed).
template <class List>
MachineRow listedMachine(const List *list, qint32 key)
{
    const MachineListModel *m = list->entries();
    for (int i = 0; i < m->count(); ++i) {
        if (m->key(i) == key)
            return m->machine(i);
    }
    return MachineRow{key, {}, {}};
}
// After a write found the machines `keys` no longer as listed: their entries read again
// (MachineListModel::reread), without reporting the change of the current entry; when no entry is
// current afterwards the first becomes current. True when the current entry left or changed.
bool rereadMachineEntries(MachineList *list, const QList<qint32> &keys);
// The entries' texts of some keys as listed (padding kept), in the order of `keys`.
QStringList entryTexts(const MachineList *list, const QList<qint32> &keys);

} // namespace tarvel
