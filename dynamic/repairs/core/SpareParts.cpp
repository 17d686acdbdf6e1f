/*
 * Reads and changes the spare-part catalogue bjlb and the order-part links in bj_gh, running each
 * change in one inTransaction call. addPart and editPart both pass through editCatalogue, which
 * rejects blank fields and a taken number before their write runs and maps the outcome to a
 * PartEditResult status; message() turns that status into text. changeOrderParts writes only the
 * difference between the part ids the window read and those now chosen. SelectedParts keeps the
 * dialog's chosen entries sorted and unique, and its ids() feed changeOrderParts.
 */
#include "repairs/core/SpareParts.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"
#include "repairs/core/Messages.h"
#include "repairs/core/RowSave.h"

#include <QSqlQuery>

#include <algorithm>

using namespace qorva;

namespace tarvel {

namespace {

// Values are read by position, so every query passed here must select id, bh, mc and bz in that
// order.
QList<SparePart> readParts(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    QList<SparePart> out;
    QSqlQuery q = sql::run(db, text, binds, err);
    while (q.next())
        out.append(SparePart{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

// Whether another part than `id` (0: a part being added) has number `bh`: the part edited may
// have been given that number meanwhile by another window or program.
bool numberTaken(const QSqlDatabase &db, const QString &bh, qint64 id, DbError *err)
{
    // COLLATE NOCASE makes "ab1" and "AB1" the same number, and `id <> ?` leaves the edited part
    // out; a row found gives a valid value, no row an invalid one.
    return sql::scalar(db, QStringLiteral("SELECT 1 FROM bjlb WHERE bh = ? COLLATE NOCASE AND id <> ? LIMIT 1"), {bh, id}, err)
        .isValid();
}

// The checks every catalogue edit of part `id` (0: a new part) makes, then `write` in one
// transaction.
template <typename Write>
PartEditResult editCatalogue(const QSqlDatabase &db, qint64 id, const QString &bh, const QString &mc, bool checkNumber,
                             Write write)
{
    using S = PartEditResult::Status;
    PartEditResult out;
    // The blank checks return before any transaction opens; the number is checked first, so both
    // fields blank gives EmptyNumber.
    if (bh.trimmed().isEmpty()) {
        out.status = S::EmptyNumber;
        return out;
    }
    if (mc.trimmed().isEmpty()) {
        out.status = S::EmptyName;
        return out;
    }
    bool taken = false;
    // The duplicate check and the write share one transaction, so a taken number stops the write;
    // an error from either is returned and kept in out.error.
    out.error = inTransaction(db, [&]() -> DbError {
        DbError e;
        // When checkNumber is false, no query runs and taken stays false.
        taken = checkNumber && numberTaken(db, bh, id, &e);
        if (e || taken)
            return e;
        return write(out);
    });
    // Precedence: an error gives Failed even when the number was taken; then DuplicateNumber; then
    // Conflict whenever the write listed any conflict; otherwise Done.
    out.status = out.error                   ? S::Failed
                 : taken                     ? S::DuplicateNumber
                 : !out.conflicts.isEmpty() ? S::Conflict
                                             : S::Done;
    return out;
}

} // namespace

QString PartEditResult::message() const
{
    // Done and Conflict show no text here; Failed leaves the switch and is described from the
    // stored error.
    switch (status) {
    case Status::Done:
    case Status::Conflict:
        return {};
    case Status::EmptyNumber:
        return notEmptyMessage(QStringLiteral("备件编号"));
    case Status::EmptyName:
        return notEmptyMessage(QStringLiteral("备件名称"));
    case Status::DuplicateNumber:
        return notRepeatedMessage(QStringLiteral("备件编号"));
    case Status::Failed:
        break;
    }
    return unknownErrorText(error);
}

RowsModel<SparePart> *newPartRowsModel(QObject *parent)
{
    // Column 0 shows bh, column 1 mc, and any other column bz; rows are keyed by part id, and no
    // column is right-aligned.
    return new RowsModel<SparePart>(
        {QStringLiteral("备件编号"), QStringLiteral("备件名称"), QStringLiteral("备件规格")},
        [](const SparePart &p, int column) { return column == 0 ? p.bh : column == 1 ? p.mc : p.bz; },
        [](const SparePart &p) { return p.id; }, {}, parent);
}

QList<SparePart> readCatalogue(const QSqlDatabase &db, DbError *err)
{
    return readParts(db, QStringLiteral("SELECT id, bh, mc, bz FROM bjlb ORDER BY bh"), {}, err);
}

QList<SparePart> readOrderParts(const QSqlDatabase &db, qint64 wxdnm, DbError *err)
{
    return readParts(db,
                     QStringLiteral("SELECT bjlb.id, bjlb.bh, bjlb.mc, bjlb.bz FROM bjlb, bj_gh WHERE bjlb.id = bj_gh.bjid "
                                    "AND bj_gh.wxdid = ? ORDER BY bjlb.bh"),
                     {wxdnm}, err);
}

DbError changeOrderParts(const QSqlDatabase &db, const OrderKey &order, const QList<qint64> &readIds,
                         const QList<qint64> &partIds)
{
    // The order's row key is taken before the transaction, so stillThere checks the order as the
    // window read it.
    const RowKey key = order.rowKey();
    const qint64 wxdnm = order.wxdnm;
    return inTransaction(db, [&]() -> DbError {
        // Nothing is written for an order another program deleted meanwhile, nor for another
        // order given its number since.
        if (DbError e = key.stillThere(db))
            return e;
        // nor a part deleted from the catalogue since the window listed it
        for (const qint64 id : partIds) {
            // Ids that were already read need no check; only newly chosen ids must still be in
            // bjlb.
            if (readIds.contains(id))
                continue;
            if (DbError e = stillThere(db, QStringLiteral("bjlb"), QStringLiteral("id = ?"), {id}))
                return e;
        }
        // Only links that were read and are no longer chosen are deleted. Example: read {1,2},
        // chosen {2,3}: link 1 is deleted, part 3 is checked and inserted, and link 2 is left
        // alone, as is any link the window never read.
        for (const qint64 id : readIds) {
            if (partIds.contains(id))
                continue;
            if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM bj_gh WHERE wxdid = ? AND bjid = ?"), {wxdnm, id}))
                return e;
        }
        for (const qint64 id : partIds) {
            if (readIds.contains(id))
                continue;
            // added meanwhile by another window or program: held once
            if (DbError e = sql::exec(db,
                                      QStringLiteral("INSERT INTO bj_gh (bjid, wxdid) SELECT ?, ? WHERE NOT EXISTS "
                                                     "(SELECT 1 FROM bj_gh WHERE bjid = ? AND wxdid = ?)"),
                                      {id, wxdnm, id, wxdnm}))
                return e;
        }
        return {};
    });
}

PartEditResult addPart(const QSqlDatabase &db, const QString &bh, const QString &mc, const QString &bz)
{
    // Id 0 with checkNumber true: a new part's number is always checked against the catalogue.
    return editCatalogue(db, 0, bh, mc, true, [&](PartEditResult &out) {
        DbError e;
        QSqlQuery q = sql::run(db, QStringLiteral("INSERT INTO bjlb (bh, mc, bz) VALUES (?,?,?)"), {bh, mc, bz}, &e);
        // out.id is set only after a successful insert; otherwise it stays 0.
        if (!e)
            out.id = q.lastInsertId().toLongLong();
        return e;
    });
}

RowSnapshot partSnapshot(const SparePart &part)
{
    // The keys are the bjlb column names that editPart's RowEdit fields use.
    RowSnapshot r;
    r.set(QStringLiteral("bh"), part.bh);
    r.set(QStringLiteral("mc"), part.mc);
    r.set(QStringLiteral("bz"), part.bz);
    return r;
}

PartEditResult editPart(const QSqlDatabase &db, qint64 id, const RowSnapshot &read, const QString &bh, const QString &mc,
                        const QString &bz)
{
    // The number is compared lower-cased, so changing only its letter case ("ab1" to "AB1") skips
    // the duplicate check.
    const bool renumbered = bh.toLower() != read.value(QStringLiteral("bh")).toString().toLower();
    return editCatalogue(db, id, bh, mc, renumbered, [&](PartEditResult &out) {
        out.id = id;
        // Only what the user changed is written: another window or program may edit the part too.
        RowEdit edit(QStringLiteral("bjlb"), QStringLiteral("id = ?"), {id}, read);
        edit.field(QStringLiteral("bh"), QStringLiteral("备件编号"), bh);
        edit.field(QStringLiteral("mc"), QStringLiteral("备件名称"), mc);
        edit.field(QStringLiteral("bz"), QStringLiteral("备件规格"), bz);
        return applyRowEdit(db, edit, &out.conflicts);
    });
}

DbError deletePart(const QSqlDatabase &db, qint64 id)
{
    return inTransaction(db, [&]() -> DbError {
        // stillThere runs first, so a part already gone returns its error and nothing is deleted.
        if (DbError e = stillThere(db, QStringLiteral("bjlb"), QStringLiteral("id = ?"), {id}))
            return e;
        // The links go before the catalogue row, so no bj_gh row is left pointing at a deleted
        // part.
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM bj_gh WHERE bjid = ?"), {id}))
            return e;
        return sql::exec(db, QStringLiteral("DELETE FROM bjlb WHERE id = ?"), {id});
    });
}

QString SelectedParts::entryText(const SparePart &p) { return p.bh + QStringLiteral("   ") + p.mc; }

QString SelectedParts::entryNumber(const QString &text)
{
    // Example: "B-12   Pump seal" has its gap at 4 and gives "B-12"; text without two blanks in a
    // row is returned whole, trimmed.
    const qsizetype gap = text.indexOf(QStringLiteral("  "));
    return (gap < 0 ? text : text.left(gap)).trimmed();
}

void SelectedParts::reset(const QList<SparePart> &parts)
{
    // Rebuilding through add keeps the sort and drops duplicates from `parts`.
    m_entries.clear();
    for (const SparePart &p : parts)
        add(p);
}

int SelectedParts::add(const SparePart &p)
{
    for (const Entry &e : std::as_const(m_entries)) {
        // The number is compared exactly here, letter case included; a matching id alone is also
        // enough to refuse.
        if (entryNumber(e.text) == p.bh || e.id == p.id)
            return -1;
    }
    const Entry entry{entryText(p), p.id};
    // upper_bound with a case-insensitive compare keeps the list sorted. Example: with "A1 …" and
    // "C3 …", adding "b2 …" goes to row 1; an entry equal to an existing one, letter case aside,
    // goes after it.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry, [](const Entry &a, const Entry &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    const int row = int(at - m_entries.begin());
    m_entries.insert(row, entry);
    return row;
}

int SelectedParts::remove(int row)
{
    // Nothing is removed for a row out of range, but a row to select is still returned: row 5 of 3
    // entries gives 2, and row -1 gives -1.
    if (row < 0 || row >= m_entries.size())
        return m_entries.isEmpty() ? -1 : std::min(row, int(m_entries.size()) - 1);
    m_entries.removeAt(row);
    if (m_entries.isEmpty())
        return -1;
    // Removing row 2 of 3 selects row 1, the new last entry; removing row 0 selects the entry that
    // moved up into its place.
    return std::min(row, int(m_entries.size()) - 1);
}

QList<qint64> SelectedParts::ids() const
{
    QList<qint64> out;
    // The ids come in the entries' text order.
    for (const Entry &e : m_entries)
        out << e.id;
    return out;
}

} // namespace tarvel
