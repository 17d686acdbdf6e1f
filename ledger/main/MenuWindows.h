#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qorva::ledger {

class FormMain;
class LedgerDialog;
class Session;

// The entries of the main window's menus, in menu order, and the window each opens.
struct MenuEntry {
    enum class Kind { Window, Separator, Submenu, PrinterSetup, Exit };
    // How a failure while the window loads is treated.
    enum class OnLoadFailure {
        Nothing,        // the window reports its own loading errors
        Ignore,         // any error while it opens is ignored
        DamagedMessage, // the window closes itself while loading: "程序调用错误，相关数据库文件已被破坏！"
    };
    Kind kind;
    const char *menu;    // "Menu1" .. "Menu6", or the control of the submenu holding the entry
    const char *control; // the entry's control name
    const char *caption;
    const char *form = nullptr; // the window it opens
    OnLoadFailure onFailure = OnLoadFailure::Nothing;
    const char *yuanshi = nullptr; // set into FormMain::yuanshi before the window is shown
};

const QList<MenuEntry> &menuEntries();

// The top menus: control and caption.
struct TopMenu {
    const char *control;
    const char *caption;
};
const QList<TopMenu> &topMenus();

// Makes the window a menu entry opens. Windows of the searches, imports and reports that are not
// built yet open a window that says so.
using WindowFactory = std::function<std::unique_ptr<LedgerDialog>(Session &, FormMain &)>;
std::unique_ptr<LedgerDialog> createMenuWindow(const QString &form, Session &session, FormMain &main);

} // namespace qorva::ledger
