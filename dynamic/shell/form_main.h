#pragma once
#include "shell/Session.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMenu;

namespace tarvel {

// The main window of tarvel: the care menus, as far as the logged-in user's rights allow, each
// command opening one window modally; the status bar with the date. Closing it closes the
// program's connections and ends the program.
class form_main : public QMainWindow {
    Q_OBJECT
public:
    explicit form_main(std::unique_ptr<Session> session = {});
    ~form_main() override;

    // The load step: checks the login hand-over and applies the user's rights to the menus, places
    // the window and dates the status bar. False (after a message) when the program must end.
    bool Form_Load();

    QMenu *careMenu(int index) const; // menu1 ... menu8 (index 0 ... 7)
    // Runs a menu command by its name ("m_djjh", ...).
    void runCommand(const QString &name);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenus();
    void buildStatusBar();
    QWidget *makeBackground();

    std::unique_ptr<Session> m_session;
    QList<QMenu *> m_menus;
};

} // namespace tarvel
