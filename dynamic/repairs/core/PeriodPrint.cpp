/*
 * Describes three print kinds (annual plans, monthly plans, repair orders) as static
 * PeriodPrintKind values, each built on first call. It also turns a window's PeriodChoice into the
 * row condition, the line under the title and the machine list. The condition compares
 * table.column with bound texts, so those texts need the kind's fixed-width format to compare in
 * period order.
 */
#include "repairs/core/PeriodPrint.h"

#include "repairs/core/MachineFacts.h"

using namespace qorva;

namespace tarvel {

const PeriodPrintKind &annualPlanPrint()
{
    // The values follow the field order of PeriodPrintKind: form, caption, frameTitle, oneCaption,
    // rangeCaption, format, table, column, order, command, oneSuffix. Only the annual kind has a
    // suffix.
    static const PeriodPrintKind kind{QStringLiteral("FormNdPrint"),
                                      QStringLiteral("年度维修计划的打印"),
                                      QStringLiteral("计划年度"),
                                      QStringLiteral("指定年度"),
                                      QStringLiteral("年度间隔"),
                                      QStringLiteral("yyyy"),
                                      QStringLiteral("wx_ndwxjh"),
                                      QStringLiteral("jhnd"),
                                      QStringLiteral(" order by jhnd desc,jhrq desc,equipmentno asc"),
                                      QStringLiteral("decniandujh"),
                                      QStringLiteral("年度")};
    return kind;
}

const PeriodPrintKind &monthlyPlanPrint()
{
    // Monthly plans compare the same jhnd column as annual plans, but as "yyyy.MM" texts in
    // wx_ydwxjh; the suffix is empty.
    static const PeriodPrintKind kind{QStringLiteral("FormYdPrint"),
                                      QStringLiteral("月度维修计划的打印"),
                                      QStringLiteral("计划年月"),
                                      QStringLiteral("指定时间"),
                                      QStringLiteral("时间间隔"),
                                      QStringLiteral("yyyy.MM"),
                                      QStringLiteral("wx_ydwxjh"),
                                      QStringLiteral("jhnd"),
                                      QStringLiteral(" order by jhnd desc,jhrq desc,equipmentno asc"),
                                      QStringLiteral("decyuedujh"),
                                      {}};
    return kind;
}

const PeriodPrintKind &repairOrderPrint()
{
    // Repair orders compare wxrq as "yyyy.MM.dd"; the order clause sorts newest first, then by
    // equipment number.
    static const PeriodPrintKind kind{QStringLiteral("FormWxdPrint"),
                                      QStringLiteral("设备维修单打印"),
                                      QStringLiteral("维修日期"),
                                      QStringLiteral("指定时间"),
                                      QStringLiteral("时间间隔"),
                                      QStringLiteral("yyyy.MM.dd"),
                                      QStringLiteral("wx_wxd"),
                                      QStringLiteral("wxrq"),
                                      QStringLiteral(" order by wxrq desc,equipmentno asc"),
                                      QStringLiteral("decwxd"),
                                      {}};
    return kind;
}

SqlCondition periodCondition(const PeriodPrintKind &kind, const PeriodChoice &c)
{
    const QString column = kind.table + QLatin1Char('.') + kind.column;
    // Both range bounds are inclusive. For example, the annual kind yields "wx_ndwxjh.jhnd >= ?
    // AND wx_ndwxjh.jhnd <= ?" with from and to bound.
    SqlCondition out = c.range ? SqlCondition{column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?"),
                                              {c.from, c.to}}
                               : SqlCondition{column + QStringLiteral(" = ?"), {c.one}};
    // The test names basedata, so the condition fits only a query that joins the table with
    // basedata.
    if (c.oneMachine)
        out.append(QStringLiteral(" AND basedata.EQUIPMENTNO = ?"), {c.equipmentNo});
    return out;
}

QString periodSelection(const PeriodPrintKind &kind, const PeriodChoice &c)
{
    // For the annual kind, one period P reads "P年度"; the other kinds show the period alone. A
    // range ignores the suffix.
    return c.range ? c.from + QStringLiteral(" - ") + c.to : c.one + kind.oneSuffix;
}

QStringList printMachines(const QSqlDatabase &db, const PeriodPrintKind &kind, DbError *err)
{
    // The numbers come from every row of the kind's table joined with its machine, not only the
    // rows of the chosen period.
    return distinctJoinedValues(db, kind.table, QStringLiteral("EQUIPMENTNO"), err);
}

} // namespace tarvel
