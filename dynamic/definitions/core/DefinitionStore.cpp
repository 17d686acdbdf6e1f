/*
 * Runs the SQL behind a definition window over one kind. It builds the machine and category lists
 * from sub-selects on the kind's item table, reads a machine's equipment data, chooses the
 * statement for a machine's effective items, and runs the deletes of the list and tree buttons.
 * Each delete runs its statements per value or per machine inside one Transaction and returns at
 * the first error without reaching commit().
 */
#include "definitions/core/DefinitionStore.h"

#include "core/Database.h"
#include "core/KeyedRows.h"
#include "core/Transaction.h"

#include <QSqlQuery>

namespace tarvel {

using namespace qorva;

// Converts each key to a QVariant for a bind list, keeping the order; an empty list gives an empty
// list.
QVariantList toVariants(const QList<qint64> &ids)
{
    QVariantList out;
    for (qint64 id : ids)
        out << id;
    return out;
}

DefinitionStore::DefinitionStore(const QSqlDatabase &db, const DefinitionKind &kind) : m_db(db), m_kind(&kind) {}

namespace {

// keys is pasted in as a sub-select, not bound. For example, columns "EQUIPMENTID" and keys
// "SELECT DISTINCT sbnm FROM t" give "SELECT EQUIPMENTID FROM BASEDATA WHERE EQUIPMENTID IN
// (SELECT DISTINCT sbnm FROM t)", followed by kOrderByEquipmentNo.
QString machinesSql(const QString &columns, const QString &keys)
{
    return QStringLiteral("SELECT %1 FROM BASEDATA WHERE EQUIPMENTID IN (%2)").arg(columns, keys) + kOrderByEquipmentNo;
}

} // namespace

MachineRows DefinitionStore::machines(const QString &keys, DbError *err) const
{
    QSqlQuery q = sql::run(m_db, machinesSql(QStringLiteral("EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME"), keys), {}, err);
    return readMachineRows(q);
}

QList<qint64> DefinitionStore::machineKeys(const QString &keys, DbError *err) const
{
    return readKeys(m_db, machinesSql(QStringLiteral("EQUIPMENTID"), keys), {}, err);
}

MachineRows DefinitionStore::itemMachines(DbError *err) const
{
    // DISTINCT lists a machine with many items once, and the IN keeps only keys that still have a
    // BASEDATA row.
    return machines(QStringLiteral("SELECT DISTINCT sbnm FROM %1").arg(itemTable()), err);
}

QList<qint64> DefinitionStore::itemMachineKeys(DbError *err) const
{
    return machineKeys(QStringLiteral("SELECT DISTINCT sbnm FROM %1").arg(itemTable()), err);
}

QList<CategoryRow> DefinitionStore::itemCategories(DbError *err) const
{
    // Each category asks its own index entry whether it has a row; the item table is not walked.
    QList<CategoryRow> out;
    // The join runs through jcsj_nbk, so item rows whose nbbh has no entry there give no category.
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT nbbh,nbmc FROM jcsj_nbk WHERE EXISTS (SELECT 1 FROM %1 WHERE "
                                          "%1.nbbh=jcsj_nbk.nbbh) ORDER BY nbbh")
                               .arg(itemTable()),
                           {}, err);
    while (q.next())
        out << CategoryRow{q.value(0).toString(), q.value(1).toString()};
    return out;
}

MachineData DefinitionStore::machineData(qint64 id, DbError *err) const
{
    MachineData d;
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT EQUIPMENTNO,EQUIPMENTNAME,MODEL,PATTERN FROM basedata WHERE EQUIPMENTID=?"),
                           {id}, err);
    // When the id has no BASEDATA row, or the query fails, found stays false and the strings stay
    // empty; a failure is also reported in err.
    if (q.next()) {
        d.found = true;
        d.no = q.value(0).toString();
        d.name = q.value(1).toString();
        d.model = q.value(2).toString();
        d.pattern = q.value(3).toString();
    }
    return d;
}

EffectiveSource DefinitionStore::effectiveSource(qint64 sbnm, const QString &codeText, DbError *err) const
{
    // The qualified name calls the free function from EffectiveItems, not this member of the same
    // name.
    return tarvel::effectiveSource(m_db, itemTable(), sbnm, codeText, err);
}

void DefinitionStore::effectiveSelect(const EffectiveSource &source, qint64 sbnm, QString *select,
                                      QVariantList *binds) const
{
    using Source = DefinitionKind::Source;
    using Filter = DefinitionKind::Filter;
    // Own binds the machine key and Category binds the fallback category's code; None reads with
    // no bind at all.
    switch (source.kind) {
    case EffectiveSource::Own:
        *select = m_kind->rowsSelect(Source::Items, Filter::Machine, false);
        *binds = {sbnm};
        break;
    case EffectiveSource::Category:
        *select = m_kind->rowsSelect(Source::Items, Filter::Category, false);
        *binds = {source.code};
        break;
    case EffectiveSource::None:
        *select = m_kind->rowsSelect(Source::Items, Filter::Nothing, false);
        *binds = {};
        break;
    }
}

DbError DefinitionStore::deleteEach(const QStringList &statements, const QVariantList &values) const
{
    Transaction t(m_db);
    if (!t.ok())
        return t.error();
    // Values form the outer loop, so every statement runs for one value before the next value
    // starts; the first failure returns before commit().
    for (const QVariant &v : values) {
        for (const QString &statement : statements) {
            if (DbError e = sql::exec(m_db, statement, {v}))
                return e;
        }
    }
    return t.commit();
}

DbError DefinitionStore::deleteForMachines(const QStringList &statements, const MachineRows &machines,
                                           QList<qint64> *gone) const
{
    Transaction t(m_db);
    if (!t.ok())
        return t.error();
    DbError err;
    // The machines are checked inside the transaction, before any delete; if the check fails,
    // nothing is deleted.
    const MachineRows left = machinesToWrite(m_db, machines, gone, &err);
    if (err)
        return err;
    for (const MachineRow &m : left) {
        for (const QString &statement : statements) {
            if (DbError e = sql::exec(m_db, statement, {m.id}))
                return e;
        }
    }
    return t.commit();
}

namespace {

// The owner tables come first and the item table last. For example, ownerTables {a, b}, table t
// and "sbnm" give DELETE FROM a WHERE sbnm=?, then the same for b, then for t; the column is
// pasted in and the value is bound.
QStringList ownerDeletes(const DefinitionKind &kind, const char *ownerColumn)
{
    QStringList out;
    for (const QString &table : kind.ownerTables + QStringList{kind.table})
        out << QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, QLatin1String(ownerColumn));
    return out;
}

} // namespace

DbError DefinitionStore::deleteMachineItems(const MachineRows &machines, QList<qint64> *gone) const
{
    return deleteForMachines(ownerDeletes(*m_kind, "sbnm"), machines, gone);
}

DbError DefinitionStore::deleteCategoryItems(const QString &code) const
{
    // The code is trimmed before it is bound; a single value means one pass over the statements.
    return deleteEach(ownerDeletes(*m_kind, "nbbh"), {code.trimmed()});
}

} // namespace tarvel
