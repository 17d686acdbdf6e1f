/*
 * Holds the one table of the search's fields: for each field its row name, select expression, grid
 * caption, format, record caption and workbook heading. A field's place in the table is its index
 * in every row readResultRows returns, and grid columns, the record view and the workbook address
 * values by that index. resultFieldIndex scans the table by name. formattedValue renders a value
 * for display. readResultRows fetches a page of machines by key in one statement and puts them
 * back in the caller's order.
 */
#include "search/ResultFields.h"

#include "card/CardStore.h"
#include "core/Database.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

namespace qorva::ledger {

const QList<ResultField> &resultFields()
{
    using F = FieldFormat;
    // The list is built once, on the first call. Its order is load-bearing: index 0 must stay the
    // key (kIdField), and inserting a field moves the index of every field after it.
    static const QList<ResultField> fields{
        {"EQUIPMENTID", "basedata.EQUIPMENTID", "", F::Number, "", ""},
        {"EQUIPMENTNO", "basedata.EQUIPMENTNO", "设备编号", F::Text, "设备编号", "设备编号"},
        {"EQUIPMENTNAME", "basedata.EQUIPMENTNAME", "设备名称", F::Text, "设备名称", "设备名称"},
        {"MODEL", "basedata.MODEL", "型号", F::Text, "型号", "型号"},
        {"PATTERN", "basedata.PATTERN", "规格", F::Text, "规格", "规格"},
        {"PRODUCEDDATE", "basedata.PRODUCEDDATE", "出厂日期", F::Text, "生产年月", "出厂日期"},
        {"PRODUCEDNATIONALITY", "basedata.PRODUCEDNATIONALITY", "生产国别", F::Text, "生产国别", "生产国别"},
        {"PRODUCEDWORKS", "basedata.PRODUCEDWORKS", "生产厂名", F::Text, "生产厂名", "生产厂名"},
        {"PRODUCEDSN", "basedata.PRODUCEDSN", "出厂编号", F::Text, "生产编号", "出厂编号"},
        {"INSTALLEDDATE", "basedata.INSTALLEDDATE", "安装年月", F::Text, "安装年月", "安装年月"},
        {"DATEFROM", "basedata.DATEFROM", "始用年月", F::Text, "始用年月", "始用年月"},
        {"MACHINEQUOTIETY", "basedata.MACHINEQUOTIETY", "机械复杂系数", F::Number, "F 机", "机械复杂系数"},
        {"ELECTRICQUOTIETY", "basedata.ELECTRICQUOTIETY", "电气复杂系数", F::Number, "F 电", "电气复杂系数"},
        {"ELECTROMOTORNUMBER", "basedata.ELECTROMOTORNUMBER", "电动机台数", F::Number, "电动机台数", "电动机台数"},
        {"TOTALPOWER", "basedata.TOTALPOWER", "电动机总功率（KW）", F::Number, "电动机总功率(KW)", "电动机总功率(KW)"},
        {"VALUE", "basedata.\"VALUE\"", "原值（元）", F::Money, "原值(元)", "原值(元)"},
        {"Depart", "department.Depart", "使用部门", F::Text, "使用部门", "使用部门"},
        {"SORT", "basedata.\"SORT\"", "类别", F::Text, "类别", "类别"},
        {"LABEL", "basedata.\"LABEL\"", "标识", F::Text, "标识", "标识"},
        {"CHARACTER", "basedata.\"CHARACTER\"", "特征", F::Text, "特征", "特征"},
        {"LIFESPAN", "basedata.LIFESPAN", "耐用年限", F::Number, "耐用年限", "耐用年限"},
        {"DEPRECIATEDVALUE", "basedata.DEPRECIATEDVALUE", "已折旧额（元）", F::Money, "已折旧额(元)", "已折旧额(元)"},
        {"SEALEDDATE", "basedata.SEALEDDATE", "封存年月", F::Text, "封存年月", "封存年月"},
        {"MAINMOTORNUMBER", "basedata.MAINMOTORNUMBER", "主电动机台数", F::Number, "主电动机台数", "主电动机台数"},
        {"MAINMOTORPOWER", "basedata.MAINMOTORPOWER", "主电动机功率（KW）", F::Number, "主电动机总功率(KW)",
         "主电动机功率(KW)"},
        {"OUTLINESIZE", "basedata.OUTLINESIZE", "外形尺寸", F::Text, "外形尺寸", "外型尺寸"},
        {"WEIGHT", "basedata.WEIGHT", "重量（Kg）", F::Number, "重量(Kg)", "重量(kg)"},
        {"REMARK", "basedata.REMARK", "备注", F::Text, "备注", "备注"},
        {"MONTHDEPRECIATIONRATE", "basedata.MONTHDEPRECIATIONRATE", "月折旧率", F::Number, "月折旧率", "月折旧率"},
        {"PUREVALUE", "basedata.PUREVALUE", "净值（元）", F::Money, "净值(元)", "净值(元)"},
        {"DEPRECIATEDTIME", "basedata.DEPRECIATEDTIME", "已折旧年月", F::Text, "", "已折旧年月"},
        {"MONTHDEPRECIATIONVALUE", "basedata.MONTHDEPRECIATIONVALUE", "月折旧额（元）", F::Money, "月折旧额(元)",
         "月折旧额(元)"},
        {"SEALEDNOW", "basedata.SEALEDNOW", "当前封存", F::Number, "当前封存", "当前封存"},
        {"SEALEDONCE", "basedata.SEALEDONCE", "曾经封存", F::Number, "曾经封存", "曾经封存"},
        {"SEALEDTOTAL", "basedata.SEALEDTOTAL", "累计封存", F::Number, "累计封存", "累计封存"},
        {"NEWQUOTIETY", "basedata.NEWQUOTIETY", "新度系数", F::Money, "新度系数", "新度系数"},
        {"nextljzj", "basedata.nextljzj", "", F::Number, "初始折旧额(元)", ""},
        {"canzhi", "basedata.canzhi", "", F::Number, "残值率", "残值率"},
        {"MACHINETYPE", "basedata.MACHINETYPE", "", F::Number, "", ""},
        {"BMXH", "basedata.BMXH", "", F::Number, "", ""},
    };
    return fields;
}

int resultFieldIndex(const QString &name)
{
    const QList<ResultField> &fields = resultFields();
    for (int i = 0; i < fields.size(); ++i) {
        // The scan compares without regard to letter case, and the first match wins.
        if (name.compare(QLatin1String(fields.at(i).name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<GridColumn> resultGridColumns()
{
    QList<GridColumn> out;
    const QList<ResultField> &fields = resultFields();
    for (int i = 0; i < fields.size(); ++i) {
        // An empty grid caption keeps a field out of the grid. That is the case for the key,
        // nextljzj, canzhi, MACHINETYPE and BMXH.
        if (fields.at(i).grid[0] != '\0')
            out.append({i, QString::fromUtf8(fields.at(i).grid), fields.at(i).format});
    }
    return out;
}

QList<GridColumn> pickedGridColumns()
{
    // This changes only the WEIGHT caption. The values are not converted here.
    QList<GridColumn> out = resultGridColumns();
    for (GridColumn &c : out) {
        if (c.field == resultFieldIndex(QStringLiteral("WEIGHT")))
            c.caption = QStringLiteral("重量（吨）");
    }
    // MACHINETYPE and BMXH come after all the result-grid columns.
    out.append({resultFieldIndex(QStringLiteral("MACHINETYPE")), QStringLiteral("机型数"), FieldFormat::Number});
    out.append({resultFieldIndex(QStringLiteral("BMXH")), QStringLiteral("BMXH"), FieldFormat::Number});
    return out;
}

QString formattedValue(const QVariant &value, FieldFormat format)
{
    // A Null shows as empty text in every format.
    if (value.isNull())
        return {};
    switch (format) {
    case FieldFormat::Text:
        return value.toString();
    case FieldFormat::Number:
        return plainNumberText(value);
    case FieldFormat::Money: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // A Money value that does not read as a number is shown as it stands.
        if (!ok)
            return value.toString();
        // The C locale normally omits group separators, so clearing the options turns them on,
        // whatever the user's locale. For example, 1234567.5 gives "1,234,567.50".
        QLocale grouped = QLocale::c();
        grouped.setNumberOptions({});
        return grouped.toString(d, 'f', 2);
    }
    }
    // This line is reached only for a value outside the three formats.
    return {};
}

QList<QVariantList> readResultRows(const QSqlDatabase &db, const QList<qint64> &ids, DbError *err)
{
    // The error is cleared first, so a call with no ids leaves no earlier error behind.
    if (err)
        *err = {};
    if (ids.isEmpty())
        return {};
    // The select list is built once from the table, so result column c is field c.
    static const QString select = [] {
        QStringList exprs;
        for (const ResultField &f : resultFields())
            exprs << QLatin1String(f.sql);
        return exprs.join(QStringLiteral(", "));
    }();
    // The keys travel as one bound list ("[3,1,2]"), so the statement is the same for every page.
    QByteArray keys;
    // The reserve is a rough size: about eight bytes per key plus the brackets.
    keys.reserve(ids.size() * 8 + 2);
    keys += '[';
    for (int i = 0; i < ids.size(); ++i) {
        if (i > 0)
            keys += ',';
        keys += QByteArray::number(ids.at(i));
    }
    keys += ']';
    // A machine moved to a department that is gone meanwhile still shows, without its department.
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT %1 FROM basedata LEFT JOIN department ON basedata.BMNM = department.bmnm "
                                          "WHERE basedata.EQUIPMENTID IN (SELECT value FROM json_each(?))")
                               .arg(select),
                           {QString::fromLatin1(keys)}, err);
    // SQLite's json_each expands the bound array into rows, so one statement serves any number of
    // keys. The IN gives no promised order, so the rows are held by key here.
    const int n = int(resultFields().size());
    QHash<qint64, QVariantList> byId;
    byId.reserve(ids.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << q.value(c);
        byId.insert(row.at(kIdField).toLongLong(), std::move(row));
    }
    // This releases the statement before the rows are reordered.
    q.finish();
    QList<QVariantList> out;
    out.reserve(ids.size());
    // take removes each row once it is used, so a key that appears twice in `ids` gets its data
    // only the first time. Later copies get a row of Nulls.
    for (qint64 id : ids) {
        QVariantList row = byId.take(id);
        if (row.isEmpty()) {
            // For a missing machine, the row is n Nulls with only the key filled, so callers can
            // still tell which machine the row stands for.
            row = QVariantList(n);
            row[kIdField] = id;
        }
        out << std::move(row);
    }
    return out;
}

} // namespace qorva::ledger
