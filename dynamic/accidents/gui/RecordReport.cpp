#include "accidents/gui/RecordReport.h"

#include "report/DataEnvironment.h"
#include "report/PageSettings.h"

using namespace qorva;
using namespace qorva::report;

namespace tarvel {

SqlCondition recordPrintCondition(const RecordPrintChoice &c)
{
    SqlCondition out = c.range ? SqlCondition{QStringLiteral("fsrq >= ? AND fsrq <= ?"), {c.from, c.to}}
                               : SqlCondition{QStringLiteral("fsrq = ?"), {c.day}};
    if (c.oneMachine)
        out.append(QStringLiteral(" AND basedata.EQUIPMENTNO = ?"), {c.equipmentNo});
    return out;
}

QString recordPrintSelection(const RecordPrintChoice &c)
{
    return c.range ? c.from + QStringLiteral(" - ") + c.to : c.day;
}

namespace {
inline constexpr int kReportWidth = 17715;
} // namespace

Report recordReport(const RecordKind &kind)
{
    Report r;
    r.name = kind.reportTitle();
    r.command = kind.command;
    r.width = kReportWidth;
    r.stretchColumns = false;
    r.page.usePrinterPaper = true;
    r.page.orientation = QPageLayout::Landscape;
    r.page.size = QPageSize(QPageSize::A3);
    r.page.margins = Margins{720, 720, 720, 720};

    Band &head = r.pageHeader;
    head.labels << placedLabel(QStringLiteral("Labelbt"), kind.reportTitle(), 0, 0, kReportWidth, Align::Center, 15.75, true)
                << placedLabel(QStringLiteral("LabelNiandu"), QString(), (kReportWidth - 2940) / 2, 480, 2940, Align::Center, 10.5)
                << placedLabel(QStringLiteral("Labdanwei"), QStringLiteral("单位名称"), 0, 555, 3705, Align::Left, 9);
    Label page = placedLabel(QStringLiteral("Labelpage"), QStringLiteral("第%p页"), 13410, 555, 1500, Align::Left, 9);
    page.pageNumbers = true;
    head.labels << page << placedLabel(QStringLiteral("Labelzbrq"), QStringLiteral("制表日期："), 15060, 555, 1275, Align::Left, 9)
                << placedLabel(QStringLiteral("Labeldate"), QString(), 16335, 555, 1380, Align::Left, 9);
    head.height = 850;

    const struct {
        int left, right;
        QString caption, field;
        Align align;
        bool amount;
    } columns[] = {
        {0, 1080, QStringLiteral("设  备\n编  号"), QStringLiteral("EQUIPMENTNO"), Align::Center, false},
        {1080, 2730, QStringLiteral("设    备\n名    称"), QStringLiteral("EQUIPMENTNAME"), Align::Left, false},
        {2730, 4380, QStringLiteral("型    号"), QStringLiteral("MODEL"), Align::Left, false},
        {4380, 6030, QStringLiteral("规    格"), QStringLiteral("PATTERN"), Align::Left, false},
        {6030, 7785, QStringLiteral("使    用\n部    门"), QStringLiteral("Depart"), Align::Left, false},
        {7785, 8985, kind.word.left(1) + QStringLiteral("    ") + kind.word.mid(1) + QStringLiteral("\n发生日期"),
         QStringLiteral("fsrq"), Align::Center, false},
        {8985, 10920, kind.typeLabel(), QStringLiteral("sgnx"), Align::Left, false},
        {10920, 12030, QStringLiteral("责任人"), QStringLiteral("zrr"), Align::Left, false},
        {12030, 13005, QStringLiteral("停机台时"), QStringLiteral("tjts"), Align::Right, true},
        {13005, 14250, QStringLiteral("停机损失\n（元）"), QStringLiteral("tjss"), Align::Right, true},
        {14250, 15225, QStringLiteral("维修工时"), QStringLiteral("wxgs"), Align::Right, true},
        {15225, 16470, QStringLiteral("维修费用\n（元）"), QStringLiteral("wxfy"), Align::Right, true},
        {16470, kReportWidth, kind.lossLabel() + QStringLiteral("\n（元）"), QStringLiteral("sgss"), Align::Right, true},
    };
    for (const auto &c : columns) {
        Column col;
        col.field = c.field;
        col.caption = c.caption;
        col.width = c.right - c.left;
        col.align = c.align;
        if (c.amount)
            col.format = QStringLiteral("0.00");
        r.columns << col;
    }
    r.headPoints = 10.5;
    r.rowPoints = 10.5;
    r.headRowHeight = 1000;
    r.rowHeight = 445;
    return r;
}

DbError prepareRecordReport(Report &report, const RecordKind &kind, const RecordPrintChoice &c, DataEnvironment &env,
                            const QSqlDatabase &db, const QString &today)
{
    const SqlCondition where = recordPrintCondition(c);
    env.setCommand(kind.command,
                   env.designText(kind.command) + QStringLiteral(" and ") + where.sql
                       + QStringLiteral(" order by fsrq desc,equipmentno asc"),
                   where.binds);
    if (DbError e = report.fill(env))
        return e;
    if (DbError e = useConfiguredMargins(report, db, Rounding::HalfEven))
        return e;
    DbError e;
    const QString works = readWorksName(db, &e);
    if (e)
        return e;
    if (!works.isNull())
        report.setLabel(QStringLiteral("Labdanwei"), works);
    report.setLabel(QStringLiteral("Labeldate"), today);
    report.setLabel(QStringLiteral("LabelNiandu"), recordPrintSelection(c));
    return {};
}

} // namespace tarvel
