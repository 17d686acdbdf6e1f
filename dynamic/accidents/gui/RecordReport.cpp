/*
 * Builds the print options and the list report of a record kind. recordPrintKind keeps one option
 * set for each of the two kinds, built on first use. recordReport lays out the thirteen columns
 * with the kind's own captions. prepareRecordReport joins the two for one choice of days.
 */
#include "accidents/gui/RecordReport.h"

#include "repairs/gui/ReportFrame.h"

using namespace qorva;
using namespace qorva::report;

namespace tarvel {

const PeriodPrintKind &recordPrintKind(const RecordKind &kind)
{
    // Both kinds share the captions, the date format, the date column fsrq and the ordering. Only
    // the form name, caption, table and command come from the kind.
    auto make = [](const RecordKind &k) {
        return PeriodPrintKind{k.printForm,
                               k.printCaption(),
                               QStringLiteral("发生日期"),
                               QStringLiteral("指定时间"),
                               QStringLiteral("时间间隔"),
                               QStringLiteral("yyyy.MM.dd"),
                               k.table,
                               QStringLiteral("fsrq"),
                               QStringLiteral(" order by fsrq desc,equipmentno asc"),
                               k.command,
                               {}};
    };
    // The static locals are each built once, on the first call, and are returned by reference.
    static const PeriodPrintKind accidents = make(accidentRecords());
    static const PeriodPrintKind faults = make(faultRecords());
    // Only a kind whose table equals the fault table gets the fault options; every other kind gets
    // the accident options.
    return kind.table == faultRecords().table ? faults : accidents;
}

namespace {
inline constexpr int kReportWidth = 17715;
} // namespace

Report recordReport(const RecordKind &kind)
{
    // The word is split after its first character: for 事故 the header reads 事, four spaces, 故, then
    // 发生日期 on a second line.
    const QString occurred = kind.word.left(1) + QStringLiteral("    ") + kind.word.mid(1) + QStringLiteral("\n发生日期");
    const QString amount = QStringLiteral("0.00");
    // The columns abut: each one starts where the one before ends, from 0 to kReportWidth. The
    // five amount columns are right-aligned with the format 0.00.
    return listReport(
        ListReportFrame{kind.reportTitle(), kind.command, kReportWidth, (kReportWidth - 2940) / 2, 480, 13410, 555, 445},
        {
            {0, 1080, QStringLiteral("设  备\n编  号"), QStringLiteral("EQUIPMENTNO"), Align::Center, {}},
            {1080, 2730, QStringLiteral("设    备\n名    称"), QStringLiteral("EQUIPMENTNAME"), Align::Left, {}},
            {2730, 4380, QStringLiteral("型    号"), QStringLiteral("MODEL"), Align::Left, {}},
            {4380, 6030, QStringLiteral("规    格"), QStringLiteral("PATTERN"), Align::Left, {}},
            {6030, 7785, QStringLiteral("使    用\n部    门"), QStringLiteral("Depart"), Align::Left, {}},
            {7785, 8985, occurred, QStringLiteral("fsrq"), Align::Center, {}},
            {8985, 10920, kind.typeLabel(), QStringLiteral("sgnx"), Align::Left, {}},
            {10920, 12030, QStringLiteral("责任人"), QStringLiteral("zrr"), Align::Left, {}},
            {12030, 13005, QStringLiteral("停机台时"), QStringLiteral("tjts"), Align::Right, amount},
            {13005, 14250, QStringLiteral("停机损失\n（元）"), QStringLiteral("tjss"), Align::Right, amount},
            {14250, 15225, QStringLiteral("维修工时"), QStringLiteral("wxgs"), Align::Right, amount},
            {15225, 16470, QStringLiteral("维修费用\n（元）"), QStringLiteral("wxfy"), Align::Right, amount},
            {16470, kReportWidth, kind.lossLabel() + QStringLiteral("\n（元）"), QStringLiteral("sgss"), Align::Right, amount},
        });
}

// The options come from recordPrintKind, so the choice is prepared against the same table, date
// column and ordering as the print window.
DbError prepareRecordReport(Report &report, const RecordKind &kind, const RecordPrintChoice &c, DataEnvironment &env,
                            const QSqlDatabase &db, const QString &today)
{
    return preparePeriodReport(report, recordPrintKind(kind), c, env, db, today);
}

} // namespace tarvel
