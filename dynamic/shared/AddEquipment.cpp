/*
 * Decides which machines each of the fourteen add-equipment openers may still add, and names the
 * tables behind them. kTags maps each AddTag to its caller tag and its opener form.
 * definitionTable and planTables name the definition and plan-row tables of a tag.
 * candidateStatement picks one of three statement shapes: the dynamic-management scope (definition
 * tags without "all machines", and Whqk), plan candidates that must already have definitions, or
 * every machine not yet defined.
 */
#include "shared/AddEquipment.h"

#include "scope/DongtaiScope.h"
#include "shared/MachineRows.h"

#include <array>

using namespace qorva;

namespace tarvel {

namespace {

struct TagInfo {
    AddTag tag;
    const char *callerTag;
    const char *opener;
};

// The entries follow the declaration order of AddTag. info() indexes this array by the enum's
// value, so a new or reordered enumerator must be mirrored here.
constexpr std::array<TagInfo, 14> kTags{{
    {AddTag::BydyList1, "form_bydy.list1", "form_bydy"},
    {AddTag::BydyList2, "form_bydy.list2", "form_bydy"},
    {AddTag::Whdy, "form_whdy", "form_whdy"},
    {AddTag::Djdy, "form_djdy", "form_djdy"},
    {AddTag::Ztjcdy, "form_ztjcdy", "form_ztjcdy"},
    {AddTag::Rhdy, "form_rhdy", "form_rhdy"},
    {AddTag::Tsdy, "form_tsdy", "form_tsdy"},
    {AddTag::Byjh1, "form_byjh1", "form_byjh1"},
    {AddTag::Byjh2, "form_byjh2", "form_byjh2"},
    {AddTag::Djjh, "form_djjh", "form_djjh"},
    {AddTag::Ztjcjh, "form_ztjcjh", "form_ztjcjh"},
    {AddTag::Rhjh, "form_rhjh", "form_rhjh"},
    {AddTag::Whqk, "form_whqk", "form_whqk"},
    {AddTag::Tsqk, "form_tsqk", "form_tsqk"},
}};

const TagInfo &info(AddTag tag) { return kTags[std::size_t(tag)]; }

const QString kCandidateColumns = QStringLiteral("SELECT EQUIPMENTID,EQUIPMENTNO,EQUIPMENTNAME,MODEL,PATTERN FROM BASEDATA");
const QString kWithDepartment = QStringLiteral(",Department WHERE BASEDATA.BMNM=Department.bmnm and ");

// "EQUIPMENTID not in (...)": the machines the definition window does not hold yet. Rows of a
// category carry no machine key; they are left out of the list, or NOT IN would find nothing.
QString notHeldTest(AddTag tag, const QString &level)
{
    const QString table = definitionTable(tag, level);
    // Only the maintenance-item list asks for distinct keys here. For every other tag the subquery
    // may repeat keys, which NOT IN treats the same way.
    const QString distinct = tag == AddTag::BydyList2 ? QStringLiteral("DISTINCT ") : QString();
    return QStringLiteral("EQUIPMENTID NOT IN (SELECT %1sbnm FROM %2 WHERE sbnm IS NOT NULL)").arg(distinct, table);
}

// The plan rows of a plan tag; the definitions they copy are definitionTable()'s.
struct PlanTables {
    const char *rows; // P
    bool distinct;
    bool byKey; // ordered by the machine key rather than the equipment number
};

// Tsqk, and any tag not listed, falls through to ts_qk_mx. That is why planRowsTable answers Whqk
// itself.
PlanTables planTables(AddTag tag)
{
    switch (tag) {
    case AddTag::Byjh1:
        return {"byjh1_mx", false, true};
    case AddTag::Byjh2:
        return {"byjh2_mx", false, true};
    case AddTag::Djjh:
        return {"djjh_mx", true, false};
    case AddTag::Ztjcjh:
        return {"ztjcjh_mx", true, false};
    case AddTag::Rhjh:
        return {"rhjh_mx", true, false};
    default:
        break;
    }
    return {"ts_qk_mx", false, false};
}

// Traced for Djjh, plan 7 and no condition: "... FROM BASEDATA WHERE EXISTS (SELECT 1 FROM
// dj_jcddy WHERE dj_jcddy.sbnm=BASEDATA.EQUIPMENTID) and BASEDATA.EQUIPMENTID NOT IN (SELECT sbnm
// FROM djjh_mx WHERE jhbh=? AND sbnm IS NOT NULL)" followed by the equipment-number order, with
// binds {7}. Tags that are not distinct join their definition table directly, so they yield one
// row per definition row.
SqlStatement planCandidates(const CandidateRequest &r)
{
    const PlanTables t = planTables(r.tag);
    const QString s = definitionTable(r.tag, r.level); // S
    const QString p = QString::fromLatin1(t.rows);
    SqlStatement out;
    // Point definitions hold several rows per machine: the machines that have any, each once.
    if (t.distinct)
        out.append(QStringLiteral("SELECT BASEDATA.EQUIPMENTID AS EQUIPMENTID,BASEDATA.EQUIPMENTNO AS EQUIPMENTNO,"
                                  "BASEDATA.EQUIPMENTNAME AS EQUIPMENTNAME,BASEDATA.MODEL AS MODEL,"
                                  "BASEDATA.PATTERN AS PATTERN FROM BASEDATA"));
    else
        out.append(QStringLiteral("SELECT %1.sbnm AS EQUIPMENTID,BASEDATA.EQUIPMENTNO AS EQUIPMENTNO,"
                                  "BASEDATA.EQUIPMENTNAME AS EQUIPMENTNAME,BASEDATA.MODEL AS MODEL,"
                                  "BASEDATA.PATTERN AS PATTERN FROM BASEDATA,%1")
                       .arg(s));
    // Without a condition, no Department join is made, so machines without a department still
    // qualify.
    if (r.condition.isEmpty()) {
        out.append(QStringLiteral(" WHERE "));
    } else {
        out.append(QStringLiteral(",Department WHERE BASEDATA.BMNM=Department.bmnm and "));
        out.append(r.condition);
        out.append(QStringLiteral(" and "));
    }
    const QString key = t.distinct ? QStringLiteral("BASEDATA.EQUIPMENTID") : s + QStringLiteral(".sbnm");
    if (t.distinct)
        out.append(QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.sbnm=BASEDATA.EQUIPMENTID)").arg(s));
    else
        out.append(QStringLiteral("%1.sbnm=BASEDATA.EQUIPMENTID").arg(s));
    // The plan number is the only value bound here. Rows with a null machine key are excluded so
    // that NOT IN can still match.
    out.append(QStringLiteral(" and %1 NOT IN (SELECT sbnm FROM %2 WHERE jhbh=? AND sbnm IS NOT NULL)").arg(key, p),
               {r.plan});
    out.append(t.byKey ? QStringLiteral(" ORDER BY %1").arg(key) : kOrderByEquipmentNo);
    return out;
}

} // namespace

// This is a linear search over the fourteen entries. A tag that matches none gives nullopt.
std::optional<AddTag> addTagOf(const QString &callerTag)
{
    for (const TagInfo &i : kTags) {
        if (callerTag == QLatin1String(i.callerTag))
            return i.tag;
    }
    return std::nullopt;
}

QString callerTagOf(AddTag tag) { return QString::fromLatin1(info(tag).callerTag); }

QString openerNameOf(AddTag tag) { return QString::fromLatin1(info(tag).opener); }

// This relies on the enum's order: Byjh1 and every enumerator after it, including Whqk and Tsqk,
// count as plan tags.
bool isPlanTag(AddTag tag) { return int(tag) >= int(AddTag::Byjh1); }

QString planRowsTable(AddTag tag)
{
    return tag == AddTag::Whqk ? QStringLiteral("whqk_mx") : QString::fromLatin1(planTables(tag).rows);
}

// Only "by2" selects level 2. Any other level, including an empty one, gives level 1. The level
// affects only the two Form_bydy tags, and Whqk has no definition table, so it gets an empty name.
QString definitionTable(AddTag tag, const QString &level)
{
    const QString n = level == QStringLiteral("by2") ? QStringLiteral("2") : QStringLiteral("1");
    switch (tag) {
    case AddTag::BydyList1:
        return QStringLiteral("by%1_sbpymx").arg(n);
    case AddTag::BydyList2:
        return QStringLiteral("by%1_xmdy").arg(n);
    case AddTag::Whdy:
        return QStringLiteral("wh_bz");
    case AddTag::Djdy:
    case AddTag::Djjh:
        return QStringLiteral("dj_jcddy");
    case AddTag::Ztjcdy:
    case AddTag::Ztjcjh:
        return QStringLiteral("ztjc_jcddy");
    case AddTag::Rhdy:
    case AddTag::Rhjh:
        return QStringLiteral("rh_rhddy");
    case AddTag::Tsdy:
    case AddTag::Tsqk:
        return QStringLiteral("ts_dy");
    case AddTag::Byjh1:
        return QStringLiteral("by1_sbpymx");
    case AddTag::Byjh2:
        return QStringLiteral("by2_sbpymx");
    case AddTag::Whqk:
        break;
    }
    return {};
}

std::optional<SqlStatement> candidateStatement(const QSqlDatabase &db, const CandidateRequest &r, DbError *err)
{
    // The error is cleared first, so a caller that reuses a DbError never sees a stale failure
    // after success.
    if (err)
        *err = {};
    // Whqk uses the scope even though it is a plan tag. Its not-held test reads whqk_mx by plan
    // number, because it has no definition table for notHeldTest.
    if (r.tag == AddTag::Whqk || (!isPlanTag(r.tag) && !r.allMachines)) {
        // The dynamic-management scope, with the opener's own test as condition.
        SqlCondition condition = r.condition;
        if (!condition.isEmpty())
            condition.append(QStringLiteral(" and "));
        if (r.tag == AddTag::Whqk)
            condition.append(QStringLiteral("EQUIPMENTID NOT IN (SELECT sbnm FROM whqk_mx WHERE jhbh=? AND sbnm IS NOT NULL)"),
                             {r.plan});
        else
            condition.append(notHeldTest(r.tag, r.level));
        DbError e;
        const SqlCondition scope = dongtaiScope(db, &e);
        if (e) {
            if (err)
                *err = e;
            return std::nullopt;
        }
        return dongtaiStatement(scope, condition);
    }
    // Plan tags other than Whqk always take this path, whatever allMachines says.
    if (isPlanTag(r.tag))
        return planCandidates(r);
    // This path is reached only by definition tags with allMachines set. It lists every machine
    // that is not held, with no scope.
    SqlStatement out{kCandidateColumns, {}};
    if (r.condition.isEmpty())
        out.append(QStringLiteral(" WHERE "));
    else
        out.append(kWithDepartment).append(r.condition).append(QStringLiteral(" and "));
    out.append(notHeldTest(r.tag, r.level)).append(kOrderByEquipmentNo);
    return out;
}

} // namespace tarvel
