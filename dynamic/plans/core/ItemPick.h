#pragma once
#include "core/DbError.h"
#include "shared/MachineRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// Picking definition items of one machine into a record: level-2 maintenance items into the
// items done for a plan row (byjh2_qk), checkpoints into a spot-inspection or condition-monitoring
// plan, lubrication points into a lubrication plan.
enum class PickSource { MaintenanceItems, Checkpoints, MonitoringPoints, LubricationPoints };

// The source of the item pickers' caller tags: "form_byss2_qk", "form_djjh", "form_ztjcjh", and
// "form_rhjh" of the lubrication point picker.
std::optional<PickSource> pickSourceOfTag(QStringView tag);

// One node of the picker's tree: a group (2 digits) or an item of a group (4 digits).
struct PickItem {
    QString number;
    QString name;
    QString requirement; // maintenance items only
    QString responsible; // maintenance items only
    int parent = -1;     // index of its group in the list; -1 for a group
    bool held = false;   // the record holds it already: shown, but not offered again
};

// The tree of machine `sbnm` for record `plan`, groups before their items, in number order.
// Maintenance items are the machine's own, else those of its category: the first 3 characters of
// `equipmentNo` (blanks trimmed), else 2, else 1. Numbers of other lengths, and items whose group
// is missing, get no node.
QList<PickItem> readPickItems(const QSqlDatabase &db, PickSource source, qint32 plan, qint32 sbnm,
                              const QString &equipmentNo, qorva::DbError *err = nullptr);

// Adds `picked` (in their order) to record `plan` of machine `machine` in one transaction and
// returns how many rows were written. The month is the one the window listed (`dates`, its
// header's as read) and the machine the one it showed (key and number): a month another program
// deleted (or deleted and made again under its number), or a machine it deleted or renumbered, is
// DbError::rowGone(); a month that is no longer the newest of its kind is refused
// (kOlderMonthRefusal); nothing is written then. An item the record already holds is passed over, so no
// record holds an item twice. Plan rows are planned on today's day of the plan's month (carried
// into the next month when the month is shorter), with the status "未实施", and name the machine's
// department (empty when it has none). Maintenance items for a machine whose plan row another
// program deleted are DbError::rowGone().
struct PickResult {
    qorva::DbError error;
    int added = 0;
};
PickResult addPickedItems(const QSqlDatabase &db, PickSource source, qint32 plan, const QStringList &dates,
                          const MachineRow &machine, const QList<PickItem> &picked, const QDate &today);

} // namespace tarvel
