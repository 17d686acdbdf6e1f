#pragma once
#include "gui/Printing.h"
#include "main/MenuWindows.h"
#include "report/DataEnvironment.h"

#include <QHash>
#include <QMainWindow>
#include <QPrinter>

class QLabel;
class QMenu;
class QAction;

namespace qorva::ledger {

class Session;

// The one top-level window of the ledger: menus by the user's rights, the status bar that every
// window writes, and the closing question.
class FormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FormMain(Session &session);
    ~FormMain() override;

    // Checks the login, sets the work date and applies the rights. False when the program must
    // end; the message has been shown.
    bool load();

    // Which depreciation print FormReport111 serves; set by its two menu entries.
    QString yuanshi;

    void setPanel(const QString &key, const QString &text);
    QString panel(const QString &key) const;
    QMenu *topMenu(const QString &control) const { return m_menus.value(control); }
    QAction *entry(const QString &control) const { return m_entries.value(control); }

    // Opens the window of a menu entry modally, owned by this window.
    void openEntry(const MenuEntry &entry);
    // The printer the ledger's prints use, as the printer setup left it (the program's printer).
    QPrinter &printer() { return printing::programPrinter(); }
    // The data commands of the banded reports, kept for the program's run.
    report::DataEnvironment &deEquipment() { return m_deEquipment; }

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildMenus();
    void buildStatusBar();
    void printerSetup();
    void writeOwnPanels();

    Session &m_session;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_entries;
    QHash<QString, QLabel *> m_panels;
    report::DataEnvironment m_deEquipment;
};

} // namespace qorva::ledger
