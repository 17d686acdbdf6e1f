/*
 * Lets the user pick a database copy or a workbook, then runs the chosen export through
 * LedgerExport on the session's equipment database. The database copy is one blocking call under a
 * busy cursor. The workbook run keeps the window alive by processing events from a yield hook, so
 * its start button becomes a stop button and closing is held back. m_running and m_sheetOpen hold
 * that state: the stop button and reject() clear m_running, which the export's running hook reads
 * at its next cell, and finishRun clears both and restores the controls.
 */
#include "exchange/Formdaochu.h"

#include "core/Clock.h"
#include "core/SheetText.h"
#include "exchange/LedgerExport.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// Also the state test in toWorkbook: the button shows any other text (kStop) only while a workbook
// run is going.
const QString kStart = QStringLiteral("导出");
const QString kStop = QStringLiteral("取消");
const QString kDatabaseNote = QStringLiteral("该项操作将把设备的\"基础数据表\"以及\"部门表\"导出到外部数据库中！");
const QString kSheetNote = QStringLiteral("该项操作将把设备的\"基础数据表\"导出到Excel表格中！");
// The window is serviced this often while a workbook is written.
constexpr qint64 kYieldMs = 30;

} // namespace

Formdaochu::Formdaochu(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session)
{
    setObjectName(QStringLiteral("Formdaochu"));
    setWindowTitle(QStringLiteral("数据导出"));
    setPlacement(Place::OnMainWindow, 1500);

    m_toDatabase = new QRadioButton(QStringLiteral("导出到数据库"), this);
    m_toDatabase->setObjectName(QStringLiteral("Option1(0)"));
    m_toSheet = new QRadioButton(QStringLiteral("导出到电子表"), this);
    m_toSheet->setObjectName(QStringLiteral("Option1(1)"));
    // Starts on the database option, matching the note the label is created with.
    m_toDatabase->setChecked(true);
    m_note = blueLabel(kDatabaseNote, this);
    m_note->setObjectName(QStringLiteral("Label1(0)"));
    m_note->setWordWrap(true);
    m_note->setFixedWidth(380);
    // Leaves room for a note that wraps onto a second line at the fixed 380 width.
    m_note->setMinimumHeight(m_note->fontMetrics().height() * 2 + 4);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label1(1)"));
    m_status->setFixedWidth(380);
    Cmdliulan = makeButton(this, QStringLiteral("Cmdliulan"), kStart);
    cmdcancel = makeButton(this, QStringLiteral("cmdcancel"), QStringLiteral("关闭"));

    auto *options = new QHBoxLayout;
    options->addWidget(m_toDatabase);
    options->addWidget(m_toSheet);
    options->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cmdliulan);
    buttons->addWidget(cmdcancel);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(options);
    lay->addWidget(m_note);
    lay->addWidget(m_status);
    lay->addLayout(buttons);

    // One connection covers both options: they share a parent and are exclusive, so choosing
    // either toggles m_toDatabase.
    connect(m_toDatabase, &QRadioButton::toggled, this, &Formdaochu::showNote);
    connect(Cmdliulan, &QPushButton::clicked, this, &Formdaochu::exportChosen);
    connect(cmdcancel, &QPushButton::clicked, this, &Formdaochu::reject);
    m_toDatabase->setFocus();
}

bool Formdaochu::load()
{
    // Clears the status left by an earlier export so a reopened dialog starts blank; it never
    // refuses to load.
    m_status->clear();
    return true;
}

void Formdaochu::reject()
{
    // Closing while a workbook is written stops it first, as its own button does.
    if (m_sheetOpen) {
        m_running = false;
        m_closeAfter = true;
        return;
    }
    LedgerDialog::reject();
}

void Formdaochu::showNote() { m_note->setText(m_toDatabase->isChecked() ? kDatabaseNote : kSheetNote); }

void Formdaochu::exportChosen()
{
    if (m_toDatabase->isChecked())
        toDatabase();
    else
        toWorkbook();
}

void Formdaochu::toDatabase()
{
    m_status->clear();
    const QString path = filedlg::saveFileName(this, QStringLiteral("另存为"), QDir::home().filePath(QStringLiteral("equipmentdata.db")),
                                               QStringLiteral("数据库文件(*.db) (*.db);;All Files(*.*) (*)"));
    if (path.isEmpty())
        return;
    m_status->setText(kExporting);
    // Draws the status now, since the export below blocks the event loop until it returns.
    m_status->repaint();
    DbError e;
    {
        BusyCursor busy;
        e = LedgerExport(m_session.equipment()).toDatabase(path);
    }
    if (e) {
        m_status->clear();
        msg::warning(this, e.text);
        return;
    }
    m_status->setText(kExportDone);
}

void Formdaochu::finishRun(const QString &status)
{
    // Called once at the end of every workbook run, whatever its outcome; clearing both flags
    // makes isRunning false and lets reject close normally again.
    m_running = false;
    m_sheetOpen = false;
    m_status->setText(status);
    Cmdliulan->setText(kStart);
    cmdcancel->setEnabled(true);
    m_toDatabase->setEnabled(true);
    m_toSheet->setEnabled(true);
}

void Formdaochu::toWorkbook()
{
    // While a workbook is written this button stops it.
    if (Cmdliulan->text() != kStart) {
        m_running = false;
        return;
    }
    LedgerExport exporter(m_session.equipment());
    DbError e;
    // Checked before the file dialog so no path is asked for when nothing would be written; a
    // query error shows its own text, an empty join kNoMachines.
    const bool rows = exporter.sheetHasRows(&e);
    if (e || !rows) {
        msg::warning(this, e ? e.text : kNoMachines);
        return;
    }
    m_status->clear();
    const QString path =
        filedlg::saveFileName(this, QStringLiteral("另存为"), QDir::home().filePath(LedgerExport::workbookName(Clock::today())),
                              QStringLiteral("Microsoft Excel 文件(*.xlsx) (*.xlsx);;All Files(*.*) (*)"));
    if (path.isEmpty())
        return;
    m_status->setText(kExporting);
    // Locks the options and the close button so neither the choice nor the dialog changes mid-run.
    m_running = true;
    m_sheetOpen = true;
    Cmdliulan->setText(kStop);
    cmdcancel->setEnabled(false);
    m_toDatabase->setEnabled(false);
    m_toSheet->setEnabled(false);

    LedgerExport::SheetHooks hooks;
    hooks.running = [this] { return m_running; };
    hooks.machine = [this](const QString &no, const QString &name) {
        // Only stores the text; yield shows it, so the label is not redrawn for every machine.
        m_progress = QStringLiteral("正在导出设备：") + no + QStringLiteral(" - ") + name;
    };
    hooks.yield = [this] {
        // yield runs after every cell but services the window at most once per kYieldMs; with a
        // cell every millisecond, about one call in 30 does the work.
        if (m_sinceYield.elapsed() < kYieldMs)
            return;
        m_status->setText(m_progress);
        QCoreApplication::processEvents();
        m_sinceYield.restart();
    };
    // Started before the export, so the first refresh waits a full interval.
    m_sinceYield.start();
    bool stopped = false;
    QStringList cutRows;
    e = exporter.toWorkbook(path, hooks, &stopped, &cutRows);
    // On an error the controls are restored before the warning; on a stop the warning comes first.
    if (e) {
        finishRun(QString());
        msg::warning(this, e.text);
    } else if (stopped) {
        msg::warning(this, kExportStopped);
        finishRun(QString());
    } else {
        finishRun(kExportDone);
    }
    // Cut rows are reported after a finished or stopped run, as rows were written in both, but not
    // after an error.
    if (!e && !cutRows.isEmpty())
        msg::warning(this, workbook::cutRowsNote(cutRows));
    // A close asked for during the run happens here, after the run's messages.
    if (m_closeAfter)
        LedgerDialog::reject();
}

} // namespace qorva::ledger
