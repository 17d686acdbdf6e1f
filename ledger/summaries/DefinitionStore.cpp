/*
 * Carries out the summary-definition window's reads and writes on a summary kind's categories
 * table and on the first row of shezhi_bbaohan. Each write opens its own Transaction, checks names
 * or the row read inside it, and commits only when every step succeeded and the outcome is Done;
 * on any other path the transaction is left uncommitted. Items are addressed through itemKey, so
 * rename, remove and save reach the row the window read only while it still holds the name read.
 * save gathers the FieldConflicts of both rows before writing either, and writes nothing unless
 * that list is empty.
 */
#include "summaries/DefinitionStore.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qorva::ledger {

namespace {

const QString kProposal = QStringLiteral("新建类别项");

} // namespace

// Every stored name is lower-cased so the proposal differs from each one regardless of letter
// case; with items ending in 1 and 2 stored, n runs 1, 2, 3 and the name ending in 3 is returned.
QString DefinitionStore::proposeName(SummaryKind kind, DbError *err) const
{
    const QList<QVariantList> rows =
        sql::readRows(m_db, QStringLiteral("SELECT leibie FROM %1").arg(summaryTables(kind).categories), {}, err);
    QSet<QString> names;
    for (const QVariantList &r : rows)
        names.insert(r.at(0).toString().toLower());
    // The loop always ends: the set of names is finite, so some n is missing from it.
    for (qint64 n = 1;; ++n) {
        const QString name = kProposal + QString::number(n);
        if (!names.contains(name.toLower()))
            return name;
    }
}

// Callers test err before acting on a false answer, since a failed read gives no count.
bool DefinitionStore::exists(const SummaryTables &t, const QString &name, DbError *err) const
{
    return sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE leibie = ?").arg(t.categories), {name}, err)
               .toLongLong()
        > 0;
}

// The check and the insert share one transaction, so a name another program added after the window
// read its list yields Exists instead of a second row with that name.
DefinitionStore::Outcome DefinitionStore::add(SummaryKind kind, const QString &name, DbError *err) const
{
    const SummaryTables &t = summaryTables(kind);
    Transaction tr(m_db);
    DbError e = tr.error();
    Outcome out = Outcome::Done;
    if (!e && exists(t, name, &e))
        out = Outcome::Exists;
    if (!e && out == Outcome::Done)
        e = sql::exec(m_db, QStringLiteral("INSERT INTO %1 (leibie) VALUES (?)").arg(t.categories), {name});
    if (!e && out == Outcome::Done)
        e = tr.commit();
    if (err)
        *err = e;
    return out;
}

DefinitionStore::Outcome DefinitionStore::rename(SummaryKind kind, const QString &from, const QString &to, DbError *err,
                                                 qint64 rowid) const
{
    const SummaryTables &t = summaryTables(kind);
    Transaction tr(m_db);
    DbError e = tr.error();
    Outcome out = Outcome::Done;
    // Another item of that name; a change of letter case alone renames the item itself.
    if (!e && from.compare(to, Qt::CaseInsensitive) != 0 && exists(t, to, &e))
        out = Outcome::Exists;
    if (!e && out == Outcome::Done) {
        // The update goes through itemKey, so an item renamed or deleted since the window read it
        // reports row-gone; that becomes Missing with no error, and nothing is committed.
        e = itemKey(kind, rowid, from).update(m_db, QStringLiteral("leibie = ?"), {to});
        if (e.isRowGone()) {
            e = {};
            out = Outcome::Missing;
        }
    }
    if (!e && out == Outcome::Done)
        e = tr.commit();
    if (err)
        *err = e;
    return out;
}

// With rowid 0 or below the key matches by name alone; otherwise it matches the rowid and, through
// asRead, also needs leibie to still hold the name read, so rowid 7 read as A no longer counts
// once another program renamed row 7.
RowKey DefinitionStore::itemKey(SummaryKind kind, qint64 rowid, const QString &name)
{
    const QString &table = summaryTables(kind).categories;
    if (rowid <= 0)
        return RowKey(table, QStringLiteral("leibie = ?"), {name});
    return RowKey(table, QStringLiteral("rowid = ?"), {rowid}).asRead(QStringLiteral("leibie"), name);
}

DbError DefinitionStore::remove(SummaryKind kind, const QString &name, qint64 rowid) const
{
    return inTransaction(m_db, [&] { return itemKey(kind, rowid, name).remove(m_db); });
}

// Starts absent, so an empty shezhi_bbaohan reads as absent; only the lowest rowid counts, the
// same row save's MIN(rowid) key writes to.
RowSnapshot DefinitionStore::readLeftOutRow(SummaryKind kind, DbError *err) const
{
    const SummaryTables &t = summaryTables(kind);
    RowSnapshot out;
    out.setAbsent(true);
    // The columns are fixed names of summaryTables().
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT %1, %2 FROM shezhi_bbaohan ORDER BY rowid LIMIT 1").arg(t.inclusion, t.leftOut),
                           {}, err);
    if (q.next())
        out = RowSnapshot(q.record());
    return out;
}

// No matching item leaves the snapshot empty; LIMIT 1 takes only the first of any rows sharing the
// name.
RowSnapshot DefinitionStore::readItem(SummaryKind kind, const QString &name, DbError *err) const
{
    RowSnapshot out;
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT lbhz, lbxianshi FROM %1 WHERE leibie = ? LIMIT 1").arg(summaryTables(kind).categories),
                           {name}, err);
    if (q.next())
        out = RowSnapshot(q.record());
    return out;
}

// Both RowEdits are built before the transaction: the left-out field only when the ticked list's
// text differs from the shown one, and lbxianshi with lbhz only when condition or display changed,
// so values the user left alone are neither compared nor written.
DefinitionStore::Outcome DefinitionStore::save(SummaryKind kind, const Edit &edit, QList<FieldConflict> *conflicts,
                                               DbError *err) const
{
    conflicts->clear();
    const SummaryTables &t = summaryTables(kind);
    const QString list = leftOutList(edit.leftOut);
    RowEdit leftOut(QStringLiteral("shezhi_bbaohan"), QStringLiteral("rowid = (SELECT MIN(rowid) FROM shezhi_bbaohan)"), {},
                    edit.leftOutRead);
    if (list != leftOutList(edit.shownLeftOut))
        leftOut.field(t.leftOut, QStringLiteral("该项汇总中不包含的项目"), list,
                      {std::pair{t.inclusion, QVariant(inclusionText(edit.leftOut))}});
    RowEdit item(itemKey(kind, edit.itemRowid, edit.name), edit.itemRead);
    if (edit.condition != edit.shownCondition || edit.display != edit.shownDisplay)
        item.changed(QStringLiteral("lbxianshi"), QStringLiteral("类别项“%1”的条件").arg(edit.name), edit.display,
                     {std::pair{QStringLiteral("lbhz"), QVariant(edit.condition)}});
    Transaction tr(m_db);
    DbError e = tr.error();
    Outcome out = Outcome::Done;
    if (!e) {
        // The item is checked first, so a vanished item gives Missing before either row is
        // compared or written.
        e = itemKey(kind, edit.itemRowid, edit.name).stillThere(m_db);
        if (e.isRowGone()) {
            e = {};
            out = Outcome::Missing;
        }
    }
    if (!e && out == Outcome::Done) {
        // Both rows are compared before either is written.
        const bool hasRow = sql::scalar(m_db, QStringLiteral("SELECT 1 FROM shezhi_bbaohan LIMIT 1"), {}, &e).isValid();
        // Another program deleted the row the window read: nothing is made in its place.
        if (!e && !hasRow && !edit.leftOutRead.absent())
            e = DbError::rowGone();
        // With no row there is nothing to compare; the INSERT below makes the first row.
        if (!e && hasRow)
            *conflicts = leftOut.conflicts(m_db, &e);
        if (!e)
            *conflicts += item.conflicts(m_db, &e);
        if (!e && conflicts->isEmpty()) {
            if (!hasRow)
                e = sql::exec(m_db, QStringLiteral("INSERT INTO shezhi_bbaohan (%1, %2) VALUES (?, ?)").arg(t.inclusion, t.leftOut),
                              {inclusionText(edit.leftOut), list});
            else
                e = leftOut.applyChecked(m_db).error;
            if (!e) {
                // The item can still turn out gone here; that gives Missing, and the left-out
                // write made just before in this transaction is then not committed.
                const RowEdit::Result r = item.applyChecked(m_db);
                e = r.rowGone ? DbError() : r.error;
                if (r.rowGone)
                    out = Outcome::Missing;
            }
        }
    }
    // Only Done with no error and no conflicts commits; conflicts leave both rows unwritten for
    // the window to ask and save again.
    if (!e && out == Outcome::Done && conflicts->isEmpty())
        e = tr.commit();
    if (err)
        *err = e;
    return out;
}

} // namespace qorva::ledger
