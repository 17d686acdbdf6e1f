/*
 * Lists the thirteen fields of the record list and its free condition, each with a caption, a
 * column and how a condition treats it: as text, as a pick from a list, or as a plain number. The
 * type, cause and loss captions follow the kind's word, and the equipment search reuses the
 * machine fields.
 */
#include "accidents/core/RecordFields.h"

using namespace qorva::picker;

namespace tarvel {

QList<TermField> recordFields(const RecordKind &kind)
{
    using K = TermKind;
    // Order matters here: the department must stay at index 3 and the first amount at 8, where
    // kRecordDepartField and kRecordAmountField point.
    return {
        {QStringLiteral("设备编号"), QStringLiteral("EQUIPMENTNO"), K::Text},
        {QStringLiteral("设备名称"), QStringLiteral("EQUIPMENTNAME"), K::Text},
        {QStringLiteral("型号"), QStringLiteral("MODEL"), K::Text},
        {QStringLiteral("使用部门"), QStringLiteral("DEPART"), K::PickList},
        {QStringLiteral("发生日期"), QStringLiteral("fsrq"), K::Text},
        {QStringLiteral("责任人"), QStringLiteral("zrr"), K::Text},
        {kind.typeLabel(), QStringLiteral("sgnx"), K::Text},
        {kind.causeLabel(), QStringLiteral("sgyy"), K::Text},
        {QStringLiteral("停机台时"), QStringLiteral("tjts"), K::Plain},
        {QStringLiteral("停机损失"), QStringLiteral("tjss"), K::Plain},
        {QStringLiteral("维修工时"), QStringLiteral("wxgs"), K::Plain},
        {QStringLiteral("维修费用"), QStringLiteral("wxfy"), K::Plain},
        {kind.lossLabel(), QStringLiteral("sgss"), K::Plain},
    };
}

QList<TermField> equipmentSearchFields() { return machineTermFields(); }

} // namespace tarvel
