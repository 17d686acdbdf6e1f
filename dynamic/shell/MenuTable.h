#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tarvel {

// The care menus of the main window: one command opens one window, modally, owned by the main
// window. The two definition commands set the caller tag first; the commands of "事故及维修" show
// the hourglass on the main window while their window is open.
struct MenuCommand {
    QString name;      // objectName of the action
    QString caption;
    QString form;      // the window shown
    QString callerTag; // set before the window is shown, when not empty
    bool hourglass = false;
    bool separatorAfter = false;
};

struct CareMenu {
    QString name; // objectName, "menu1" ... "menu8"
    QString caption;
    QList<MenuCommand> commands;
};

const QList<CareMenu> &careMenus();

// The program area whose rights tarvel reads.
inline const QString kRightsArea = QStringLiteral("状态管理");

// Which of the eight menus a user may use. "System" (exactly so) may use all; any other user the
// menus whose caption equals one of their rights (a right that names no menu is ignored).
QList<bool> allowedMenus(const QString &userId, const QStringList &rights);

// The rights of a user in tarvel's program area (user ids compare without regard to case).
QStringList readRights(const QSqlDatabase &userDb, const QString &userId, qorva::DbError *err = nullptr);

} // namespace tarvel
