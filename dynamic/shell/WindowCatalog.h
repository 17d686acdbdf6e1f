#pragma once
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace tarvel {

// The windows of tarvel by form name, so that the main window's menus and the shared dialogs can
// open a window without knowing its class. Each area registers its windows in registerWindows()
// (Windows.cpp). A window not registered yet shows a short notice instead.
using WindowFactory = std::function<QDialog *(QWidget *owner)>;

void registerWindow(const QString &formName, WindowFactory factory);
bool isRegistered(const QString &formName);

// Creates the window with `owner` as owner, shows it modally and deletes it when it closes.
// `caption` names the function in the notice shown for a window that is not available yet.
void showWindow(const QString &formName, QWidget *owner, const QString &caption = {});

// Registers every window built so far.
void registerWindows();

} // namespace tarvel
