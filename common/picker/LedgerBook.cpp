/*
 * Reads and writes the ledger rows of the table m_kind.table, keyed by the name in tzmc and, when
 * known, by rowid, and looks up codes in itemcode and category entries in jcsj_nbk. Each write
 * runs inside inTransaction(). saveChanges() writes only the columns that differ from what was
 * shown, checked against the row as read, then recomputes hztj from the columns as stored.
 */
#include "LedgerBook.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qorva {

namespace {
QString entryText(const QString &code, const QString &name)
{
    // Gives "code、name", or the code alone when there is no name.
    return name.isEmpty() ? code : code + QStringLiteral("、") + name;
}

// An empty text in place of a null one: a column left unset is stored empty, never Null.
QVariant textOrEmpty(const QString &s) { return s.isNull() ? QString(QLatin1String("")) : s; }
} // namespace

DbError LedgerBook::inOne(const QString &sql, const QVariantList &binds) const
{
    return inTransaction(m_db, [&] { return sql::exec(m_db, sql, binds); });
}

QList<LedgerBook::Entry> LedgerBook::entries(bool skipEmpty, DbError *err) const
{
    QList<Entry> out;
    // Rows come in rowid order; with skipEmpty, ledgers without a name are dropped.
    for (const QVariantList &r :
         sql::readRows(m_db, QStringLiteral("SELECT rowid, tzmc FROM %1 ORDER BY rowid").arg(m_kind.table), {}, err)) {
        const QString name = r.at(1).toString();
        if (!skipEmpty || !name.isEmpty())
            out << Entry{r.at(0).toLongLong(), name};
    }
    return out;
}

QStringList LedgerBook::names(bool skipEmpty, DbError *err) const
{
    QStringList out;
    for (const Entry &e : entries(skipEmpty, err))
        out << e.name;
    return out;
}

RowKey LedgerBook::ledgerKey(qint64 rowid, const QString &name) const
{
    // A rowid of 0 or less means it is not known, so the row is matched by name alone; otherwise
    // by rowid, with the name passed to asRead() as the tzmc read.
    if (rowid <= 0)
        return RowKey(m_kind.table, QStringLiteral("tzmc=?"), {name});
    return RowKey(m_kind.table, QStringLiteral("rowid=?"), {rowid}).asRead(QStringLiteral("tzmc"), name);
}

std::optional<LedgerColumns> LedgerBook::read(const QString &name, DbError *err, RowSnapshot *row) const
{
    // Only the first row with this name is used; rowid is selected so that the snapshot carries it
    // for saveChanges().
    QSqlQuery q = sql::run(
        m_db, QStringLiteral("SELECT hztj,Sort,Label,Character,Number,DONGTAI,rowid FROM %1 WHERE tzmc=?").arg(m_kind.table), {name},
        err);
    if (!q.next())
        return std::nullopt;
    if (row)
        *row = RowSnapshot(q.record());
    return LedgerColumns{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

DbError LedgerBook::save(const QString &name, const LedgerColumns &c) const
{
    // Writes all six columns at once, with no check against what was read, unlike saveChanges().
    return inOne(QStringLiteral("UPDATE %1 SET hztj=?,Sort=?,Label=?,Character=?,Number=?,DONGTAI=? WHERE tzmc=?").arg(m_kind.table),
                 {textOrEmpty(c.hztj), textOrEmpty(c.sort), textOrEmpty(c.label), textOrEmpty(c.character),
                  textOrEmpty(c.number), textOrEmpty(c.dongtai), name});
}

DbError LedgerBook::saveChanges(const QString &name, const RowSnapshot &row, const LedgerColumns &shown,
                                const LedgerColumns &c, QList<FieldConflict> *conflicts) const
{
    // Cleared first so the caller sees only the conflicts of this call, even when nothing is
    // written.
    conflicts->clear();
    RowEdit edit(ledgerKey(row.value(QStringLiteral("rowid")).toLongLong(), name), row);
    // A column goes into the edit only when its new value differs from the one shown; hztj is
    // never edited directly.
    const auto column = [&](const char *col, const char *caption, const QString &was, const QString &now) {
        if (now != was)
            edit.field(QLatin1String(col), QString::fromUtf8(caption), textOrEmpty(now));
    };
    column("Sort", "类别", shown.sort, c.sort);
    column("Label", "标识", shown.label, c.label);
    column("Character", "特征", shown.character, c.character);
    column("Number", "类别编号", shown.number, c.number);
    column("DONGTAI", "台帐中不包含的项目", shown.dongtai, c.dongtai);
    return inTransaction(m_db, [&]() -> DbError {
        const RowEdit::Result r = edit.applyChecked(m_db);
        *conflicts = r.conflicts;
        // On an error, or when the edit wrote nothing, hztj is left as it is.
        if (r.error || !r.written)
            return r.error;
        // The condition text follows the columns as they are stored now, others' changes included.
        DbError e;
        const std::optional<LedgerColumns> stored = this->read(name, &e);
        if (e || !stored)
            return e;
        const QString text = conditionText(ledgerTerms(*stored, m_kind));
        // Skips the write when the stored text already matches.
        if (text == stored->hztj)
            return {};
        return sql::exec(m_db, QStringLiteral("UPDATE %1 SET hztj=? WHERE tzmc=?").arg(m_kind.table), {text, name});
    });
}

DbError LedgerBook::add(const QString &name) const
{
    return inOne(QStringLiteral("INSERT INTO %1 (tzmc) VALUES (?)").arg(m_kind.table), {name});
}

DbError LedgerBook::rename(const QString &name, const QString &newName, qint64 rowid) const
{
    // Another program renamed or deleted the ledger meanwhile: nothing was renamed.
    return inTransaction(m_db, [&] { return ledgerKey(rowid, name).update(m_db, QStringLiteral("tzmc=?"), {newName}); });
}

DbError LedgerBook::remove(const QString &name, qint64 rowid) const
{
    return inTransaction(m_db, [&] { return ledgerKey(rowid, name).remove(m_db); });
}

QList<LedgerBook::Code> LedgerBook::readCodes(const QString &where, DbError *err) const
{
    QList<Code> out;
    const QList<QVariantList> rows = sql::readRows(
        m_db, QStringLiteral("SELECT Item,CodeNo,code,Explain FROM itemcode%1 ORDER BY Item,CodeNo,code").arg(where), {}, err);
    for (const QVariantList &r : rows)
        out << Code{r.at(0).toString(), r.at(1).toInt(), r.at(2).toString(),
                    r.at(2).toString() + QStringLiteral("、") + r.at(3).toString()};
    return out;
}

QList<LedgerBook::Code> LedgerBook::codes(DbError *err) const { return readCodes({}, err); }

QList<LedgerBook::Code> LedgerBook::leftOutCodes(DbError *err) const
{
    return readCodes(QStringLiteral(" WHERE (Item='标识' AND CodeNo='1') OR ifdantai<>0"), err);
}

QString LedgerBook::codeText(const QString &item, const QString &code, int position, DbError *err) const
{
    QString text = QStringLiteral("SELECT code,Explain FROM itemcode WHERE code=? AND CodeNo=?");
    // The position is bound as text; the Item test is added only when m_kind.codesByKind is set.
    QVariantList binds{code, QString::number(position)};
    if (m_kind.codesByKind) {
        text += QStringLiteral(" AND Item=?");
        binds << item;
    }
    QSqlQuery q = sql::run(m_db, text, binds, err);
    if (!q.next())
        return kUnknownCode;
    return q.value(0).toString() + QStringLiteral("、") + q.value(1).toString();
}

// `level` is the code length and `parent` its prefix, matched without case: level 4 and parent
// "01" give the codes of four characters starting with "01". An empty parent compares
// substr(nbbh,1,0), which is empty, so every code of that length matches.
QStringList LedgerBook::categoryEntries(int level, const QString &parent, DbError *err) const
{
    QStringList out;
    // A null parent would bind as NULL and match nothing: the first level takes every code.
    const QList<QVariantList> rows = sql::readRows(
        m_db, QStringLiteral("SELECT nbbh,nbmc FROM jcsj_nbk WHERE length(nbbh)=? AND substr(nbbh,1,?)=? COLLATE NOCASE ORDER BY nbbh"),
        {level, parent.size(), textOrEmpty(parent)}, err);
    for (const QVariantList &r : rows)
        out << entryText(r.at(0).toString(), r.at(1).toString());
    return out;
}

QString LedgerBook::categoryEntry(const QString &code, DbError *err) const
{
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT nbbh,nbmc FROM jcsj_nbk WHERE nbbh=?"), {code}, err);
    // An unknown code gives an empty string.
    return q.next() ? entryText(q.value(0).toString(), q.value(1).toString()) : QString();
}

bool ledgerNameTaken(const QStringList &existing, const QString &name) { return existing.contains(name, Qt::CaseInsensitive); }

QString proposedLedgerName(const QStringList &existing)
{
    // Tries 新建台帐1, 新建台帐2 and so on, ignoring case: with 新建台帐1 and 新建台帐2 taken it returns 新建台帐3. It
    // ends because the list is finite.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("新建台帐%1").arg(n);
        if (!ledgerNameTaken(existing, name))
            return name;
    }
}

} // namespace qorva
