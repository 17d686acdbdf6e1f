#include "summaries/DefinitionStore.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace qorva::ledger {

namespace {

const QString kProposal = QStringLiteral("新建类别项");

} // namespace

QString DefinitionStore::proposeName(SummaryKind kind, DbError *err) const
{
    const QList<QVariantList> rows =
        sql::readRows(m_db, QStringLiteral("SELECT leibie FROM %1").arg(summaryTables(kind).categories), {}, err);
    QSet<QString> names;
    for (const QVariantList &r : rows)
        names.insert(r.at(0).toString().toLower());
    for (qint64 n = 1;; ++n) {
        const QString name = kProposal + QString::number(n);
        if (!names.contains(name.toLower()))
            return name;
    }
}

bool DefinitionStore::exists(const SummaryTables &t, const QString &name, DbError *err) const
{
    return sql::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE leibie = ?").arg(t.categories), {name}, err)
               .toLongLong()
        > 0;
}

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

DefinitionStore::Outcome DefinitionStore::rename(SummaryKind kind, const QString &from, const QString &to, DbError *err) const
{
    const SummaryTables &t = summaryTables(kind);
    Transaction tr(m_db);
    DbError e = tr.error();
    Outcome out = Outcome::Done;
    // Another item of that name; a change of letter case alone renames the item itself.
    if (!e && from.compare(to, Qt::CaseInsensitive) != 0 && exists(t, to, &e))
        out = Outcome::Exists;
    if (!e && out == Outcome::Done) {
        QSqlQuery q = sql::run(m_db, QStringLiteral("UPDATE %1 SET leibie = ? WHERE leibie = ?").arg(t.categories), {to, from}, &e);
        if (!e && sql::affected(q) == 0)
            out = Outcome::Missing;
    }
    if (!e && out == Outcome::Done)
        e = tr.commit();
    if (err)
        *err = e;
    return out;
}

DbError DefinitionStore::remove(SummaryKind kind, const QString &name) const
{
    return sql::exec(m_db, QStringLiteral("DELETE FROM %1 WHERE leibie = ?").arg(summaryTables(kind).categories), {name});
}

DefinitionStore::Outcome DefinitionStore::save(SummaryKind kind, const QList<LeftOutCode> &leftOut, const QString &name,
                                               const QString &condition, const QString &display, DbError *err) const
{
    const SummaryTables &t = summaryTables(kind);
    Transaction tr(m_db);
    DbError e = tr.error();
    Outcome out = Outcome::Done;
    if (!e) {
        const QVariant first = sql::scalar(m_db, QStringLiteral("SELECT rowid FROM shezhi_bbaohan ORDER BY rowid LIMIT 1"), {}, &e);
        const QVariantList values{inclusionText(leftOut), leftOutList(leftOut)};
        if (!e)
            e = first.isValid()
                ? sql::exec(m_db, QStringLiteral("UPDATE shezhi_bbaohan SET %1 = ?, %2 = ? WHERE rowid = ?").arg(t.inclusion, t.leftOut),
                            values + QVariantList{first})
                : sql::exec(m_db, QStringLiteral("INSERT INTO shezhi_bbaohan (%1, %2) VALUES (?, ?)").arg(t.inclusion, t.leftOut),
                            values);
    }
    if (!e) {
        QSqlQuery q = sql::run(m_db, QStringLiteral("UPDATE %1 SET lbhz = ?, lbxianshi = ? WHERE leibie = ?").arg(t.categories),
                               {condition, display, name}, &e);
        if (!e && sql::affected(q) == 0)
            out = Outcome::Missing;
    }
    if (!e && out == Outcome::Done)
        e = tr.commit();
    if (err)
        *err = e;
    return out;
}

} // namespace qorva::ledger
