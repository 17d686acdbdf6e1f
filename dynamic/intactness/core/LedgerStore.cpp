/*
 * Reads and writes the intactness ledgers kept in sz_tz (one row per ledger, found by tzmc), and
 * looks up the code texts of itemcode and the category entries of jcsj_nbk. Every write goes
 * through inOne, which runs its one bound statement inside inTransaction and returns the DbError.
 * Reads hand their DbError pointer on to the sql helpers. Entries are shown as "code、text", so
 * lists and single lookups look alike.
 */
#include "intactness/core/LedgerStore.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "plans/core/CareKind.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

// The separator is dropped when the name is empty, so ("01", "") gives "01" and ("01", "车床") gives
// "01、车床".
QString entryText(const QString &code, const QString &name)
{
    return name.isEmpty() ? code : code + QStringLiteral("、") + name;
}

// `where` is appended verbatim after the table name, so it must start with a space or be empty, as
// readCodes passes it. Unlike entryText, the shown text always joins code and Explain, even when
// Explain is empty.
QList<CodeEntry> codes(const QSqlDatabase &db, const QString &where, DbError *err)
{
    QList<CodeEntry> out;
    const QList<QVariantList> rows =
        sql::readRows(db,
                      QStringLiteral("SELECT Item,CodeNo,code,Explain FROM itemcode%1 ORDER BY Item,CodeNo,code").arg(where),
                      {}, err);
    for (const QVariantList &r : rows)
        out << CodeEntry{r.at(0).toString(), r.at(1).toInt(), r.at(2).toString(),
                         r.at(2).toString() + QStringLiteral("、") + r.at(3).toString()};
    return out;
}

// The lambda captures by reference and runs before inOne returns, so the statement and its binds
// only need to live for the call.
DbError inOne(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    return inTransaction(db, [&] { return sql::exec(db, sql, binds); });
}

} // namespace

// Names come in sz_tz insertion order (rowid). With skipEmpty, rows whose tzmc is empty or NULL
// are left out, since a NULL reads as an empty string.
QStringList ledgerNames(const QSqlDatabase &db, bool skipEmpty, DbError *err)
{
    QStringList out;
    for (const QVariantList &r : sql::readRows(db, QStringLiteral("SELECT tzmc FROM sz_tz ORDER BY rowid"), {}, err)) {
        const QString name = r.at(0).toString();
        if (!skipEmpty || !name.isEmpty())
            out << name;
    }
    return out;
}

// Gives nothing when no row has the name. With duplicate names, only the first row the query
// returns is used.
std::optional<LedgerColumns> readLedger(const QSqlDatabase &db, const QString &name, DbError *err)
{
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT hztj,Sort,Label,Character,Number,DONGTAI FROM sz_tz WHERE tzmc=?"),
                           {name}, err);
    if (!q.next())
        return std::nullopt;
    return LedgerColumns{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

// All six columns are overwritten together. The row is found by name, so after renameLedger it
// must be saved under the new name.
DbError saveLedger(const QSqlDatabase &db, const QString &name, const LedgerColumns &c)
{
    return inOne(db,
                 QStringLiteral("UPDATE sz_tz SET hztj=?,Sort=?,Label=?,Character=?,Number=?,DONGTAI=? WHERE tzmc=?"),
                 {asText(c.hztj), asText(c.sort), asText(c.label), asText(c.character), asText(c.number), asText(c.dongtai),
                  name});
}

// The row holds only the name, and its other columns take the table's defaults. No uniqueness
// check is made here; ledgerNameTaken is the test for that.
DbError addLedger(const QSqlDatabase &db, const QString &name)
{
    return inOne(db, QStringLiteral("INSERT INTO sz_tz (tzmc) VALUES (?)"), {name});
}

// Every row carrying the old name is renamed.
DbError renameLedger(const QSqlDatabase &db, const QString &name, const QString &newName)
{
    return inOne(db, QStringLiteral("UPDATE sz_tz SET tzmc=? WHERE tzmc=?"), {newName, name});
}

DbError deleteLedger(const QSqlDatabase &db, const QString &name)
{
    return inOne(db, QStringLiteral("DELETE FROM sz_tz WHERE tzmc=?"), {name});
}

// The comparison ignores case, so "abc" counts as taken when "ABC" exists.
bool ledgerNameTaken(const QStringList &existing, const QString &name)
{
    return existing.contains(name, Qt::CaseInsensitive);
}

// Tries 新建台帐1, 新建台帐2, ... and returns the first that is not taken. For example, with 新建台帐1 and
// 新建台帐2 present it returns 新建台帐3. The loop ends because a finite list cannot hold every number.
QString proposedLedgerName(const QStringList &existing)
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("新建台帐%1").arg(n);
        if (!ledgerNameTaken(existing, name))
            return name;
    }
}

QList<CodeEntry> readCodes(const QSqlDatabase &db, DbError *err) { return codes(db, {}, err); }

// Takes the codes with Item '标识' at CodeNo '1', plus every code whose ifdantai is nonzero.
QList<CodeEntry> readLeftOutCodes(const QSqlDatabase &db, DbError *err)
{
    return codes(db, QStringLiteral(" WHERE (Item='标识' AND CodeNo='1') OR ifdantai<>0"), err);
}

// `position` is bound as text and compared with CodeNo. An unknown code/position pair yields the
// fixed text "无法识别的码" rather than an empty string.
QString codeText(const QSqlDatabase &db, const QString &code, int position, DbError *err)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT code,Explain FROM itemcode WHERE code=? AND CodeNo=?"),
                           {code, QString::number(position)}, err);
    if (!q.next())
        return QStringLiteral("无法识别的码");
    return q.value(0).toString() + QStringLiteral("、") + q.value(1).toString();
}

// Lists one level of the category tree: codes of exactly `level` characters whose first
// parent.size() characters equal `parent`, ignoring case. For example, level 4 with parent "01"
// gives "0101", "0102" and so on. An empty parent compares substr(nbbh,1,0), which is empty, so it
// matches every code of that length.
QStringList categoryEntries(const QSqlDatabase &db, int level, const QString &parent, DbError *err)
{
    QStringList out;
    // A null parent would bind as NULL and match nothing: the first level takes every code.
    const QList<QVariantList> rows = sql::readRows(
        db, QStringLiteral("SELECT nbbh,nbmc FROM jcsj_nbk WHERE length(nbbh)=? AND substr(nbbh,1,?)=? COLLATE NOCASE ORDER BY nbbh"),
        {level, parent.size(), asText(parent)}, err);
    for (const QVariantList &r : rows)
        out << entryText(r.at(0).toString(), r.at(1).toString());
    return out;
}

// Looks for an exact nbbh, and gives an empty string when no category has that code.
QString categoryEntry(const QSqlDatabase &db, const QString &code, DbError *err)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT nbbh,nbmc FROM jcsj_nbk WHERE nbbh=?"), {code}, err);
    return q.next() ? entryText(q.value(0).toString(), q.value(1).toString()) : QString();
}

} // namespace tarvel
