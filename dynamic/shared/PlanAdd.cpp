/*
 * Writes new plan rows for chosen machines within one transaction. addToPlan checks the month with
 * checkMonthAsRead and the machines with machinesToWrite, and reads each department first for
 * point plans. For each machine it then either counts a machine already in the plan or runs the
 * INSERT ... SELECT from insertStatement, and finally commits. headerTable and planHeaderTable map
 * a tag to its header table, and the two date functions read that header's jhsj. Whenever the add
 * fails, `added` is cleared, so the result lists machines only when their rows were committed.
 */
#include "shared/PlanAdd.h"

#include "core/DateMath.h"
#include "core/Database.h"
#include "core/Transaction.h"
#include "shared/NewestMonth.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

namespace {

QString headerTable(AddTag tag)
{
    // Only the five plans with a month date in jhsj are mapped here; every other tag gets an empty
    // name.
    switch (tag) {
    case AddTag::Byjh1:
        return QStringLiteral("byjh1_ml");
    case AddTag::Byjh2:
        return QStringLiteral("byjh2_ml");
    case AddTag::Djjh:
        return QStringLiteral("djjh_ml");
    case AddTag::Ztjcjh:
        return QStringLiteral("ztjcjh_ml");
    case AddTag::Rhjh:
        return QStringLiteral("rhjh_ml");
    default:
        break;
    }
    return {};
}

QDate headerDate(const QSqlDatabase &db, AddTag tag, qint32 plan, DbError *err)
{
    const QString table = headerTable(tag);
    // A tag without a mapped table yields an invalid date without any query.
    if (table.isEmpty())
        return {};
    const QVariant v =
        sql::scalar(db, QStringLiteral("SELECT jhsj FROM %1 WHERE jhbh=?").arg(table), {plan}, err);
    return parseDate(v.toString());
}

// Point-plan rows take the department as a bound value, so it must be known before their inserts
// run.
bool isPointPlan(AddTag tag) { return tag == AddTag::Djjh || tag == AddTag::Ztjcjh || tag == AddTag::Rhjh; }

// The statement that writes the rows of one machine.
SqlStatement insertStatement(const PlanAddInput &in, qint32 key, const QString &department)
{
    // The planned date goes in as ISO text; the intactness and running-hours statements do not
    // bind it.
    const QString planned = toIsoDate(in.plannedDate);
    switch (in.tag) {
    case AddTag::Byjh1:
    case AddTag::Byjh2: {
        // One text serves both levels, with %1 made 1 or 2 (byjh2_mx reading by2_sbpymx for
        // Byjh2). The department comes from the join, so a machine without one inserts nothing.
        const QString n = in.tag == AddTag::Byjh1 ? QStringLiteral("1") : QStringLiteral("2");
        return {QStringLiteral("INSERT INTO byjh%1_mx (jhbh,sbnm,sybm,scbysj,byzq,dw,jhbysj,sslb,byqk) "
                               "SELECT ?,by%1_sbpymx.sbnm,Department.Department,by%1_sbpymx.rq,by%1_sbpymx.byzq,"
                               "by%1_sbpymx.dw,?,Department.Department,'未实施' FROM by%1_sbpymx,Department,BASEDATA "
                               "WHERE by%1_sbpymx.sbnm=? AND BASEDATA.EQUIPMENTID=by%1_sbpymx.sbnm "
                               "AND BASEDATA.BMNM=Department.bmnm")
                    .arg(n),
                {in.plan, planned, key}};
    }
    case AddTag::Djjh:
        // One row for each point defined for the machine, in main_id order. A machine with no
        // points inserts zero rows, and addToPlan does not count that as a missing department for
        // point plans.
        return {QStringLiteral("INSERT INTO djjh_mx (jhbh,sbnm,sybm,jcdbh,jcdmc,jczq,dw,jcyq,scjcsj,zrz,jhjcsj,jcqk) "
                               "SELECT ?,sbnm,?,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz,?,'未实施' FROM dj_jcddy "
                               "WHERE sbnm=? ORDER BY main_id"),
                {in.plan, department, planned, key}};
    case AddTag::Ztjcjh:
        return {QStringLiteral("INSERT INTO ztjcjh_mx (jhbh,sbnm,sybm,jcdbh,jcdmc,jczq,dw,jcyq,jcsd,scjcsj,zrz,jhjcsj,jcqk) "
                               "SELECT ?,sbnm,?,jcdbh,jcdmc,jczq,dw,jcyq,jcsd,jcrq,zrz,?,'未实施' FROM ztjc_jcddy "
                               "WHERE sbnm=? ORDER BY main_id"),
                {in.plan, department, planned, key}};
    case AddTag::Rhjh:
        return {QStringLiteral("INSERT INTO rhjh_mx (jhbh,sbnm,sybm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,scjcsj,zrz,"
                               "jhjcsj,sjrhcl,sjrhyl,ssr,jcqk,qk) "
                               "SELECT ?,sbnm,?,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz,?,rhclnm,rhclde,zrz,"
                               "'未实施','' FROM rh_rhddy WHERE sbnm=? ORDER BY main_id"),
                {in.plan, department, planned, key}};
    case AddTag::Whqk: {
        // A caption other than the three known ones gives an empty state, so wh and zt are bound
        // empty.
        const IntactnessState st = intactnessStateOfTab(in.tabCaption);
        return {QStringLiteral("INSERT INTO whqk_mx (jhbh,sbnm,EQUIPMENTNO,sybm,SORT1,LABEL,CHARACTER1,wh,zt,bz) "
                               "SELECT ?,BASEDATA.EQUIPMENTID,BASEDATA.EQUIPMENTNO,Department.Department,"
                               "BASEDATA.\"SORT\",BASEDATA.\"LABEL\",BASEDATA.\"CHARACTER\",?,?,'' "
                               "FROM BASEDATA,Department WHERE BASEDATA.EQUIPMENTID=? AND BASEDATA.BMNM=Department.bmnm"),
                {in.plan, st.wh, st.zt, key}};
    }
    default:
        break;
    }
    // Every tag not handled above takes the running-hours statement, which copies the planned and
    // limit hours from ts_dy.
    return {QStringLiteral("INSERT INTO ts_qk_mx (jhbh,sbnm,sybm,jhts,zdts) "
                           "SELECT ?,ts_dy.sbnm,Department.Depart,ts_dy.jhts,ts_dy.zdts FROM ts_dy,BASEDATA,Department "
                           "WHERE ts_dy.sbnm=? AND BASEDATA.EQUIPMENTID=ts_dy.sbnm AND BASEDATA.BMNM=Department.bmnm"),
            {in.plan, key}};
}

} // namespace

QString planHeaderTable(AddTag tag)
{
    // Adds the two month tables that headerTable does not map, since their headers are not read
    // for a date.
    if (tag == AddTag::Whqk)
        return QStringLiteral("whqk_ml");
    if (tag == AddTag::Tsqk)
        return QStringLiteral("ts_qk_ml");
    return headerTable(tag);
}

QDate pointPlanDate(const QSqlDatabase &db, AddTag tag, qint32 plan, const QDate &today, DbError *err)
{
    const QDate month = headerDate(db, tag, plan, err);
    // No header row, or a tag without a header table, gives an invalid date.
    if (!month.isValid())
        return {};
    // Example: an April header with today the 31st asks for day 31 of April, which dateSerial
    // carries to the first of May.
    return dateSerial(month.year(), month.month(), today.day());
}

QDate maintenancePlanDate(const QSqlDatabase &db, AddTag tag, qint32 plan, DbError *err)
{
    return headerDate(db, tag, plan, err);
}

IntactnessState intactnessStateOfTab(const QString &caption)
{
    // Captions must match exactly, including the two spaces; any other caption gives both fields
    // empty.
    if (caption == QStringLiteral("完  好"))
        return {QStringLiteral("是"), QStringLiteral("是")};
    if (caption == QStringLiteral("不完好(带病运转)"))
        return {QStringLiteral("否"), QStringLiteral("是")};
    if (caption == QStringLiteral("不完好(停机待修)"))
        return {QStringLiteral("否"), QStringLiteral("否")};
    return {};
}

PlanAddResult addToPlan(const QSqlDatabase &db, const PlanAddInput &in, const MachineRows &machines,
                        const AddHooks &hooks)
{
    PlanAddResult r;
    Transaction t(db);
    // A transaction that cannot start stops the add before anything is read.
    if (!t.ok()) {
        r.error = t.error();
        return r;
    }
    // The month the opener listed, and the newest: a window opened before another user made a
    // newer month still shows the old one.
    if ((r.error = checkMonthAsRead(db, planHeaderTable(in.tag), in.plan, in.dates)))
        return r;
    // The machines as the picker listed them: one deleted or renumbered since gets nothing, and
    // nothing is written for the others either.
    (void)machinesToWrite(db, machines, nullptr, &r.error);
    // With no `gone` list, any machine deleted or renumbered becomes the error and stops the whole
    // add. The returned list is not needed, since with no error it equals `machines`.
    if (r.error)
        return r;
    // Point plans name the department in every row: a machine without one stops the whole add.
    QList<QString> departments;
    if (isPointPlan(in.tag)) {
        for (const MachineRow &m : machines) {
            // Only the first department row is read; with none, the machine goes into
            // noDepartment.
            QSqlQuery q = sql::run(db,
                                   QStringLiteral("SELECT Department.Department FROM Department,BASEDATA "
                                                  "WHERE BASEDATA.EQUIPMENTID=? AND Department.bmnm=BASEDATA.BMNM"),
                                   {m.id}, &r.error);
            if (r.error)
                return r;
            if (q.next())
                departments.append(q.value(0).toString());
            else
                r.noDepartment.append(m.id);
        }
        // Here the result has no error and nothing added, with committed false, and the caller is
        // left to report the machines listed in noDepartment.
        if (!r.noDepartment.isEmpty())
            return r;
    }
    for (int i = 0; i < machines.size(); ++i) {
        const qint32 key = machines.at(i).id;
        // A machine another user added to the month meanwhile keeps the rows it has.
        const bool there = sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE jhbh=? AND sbnm=? LIMIT 1").arg(planRowsTable(in.tag)),
                                       {in.plan, key}, &r.error)
                               .isValid();
        if (r.error) {
            r.added.clear();
            return r;
        }
        if (there) {
            // A machine already in the plan counts as added and its hook runs, though no row is
            // written for it.
            r.added.append(key);
            if (hooks.added)
                hooks.added(key);
            continue;
        }
        // Point plans fill `departments` in step with `machines`, so index i matches; for other
        // tags value(i) gives an empty string, which their statements do not bind.
        const SqlStatement s = insertStatement(in, key, departments.value(i));
        QSqlQuery q = sql::run(db, s.sql, s.binds, &r.error);
        if (r.error) {
            r.added.clear();
            return r;
        }
        // Outside point plans, zero rows means the joins matched nothing (no department, or no
        // definition row for the machine). The machine is listed and the loop goes on with the
        // rest.
        if (!isPointPlan(in.tag) && sql::affected(q) == 0) {
            r.noDepartment.append(key);
            continue;
        }
        r.added.append(key);
        if (hooks.added)
            hooks.added(key);
    }
    if (hooks.beforeCommit)
        hooks.beforeCommit();
    r.error = t.commit();
    // committed is set only by a successful commit; a failed commit clears `added` as well.
    r.committed = r.error.ok();
    if (r.error)
        r.added.clear();
    return r;
}

} // namespace tarvel
