#include "search/QueryPrints.h"

#include "freereport/frmReport.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "prints/LedgerPrint.h"
#include "search/FrmFind.h"
#include "search/QueryPrint.h"
#include "search/QueryReport.h"
#include "shared/BandedPrint.h"
#include "shared/Session.h"

namespace qorva::ledger {

using namespace qorva::report;

namespace {

constexpr int kWidth = 10200;

// The figures of find_report: column, caption and print format, in print order.
struct Figure {
    const char *field;
    const char *caption;
    const char *format;
};
const Figure kFigures[] = {
    {"taishu", "台数", "0"},           {"yuanzhi", "原值(元)", "0.00"},        {"jingzhi", "净值(元)", "0.00"},
    {"fji", "F 机", "0.0"},            {"fdian", "F 电", "0.0"},               {"yizhejiu", "已折旧额(元)", "0.00"},
    {"yuezhejiu", "月折旧额(元)", "0.00"}, {"xindu", "新度系数", "0.00"},       {"dian1", "电动机总台数", "0"},
    {"gonglv1", "电动机总功率(KW)", "0.000"}, {"dian2", "主电动机总台数", "0"}, {"gonglv2", "主电动机总功率(KW)", "0.000"},
};

// The three columns of four pairs: where a column begins, how wide its captions are (its
// longest caption) and how wide its values (the sums of a whole plant in their formats). A
// column's values end a gap before the next column's captions.
struct FigureColumn {
    int x;
    int captionWidth;
    int valueWidth;
};
constexpr FigureColumn kFigureColumns[3] = {{0, 1100, 1950}, {3300, 1450, 1700}, {6700, 2150, 1350}};
constexpr int kTitleTop = 0;
constexpr int kCompanyTop = 600;
constexpr int kFiguresTop = 1000;
constexpr int kFigureLine = 420;

} // namespace

Report statisticsReport()
{
    Report r;
    r.name = QStringLiteral("统计信息");
    r.command = QStringLiteral("find_report");
    r.width = kWidth;
    r.stretchColumns = false;
    r.page.usePrinterPaper = true;
    r.page.margins = kDesignedMargins;
    // One band from the top: the title and the company, then the figures of the one row and the
    // date under them (the report header comes before the page header, so all stand in it).
    r.reportHeader.labels << bandLabel(QStringLiteral("Labbiaotou"), QString(), 0, kTitleTop, kWidth, Align::Center,
                                       15.75, true)
                          << bandLabel(QStringLiteral("Labdanwei"), QStringLiteral("单位名称"), 0, kCompanyTop, kWidth / 2);
    for (int i = 0; i < 12; ++i) {
        const Figure &f = kFigures[i];
        const FigureColumn &c = kFigureColumns[i / 4];
        const int y = kFiguresTop + (i % 4) * kFigureLine;
        r.reportHeader.labels << bandLabel({}, QString::fromUtf8(f.caption), c.x, y, c.captionWidth, Align::Left, 10.5);
        Label value = bandLabel(QStringLiteral("Lab") + QLatin1String(f.field), QString(), c.x + c.captionWidth, y,
                                c.valueWidth, Align::Right, 10.5);
        value.field = QString::fromLatin1(f.field);
        value.format = QString::fromLatin1(f.format);
        r.reportHeader.labels << value;
    }
    const int dateTop = kFiguresTop + 4 * kFigureLine + 200;
    r.reportHeader.labels << bandLabel({}, QStringLiteral("汇总日期："), kWidth - 2700, dateTop, 1100)
                          << bandLabel(QStringLiteral("Labeldate"), QString(), kWidth - 1600, dateTop, 1500);
    r.reportHeader.height = dateTop + 400;
    return r;
}

void printStatistics(FrmFind &w, const QString &title)
{
    Report r = statisticsReport();
    showBandedReport(&w, w.session().equipment(), r, statisticsRows(),
                     {{QStringLiteral("Labbiaotou"), title}, {QStringLiteral("Labeldate"), w.session().work_date}});
}

void printQueryResult(FrmFind &w)
{
    const QSqlDatabase db = w.session().equipment();
    if (!w.ifTZ) {
        // The free report "查询结果报表" on the machines found, in the free report window.
        frmReport::printKept(w.session(), &w, queryReportOf(w.wheresql, w.ordersql), QStringLiteral("查询结果报表打印"));
        return;
    }
    LedgerPrintJob job;
    job.layout = w.ifZB ? drReportDepart() : drReportFubiao();
    job.selection = ledgerPrintSelection(w.ifRX, w.wheresql);
    job.order = QStringLiteral(" ORDER BY ") + orderSql(w.ordersql);
    // The share counts every machine with a department, buildings too: the search's own footer.
    job.rules = FooterRules::SumsOnly;
    job.hidden << QStringLiteral("LabelDepart") << QStringLiteral("LabelBumen");
    if (!paperFits(&w, db, job.layout.report))
        return;
    DbError e;
    {
        BusyCursor busy;
        job.labels = ledgerPrintLabels(ledgerFooter(db, w.ifRX, w.wheresql, !w.ifZB, &e), w.strtext);
    }
    if (e) {
        msg::show(&w, QString::number(e.code) + QStringLiteral(" ") + e.text + QStringLiteral(" 来自于 SQLite"), QString(),
                  msg::Icon::None);
        return;
    }
    job.layout.report.name = w.strtext.isEmpty() ? job.layout.report.name : w.strtext;
    printLedger(&w, w.session(), job);
}

} // namespace qorva::ledger
