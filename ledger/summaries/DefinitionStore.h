#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "summaries/SummaryDefinitions.h"

#include <QSqlDatabase>
#include <QString>

namespace qorva::ledger {

// The writes of the summary-definition window. Names are looked up in the table inside the
// writing transaction, so another user's change made since the window read its lists counts.
class DefinitionStore {
public:
    explicit DefinitionStore(const QSqlDatabase &db) : m_db(db) {}

    // "新建类别项" followed by the smallest whole number from 1 that no item of the table has.
    QString proposeName(SummaryKind kind, DbError *err = nullptr) const;

    enum class Outcome { Done, Exists, Missing };
    // A new item with no condition.
    Outcome add(SummaryKind kind, const QString &name, DbError *err) const;
    // An item is named by its rowid as the window read it, and counts only while it still holds
    // the name read: another program may rename it, or delete it and give its rowid to an item
    // it adds. Without a rowid (0), the item is named by its name alone.
    static RowKey itemKey(SummaryKind kind, qint64 rowid, const QString &name);
    // Missing: the item is no longer the one read, and nothing is renamed.
    Outcome rename(SummaryKind kind, const QString &from, const QString &to, DbError *err, qint64 rowid = 0) const;
    // DbError::rowGone() when the item is no longer the one read, and nothing is deleted.
    DbError remove(SummaryKind kind, const QString &name, qint64 rowid = 0) const;

    // What the window saves, with what it read and showed of it.
    struct Edit {
        QList<LeftOutCode> leftOut;      // the codes ticked
        QList<LeftOutCode> shownLeftOut; // those ticked when the window read them
        RowSnapshot leftOutRead;         // the summary's columns of shezhi_bbaohan's first row as read
        QString name;                    // the item
        QString condition;               // its condition and the condition's text
        QString display;
        QString shownCondition;          // the same when the window read them
        QString shownDisplay;
        RowSnapshot itemRead;            // the item's lbhz and lbxianshi as read
        qint64 itemRowid = 0;            // the item's rowid as read (itemKey)
    };
    // The columns of the summary in shezhi_bbaohan's first row as read (absent when there is
    // none).
    RowSnapshot readLeftOutRow(SummaryKind kind, DbError *err) const;
    // The item's condition columns, as read.
    RowSnapshot readItem(SummaryKind kind, const QString &name, DbError *err) const;

    // Stores the left-out codes of the summary (the first row of shezhi_bbaohan, made when the
    // table was empty when the window read it) and the condition of the item, each when the user
    // changed it, in one transaction. Missing: the item is gone (or no longer the one read), and
    // nothing is written; so is a
    // row of shezhi_bbaohan read that another program deleted (DbError::rowGone). When something
    // the user changed was changed in the file too since the window read it, nothing is written
    // and `conflicts` names it.
    Outcome save(SummaryKind kind, const Edit &edit, QList<FieldConflict> *conflicts, DbError *err) const;

private:
    bool exists(const SummaryTables &t, const QString &name, DbError *err) const;
    QSqlDatabase m_db;
};

// The save is refused before anything is written when no category item is selected.
inline const QString kNoCategorySelected = QStringLiteral("请先选择要保存的类别项！");

} // namespace qorva::ledger
