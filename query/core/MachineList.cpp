/*
 * Builds the machine list's query and its window caption. sortOfCaption maps a sort-box entry to a
 * MachineSort. machineListSource joins basedata to department, adds the caller's condition and
 * picks the paging keys for the chosen order. machineCaption formats the title of a single
 * machine's window.
 */
#include "core/MachineList.h"

using namespace qorva;

namespace quillet {

const QStringList &sortCaptions()
{
    static const QStringList captions{QStringLiteral("设备编号"), QStringLiteral("设备名称"), QStringLiteral("使用部门")};
    return captions;
}

std::optional<MachineSort> sortOfCaption(const QString &text)
{
    // Parallel to sortCaptions, so both lists must keep the same order. Unknown text gives -1 and
    // nothing.
    const MachineSort sorts[] = {MachineSort::Number, MachineSort::Name, MachineSort::Department};
    const qsizetype i = sortCaptions().indexOf(text);
    if (i < 0)
        return std::nullopt;
    return sorts[i];
}

PagedSource machineListSource(const SqlCondition &condition, MachineSort sort)
{
    PagedSource s;
    s.columns = QStringLiteral("basedata.equipmentid, basedata.equipmentno, basedata.equipmentname, basedata.model, "
                               "basedata.pattern, department.depart, department.number");
    s.from = SqlCondition{QStringLiteral("basedata, department"), {}};
    s.where = SqlCondition{QStringLiteral("basedata.bmnm = department.bmnm"), {}};
    // The caller's condition is wrapped in parentheses, so an OR inside it cannot get round the
    // join test.
    if (!condition.isEmpty())
        s.where.append(QStringLiteral(" AND ")).append(condition.parenthesised());
    // Each order ends on the machine's key; the indexes on the number, the name and the
    // department (its number, then its key, then the machine's key) serve them.
    switch (sort) {
    case MachineSort::None:
        // With no sort, the machine key alone orders the rows.
        s.keys = QStringList{QStringLiteral("basedata.equipmentid")};
        break;
    case MachineSort::Number:
        s.keys = QStringList{QStringLiteral("basedata.equipmentno"), QStringLiteral("basedata.equipmentid")};
        break;
    case MachineSort::Name:
        s.keys = QStringList{QStringLiteral("basedata.equipmentname"), QStringLiteral("basedata.equipmentid")};
        break;
    case MachineSort::Department:
        // The department key sits between its number and the machine key, so two departments with
        // equal numbers still come out whole, one after the other.
        s.keys = QStringList{QStringLiteral("department.number"), QStringLiteral("department.bmnm"),
                             QStringLiteral("basedata.equipmentid")};
        break;
    }
    return s;
}

QString machineCaption(const QVariant &number, const QVariant &name, const QVariant &model)
{
    // QVariant::toString turns a Null into empty text, so a missing field leaves only its blanks.
    return QStringLiteral("设备查询") + QString(8, QLatin1Char(' ')) + number.toString() + QStringLiteral("  ")
        + name.toString() + QStringLiteral("  ") + model.toString();
}

} // namespace quillet
