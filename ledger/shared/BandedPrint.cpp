/*
 * Fills banded ledger reports from the database and shows them in the print preview.
 * fillBandedReport runs the report's data command, applies the margins kept in the database, then
 * sets labels in a fixed order so later ones override earlier ones. showBandedReport checks the
 * paper width first through paperFits, then fills the report under a busy cursor, and only on
 * success sets the printer's page and opens the preview. bandedReport, bandLabel, bandColumn and
 * pageNumberLabel build the layout that these functions fill.
 */
#include "shared/BandedPrint.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "main/FormMain.h"
#include "prints/DataCommands.h"
#include "shared/LedgerDialog.h"
#include "report/DataEnvironment.h"
#include "report/PrintJob.h"
#include "report/Render.h"

#include <QPrinter>

namespace qorva::ledger {

using namespace qorva::report;

DbError fillBandedReport(const QSqlDatabase &db, Report &r, const SqlStatement &rows, const QHash<QString, QString> &labels,
                         NullMargin nulls, const ReadPlan &plan, const RowLabels &rowLabels)
{
    // A data environment of its own, used and dropped within this call.
    DataEnvironment env = deEquipment(db);
    return fillBandedReport(env, r, rows, labels, nulls, plan, rowLabels);
}

DbError fillBandedReport(DataEnvironment &env, Report &r, const SqlStatement &rows, const QHash<QString, QString> &labels,
                         NullMargin nulls, const ReadPlan &plan, const RowLabels &rowLabels)
{
    const QSqlDatabase db = env.database();
    // The command is added only once; setCommand then gives it this call's SQL and binds every
    // time, so a reused environment never keeps an older statement.
    if (!env.hasCommand(r.command))
        env.addCommand(r.command, rows.sql);
    env.setCommand(r.command, rows.sql, rows.binds);
    env.setReadPlan(r.command, plan);
    DbError e = r.fill(env);
    env.closeAll(); // the report holds its rows; the recordsets need not stay open
    if (!e)
        e = useConfiguredMargins(r, db, Rounding::HalfUp, nulls);
    QString works;
    if (!e)
        works = readWorksName(db, &e);
    if (e)
        return e;
    // A null name leaves the designed "Labdanwei" text in place.
    if (!works.isNull())
        r.setLabel(QStringLiteral("Labdanwei"), works);
    // Set after the company name, so a "Labdanwei" entry in `labels` wins; the labels from the
    // rows come last and win over both.
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        r.setLabel(it.key(), it.value());
    if (rowLabels) {
        const QHash<QString, QString> fromRows = rowLabels(r.rows);
        for (auto it = fromRows.cbegin(); it != fromRows.cend(); ++it)
            r.setLabel(it.key(), it.value());
    }
    return {};
}

void showPrintError(QWidget *owner, const DbError &e)
{
    // An error for a row that is gone shows its text alone; any other error shows "错误号", its
    // number, "：" and its text.
    msg::warning(owner, e.isRowGone() ? e.text : QStringLiteral("错误号") + QString::number(e.code) + QStringLiteral("：") + e.text);
}

bool paperFits(QWidget *owner, const QSqlDatabase &db, Report &r, const PageChecks &checks)
{
    if (const DbError e = useConfiguredMargins(r, db, Rounding::HalfUp, checks.nullMargin)) {
        showPrintError(owner, e);
        return false;
    }
    FormMain *main = mainWindowOf(owner);
    QPrinter own(QPrinter::HighResolution);
    // Without a main window a local high-resolution printer stands in, so the check runs against
    // its default paper.
    QPrinter &printer = main ? main->printer() : own;
    // The paper the print will take: the one set up, or the one its width needs.
    applyPage(r, printer);
    if (!fitsPrinterPaper(r, printer)) {
        msg::warning(owner, checks.tooWide);
        return false;
    }
    return true;
}

bool showBandedReport(QWidget *owner, const QSqlDatabase &db, Report &r, const SqlStatement &rows,
                      const QHash<QString, QString> &labels, const PageChecks &checks, const ReadPlan &plan,
                      const RowLabels &rowLabels)
{
    // The width is checked before the rows are read: a print that cannot be shown reads nothing.
    if (!paperFits(owner, db, r, checks))
        return false;
    // The main window's data environment is reused when there is one; otherwise a fresh one is
    // built from `db`.
    FormMain *main = mainWindowOf(owner);
    DbError e;
    {
        // Scoped so the busy cursor and progress end before any error box or the preview appears.
        BusyCursor busy;
        const ReadingProgress reading(owner);
        if (main) {
            e = fillBandedReport(main->deEquipment(), r, rows, labels, checks.nullMargin, plan, rowLabels);
        } else {
            DataEnvironment env = deEquipment(db);
            e = fillBandedReport(env, r, rows, labels, checks.nullMargin, plan, rowLabels);
        }
    }
    if (e) {
        showPrintError(owner, e);
        return false;
    }
    QPrinter own(QPrinter::HighResolution);
    QPrinter &printer = main ? main->printer() : own;
    // The fill applied the margins again, so the page is set on the printer again before the
    // preview.
    applyPage(r, printer);
    preview(r, owner, r.name, &printer);
    return true;
}

Report bandedReport(const QString &title, const QString &command, int width, const Margins &margins)
{
    Report r;
    r.name = title;
    r.command = command;
    r.width = width;
    r.stretchColumns = false;
    r.page.usePrinterPaper = true;
    r.page.margins = margins;
    // Title across the whole width at 16 points bold; the company name under it at the left, and
    // the page number ending at the right edge, both at y 520 inside the 900-twip header.
    r.pageHeader.labels << bandLabel(QStringLiteral("Labelbt"), title, 0, 0, width, Align::Center, 16, true)
                        << bandLabel(QStringLiteral("Labdanwei"), QStringLiteral("单位名称"), 240, 520, 5655)
                        << pageNumberLabel(width, 520);
    r.pageHeader.height = 900;
    r.headRowHeight = 600;
    r.headPoints = 9;
    r.rowPoints = 9;
    r.reportFooter.height = 500;
    return r;
}

Label bandLabel(const QString &name, const QString &text, int x, int y, int width, Align align, double points, bool bold)
{
    return placedLabel(name, text, x, y, width, align, points, bold);
}

Column bandColumn(const QString &field, const QString &caption, int width, Align align, const QString &format)
{
    Column c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.align = align;
    c.format = format;
    return c;
}

Label pageNumberLabel(int right, int y)
{
    // The label ends at `right`: with `right` 10000 it starts at 8800 and is 1200 twips wide.
    Label l = bandLabel(QStringLiteral("LabPage"), QStringLiteral("第%p页"), right - 1200, y, 1200, Align::Right, 9);
    l.pageNumbers = true;
    return l;
}

} // namespace qorva::ledger
