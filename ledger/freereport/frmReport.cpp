/*
 * Runs the list of free reports: it shows their names and lets the user create, rename, delete,
 * design and print them. A status line gives hints that follow the pointer. Each list entry keeps
 * the report's rowid, and that rowid is passed with the name to every FreeReports call. A report
 * missing from storage re-reads the list, so the list matches storage. Printing is a two-state
 * button driven by iscancel: the first press sets it and generates the report, while events keep
 * being processed. A second press, or Ctrl+C, clears iscancel, and generation sees that through
 * its step callback.
 */
#include "freereport/frmReport.h"

#include "freereport/FreeReportPrint.h"
#include "freereport/frmRptDesign.h"
#include "gui/BusyCursor.h"
#include "gui/InputBox.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "gui/Printing.h"
#include "main/FormMain.h"
#include "report/Render.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

const QString kNewTitle = QStringLiteral("新建报表");
const QString kRenameTitle = QStringLiteral("重命名");
const QString kWarningTitle = QStringLiteral("警告");
// A list entry's rowid of its report (0: reached by its name).
constexpr int kRowidRole = Qt::UserRole;

// Prompt used when the chosen name belongs to another report, for both new and renamed reports.
QString takenPrompt(const QString &name)
{
    return QStringLiteral("报表 “") + name + QStringLiteral("” 已经存在，请输入新的报表名：");
}

// The printer of the program's prints: the main window's, as the printer set-up left it.
QPrinter &printerOf(const QWidget *w)
{
    FormMain *main = mainWindowOf(w);
    return main ? main->printer() : printing::programPrinter();
}

// The rowid-gone case shows only the error text. Every other error shows its code and text.
void showError(QWidget *w, const DbError &e)
{
    // A report another program deleted meanwhile is said in words alone.
    msg::show(w, e.isRowGone() ? e.text : QString::number(e.code) + e.text + QStringLiteral(" 来自于 SQLite"), QString(),
              msg::Icon::Warning);
}

// The box of an error while a new report is made.
void showUnexpected(QWidget *w, const DbError &e)
{
    msg::critical(w, QStringLiteral("未预料的错误  ") + QString::number(e.code) + e.text + QStringLiteral(" 来自于 SQLite"),
                  QStringLiteral("异常"));
}

} // namespace

// The list dialog starts with no status and sits on the main window. Its list viewport and buttons
// get this window as event filter, so the status hints follow the pointer.
frmReport::frmReport(Session &session, QWidget *owner)
    : LedgerDialog(owner, Status::None), m_session(session), m_reports(session.equipment())
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("报表"));
    setPlacement(Place::OnMainWindow, 1000);
    setMouseTracking(true);

    auto *caption = new QLabel(QStringLiteral("报表名称："), this);
    caption->setObjectName(QStringLiteral("Label5"));
    lstReport = new QListWidget(this);
    lstReport->setObjectName(QStringLiteral("lstReport"));
    lstReport->setFixedSize(260, 300);
    lstReport->setMouseTracking(true);
    // Filtering the viewport, not the list, is what lets presses and moves over the items reach
    // eventFilter.
    lstReport->viewport()->installEventFilter(this);

    cmdAddReport = button("cmdAddReport", QStringLiteral("新 建 报 表 &N"));
    cmdReportDesign = button("cmdReportDesign", QStringLiteral("报 表 设 计 &E"));
    cmdRename = button("cmdRename", QStringLiteral("重   命  名 &R"));
    cmdDeleteReport = button("cmdDeleteReport", QStringLiteral("删 除 报 表 &D"));
    cmdPrintSetup = button("cmdPrintSetup", QStringLiteral("打 印 设 置 &S"));
    cmdPrintPreview = button("cmdPrintPreview", kPrintCaption);
    connect(cmdAddReport, &QPushButton::clicked, this, &frmReport::cmdAddReport_Click);
    connect(cmdReportDesign, &QPushButton::clicked, this, &frmReport::cmdReportDesign_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmReport::cmdRename_Click);
    connect(cmdDeleteReport, &QPushButton::clicked, this, &frmReport::cmdDeleteReport_Click);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &frmReport::cmdPrintSetup_Click);
    connect(cmdPrintPreview, &QPushButton::clicked, this, &frmReport::cmdPrintPreview_Click);
    connect(lstReport, &QListWidget::itemDoubleClicked, this, &frmReport::cmdReportDesign_Click);
    connect(lstReport, &QListWidget::currentRowChanged, this, [this] { hint(kStatusReady); });

    Label1 = new QLabel(kStatusReady, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(160);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdAddReport, cmdReportDesign, cmdRename, cmdDeleteReport, cmdPrintSetup, cmdPrintPreview})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *list = new QVBoxLayout;
    list->addWidget(caption);
    list->addWidget(lstReport);
    auto *top = new QHBoxLayout;
    top->addLayout(list);
    top->addLayout(buttons);
    auto *status = new QHBoxLayout;
    status->addWidget(Label1, 1);
    status->addWidget(Label2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(status);
    setFocusProxy(lstReport);

    // The window sees every key first: Ctrl with a letter presses its button.
    const struct {
        QKeySequence key;
        QPushButton *button;
    } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_N), cmdAddReport},
                {QKeySequence(Qt::CTRL | Qt::Key_E), cmdReportDesign},
                {QKeySequence(Qt::CTRL | Qt::Key_R), cmdRename},
                {QKeySequence(Qt::CTRL | Qt::Key_D), cmdDeleteReport},
                {QKeySequence(Qt::CTRL | Qt::Key_S), cmdPrintSetup}};
    for (const auto &k : keys) {
        auto *s = new QShortcut(k.key, this);
        QPushButton *b = k.button;
        // The shortcut does nothing while its button is disabled, which is the case during
        // generation because disable_commands turns these buttons off.
        connect(s, &QShortcut::activated, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // Ctrl+P starts printing only when nothing is being generated, and Ctrl+C only cancels a
    // running generation. Between them, one press of the shared button never does both.
    connect(print, &QShortcut::activated, this, [this] {
        if (!iscancel)
            cmdPrintPreview->click();
    });
    auto *cancel = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
    cancel->setContext(Qt::WindowShortcut);
    connect(cancel, &QShortcut::activated, this, [this] {
        if (iscancel)
            cmdPrintPreview->click();
    });
}

frmReport::~frmReport() = default;

// Buttons track the mouse and report to this window's eventFilter, so hovering one shows its hint.
QPushButton *frmReport::button(const char *name, const QString &caption)
{
    QPushButton *b = makeButton(this, QString::fromLatin1(name), caption);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    return b;
}

// Opens the database read-only, prepares the reports and reads their entries, stopping at the
// first error. A busy database disables design, print and new report. Any other error is only
// shown, and the list stays empty.
bool frmReport::load()
{
    BusyCursor busy;
    DbError e;
    m_cnn = Connection::open(m_session.database_path(), &e, OpenMode::ReadOnly);
    QList<FreeReports::Entry> names;
    if (!e)
        e = m_reports.prepare();
    if (!e)
        names = m_reports.openEntries(&e);
    if (e) {
        if (e.isBusy()) {
            msg::critical(this, QStringLiteral("系统数据库正被另一应用程序所调用，请关闭后重试本窗体！"));
            cmdReportDesign->setEnabled(false);
            cmdPrintPreview->setEnabled(false);
            cmdAddReport->setEnabled(false);
        } else {
            showError(this, e);
        }
        return true;
    }
    fillList(names);
    lstReport->setFocus();
    return true;
}

// Stores `report` as a kept report, then opens a modal list with that report selected and the
// caption as title. The opener's status shows the caption while the list is open.
void frmReport::printKept(Session &session, QWidget *opener, const KeptReport &report, const QString &caption)
{
    qorva::gui::Modal w(new frmReport(session, opener));
    DbError e;
    QList<FreeReports::Entry> names;
    {
        BusyCursor busy;
        w->load();
        e = w->m_reports.keep(report);
        if (!e)
            names = w->m_reports.entries(&e);
    }
    if (e) {
        showError(opener, e);
        return;
    }
    w->fillList(names, report.name);
    w->setWindowTitle(caption);
    w->setPlacement(Place::OnMainWindow, 1500);
    writeStatus(opener, QStringLiteral("****") + opener->window()->windowTitle() + QStringLiteral(" - ") + caption);
    w->exec();
}

// Selects the first entry whose name equals `selected`, else row 0. Example: with names A, B, A
// and A selected, row 0 becomes current. An empty list gets no current row.
void frmReport::fillList(const QList<FreeReports::Entry> &reports, const QString &selected)
{
    lstReport->clear();
    int at = -1;
    for (const FreeReports::Entry &r : reports) {
        auto *item = new QListWidgetItem(r.name, lstReport);
        item->setData(kRowidRole, r.rowid);
        if (at < 0 && r.name == selected)
            at = lstReport->count() - 1;
    }
    if (lstReport->count() > 0)
        lstReport->setCurrentRow(at >= 0 ? at : 0);
}

// Entries built from bare names carry rowid 0, so later calls reach these reports by name alone.
void frmReport::fillList(const QStringList &names, const QString &selected)
{
    QList<FreeReports::Entry> reports;
    for (const QString &n : names)
        reports << FreeReports::Entry{0, n};
    fillList(reports, selected);
}

// Re-reads the list. If `selected` is found again it stays selected. Otherwise the old row number
// is kept, clamped to the new size: row 5 with three entries becomes row 2.
void frmReport::reread(const QString &selected)
{
    const int row = lstReport->currentRow();
    DbError e;
    const QList<FreeReports::Entry> reports = m_reports.entries(&e);
    if (e) {
        showError(this, e);
        return;
    }
    fillList(reports, selected);
    if (!selected.isEmpty() && selectedName() == selected)
        return;
    if (lstReport->count() > 0)
        lstReport->setCurrentRow(qBound(0, row, lstReport->count() - 1));
}

// Gives 0, the by-name case, when no entry is both current and selected.
qint64 frmReport::selectedRowid() const
{
    const QListWidgetItem *item = lstReport->currentItem();
    return item && item->isSelected() ? item->data(kRowidRole).toLongLong() : 0;
}

QString frmReport::selectedName() const
{
    const QListWidgetItem *item = lstReport->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// While a report is being generated, Label1 shows progress, so hover hints are dropped.
void frmReport::hint(const QString &text)
{
    if (!iscancel)
        Label1->setText(text);
}

bool frmReport::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lstReport->viewport() && e->type() == QEvent::MouseButtonPress)
        hint(kStatusReady);
    // Entering or moving over a watched widget sets its hint. The design, rename, delete and print
    // hints name the selected report when there is one.
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        const QString name = selectedName();
        const bool has = !name.isEmpty();
        if (watched == lstReport->viewport())
            hint(kStatusReady);
        else if (watched == cmdAddReport || watched == cmdPrintSetup)
            hint(watched == cmdAddReport ? QStringLiteral("以 报表模板 为原型生成一张新的报表")
                                         : QStringLiteral("选择打印机、设置打印纸和打印方向"));
        else if (watched == cmdReportDesign)
            hint(has ? QStringLiteral("编辑、设计、排版报表 ") + name : QStringLiteral("设计已存在的报表"));
        else if (watched == cmdRename)
            hint(has ? QStringLiteral("对报表 ") + name + QStringLiteral(" 进行重命名")
                     : QStringLiteral("重命名已存在的报表"));
        else if (watched == cmdDeleteReport)
            hint(has ? QStringLiteral("删除报表 ") + name : QStringLiteral("删除已有报表"));
        else if (watched == cmdPrintPreview)
            hint(has ? QStringLiteral("打印报表 ") + name : QStringLiteral("打印已有报表"));
    }
    return LedgerDialog::eventFilter(watched, e);
}

// Moves reach the window only where no child takes them. This resets the hint when the pointer is
// anywhere but a button.
void frmReport::mouseMoveEvent(QMouseEvent *e)
{
    // A button leaves the moves over it to the window: its hint stays while the pointer is on it.
    QWidget *under = childAt(e->position().toPoint());
    bool onButton = false;
    for (QPushButton *b : {cmdAddReport, cmdReportDesign, cmdRename, cmdDeleteReport, cmdPrintSetup, cmdPrintPreview})
        onButton = onButton || (under && (under == b || b->isAncestorOf(under)));
    if (!onButton)
        hint(kStatusReady);
    LedgerDialog::mouseMoveEvent(e);
}

void frmReport::reject()
{
    if (!iscancel) // a report being generated is cancelled first
        LedgerDialog::reject();
}

void frmReport::reset_status()
{
    Label1->setText(kStatusReady);
    Label2->clear();
}

// The print button stays enabled, because its next press is the one that cancels.
void frmReport::disable_commands()
{
    for (QPushButton *b : {cmdReportDesign, cmdPrintSetup, cmdAddReport, cmdDeleteReport, cmdRename})
        b->setEnabled(false);
}

void frmReport::enable_commands()
{
    for (QPushButton *b : {cmdReportDesign, cmdPrintSetup, cmdAddReport, cmdDeleteReport, cmdRename})
        b->setEnabled(true);
}

// Opens the designer on the selected name and rowid. If loading fails or the report vanished while
// it was open, the list is re-read, keeping the name selected if it still exists.
void frmReport::cmdReportDesign_Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    qorva::gui::Modal design(new frmRptDesign(*this, name, selectedRowid()));
    bool loaded = false;
    {
        BusyCursor busy;
        loaded = design->FormLoad();
    }
    if (loaded) {
        design->setWindowTitle(QStringLiteral("报表设计") + QStringLiteral("（") + name + QStringLiteral("）"));
        design->exec();
    }
    // A report another program renamed or deleted meanwhile leaves the list.
    if (!loaded || design->reportGone())
        reread(name);
}

void frmReport::cmdPrintSetup_Click()
{
    printing::printerSetup(printerOf(this), this, QStringLiteral("打印设置"));
}

// Proposes a name, warns when the template report is missing, then creates the report. A name
// already taken asks again until a free name or a blank answer. The new report is selected and
// opened in the designer at once.
void frmReport::cmdAddReport_Click()
{
    QString name;
    {
        DbError e;
        const QString proposal = m_reports.proposedName(&e);
        if (e) {
            showUnexpected(this, e);
            return;
        }
        name = inputBox(this, QStringLiteral("请确认报表名称："), kNewTitle, proposal);
        if (name.isEmpty())
            return;
    }
    if (!m_reports.hasTemplate())
        msg::warning(this, QStringLiteral("“") + kTemplateReport +
                               QStringLiteral("”没有找到，系统将自动使用缺省值生成新的模板和报表！"));
    for (;;) {
        bool taken = false;
        DbError e;
        {
            BusyCursor busy;
            e = m_reports.create(name, &taken);
        }
        if (e) {
            showUnexpected(this, e);
            return;
        }
        if (!taken)
            break;
        name = inputBox(this, takenPrompt(name), kRenameTitle, name);
        if (name.trimmed().isEmpty())
            return;
    }
    DbError e;
    const QList<FreeReports::Entry> names = m_reports.entries(&e);
    fillList(names, name);
    cmdReportDesign_Click();
}

void frmReport::cmdRename_Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // The template and query-result reports each need a second confirmation before they are
    // renamed.
    if (name == kTemplateReport &&
        !msg::askWarning(
            this,
            QStringLiteral(
                "报表模板 是系统生成新报表的原型，如果被更名，系统在下次生成新报表时将不得不使用缺省值，还要继续吗？"),
            kWarningTitle))
        return;
    if (name == kQueryReport &&
        !msg::askWarning(
            this,
            QStringLiteral("查询结果报表  保存了报表查询与排序窗口的最新操作结果，被重命名后即成为普通的报表，"
                           "系统会在必要的时候以缺省值生成新的查询结果报表，还要继续吗？"),
            kWarningTitle))
        return;
    QString answer = inputBox(this, QStringLiteral("请输入新的报表名："), kRenameTitle, name);
    if (answer.trimmed().isEmpty())
        return;
    // Loops until the rename succeeds with a free name. An error, or a blank answer to the
    // repeated prompt, stops it.
    for (;;) {
        bool taken = false;
        DbError e;
        {
            BusyCursor busy;
            e = m_reports.rename(name, answer, &taken, selectedRowid());
        }
        if (e) {
            showError(this, e);
            if (e.isRowGone())
                reread(); // the list shows what the file holds
            return;
        }
        if (!taken)
            break;
        answer = inputBox(this, takenPrompt(answer), kRenameTitle, answer);
        if (answer.isEmpty())
            return;
    }
    // Only the entry's text changes. Its rowid stays, because the report is the same row under a
    // new name.
    lstReport->currentItem()->setText(answer);
}

void frmReport::cmdDeleteReport_Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    if (!msg::askWarning(this, QStringLiteral("确实要删除报表 ") + name + QStringLiteral(" 吗？")))
        return;
    // These three built-in reports each get a second confirmation with their own consequence.
    // Other names need only the first.
    const QHash<QString, QString> second{
        {kTemplateReport,
         QStringLiteral(
             "报表模板  是系统生成新报表的原型，如果被删除，系统在下次生成新报表时将不得不使用缺省值！还要继续吗？")},
        {kQueryReport,
         QStringLiteral(
             "查询结果报表  保存了报表查询与排序窗口的最新操作结果，如果被删除将丢失与之相关的所有用户自定义信息，"
             "系统会在必要的时候以缺省值生成新的查询结果报表，还要继续吗？")},
        {kAssetChangeReport,
         QStringLiteral(
             "资产变更报表  "
             "保存了用户自定义的资产变更历史记录打印设置，如被删除系统将只能提供一个缺省设置，还要继续吗？")},
    };
    if (second.contains(name) && !msg::askWarning(this, second.value(name), kWarningTitle))
        return;
    DbError e;
    {
        BusyCursor busy;
        e = m_reports.remove(name, selectedRowid());
    }
    if (e) {
        showError(this, e);
        if (e.isRowGone())
            reread(); // the list shows what the file holds
        return;
    }
    // After removing the entry, the next one at the same row is selected, or row 0 when the last
    // row was removed.
    const int row = lstReport->currentRow();
    delete lstReport->takeItem(row);
    if (lstReport->count() == 0)
        return;
    lstReport->setCurrentRow(row < lstReport->count() ? row : 0);
}

// Generates the selected report on the equipment connection for the current printer. The step
// callback shows each status, processes events so a cancel press can run, and passes iscancel on.
// That flag turns false when the user cancels. Warnings and left-out lines are shown first. Only a
// Ready outcome with no cancel keeps the report in m_generated.
bool frmReport::generate_report()
{
    m_generated.reset();
    Label2->setText(QStringLiteral("正在生成报表......"));
    auto step = [this](const QString &status) {
        Label1->setText(status);
        QApplication::processEvents();
        return iscancel;
    };
    GeneratedReport g = generateFreeReport(cnnEquipment(), selectedName(), printerOf(this), step);
    for (const QString &w : std::as_const(g.warnings))
        msg::warning(this, w);
    for (const QString &w : std::as_const(g.linesLeftOut))
        msg::warning(this, w, kPreviewError);
    if (g.outcome == GeneratedReport::Outcome::Refused)
        msg::warning(this, g.message, g.title);
    if (g.outcome != GeneratedReport::Outcome::Ready || !iscancel)
        return false;
    m_generated = std::make_unique<report::Report>(std::move(g.report));
    return true;
}

// The same button starts and cancels. iscancel set means a generation is running, so this press
// clears the flag and the running generate_report sees it at its next step.
void frmReport::cmdPrintPreview_Click()
{
    if (iscancel) {
        // A print is being generated: this press cancels it.
        iscancel = false;
        cmdPrintPreview->setText(kPrintCaption);
        reset_status();
        enable_commands();
        return;
    }
    if (selectedName().isEmpty())
        return;
    cmdPrintPreview->setText(kCancelCaption);
    iscancel = true;
    disable_commands();
    Label2->setText(QStringLiteral("正在生成报表......"));
    Label1->setText(QStringLiteral("请稍候......"));
    // The generated report is previewed with the program's printer and released right after, so
    // m_generated holds a report only during its preview.
    if (generate_report()) {
        Label1->setText(QStringLiteral("....正在初始化报表...."));
        QApplication::processEvents();
        report::preview(*m_generated, this, m_generated->name, &printerOf(this));
        Label1->setText(QStringLiteral("....请稍候...."));
        m_generated.reset();
    } else {
        msg::critical(this, kGenerationFailed);
    }
    // Whatever the outcome, the button, commands and status return to their idle state.
    iscancel = false;
    cmdPrintPreview->setText(kPrintCaption);
    enable_commands();
    reset_status();
}

} // namespace qorva::ledger
