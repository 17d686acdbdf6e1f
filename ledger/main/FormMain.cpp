/*
 * Builds the ledger's main window and sends menu choices to their windows. The constructor paints
 * a backdrop and creates the menus from the menu tables. It also adds a four-panel status bar with
 * a running clock. load() must run after the constructor, because it looks up the top menus that
 * buildMenus created in order to enable them by the user's rights. A Window entry goes through
 * openEntry, which makes its window by form name, loads it and runs it modally. Closing the window
 * asks first.
 */
#include "main/FormMain.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "gui/Printing.h"
#include "main/MenuRights.h"
#include "prints/DataCommands.h"
#include "shared/LedgerDialog.h"
#include "shared/Session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace qorva::ledger {

namespace {

// The picture over the whole client area.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("Image1")); }

protected:
    // The gradient runs from corner to corner, and the title's point size follows the window
    // height with a floor of 18. A height of 700 gives 50; a height of 140 gives 10, so 18 is
    // used.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0.0, QColor(0x1f, 0x4e, 0x79));
        g.setColorAt(1.0, QColor(0x9d, 0xc3, 0xe6));
        p.fillRect(rect(), g);
        QFont f = font();
        f.setPointSize(std::max(18, height() / 14));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 255, 255, 220));
        p.drawText(rect(), Qt::AlignCenter, kProgramTitle);
    }
};

} // namespace

FormMain::FormMain(Session &session) : m_session(session), m_deEquipment(ledger::deEquipment(session.equipment()))
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(kProgramTitle);
    setCentralWidget(new Backdrop(this));
    buildMenus();
    buildStatusBar();
}

FormMain::~FormMain() = default;

void FormMain::buildMenus()
{
    // Top menus are registered by control name first, so every entry below can find its parent in
    // m_menus.
    for (const TopMenu &t : topMenus()) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(t.caption));
        m->setObjectName(QString::fromLatin1(t.control));
        m_menus.insert(m->objectName(), m);
    }
    for (const MenuEntry &e : menuEntries()) {
        QMenu *into = m_menus.value(QString::fromLatin1(e.menu));
        const QString control = QString::fromLatin1(e.control);
        QAction *a = nullptr;
        switch (e.kind) {
        case MenuEntry::Kind::Separator:
            a = into->addSeparator();
            break;
        // A submenu registers itself like a top menu, so later entries that name it (the printer
        // and margin entries of Menusetup) land inside it. It must therefore precede them in the
        // table.
        case MenuEntry::Kind::Submenu: {
            QMenu *sub = into->addMenu(QString::fromUtf8(e.caption));
            sub->setObjectName(control);
            m_menus.insert(control, sub);
            a = sub->menuAction();
            break;
        }
        case MenuEntry::Kind::Window:
            // The lambda holds its own copy of the entry, so openEntry gets the form, caption and
            // failure rule of the item that was clicked.
            a = into->addAction(QString::fromUtf8(e.caption), this, [this, e] { openEntry(e); });
            break;
        case MenuEntry::Kind::PrinterSetup:
            a = into->addAction(QString::fromUtf8(e.caption), this, &FormMain::printerSetup);
            break;
        case MenuEntry::Kind::Exit:
            a = into->addAction(QString::fromUtf8(e.caption), this, &QWidget::close);
            break;
        }
        a->setObjectName(control);
        m_entries.insert(control, a);
    }
}

void FormMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // The stretches 3:1:1:1 give the status panel about half the bar. setPanel and panel reach the
    // labels by these keys.
    const struct {
        const char *key;
        int stretch;
    } panels[] = {{"status", 3}, {"user", 1}, {"date", 1}, {"time", 1}};
    for (const auto &p : panels) {
        auto *l = new QLabel(bar);
        l->setObjectName(QString::fromLatin1(p.key));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(120);
        bar->addPermanentWidget(l, p.stretch);
        m_panels.insert(l->objectName(), l);
    }
    auto *clock = new QTimer(this);
    auto tick = [this] { setPanel(QStringLiteral("time"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    tick();
}

bool FormMain::load()
{
    const std::optional<LedgerLogin> login = readLedgerLogin(m_session.users());
    if (!login) {
        msg::warning(this, QStringLiteral("登录错误！"));
        return false;
    }
    // A failing rights query below also ends the program, since main returns 1 when load is false.
    m_session.loginNumber = login->number;
    m_session.loginName = login->name;
    m_session.work_date = login->work_date;

    DbError e;
    const QSet<QString> allowed = enabledMenus(m_session.users(), login->number, &e);
    if (e) {
        msg::warning(this, e.text);
        return false;
    }
    // Only the five menus of kMenuRights are switched here, so Menu6 (退出) stays enabled for every
    // user. The lookup relies on buildMenus having created each of these names.
    for (const MenuRight &r : kMenuRights)
        m_menus.value(QString::fromLatin1(r.menu))->menuAction()->setEnabled(allowed.contains(QString::fromLatin1(r.menu)));
    writeOwnPanels();
    return true;
}

void FormMain::setPanel(const QString &key, const QString &text)
{
    if (QLabel *l = m_panels.value(key))
        l->setText(text);
}

QString FormMain::panel(const QString &key) const
{
    const QLabel *l = m_panels.value(key);
    return l ? l->text() : QString();
}

void FormMain::writeOwnPanels()
{
    setPanel(QStringLiteral("status"), QStringLiteral("****") + windowTitle());
    setPanel(QStringLiteral("user"), QStringLiteral("用户姓名：") + m_session.loginName);
    setPanel(QStringLiteral("date"), m_session.work_date);
}

bool FormMain::event(QEvent *e)
{
    // Rewriting the panels on each activation restores the main window's status text after
    // openEntry or the printer setup changed it.
    if (e->type() == QEvent::WindowActivate)
        writeOwnPanels();
    return QMainWindow::event(e);
}

void FormMain::openEntry(const MenuEntry &entry)
{
    setCursor(Qt::WaitCursor);
    const QString form = QString::fromLatin1(entry.form);
    // Only the two FormReport111 entries carry yuanshi. It is set before the window is created,
    // and any other entry leaves the last value in place.
    if (entry.yuanshi)
        yuanshi = QString::fromUtf8(entry.yuanshi);
    // A form name without a factory gives an empty Modal, which skips the load and falls through
    // to the failure handling below.
    gui::Modal w(createMenuWindow(form, m_session, *this).release());
    if (w && form == QLatin1String("frmReport")) {
        w->setWindowTitle(QString::fromUtf8(entry.caption));
        setPanel(QStringLiteral("status"), QStringLiteral("****") + w->windowTitle());
    }
    const bool loaded = w && w->load();
    if (loaded) {
        w->exec();
        if (w) // else this window went while the other was open
            unsetCursor();
        return;
    }
    unsetCursor();
    // Of the load-failure rules, only DamagedMessage shows anything here. Ignore and Nothing both
    // end silently once the cursor is reset.
    if (entry.onFailure == MenuEntry::OnLoadFailure::DamagedMessage)
        msg::warning(this, QStringLiteral("程序调用错误，相关数据库文件已被破坏！"));
}

void FormMain::printerSetup()
{
    // The status panel names the printer setup while its dialog is open, then returns to the
    // window title.
    setPanel(QStringLiteral("status"), QStringLiteral("****打印设置 - 打印机设置"));
    setCursor(Qt::WaitCursor);
    printing::printerSetup(printer(), this, QStringLiteral("打印机设置"));
    unsetCursor();
    setPanel(QStringLiteral("status"), QStringLiteral("****") + windowTitle());
}

void FormMain::closeEvent(QCloseEvent *e)
{
    if (!msg::askYesNo(this, QStringLiteral("确实要退出\"%1\"吗？").arg(kProgramTitle))) {
        e->ignore();
        return;
    }
    e->accept();
    m_deEquipment = {}; // lets go of the connection before it closes
    m_session.close();
}

} // namespace qorva::ledger
