/*
 * Drives an annual report window over one annual return. Its rows are shown for editing in DBGrid1
 * through ReturnRowsModel. The menu writes, counts, rates, deletes, edits the template of, and
 * prints the report of the current year held in Myniandu. m_template switches the grid, the
 * headings and the print query between that year's rows and the template rows; enableYearEntries
 * keeps the menu in step with that mode. load() must run before use, because it sets the year.
 * frmmaintain and frmincident supply the repair or accident return and, through chooseYear, their
 * own year dialog.
 */
#include "summaries/AnnualReportWindow.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "shared/BandedPrint.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"
#include "summaries/AnnualReports.h"
#include "summaries/AnnualYearDialog.h"
#include "summaries/ReturnRowsModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::ledger {

AnnualReportWindow::AnnualReportWindow(Session &session, QWidget *owner, const AnnualReturn &r, const QString &form,
                                       const QString &caption)
    : LedgerDialog(owner), m_session(session), m_return(r), m_model(new ReturnRowsModel(session.equipment(), r, this))
{
    setObjectName(form);
    setWindowTitle(caption);
    // 700 twips puts the window 46 px below the top of the screen's work area.
    setPlacement(Place::OnMainWindow, 700);

    auto *bar = new QMenuBar(this);
    QMenu *menu = bar->addMenu(QStringLiteral("菜单项(&F)"));
    menu->setObjectName(QStringLiteral("MenuF"));
    // Each menu entry is wired to a member slot and named for lookup by object name.
    auto entry = [&](const char *name, const QString &text, void (AnnualReportWindow::*slot)()) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    entry("MenuWrite", QStringLiteral("编写年度报表"), &AnnualReportWindow::writeReport);
    // Count and rate exist only for returns with counts; the code that uses m_count and m_rate
    // checks them for null first.
    if (r.counts) {
        m_count = entry("MenuCount", QStringLiteral("统计设备台座"), &AnnualReportWindow::countMachines);
        m_rate = entry("MenuRate", QStringLiteral("统计完好率(%)"), &AnnualReportWindow::computeRates);
    }
    m_delete = entry("MenuDelete", QStringLiteral("删除年度报表"), &AnnualReportWindow::deleteReport);
    entry("MenuTemplate", QStringLiteral("编辑报表模板"), &AnnualReportWindow::editTemplate);
    entry("MenuPrint", QStringLiteral("年度报表打印"), &AnnualReportWindow::print);
    QAction *exit = menu->addAction(QStringLiteral("退出"));
    exit->setObjectName(QStringLiteral("MenuExit"));
    // Exit goes through reject, so it closes only while the window has its close box.
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    QFont big = font();
    big.setFamily(QStringLiteral("黑体"));
    big.setPointSizeF(15.75);
    m_heading = new QLabel(r.heading, this);
    Labniandu = new QLabel(this);
    Labniandu->setObjectName(QStringLiteral("Labniandu"));
    m_yearWord = new QLabel(QStringLiteral("年度全年报表"), this);
    Labmoban = new QLabel(r.templateHeading(), this);
    Labmoban->setObjectName(QStringLiteral("Labmoban"));
    Labmoban->setAlignment(Qt::AlignCenter);
    // The template heading stays hidden until editTemplate replaces the year heading with it.
    Labmoban->hide();
    for (QLabel *l : {m_heading, Labniandu, m_yearWord, Labmoban})
        l->setFont(big);
    auto *heading = new QHBoxLayout;
    heading->addStretch();
    heading->addWidget(m_heading);
    heading->addWidget(Labniandu);
    heading->addWidget(m_yearWord);
    heading->addWidget(Labmoban);
    heading->addStretch();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setMinimumSize(1000, 460);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto *figures = new FigureDelegate(DBGrid1);
    // Number columns get FigureDelegate for editing; their indexes are looked up by column name in
    // the return's column list.
    for (const QString &c : r.numberColumns)
        DBGrid1->setItemDelegateForColumn(int(r.columns.indexOf(c)), figures);
    // Edits the model refuses are shown to the user as warnings.
    connect(m_model, &ReturnRowsModel::refused, this, [this](const QString &m) { msg::warning(this, m); });

    auto *lay = new QVBoxLayout(this);
    lay->setMenuBar(bar);
    lay->addLayout(heading);
    lay->addWidget(DBGrid1, 1);
}

bool AnnualReportWindow::failed(const DbError &e)
{
    // Only the error's code is shown, not its text.
    if (e)
        msg::warning(this, QString::number(e.code));
    return bool(e);
}

bool AnnualReportWindow::load()
{
    // The year is the first four characters of the session's work date ("yyyy.mm.dd").
    Myniandu = m_session.work_date.left(4);
    showYear();
    DBGrid1->setFocus();
    return true;
}

void AnnualReportWindow::enableYearEntries()
{
    // Delete, count and rate need year rows on screen, and are never enabled in template mode.
    const bool rows = !m_template && m_model->rowCount() > 0;
    m_delete->setEnabled(rows);
    if (m_count)
        m_count->setEnabled(rows);
    if (m_rate)
        m_rate->setEnabled(rows);
}

void AnnualReportWindow::showYear()
{
    // Showing a year always leaves template mode.
    m_template = false;
    Labmoban->hide();
    for (QLabel *l : {m_heading, Labniandu, m_yearWord})
        l->show();
    Labniandu->setText(Myniandu);
    // A load error is reported, but the columns are still resized and the menu updated.
    failed(m_model->load(Myniandu));
    DBGrid1->resizeColumnsToContents();
    enableYearEntries();
}

void AnnualReportWindow::writeReport()
{
    // Nothing is written unless the year dialog was accepted and OkCancel is set.
    if (!chooseYear() || !OkCancel)
        return;
    BusyCursor busy;
    if (failed(writeYear(m_session.equipment(), m_return, Myniandu)))
        return;
    // The reload via showYear shows the year just written and updates the menu.
    showYear();
}

void AnnualReportWindow::countMachines()
{
    BusyCursor busy;
    // The grid is reloaded only after a successful count.
    if (!failed(ledger::countMachines(m_session.equipment(), Myniandu)))
        failed(m_model->load(Myniandu));
}

void AnnualReportWindow::computeRates()
{
    BusyCursor busy;
    if (!failed(ledger::computeRates(m_session.equipment(), Myniandu)))
        failed(m_model->load(Myniandu));
}

void AnnualReportWindow::deleteReport()
{
    if (!msg::askWarning(this, QStringLiteral("确实要删除“") + m_return.yearTitle(Myniandu) + QStringLiteral("”吗？"),
                         msg::kTitleOperation, QMessageBox::No))
        return;
    if (!failed(deleteYear(m_session.equipment(), m_return, Myniandu)))
        failed(m_model->load(Myniandu));
    // The menu is updated whether or not the delete succeeded.
    enableYearEntries();
}

void AnnualReportWindow::editTemplate()
{
    m_template = true;
    for (QLabel *l : {m_heading, Labniandu, m_yearWord})
        l->hide();
    Labmoban->show();
    // The model is given an empty year to load the template rows.
    failed(m_model->load(QString()));
    enableYearEntries();
}

SqlStatement AnnualReportWindow::printRows() const
{
    const QString cols = m_return.columns.join(QStringLiteral(", "));
    // Template rows come from the template table unfiltered; year rows come from the year table
    // for Myniandu. Both are ordered by the code column, with rowid as a tie-break so equal codes
    // print in a fixed order.
    if (m_template)
        return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, rowid").arg(cols, m_return.moban, m_return.codeColumn), {}};
    return {QStringLiteral("SELECT %1 FROM %2 WHERE niandu = ? ORDER BY %3, rowid").arg(cols, m_return.table, m_return.codeColumn),
            {Myniandu}};
}

QHash<QString, QString> AnnualReportWindow::printLabels() const
{
    if (m_template)
        return {{QStringLiteral("LabelBt"), m_return.templateHeading()}};
    // The template print has only its heading; a year print also prints the work date.
    return {{QStringLiteral("LabelBt"), m_return.yearTitle(Myniandu)}, {QStringLiteral("labelriqi"), m_session.work_date}};
}

report::Report AnnualReportWindow::printReport(DbError *err) const
{
    report::Report r = annualReturnReport(m_return);
    // Fills the report without showing it; the error goes to `err` when it is given.
    const DbError e = fillBandedReport(m_session.equipment(), r, printRows(), printLabels());
    if (err)
        *err = e;
    return r;
}

void AnnualReportWindow::print()
{
    report::Report r = annualReturnReport(m_return);
    showBandedReport(this, m_session.equipment(), r, printRows(), printLabels());
}

frmmaintain::frmmaintain(Session &session, QWidget *owner)
    : AnnualReportWindow(session, owner, repairReturn(), QStringLiteral("frmmaintain"), QStringLiteral("设备维修情况年度报表"))
{
}

bool frmmaintain::chooseYear()
{
    // The year dialog runs only if its load succeeds; false means no year was chosen.
    gui::Modal d(new FrmMtainNiandu(m_session, this));
    return d->load() && d->exec() == QDialog::Accepted;
}

frmincident::frmincident(Session &session, QWidget *owner)
    : AnnualReportWindow(session, owner, accidentReturn(), QStringLiteral("frmincident"), QStringLiteral("设备事故情况年度报表"))
{
}

bool frmincident::chooseYear()
{
    gui::Modal d(new FrminciNiandu(m_session, this));
    return d->load() && d->exec() == QDialog::Accepted;
}

} // namespace qorva::ledger
