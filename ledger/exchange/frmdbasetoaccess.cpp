/*
 * A dialog with two tabs. The first tab imports a previous-version Access file through
 * OldVersionImport and can empty the equipment database; the second is a DbaseImportPage. An
 * import opens and checks the file under a busy cursor, asks table by table whether existing rows
 * may go, and then runs the copy while status lines appear in Labtishi. Failures are shown as
 * "错误号<code>：<text>" and re-enable the empty button. The import button enables it on success, and
 * emptying disables it.
 */
#include "exchange/frmdbasetoaccess.h"

#include "exchange/DatabaseEmptying.h"
#include "exchange/DbaseImportPage.h"
#include "exchange/OldDatabase.h"
#include "exchange/OldVersionImport.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace qorva::ledger {

namespace {

// A DbError with code 3078 and text T reads "错误号3078：T".
QString errorText(const DbError &e) { return QStringLiteral("错误号") + QString::number(e.code) + QStringLiteral("：") + e.text; }

} // namespace

QString emptyingFailure(int code, const QString &text, bool firstTab)
{
    // Callers other than the first tab get the code and the text separated by two spaces: code 5
    // with text "x" gives "5  x".
    return firstTab ? errorText(DbError::make(code, text)) : QString::number(code) + QStringLiteral("  ") + text;
}

frmdbasetoaccess::frmdbasetoaccess(Session &session, QWidget *owner)
    : LedgerDialog(owner), openSource(openAccessDatabase), m_session(session)
{
    setObjectName(QStringLiteral("frmdbasetoaccess"));
    setWindowTitle(QStringLiteral("外部数据的导入"));
    setPlacement(Place::OnMainWindow, 1100);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *first = new QWidget(SSTab1);
    auto *ask = new QLabel(QStringLiteral("请输入或选择上一版本设备管理系统的数据库文件（*.mdb）路径："), first);
    Text1 = new QLineEdit(first);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(420);
    Cmdliulan = makeButton(first, QStringLiteral("Cmdliulan"), QStringLiteral("浏  览"));
    Labtishi = blueLabel(QString(), first);
    Labtishi->setObjectName(QStringLiteral("Labtishi"));
    Command1 = makeButton(first, QStringLiteral("Command1"), QStringLiteral("导入数据"));
    Command3 = makeButton(first, QStringLiteral("Command3"), QStringLiteral("清空数据库"));
    auto *firstLayout = new QGridLayout(first);
    firstLayout->addWidget(ask, 0, 0, 1, 2);
    firstLayout->addWidget(Text1, 1, 0);
    firstLayout->addWidget(Cmdliulan, 1, 1);
    firstLayout->addWidget(Labtishi, 2, 0, 1, 2);
    firstLayout->setRowStretch(3, 1);
    auto *firstButtons = new QHBoxLayout;
    firstButtons->addStretch();
    firstButtons->addWidget(Command1);
    firstButtons->addWidget(Command3);
    firstLayout->addLayout(firstButtons, 4, 0, 1, 2);
    SSTab1->addTab(first, QStringLiteral("从上一版本导入"));

    m_dbase = new DbaseImportPage(*this, SSTab1);
    SSTab1->addTab(m_dbase, QStringLiteral("从其它设备管理系统的dBASE III文件导入"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(SSTab1);

    connect(Cmdliulan, &QPushButton::clicked, this, &frmdbasetoaccess::browse);
    connect(Command1, &QPushButton::clicked, this, &frmdbasetoaccess::importOldVersion);
    connect(Command3, &QPushButton::clicked, this, &frmdbasetoaccess::emptyFromFirstTab);
    Text1->setFocus();
}

frmdbasetoaccess::~frmdbasetoaccess() = default;

bool frmdbasetoaccess::load()
{
    DbError e;
    // The two queries share `e`, and && stops at the first table that holds rows or fails. `empty`
    // is true only when neither basedata nor equipmentstate has a row and no error occurred.
    const bool empty = !OldVersionImport(m_session.equipment()).holdsRows(QStringLiteral("basedata"), &e)
        && !e && !OldVersionImport(m_session.equipment()).holdsRows(QStringLiteral("equipmentstate"), &e);
    if (e.isBusy()) {
        // Another program holds the database: the window does not open.
        msg::warning(parentWidget(), e.text + QStringLiteral("可能是用户已在ACCESS中打开了系统数据库，请在关闭ACCESS后重试本窗体！"),
                     kProgramTitle);
        return false;
    }
    // Other errors are shown, but the window still opens. With no machines and no state history,
    // the dBASE page's clear action starts out disabled.
    if (e)
        msg::warning(parentWidget(), e.text, QStringLiteral("异常错误"));
    else if (empty)
        m_dbase->setClearEnabled(false);
    Labtishi->clear();
    return true;
}

void frmdbasetoaccess::reject()
{
    // A running dBASE import ends by its own button.
    if (m_dbase->isRunning())
        return;
    LedgerDialog::reject();
}

void frmdbasetoaccess::lockFirstTab(bool locked)
{
    // The page's own enabled states come back with it.
    SSTab1->widget(0)->setEnabled(!locked);
}

void frmdbasetoaccess::browse()
{
    const QString chosen = filedlg::openFileName(this, QStringLiteral("打开"), {},
                                                 QStringLiteral("Microsoft Access 数据库(*.mdb) (*.mdb);;All Files(*.*) (*)"));
    // A cancelled dialog returns an empty name, which keeps the last chosen path. Any text typed
    // in Text1 is therefore replaced by that path, or by nothing if no path was ever chosen.
    if (!chosen.isEmpty())
        m_dialogName = chosen;
    Text1->setText(m_dialogName);
}

void frmdbasetoaccess::importOldVersion()
{
    const QString path = Text1->text().trimmed();
    if (path.isEmpty()) {
        msg::warning(this, QStringLiteral("提示：文件路径不能为空！"));
        Text1->setFocus();
        return;
    }
    // Every failure clears the status line, enables the empty button and shows the error in the
    // errorText form.
    auto failed = [this](const DbError &e) {
        Labtishi->clear();
        Command3->setEnabled(true);
        msg::warning(this, errorText(e));
    };
    OldVersionImport import(m_session.equipment());
    std::unique_ptr<OldDatabase> old;
    DbError e;
    {
        // The old file is opened and checked before anything is asked or deleted.
        BusyCursor busy;
        // A null result comes with `e` set, and check() runs only on an opened file.
        old = openSource(path, &e);
        if (old)
            e = OldVersionImport::check(*old);
    }
    if (e)
        return failed(e);
    // 否 is the default of every question that empties a table: a reflexive Enter keeps the rows.
    const std::optional<QStringList> agreed = import.askToEmpty(
        [this](const QString &question) { return msg::askWarning(this, question, msg::kTitleOperation, QMessageBox::No); },
        &e);
    if (e)
        return failed(e);
    // An answer of No ends the import silently, with nothing deleted.
    if (!agreed)
        return;
    {
        BusyCursor busy;
        // repaint() draws the status at once, because the event loop does not run while the
        // transaction is going.
        e = import.run(*old, *agreed, [this](const QString &status) {
            Labtishi->setText(status);
            Labtishi->repaint();
        });
    }
    if (e)
        return failed(e);
    // After a successful import the database holds rows, so emptying is offered again.
    Command3->setEnabled(true);
    Labtishi->setText(kImportDone);
}

void frmdbasetoaccess::emptyFromFirstTab()
{
    // The database is emptied only after an explicit Yes, since No is the default.
    if (!msg::askWarning(this, kEmptyQuestion, msg::kTitleOperation, QMessageBox::No))
        return;
    DbError e;
    {
        BusyCursor busy;
        e = DatabaseEmptying(m_session.equipment()).run();
    }
    if (e) {
        // Failures of emptying from this tab use the "错误号" form.
        msg::warning(this, emptyingFailure(e.code, e.text, true));
        return;
    }
    Labtishi->clear();
    // The button stays disabled until the next import succeeds or fails.
    Command3->setEnabled(false);
}

} // namespace qorva::ledger
