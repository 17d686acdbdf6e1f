#pragma once
#include <QAbstractListModel>
#include <QList>
#include <QString>

class QListView;
class QWidget;

namespace qorva::ledger {

// A sorted list of text entries, each carrying a key (a machine, a history row), optionally with
// tick boxes: the machine lists that can hold the whole plant. Entries stay sorted by their text,
// letters compared without regard to case; entries are added, removed and rewritten one by one.
// Show it in a QListView with uniform item sizes and the fixed-pitch face.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Entry {
        qint64 key = 0;
        QString text;
        bool checked = false;
    };

    explicit EntryListModel(bool checkable = false, QObject *parent = nullptr);

    void setEntries(QList<Entry> entries);
    void clear() { setEntries({}); }
    // Adds an entry at its sorted place and returns its row.
    int insert(qint64 key, const QString &text);
    void remove(int row);
    // Rewrites an entry's text; returns its row after sorting.
    int setText(int row, const QString &text);

    int count() const { return int(m_entries.size()); }
    int rowOfKey(qint64 key) const; // -1 when absent
    qint64 keyAt(int row) const { return m_entries.at(row).key; }
    QString textAt(int row) const { return m_entries.at(row).text; }
    bool isChecked(int row) const { return m_entries.at(row).checked; }
    void setChecked(int row, bool on);
    QList<qint64> checkedKeys() const; // in list order

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    int sortedRow(const QString &text) const;

    bool m_checkable;
    QList<Entry> m_entries;
};

// A list view of entries: uniform item sizes and the fixed-pitch face in which the padded
// entries line up.
QListView *makeEntryView(QWidget *parent, const QString &name, EntryListModel *model);

} // namespace qorva::ledger
