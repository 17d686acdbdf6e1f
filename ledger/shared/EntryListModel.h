#pragma once
#include "core/KeyedRows.h"

#include <QAbstractListModel>
#include <QList>
#include <QHash>
#include <QString>

class QListView;
class QWidget;

namespace qorva::ledger {

// A sorted list of text entries, each carrying a key (a machine, a history row), optionally with
// tick boxes. Entries stay sorted by their text, letters compared without regard to case; entries
// are added, removed and rewritten one by one. A short list holds its entries (setEntries); a
// machine list that can hold the whole plant is given its keys in list order and reads the texts
// a page at a time as they are shown (setKeys); its ticks are kept by key.
// Show it in a QListView with uniform item sizes and the fixed-pitch face.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Entry {
        qint64 key = 0;
        QString text;
        bool checked = false;
        // The number (or name) of the row as read: a key is given again once the newest row is
        // deleted, so a save names its row by both.
        QString number;
    };

    explicit EntryListModel(bool checkable = false, QObject *parent = nullptr);

    using ReadEntries = qorva::KeyedRows<Entry>::ReadRows;

    void setEntries(QList<Entry> entries);
    // The entries of `keys`, already in their sorted order, read by `read` a page at a time.
    // With `keepTicks` (the list read again) a ticked entry still listed keeps its tick while its
    // number is still the one it showed when it was ticked (a machine renumbered since is no
    // longer the one the user ticked).
    void setKeys(QList<qint64> keys, ReadEntries read, bool keepTicks = false);
    void clear() { setEntries({}); }
    // Adds an entry at its sorted place and returns its row.
    int insert(qint64 key, const QString &text, const QString &number = {});
    void remove(int row);
    // Rewrites an entry's text; returns its row after sorting.
    int setText(int row, const QString &text);

    int count() const { return m_paged ? m_pages.size() : int(m_entries.size()); }
    int rowOfKey(qint64 key) const; // -1 when absent
    qint64 keyAt(int row) const { return m_paged ? m_pages.keyAt(row) : m_entries.at(row).key; }
    QString textAt(int row) const;
    QString numberAt(int row) const;
    bool isChecked(int row) const { return m_paged ? m_ticked.contains(keyAt(row)) : m_entries.at(row).checked; }
    void setChecked(int row, bool on);
    QList<qint64> checkedKeys() const; // in list order
    // The ticked entries in list order, each with the number it showed when it was ticked (the
    // text of a list read by key is left empty).
    QList<Entry> checkedEntries() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    int sortedRow(const QString &text) const;

    bool m_checkable;
    bool m_paged = false;
    QList<Entry> m_entries;
    qorva::KeyedRows<Entry> m_pages;
    QHash<qint64, QString> m_ticked; // the ticks of a list read by key, with the numbers ticked
};

// A list view of entries: uniform item sizes and the fixed-pitch face in which the padded
// entries line up.
QListView *makeEntryView(QWidget *parent, const QString &name, EntryListModel *model);

} // namespace qorva::ledger
