/*
 * Builds the catalogue of printable fields from a fixed table, once, on first use, and keeps it
 * for the rest of the run. Each entry holds a column name, its table (basedata or department),
 * whether it is text, and a default caption. A field's position in the table is the number that
 * reports store, so cataloguePosition maps a column name back to that index in the same list.
 * qualifiedColumn turns an entry into the quoted table and column form that the statements use.
 */
#include "freereport/ReportCatalogue.h"

namespace qorva::ledger {

namespace {

// One row of the fixed table: `department` picks the department table over basedata, and `text`
// marks a column compared as text rather than as a number.
struct Entry {
    const char *column;
    bool department;
    bool text;
    const char *caption;
};

// The order of `Correspond` (schema/equipment.sql): the positions 0, 1, 14, 29 and 41 to 46 are
// those the asset-change report prints.
constexpr Entry kEntries[kCatalogueSize] = {
    {"EQUIPMENTNO", false, true, "设备编号"},
    {"EQUIPMENTNAME", false, true, "设备名称"},
    {"MODEL", false, true, "型号"},
    {"PATTERN", false, true, "规格"},
    {"PRODUCEDDATE", false, true, "生产年月"},
    {"PRODUCEDNATIONALITY", false, true, "生产国别"},
    {"PRODUCEDWORKS", false, true, "生产厂名"},
    {"PRODUCEDSN", false, true, "出厂编号"},
    {"INSTALLEDDATE", false, true, "安装年月"},
    {"DATEFROM", false, true, "始用年月"},
    {"MACHINEQUOTIETY", false, false, "机械复杂系数"},
    {"ELECTRICQUOTIETY", false, false, "电气复杂系数"},
    {"ELECTROMOTORNUMBER", false, false, "电动机台数"},
    {"TOTALPOWER", false, false, "电动机总功率"},
    {"VALUE", false, false, "原值"},
    {"Number", true, true, "部门编号"},
    {"Depart", true, true, "使用部门"},
    {"SORT", false, true, "类别"},
    {"LABEL", false, true, "标识"},
    {"CHARACTER", false, true, "特征"},
    {"LIFESPAN", false, false, "耐用年限"},
    {"DEPRECIATEDVALUE", false, false, "已折旧额"},
    {"SEALEDDATE", false, true, "封存年月"},
    {"MAINMOTORNUMBER", false, false, "主电动机台数"},
    {"MAINMOTORPOWER", false, false, "主电动机功率"},
    {"OUTLINESIZE", false, true, "外形尺寸"},
    {"WEIGHT", false, false, "重量"},
    {"REMARK", false, true, "备注"},
    {"MONTHDEPRECIATIONRATE", false, false, "月折旧率"},
    {"PUREVALUE", false, false, "净值"},
    {"DEPRECIATEDTIME", false, true, "已折旧年月"},
    {"MONTHDEPRECIATIONVALUE", false, false, "月折旧额"},
    {"SEALEDNOW", false, false, "当前封存"},
    {"SEALEDONCE", false, false, "曾经封存"},
    {"SEALEDTOTAL", false, false, "累计封存"},
    {"NEWQUOTIETY", false, false, "新度系数"},
    {"MACHINETYPE", false, false, "机型数"},
    {"BMXH", false, true, "部门序号"},
    {"nextljzj", false, false, "初始已折旧额"},
    {"c0v0", false, false, "原始原值"},
    {"c0p0", false, false, "原始净值"},
    {"c1v1", false, false, "变更1原值"},
    {"c1p1", false, false, "变更1净值"},
    {"c2v2", false, false, "变更2原值"},
    {"c2p2", false, false, "变更2净值"},
    {"c3v3", false, false, "变更3原值"},
    {"c3p3", false, false, "变更3净值"},
    {"canzhi", false, false, "残值率"},
};

} // namespace

const QList<CatalogueField> &reportCatalogue()
{
    // A lambda fills a function-local static, so the list is built once, on the first call, and
    // every caller gets a reference to that same list.
    static const QList<CatalogueField> fields = [] {
        QList<CatalogueField> out;
        // Column names are plain ASCII and read as Latin-1, while the Chinese captions are read as
        // UTF-8.
        for (const Entry &e : kEntries)
            out.append(CatalogueField{QString::fromLatin1(e.column),
                                      e.department ? QStringLiteral("department") : QStringLiteral("basedata"), e.text,
                                      QString::fromUtf8(e.caption)});
        return out;
    }();
    return fields;
}

int cataloguePosition(const QString &column)
{
    const QList<CatalogueField> &fields = reportCatalogue();
    // A linear scan over the 48 entries where the first match wins; for example "value" finds
    // VALUE at position 14.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).column.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString qualifiedColumn(const CatalogueField &field)
{
    // For example, the VALUE entry gives basedata."VALUE". Only the column is quoted, so it keeps
    // the letter case the catalogue spells.
    return field.table + QStringLiteral(".\"") + field.column + QLatin1Char('"');
}

} // namespace qorva::ledger
