/*
 * Lays out and fills the banded list prints. listReport turns a frame and column edges into a
 * landscape A3 report whose page header holds title, selection, company, page and date labels.
 * preparePeriodReport later narrows the data command to a chosen period, fills the rows, applies
 * stored margins and writes the labels left empty at layout. The label names set here are the keys
 * preparePeriodReport writes to, so both must change together.
 */
#include "repairs/gui/ReportFrame.h"

#include "report/DataEnvironment.h"
#include "report/PageSettings.h"

using namespace qorva;
using namespace qorva::report;

namespace tarvel {

Report listReport(const ListReportFrame &f, const QList<ColumnEdges> &columns)
{
    Report r;
    r.name = f.title;
    r.command = f.command;
    r.width = f.width;
    r.stretchColumns = false;
    r.page.usePrinterPaper = true;
    r.page.orientation = QPageLayout::Landscape;
    r.page.size = QPageSize(QPageSize::A3);
    // Margins of 720 twips each until preparePeriodReport applies the configured ones.
    r.page.margins = Margins{720, 720, 720, 720};

    Band &head = r.pageHeader;
    head.labels << placedLabel(QStringLiteral("Labelbt"), f.title, 0, 0, f.width, Align::Center, 15.75, true)
                << placedLabel(QStringLiteral("LabelNiandu"), QString(), f.nianduX, f.nianduY, 2940, Align::Center, 10.5)
                << placedLabel(QStringLiteral("Labdanwei"), QStringLiteral("单位名称"), 0, f.labelsY, 3705, Align::Left, 9);
    Label page = placedLabel(QStringLiteral("Labelpage"), QStringLiteral("第%p页"), f.pageX, f.labelsY, 1500, Align::Left, 9);
    page.pageNumbers = true;
    // The date caption starts 1650 twips right of the 1500-wide page label, and the date value
    // follows its 1275-wide caption. For the plans, pageX 14985 puts the caption at 16635 and the
    // date at 17910.
    const int dateLabelX = f.pageX + 1650;
    head.labels << page
                << placedLabel(QStringLiteral("Labelzbrq"), QStringLiteral("制表日期："), dateLabelX, f.labelsY, 1275, Align::Left, 9)
                << placedLabel(QStringLiteral("Labeldate"), QString(), dateLabelX + 1275, f.labelsY, 1380, Align::Left, 9);
    head.height = 850;

    for (const ColumnEdges &c : columns) {
        Column col;
        col.field = c.field;
        col.caption = c.caption;
        // Only widths reach the report: edges 1080 and 2730 give a 1650-twip column, and any gap
        // or overlap between neighbouring edges is not kept.
        col.width = c.right - c.left;
        col.align = c.align;
        col.format = c.format;
        r.columns << col;
    }
    r.headPoints = 10.5;
    r.rowPoints = 10.5;
    r.headRowHeight = 1000;
    r.rowHeight = f.rowHeight;
    return r;
}

DbError preparePeriodReport(Report &report, const PeriodPrintKind &kind, const PeriodChoice &c, DataEnvironment &env,
                            const QSqlDatabase &db, const QString &today)
{
    // The condition is appended to the stored design text after " and ", so that text must end
    // where a further condition can follow; kind.order comes last.
    const SqlCondition where = periodCondition(kind, c);
    env.setCommand(kind.command, env.designText(kind.command) + QStringLiteral(" and ") + where.sql + kind.order, where.binds);
    // Each step returns its first error at once, leaving the later labels unset.
    if (DbError e = report.fill(env))
        return e;
    if (DbError e = useConfiguredMargins(report, db, Rounding::HalfEven))
        return e;
    DbError e;
    const QString works = readWorksName(db, &e);
    if (e)
        return e;
    // A null name keeps the placeholder "单位名称".
    if (!works.isNull())
        report.setLabel(QStringLiteral("Labdanwei"), works);
    report.setLabel(QStringLiteral("Labeldate"), today);
    report.setLabel(QStringLiteral("LabelNiandu"), periodSelection(kind, c));
    return {};
}

} // namespace tarvel
