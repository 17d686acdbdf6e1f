/*
 * Maps a condition-picker caller tag to the definition window it refills, then builds the query
 * that lists that window's machines under a picker condition. findTargetOf resolves the tag into a
 * FindTarget, and filteredMachinesStatement turns that target into SQL.
 */
#include "shared/FindTargets.h"

#include "shared/AddEquipment.h"
#include "shared/MachineRows.h"

using namespace qorva;

namespace tarvel {

std::optional<FindTarget> findTargetOf(const QString &tag, const QString &level)
{
    // Both lists of Form_bydy share the opener "form_bydy". They differ in secondList and in the
    // table that definitionTable picks for their AddTag at `level`. The other tags ignore `level`.
    if (tag == QStringLiteral("form_bydy_list1"))
        return FindTarget{QStringLiteral("form_bydy"), false, definitionTable(AddTag::BydyList1, level)};
    if (tag == QStringLiteral("form_bydy_list2"))
        return FindTarget{QStringLiteral("form_bydy"), true, definitionTable(AddTag::BydyList2, level)};
    static const QList<QPair<QString, QString>> others{
        {QStringLiteral("form_djdy"), QStringLiteral("dj_jcddy")},   {QStringLiteral("form_ztjcdy"), QStringLiteral("ztjc_jcddy")},
        {QStringLiteral("form_rhdy"), QStringLiteral("rh_rhddy")},   {QStringLiteral("form_whdy"), QStringLiteral("wh_xmdy")},
        {QStringLiteral("form_tsdy"), QStringLiteral("ts_dy")},
    };
    for (const auto &[opener, table] : others) {
        if (tag == opener)
            return FindTarget{opener, false, table};
    }
    // Any tag not matched above, including one that differs only in case (QString comparison is
    // case-sensitive), has no target.
    return std::nullopt;
}

SqlStatement filteredMachinesStatement(const FindTarget &target, const SqlCondition &condition)
{
    // The text ends in "and ", so the condition appended next continues the WHERE clause.
    SqlStatement s{QStringLiteral("SELECT BASEDATA.EQUIPMENTID,BASEDATA.EQUIPMENTNO,BASEDATA.EQUIPMENTNAME "
                                  "FROM BASEDATA,Department WHERE BASEDATA.BMNM=Department.bmnm and "),
                   {}};
    s.append(condition);
    // For "form_djdy" this adds " and EQUIPMENTID IN (SELECT sbnm FROM dj_jcddy)". Only List2 of
    // Form_bydy gets "DISTINCT ".
    s.append(QStringLiteral(" and EQUIPMENTID IN (SELECT %1sbnm FROM %2)")
                 .arg(target.secondList ? QStringLiteral("DISTINCT ") : QString(), target.definitions));
    s.append(kOrderByEquipmentNo);
    return s;
}

} // namespace tarvel
