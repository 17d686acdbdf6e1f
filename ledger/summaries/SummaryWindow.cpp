/*
 * Hosts a summary's run and shows its result table, with one button that toggles between starting
 * and cancelling. run asks before deleting old results, then calls runSummary with hooks that
 * store the progress text, read m_running and yield to the event loop. During a yield the user can
 * cancel or close; these only clear m_running and set flags, which run acts on once runSummary
 * returns. m_inRun tells the event handlers that run is still on the stack. Subclasses supply the
 * captions, print layout and labels, and the steps before and after a run.
 */
#include "summaries/SummaryWindow.h"

#include "core/Database.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shared/BandedPrint.h"
#include "shared/Controls.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

const QString kIdleCaption = QStringLiteral("汇总计算");
const QString kRunCaption = QStringLiteral("取消汇总计算");
const QString kReady = QStringLiteral("就绪");
constexpr int kYieldMs = 30; // the window handles its events at least this often during a run

} // namespace

// m_summary is bound to the object m_owned holds, so m_owned must stay declared before m_summary
// for the initialisation order to hold.
SummaryWindow::SummaryWindow(Session &session, QWidget *owner, const QString &form, const QString &caption,
                             std::unique_ptr<Summary> summary)
    : LedgerDialog(owner), m_session(session), m_owned(std::move(summary)), m_summary(*m_owned),
      m_model(new RowsModel({}, this))
{
    setObjectName(form);
    setWindowTitle(caption);
    setPlacement(Place::OnMainWindow, 900);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setMinimumWidth(520);
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(kReady, Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFixedWidth(500);
    auto *status = new QVBoxLayout(Picture1);
    status->addWidget(Label1);
    status->addWidget(Label2);

    cmdrefresh = makeButton(this, QStringLiteral("cmdrefresh"), kIdleCaption);
    cmdprint = makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("打    印"));
    cmdClose = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("关    闭"));
    // Sized for the longer cancel caption, so the button keeps its width when setIdle swaps the
    // text.
    cmdrefresh->setMinimumWidth(cmdrefresh->fontMetrics().horizontalAdvance(kRunCaption) + 24);
    DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"), m_model);
    DBGrid1->setMinimumSize(960, 380);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    m_top = new QGridLayout;
    m_top->addWidget(Picture1, 0, 0, 3, 1);
    m_top->setColumnStretch(1, 1);
    m_top->addWidget(cmdrefresh, 0, 2);
    m_top->addWidget(cmdprint, 1, 2);
    m_top->addWidget(cmdClose, 2, 2);
    // Only department summaries get the check box; otherwise Check1 stays null and run treats that
    // as pooled departments.
    if (m_summary.byDepartment()) {
        Check1 = new QCheckBox(QStringLiteral("包含子部门"), this);
        Check1->setObjectName(QStringLiteral("Check1"));
        m_top->addWidget(Check1, 2, 1, Qt::AlignRight);
    }
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(m_top);
    lay->addWidget(DBGrid1, 1);

    // Enter events on these widgets drive the hover help in Label2. The window itself is watched
    // for mouse moves, so leaving a button brings back the ready text.
    for (QWidget *w : {static_cast<QWidget *>(cmdrefresh), static_cast<QWidget *>(cmdprint),
                       static_cast<QWidget *>(cmdClose), static_cast<QWidget *>(Picture1), static_cast<QWidget *>(this)})
        w->installEventFilter(this);
    setMouseTracking(true);

    connect(cmdrefresh, &QPushButton::clicked, this, &SummaryWindow::refreshClicked);
    connect(cmdprint, &QPushButton::clicked, this, &SummaryWindow::print);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool SummaryWindow::load()
{
    refreshCaptions();
    showTable();
    cmdrefresh->setFocus();
    return true;
}

void SummaryWindow::refreshCaptions()
{
    const QStringList caps = captions();
    m_model->setHeaders(caps);
    // Column 0 is the name column and gets no number format.
    for (int c = 1; c < caps.size(); ++c)
        m_model->setFormat(c, numberFormat(c));
    DBGrid1->horizontalHeader()->setMinimumHeight(DBGrid1->fontMetrics().height() * 3 + 8);
}

QString SummaryWindow::numberFormat(int) const { return QStringLiteral("#,##0.00"); }

void SummaryWindow::showTable()
{
    DbError e;
    QList<QVariantList> rows = sql::readRows(m_session.equipment(),
                                             QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(m_summary.table()), {}, &e);
    m_model->setRows(std::move(rows));
    DBGrid1->resizeColumnsToContents();
    // The model is reset even when the read fails, then the error is shown.
    if (e)
        msg::warning(this, e.text);
}

bool SummaryWindow::eventFilter(QObject *o, QEvent *e)
{
    // Hovering a button writes its help even during a run, and the next yield puts the progress
    // text back. Off the buttons, the ready text returns only when no run is on, so the progress
    // stays visible.
    if (e->type() == QEvent::Enter || (e->type() == QEvent::MouseMove && o == this)) {
        if (o == cmdrefresh)
            Label2->setText(QStringLiteral("刷新汇总数据，重新进行汇总计算！"));
        else if (o == cmdprint)
            Label2->setText(QStringLiteral("打印报表"));
        else if (o == cmdClose)
            Label2->setText(QStringLiteral("关闭该窗体"));
        else if (!m_inRun)
            Label2->setText(kReady);
    }
    return LedgerDialog::eventFilter(o, e);
}

void SummaryWindow::refreshClicked()
{
    // The caption is the state: the idle caption starts a run, the run caption cancels it.
    if (cmdrefresh->text() == kIdleCaption)
        run();
    else
        cancel();
}

void SummaryWindow::setIdle(bool idle)
{
    cmdrefresh->setText(idle ? kIdleCaption : kRunCaption);
    cmdprint->setEnabled(idle);
    cmdClose->setEnabled(idle);
    // The refresh button stays enabled while busy because it is the cancel button.
    DBGrid1->setEnabled(idle);
}

void SummaryWindow::cancel()
{
    // Runs from inside one of the run's yields. It only clears the flag, and runSummary returns
    // Cancelled at its next poll.
    m_running = false;
    setIdle(true);
}

void SummaryWindow::run()
{
    const QSqlDatabase db = m_session.equipment();
    DbError e;
    // A failed count or delete falls through to the error message below, with no run started.
    if (resultRowCount(db, m_summary, &e) > 0) {
        if (!msg::askWarning(this, QStringLiteral("重新进行汇总计算，并将清除以前的所有数据，是否继续？")))
            return;
        Label1->setText(QStringLiteral("正在删除旧的数据……"));
        e = deleteResults(db, m_summary);
        showTable();
    }
    if (e) {
        Label1->clear();
        msg::warning(this, QStringLiteral("错误号") + QString::number(e.code) + QStringLiteral("：") + e.text);
        return;
    }
    // Controls are switched before the run because the yields let clicks reach the window while it
    // lasts.
    setIdle(false);
    m_running = true;
    m_inRun = true;
    beforeRun();
    const bool own = Check1 && Check1->isChecked(); // the mode holds for the whole run
    Label1->setText(QStringLiteral("正在进行汇总计算……"));
    RunHooks hooks;
    // Progress only stores the text; yieldNow shows it at most once per kYieldMs.
    hooks.progress = [this](const QString &t) { m_progress = t; };
    hooks.running = [this] { return m_running; };
    hooks.yield = [this] { yieldNow(false); };
    m_sinceYield.start();
    const RunEnd end = runSummary(db, m_summary, own, hooks, &e);
    // Both flags are cleared before the result is handled, so the handlers and a pending close
    // behave as they do outside a run.
    m_inRun = false;
    m_running = false;
    switch (end) {
    case RunEnd::Completed:
        showTable();
        Label1->clear();
        Label2->setText(QStringLiteral("汇总计算完毕"));
        afterRun();
        setIdle(true);
        break;
    case RunEnd::NoRows:
        Label1->clear();
        setIdle(true);
        msg::warning(this, m_summary.noRowsMessage());
        break;
    case RunEnd::Cancelled:
        setIdle(true);
        // A close requested during the run skips the cancel warning; the window closes below.
        if (m_closeRequested)
            break;
        Msgbox_tishi();
        break;
    case RunEnd::Failed:
        setIdle(true);
        Label1->clear();
        Label2->setText(kReady);
        msg::warning(this, QStringLiteral("错误号") + QString::number(e.code) + QStringLiteral("：") + e.text);
        showTable();
        break;
    }
    if (m_closeRequested)
        QDialog::reject();
}

void SummaryWindow::yieldNow(bool force)
{
    // A non-forced yield within 30 ms of the last one is skipped, so a burst of quick steps
    // repaints about once per 30 ms.
    if (!force && m_sinceYield.elapsed() < kYieldMs)
        return;
    Label2->setText(m_progress);
    QApplication::processEvents();
    m_sinceYield.restart();
}

void SummaryWindow::Msgbox_tishi()
{
    msg::warning(this, QStringLiteral("汇总计算被意外终止，这将导致报表中的数据不够完整，您可以在需要时重新进行计算！"));
    // Reloads the table so it shows the rows written before the cancel.
    showTable();
    Label1->clear();
    Label2->setText(kReady);
}

void SummaryWindow::closeEvent(QCloseEvent *e)
{
    if (m_inRun) {
        // The run stops at its next poll, drops the row it was making, and the window closes then.
        m_closeRequested = true;
        m_running = false;
        e->ignore();
        return;
    }
    LedgerDialog::closeEvent(e);
}

void SummaryWindow::reject()
{
    if (m_inRun) {
        // Reached by Escape or another reject during a run; like closeEvent, it defers the close
        // until run ends.
        m_closeRequested = true;
        m_running = false;
        return;
    }
    LedgerDialog::reject();
}

report::Report SummaryWindow::printReport(DbError *err) const
{
    report::Report r = layout();
    QHash<QString, QString> labels = printLabels();
    // Inserted after printLabels, so it replaces any Labeldate a subclass gives.
    labels.insert(QStringLiteral("Labeldate"), m_session.work_date);
    const DbError e = fillBandedReport(m_session.equipment(), r,
                                       SqlStatement{QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(m_summary.table()), {}},
                                       labels, pageChecks().nullMargin);
    if (err)
        *err = e;
    return r;
}

void SummaryWindow::print()
{
    report::Report r = layout();
    QHash<QString, QString> labels = printLabels();
    labels.insert(QStringLiteral("Labeldate"), m_session.work_date);
    showBandedReport(this, m_session.equipment(), r,
                     SqlStatement{QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(m_summary.table()), {}}, labels,
                     pageChecks());
}

} // namespace qorva::ledger
