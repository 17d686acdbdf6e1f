/*
 * Implements the lookups of a definition kind and builds the two fixed maintenance kinds. A kind's
 * field list drives both its column list and the starting row every owner gets. maintenanceKind
 * hands out one of two kinds, each built once on first use, and chooses by the normalised level,
 * so an unknown level gets the by1 kind.
 */
#include "maintenance/core/DefinitionKind.h"

namespace tarvel {


int DefinitionKind::indexOf(const QString &column) const
{
    // Column names match regardless of case, so "XMBH" finds "xmbh"; the first matching field
    // wins.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).column.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    // -1 when no field has that column.
    return -1;
}

QStringList DefinitionKind::columns() const
{
    QStringList out;
    for (const FieldSpec &f : fields)
        out << f.column;
    return out;
}

QVariantList DefinitionKind::group00Row(const QString &todayIso) const
{
    QVariantList row;
    for (const FieldSpec &f : fields) {
        // One value per field in field order, so the row lines up with columns(); for the
        // maintenance kinds (a Number then three Text fields) this gives kGroup00 followed by
        // three empty texts.
        switch (f.type) {
        case FieldType::Number:
            row << kGroup00;
            break;
        case FieldType::Integer:
        case FieldType::Real:
            row << 0;
            break;
        case FieldType::Unit:
            row << defaultUnit;
            break;
        case FieldType::Date:
            row << todayIso;
            break;
        case FieldType::Text:
            // An empty but not null text, so a text column never receives Null.
            row << QString(QLatin1String(""));
            break;
        }
    }
    return row;
}

namespace {

DefinitionKind makeMaintenance(const QString &level)
{
    DefinitionKind k;
    k.key = level;
    // by1 gives the table by1_xmdy and by2 gives by2_xmdy.
    k.table = level + QStringLiteral("_xmdy");
    k.workList = QStringLiteral("by1_temp"); // one work list serves both levels
    k.fields = {
        {QStringLiteral("xmbh"), QStringLiteral("Text_xmbh"), QStringLiteral("保养项目编号"),
         QStringLiteral("保养项目编号"), FieldType::Number, 4},
        {QStringLiteral("xmmc"), QStringLiteral("Text_xmmc"), QStringLiteral("保养项目名称"),
         QStringLiteral("保养项目名称"), FieldType::Text, 20},
        {QStringLiteral("byyq"), QStringLiteral("Text_byyq"), QStringLiteral("保养项目要求"),
         QStringLiteral("保养要求"), FieldType::Text, 50},
        {QStringLiteral("zrz"), QStringLiteral("Text_zrz"), QStringLiteral("责任人"), QStringLiteral("责任者"),
         FieldType::Text, 10},
    };
    k.definitionTexts = {QStringLiteral("保养项目类别“00”不能删除！"),
                         QStringLiteral("此保养项目类别中有保养项目，不能删除！"),
                         QStringLiteral("此保养项目类别中有保养项目，不能修改其编号！"),
                         QStringLiteral("是否删除当前保养项目？")};
    // The work-list texts copy the definition texts; only the message about deleting group 00
    // differs, in how it quotes the group.
    k.workListTexts = k.definitionTexts;
    k.workListTexts.delete00 = QStringLiteral("保养项目类别'00'不能删除！");
    return k;
}

} // namespace

QString maintenanceLevel(const QString &level)
{
    // Anything but exactly "by2", other casing included, becomes "by1".
    return level == QLatin1String("by2") ? QStringLiteral("by2") : QStringLiteral("by1");
}

const DefinitionKind &maintenanceKind(const QString &level)
{
    // Both kinds are built once, on the first call, and live for the whole run, so callers may
    // keep the returned reference.
    static const DefinitionKind by1 = makeMaintenance(QStringLiteral("by1"));
    static const DefinitionKind by2 = makeMaintenance(QStringLiteral("by2"));
    return maintenanceLevel(level) == QLatin1String("by2") ? by2 : by1;
}

} // namespace tarvel
