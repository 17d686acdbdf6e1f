/*
 * The constructor lays out the background, the menus from careMenus() and the status panels.
 * Form_Load must run next: it checks the login and enables only the menus the user may use. Each
 * menu action calls runCommand with the command's name, which looks the command up in the table
 * again and opens its window modally. Closing the window closes the session.
 */
#include "shell/form_main.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/LoginHandover.h"
#include "gui/MessageBox.h"
#include "gui/StatusPanels.h"
#include "shell/MenuTable.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>

using namespace qorva;

namespace tarvel {

// Until Form_Load runs, every menu stays enabled.
form_main::form_main(std::unique_ptr<Session> session) : m_session(std::move(session))
{
    setObjectName(QStringLiteral("form_main"));
    setWindowTitle(programTitle());
    setCentralWidget(makeBackground());
    buildMenus();
    buildStatusBar();
}

form_main::~form_main() = default;

namespace {

// Image1: a quiet picture filling the client area, painted at the size it is shown.
class Background : public QWidget {
public:
    explicit Background(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The gradient is rebuilt from the current height on every paint, so it always spans the
        // whole area.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x2f, 0x5d, 0x8a));
        g.setColorAt(1, QColor(0xb9, 0xcf, 0xe4));
        p.fillRect(rect(), g);
        p.setPen(QColor(255, 255, 255, 200));
        QFont f = font();
        // The title grows with the window but never below 16 pixels. A height of 600 gives 60
        // pixels; a height of 120 gives 16.
        f.setPixelSize(std::max(16, height() / 10));
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, programTitle());
    }
};

} // namespace

QWidget *form_main::makeBackground() { return new Background(this); }

void form_main::buildMenus()
{
    for (const CareMenu &m : careMenus()) {
        QMenu *menu = menuBar()->addMenu(m.caption);
        menu->setObjectName(m.name);
        menu->menuAction()->setObjectName(m.name);
        for (const MenuCommand &c : m.commands) {
            QAction *a = menu->addAction(c.caption);
            a->setObjectName(c.name);
            // The name is captured by value, so the slot does not depend on the loop's entry.
            connect(a, &QAction::triggered, this, [this, name = c.name] { runCommand(name); });
            if (c.separatorAfter)
                menu->addSeparator();
        }
        // m_menus keeps the table's order, so index i lines up with allowedMenus()[i].
        m_menus.append(menu);
    }
    QAction *quit = menuBar()->addAction(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("m_tc"));
    // Quitting goes through close(), so closeEvent still closes the session.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void form_main::buildStatusBar()
{
    // Left to right: the title, the message panel that takes the free width, the lock keys and
    // the date.
    QList<gui::StatusPanel> panels{{QStringLiteral("title"), programTitle(), true}, {QStringLiteral("tishi"), QString(), true}};
    panels += gui::lockKeyPanels();
    // The date text stays empty until Form_Load fills it.
    panels.append({QStringLiteral("riqi"), QString()});
    gui::addStatusPanels(statusBar(), panels);
}

// Returns null for an index outside 0 to 7.
QMenu *form_main::careMenu(int index) const { return m_menus.value(index); }

bool form_main::Form_Load()
{
    const std::optional<LoginInfo> login = readLogin();
    if (!login) {
        msg::warning(this, QStringLiteral("登录错误！"));
        return false;
    }
    {
        DbError err;
        // Without a session the base is empty. The user database is opened read-only.
        Connection users = Connection::openUser(m_session ? m_session->base() : QString(), &err, OpenMode::ReadOnly);
        QStringList rights;
        bool known = false;
        if (!err) {
            // "System" gets every menu from allowedMenus, so its rights are not read. Its
            // existence is still checked.
            known = loginUserExists(users.db(), login->number);
            if (login->number != QStringLiteral("System"))
                rights = readRights(users.db(), login->number, &err);
        }
        // err holds a failure of either the open or readRights. The check comes before the
        // unknown-user check, so a database error is not reported as a login error.
        if (err) {
            msg::warning(this, err.text);
            return false;
        }
        if (!known) {
            msg::warning(this, QStringLiteral("登录错误！"));
            return false;
        }
        const QList<bool> allowed = allowedMenus(login->number, rights);
        for (int i = 0; i < m_menus.size(); ++i)
            m_menus.at(i)->menuAction()->setEnabled(allowed.value(i));
    }

    // As wide and as high as the screen leaves room for, with the frame and its title bar on the
    // screen: the window manager maximises the frame within its work area, which keeps the task
    // bar free as the 400 twips did.
    setWindowState(windowState() | Qt::WindowMaximized);
    // When no label with that name exists, the date is skipped.
    if (auto *date = findChild<QLabel *>(QStringLiteral("riqi")))
        date->setText(Clock::today().toString(QStringLiteral("yyyy年MM月dd日")));
    return true;
}

void form_main::runCommand(const QString &name)
{
    for (const CareMenu &m : careMenus()) {
        for (const MenuCommand &c : m.commands) {
            if (c.name != name)
                continue;
            // Only tagged commands set the caller tag; any other command leaves the previous value
            // in place.
            if (!c.callerTag.isEmpty())
                caller_tag() = c.callerTag;
            // The cursor is set on the main window and stays until the modal window returns.
            if (c.hourglass)
                setCursor(Qt::WaitCursor);
            showWindow(c.form, this, c.caption);
            if (c.hourglass)
                unsetCursor();
            // A name not found in the table does nothing.
            return;
        }
    }
}

void form_main::closeEvent(QCloseEvent *e)
{
    // The session is closed before the close is accepted, so the shared connection is cleared
    // while the window still exists.
    if (m_session)
        m_session->close();
    e->accept();
}

} // namespace tarvel
