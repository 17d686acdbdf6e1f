#pragma once
#include <QMainWindow>
#include <QMap>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace quillet {

class Form_dtsbcx;
class Form_rcgz;
class SideBar;

// The main window of quillet: menus, the side bar with its two groups, the child windows in the
// client area, and the status bar with the lock keys and the date. Closing it ends the program.
class MDIForm_main : public QMainWindow {
    Q_OBJECT
public:
    MDIForm_main();
    ~MDIForm_main() override;

    // The load step: places the window and dates the status bar.
    void MDIForm_Load();

    // The commands of the menus and the side bar, by the side bar's keys: "dtsbcx" the
    // single-machine query; "tian", "zhou", "yue", "jidu", "custom" the daily-work check of that
    // period. Any other key does nothing.
    void runCommand(const QString &key);

    QMdiArea *mdiArea() const { return m_mdi; }
    SideBar *sideBar() const { return m_side; }
    // The open query window, or null.
    Form_dtsbcx *queryWindow() const;
    // The open daily-work check of period `key`, or null.
    Form_rcgz *checkWindow(const QString &key) const;

    // 层叠: the child windows that are not minimised, back to front, each a title bar lower and
    // further right than the one behind it. Each keeps its size, made no larger than the room that
    // leaves, so every frame stays whole in the client area.
    void cascade();

private:
    void buildMenus();
    void buildStatusBar();
    void fillWindowMenu();
    void showQueryWindow();
    void showCheckWindow(const QString &key);
    // A child window in the client area, at its top left and as large as the area.
    QMdiSubWindow *addChild(QWidget *form);

    QMdiArea *m_mdi = nullptr;
    SideBar *m_side = nullptr;
    QMenu *m_windowMenu = nullptr;
    QPointer<Form_dtsbcx> m_query;
    QMap<QString, QPointer<Form_rcgz>> m_checks; // check_window, by period key
};

// Places `window` at the top of the client area's z-order and makes it the active child,
// without moving or sizing it.
void bring_to_top(QWidget *window);
// A child window the user chose (from the 窗口 list, or by its command while it is open): shown
// again as it was when it is minimised, then brought to the top.
void show_chosen(QWidget *window);

} // namespace quillet
