#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

namespace qorva::ledger {

// A machine that the dynamic management still defines care for must stay in the ledger. The
// definition tables are looked at in this order; the first that holds the machine names the
// message. Plans, records, accidents and repairs do not count.
struct GuardTable {
    const char *table;
    const char *message;
};
inline constexpr std::array<GuardTable, 10> kGuardTables{{
    {"by1_xmdy", "一级保养定义中用到此设备，不能删除！"},
    {"by1_sbpymx", "一级保养定义中用到此设备，不能删除！"},
    {"by2_xmdy", "二级保养定义中用到此设备，不能删除！"},
    {"by2_sbpymx", "二级保养定义中用到此设备，不能删除！"},
    {"dj_jcddy", "点检定义中用到此设备，不能删除！"},
    {"ztjc_jcddy", "状态检测定义中用到此设备，不能删除！"},
    {"rh_rhddy", "润滑定义中用到此设备，不能删除！"},
    {"wh_bz", "设备完好定义中用到此设备，不能删除！"},
    {"wh_xmdy", "设备完好定义中用到此设备，不能删除！"},
    {"ts_dy", "设备台时定义中用到此设备，不能删除！"},
}};

// The message of the first definition table that uses the machine, or nothing when none does.
// A database error comes back in `err` (and nothing), so the caller does not delete.
std::optional<QString> equipmentInUse(const QSqlDatabase &db, qint64 equipmentId, DbError *err);

} // namespace qorva::ledger
