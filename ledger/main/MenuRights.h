#pragma once
#include "core/DbError.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

namespace qorva::ledger {

// The ledger's five top menus and the right of program area "固定资产" that enables each. The
// pairs are fixed: the right of Menu2 is "设备状态管理", not the menu's caption. Menu6 (退出) needs
// no right.
struct MenuRight {
    const char *menu;
    const char *right;
};
inline constexpr std::array<MenuRight, 5> kMenuRights{{
    {"Menu1", "设备数据管理"},
    {"Menu2", "设备状态管理"},
    {"Menu3", "设备折旧与增值"},
    {"Menu4", "设备汇总打印"},
    {"Menu5", "基础数据设置"},
}};
inline const QString kProgramArea = QStringLiteral("固定资产");
inline const QString kSystemUser = QStringLiteral("System");

struct LedgerLogin {
    QString number;
    QString name;
    QString work_date; // "yyyy.mm.dd"
};

// The login handed over by the launcher. Nothing when there is none, or when its number names no
// user of the user database (then the program refuses to run with "登录错误！").
std::optional<LedgerLogin> readLedgerLogin(const QSqlDatabase &userDb);

// The top menus (of kMenuRights) the user may use. The user "System" (exact case) may use all.
QSet<QString> enabledMenus(const QSqlDatabase &userDb, const QString &loginNumber, DbError *err);

} // namespace qorva::ledger
