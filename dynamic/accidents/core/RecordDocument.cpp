/*
 * Builds the plain-text document of one accident or fault record from the values the form shows.
 * The type, cause and loss labels take the kind's word. The fixed label-value pairs come first,
 * then the course and the handling, each label on its own line above its text.
 */
#include "accidents/core/RecordDocument.h"

namespace tarvel {

QString recordDocumentText(const RecordKind &kind, const RecordDocumentValues &v)
{
    const QString w = kind.word;
    const QList<QPair<QString, QString>> lines{
        {QStringLiteral("设备编号："), v.equipmentNo},
        {QStringLiteral("设备名称："), v.equipmentName},
        {QStringLiteral("型号："), v.model},
        {QStringLiteral("规格："), v.pattern},
        {QStringLiteral("使用部门："), v.depart},
        {QStringLiteral("发生日期："), v.fsrq},
        {QStringLiteral("责任人："), v.zrr},
        {w + QStringLiteral("类型："), v.sgnx},
        {w + QStringLiteral("原因："), v.sgyy},
        {QStringLiteral("停机台时："), v.amounts[0]},
        {QStringLiteral("停机损失："), v.amounts[1]},
        {QStringLiteral("维修工时："), v.amounts[2]},
        {QStringLiteral("维修费用："), v.amounts[3]},
        {w + QStringLiteral("损失："), v.amounts[4]},
    };
    QString out = w + QStringLiteral("记录");
    for (const auto &[label, value] : lines)
        out += QLatin1Char('\n') + label + value;
    // The course label comes from the kind, for example "事故经过：", and its text follows on the next
    // line.
    out += QLatin1Char('\n') + kind.courseLabel() + QLatin1Char('\n') + v.sgjg;
    out += QStringLiteral("\n处理情况：\n") + v.sgfx;
    return out;
}

} // namespace tarvel
