#pragma once
#include "core/Database.h"

#include <QString>

namespace qorva::launcher {

// The process-wide values of manage. One object lives from start-up to the end of the program;
// every window of manage gets it from its opener.
struct SubMain {
    QString base;              // the folder of the programs, with "data" and "help" below it
    Connection user_database;  // open from start-up until the launcher window closes
    QString login_user_id;     // the id exactly as typed at a successful login; "" after the launcher closes
    QString login_user_name;
    QString current_subsystem; // the program area being administered: "固定资产", "状态管理" or "备品备件"

    // Start-up: makes the delivered databases when they are absent and opens the user database.
    DbError open(const QString &baseFolder);
    QSqlDatabase userDb() const { return user_database.db(); }
};

// The two ways the windows of manage show an engine error: the error's own text, or
// "错误号" + number + "：" + text.
QString systemErrorText(const DbError &e);
QString numberedErrorText(const DbError &e);

} // namespace qorva::launcher
