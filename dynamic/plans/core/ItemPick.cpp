/*
 * Reads the items a picker offers for one machine and writes the picked ones into a plan, or into
 * a plan row's item list. readPickItems loads the definition rows plus the numbers the record
 * already holds, and tree() arranges them as groups followed by their items. addPickedItems
 * checks, inside one transaction, that the month and the machine are still those the window
 * listed. It then inserts each picked item with a guard that skips numbers already held. The count
 * it returns is the rows the database reports as affected.
 */
#include "plans/core/ItemPick.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/DateMath.h"
#include "core/Transaction.h"
#include "plans/core/CareKind.h"
#include "plans/core/CycleDates.h"
#include "plans/core/MonthList.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace qorva;

namespace tarvel {

namespace {

// Checkpoints, and any source not listed, fall to the spot-inspection kind.
const CareKind &pointKind(PickSource source)
{
    switch (source) {
    case PickSource::MonitoringPoints:
        return careKind(Care::Ztjcjh);
    case PickSource::LubricationPoints:
        return careKind(Care::Rhjh);
    default:
        break;
    }
    return careKind(Care::Djjh);
}

// The four columns of a maintenance item, read in this order by readRows and inserted in the same
// order by addPickedItems.
constexpr QStringView kItemColumns = u"xmbh,xmmc,byyq,zrz";

// Reads the rows of `select` (number, name[, requirement, responsible]) with `binds`.
QList<PickItem> readRows(const QSqlDatabase &db, const QString &select, const QVariantList &binds, DbError *err)
{
    QList<PickItem> rows;
    QSqlQuery q = sql::run(db, select, binds, err);
    while (q.next()) {
        PickItem item;
        item.number = q.value(0).toString();
        item.name = q.value(1).toString();
        // Point selects return only number and name, so requirement and responsible stay empty for
        // them.
        if (q.record().count() > 2) {
            item.requirement = q.value(2).toString();
            item.responsible = q.value(3).toString();
        }
        rows.append(item);
    }
    return rows;
}

// Groups and their items, in the order read; the rest left out.
QList<PickItem> tree(const QList<PickItem> &rows, const QSet<QString> &held)
{
    QList<PickItem> out;
    QHash<QString, int> groups;
    // An item is kept only if its group was read before it, which the number ordering of the
    // selects gives. For example, "01" becomes node 0 and "0101" gets parent 0, while "012" and a
    // "0201" without "02" are dropped.
    for (PickItem item : rows) {
        if (item.number.size() == 2) {
            item.parent = -1;
            groups.insert(item.number, int(out.size()));
        } else if (item.number.size() == 4 && groups.contains(item.number.left(2))) {
            item.parent = groups.value(item.number.left(2));
        } else {
            continue;
        }
        item.held = held.contains(item.number);
        out.append(item);
    }
    return out;
}

QSet<QString> heldNumbers(const QSqlDatabase &db, const QString &select, qint32 plan, qint32 sbnm, DbError *err)
{
    QSet<QString> held;
    QSqlQuery q = sql::run(db, select, {plan, sbnm}, err);
    while (q.next())
        held.insert(q.value(0).toString());
    return held;
}

// A machine with no items of its own falls back to its category. For equipmentNo "ABC-12" this
// tries nbbh "ABC", then "AB", then "A", stopping at the first non-empty result or at an error.
QList<PickItem> maintenanceRows(const QSqlDatabase &db, qint32 sbnm, const QString &equipmentNo, DbError *err)
{
    const QString select = QStringLiteral("SELECT %1 FROM by2_xmdy WHERE %2=? ORDER BY xmbh").arg(kItemColumns);
    QList<PickItem> rows = readRows(db, select.arg(QStringLiteral("sbnm")), {sbnm}, err);
    QString category = equipmentNo.left(3).trimmed();
    while (rows.isEmpty() && !category.isEmpty() && !(err && *err)) {
        rows = readRows(db, select.arg(QStringLiteral("nbbh")), {category}, err);
        category.chop(1);
    }
    return rows;
}

} // namespace

std::optional<PickSource> pickSourceOfTag(QStringView tag)
{
    if (tag == u"form_byss2_qk")
        return PickSource::MaintenanceItems;
    if (tag == u"form_djjh")
        return PickSource::Checkpoints;
    if (tag == u"form_ztjcjh")
        return PickSource::MonitoringPoints;
    if (tag == u"form_rhjh")
        return PickSource::LubricationPoints;
    return std::nullopt;
}

QList<PickItem> readPickItems(const QSqlDatabase &db, PickSource source, qint32 plan, qint32 sbnm,
                              const QString &equipmentNo, DbError *err)
{
    // Errors are gathered locally and copied out only if err is given; on any error the result is
    // empty rather than a partial tree.
    DbError e;
    QList<PickItem> rows;
    QSet<QString> held;
    if (source == PickSource::MaintenanceItems) {
        rows = maintenanceRows(db, sbnm, equipmentNo, &e);
        if (!e)
            held = heldNumbers(db, QStringLiteral("SELECT xmbh FROM byjh2_qk WHERE jhbh=? AND sbnm=?"), plan, sbnm, &e);
    } else {
        const CareKind &k = pointKind(source);
        rows = readRows(db, QStringLiteral("SELECT %1,%2 FROM %3 WHERE sbnm=? ORDER BY %1").arg(k.point, k.pointName, k.definitions),
                        {sbnm}, &e);
        if (!e)
            held = heldNumbers(db, QStringLiteral("SELECT %1 FROM %2 WHERE jhbh=? AND sbnm=?").arg(k.point, k.rows), plan,
                               sbnm, &e);
    }
    if (err)
        *err = e;
    return e ? QList<PickItem>() : tree(rows, held);
}

PickResult addPickedItems(const QSqlDatabase &db, PickSource source, qint32 plan, const QStringList &dates,
                          const MachineRow &machine, const QList<PickItem> &picked, const QDate &today)
{
    PickResult r;
    const qint32 sbnm = machine.id;
    Transaction t(db);
    // Another program may have made a newer month since the picker opened, or made the month again
    // under its number: rows go into the newest only, as listed.
    const CareKind &month = source == PickSource::MaintenanceItems ? careKind(Care::Byjh2) : pointKind(source);
    // Maintenance items are checked against the level-2 maintenance month's header; point sources
    // against their own kind's.
    if ((r.error = beginOnNewestMonth(t, month, plan, dates)))
        return r;
    // The machine as the window showed it.
    if ((r.error = machineAsListed(db, machine)))
        return r;
    QString insert;
    QVariantList fixed; // the values before the item's own
    if (source == PickSource::MaintenanceItems) {
        // the items of a machine whose plan row another program deleted are not written
        if ((r.error = stillThere(db, QStringLiteral("byjh2_mx"), QStringLiteral("jhbh=? AND sbnm=?"), {plan, sbnm})))
            return r;
        // Binds the six item values, then plan, sbnm and number for the NOT EXISTS guard. An item
        // already held inserts nothing and adds 0 to the count.
        insert = QStringLiteral("INSERT INTO byjh2_qk (jhbh,sbnm,%1) SELECT ?,?,?,?,?,? WHERE NOT EXISTS "
                                "(SELECT 1 FROM byjh2_qk WHERE jhbh=? AND sbnm=? AND xmbh=?)")
                     .arg(kItemColumns);
    } else {
        const CareKind &k = pointKind(source);
        // The plan's month date gives each row's planned day. A date that does not parse leaves
        // the planned date as an empty text.
        const QDate month = parseDate(
            sql::scalar(db, QStringLiteral("SELECT jhsj FROM %1 WHERE jhbh=?").arg(k.header), {plan}, &r.error).toString());
        if (r.error)
            return r;
        const QString department =
            sql::scalar(db,
                        QStringLiteral("SELECT Department.Department FROM Department,BASEDATA "
                                       "WHERE BASEDATA.EQUIPMENTID=? AND Department.bmnm=BASEDATA.BMNM"),
                        {sbnm}, &r.error)
                .toString();
        if (r.error)
            return r;
        // The bind order is plan, then the values for the markers in planValues (department and
        // planned date), then sbnm and the number that select the definition row, then plan, sbnm
        // and number for the guard. fixed holds everything up to sbnm.
        insert = QStringLiteral("INSERT INTO %1 (jhbh,%2) SELECT ?,%3 FROM %4 d WHERE d.sbnm=? AND d.%5=? AND NOT EXISTS "
                                "(SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=? AND %5=?)")
                     .arg(k.rows, k.planColumns, k.planValues.toString().arg(QStringLiteral("?")), k.definitions, k.point);
        fixed = {plan, asText(department), month.isValid() ? toIsoDate(plannedDate(month, today)) : QString(), sbnm};
    }

    // Stops at the first failing insert; the commit is then never reached.
    for (const PickItem &item : picked) {
        QVariantList binds;
        if (source == PickSource::MaintenanceItems)
            binds = {plan, sbnm, asText(item.number), asText(item.name), asText(item.requirement), asText(item.responsible)};
        else
            binds = fixed + QVariantList{item.number};
        binds += QVariantList{plan, sbnm, item.number};
        QSqlQuery q = sql::run(db, insert, binds, &r.error);
        if (r.error)
            return r;
        r.added += sql::affected(q);
    }
    // A failed commit zeroes the count so the caller reports no rows that were not kept.
    r.error = t.commit();
    if (r.error)
        r.added = 0;
    return r;
}

} // namespace tarvel
