#pragma once
#include "maintenance/core/EffectiveItems.h"
#include "maintenance/core/ItemEditor.h"
#include "maintenance/core/Schedule.h"
#include "shared/CategoryAdd.h"
#include "shared/MachineRows.h"

#include "core/DbError.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The equipment data shown beside a machine's schedule.
struct MachineData {
    QString no, name, model, pattern;
    bool found = false;
};

// The origin label of the schedule tab for a source.
QString effectiveLabel(const EffectiveSource &source);

// The SQL of one maintenance level ("by1" or "by2"): its lists, category tree, effective items
// and the deletes of the list buttons. Every statement binds its values.
class MaintenanceStore {
public:
    MaintenanceStore(const QSqlDatabase &db, const QString &level);

    const QString &level() const { return m_level; }
    QString itemTable() const { return maintenanceKind(m_level).table; }
    QString scheduleTable() const { return tarvel::scheduleTable(m_level); }

    // List1: the machines in the schedule; List2: the machines with items of their own; both in
    // equipment-number order.
    MachineRows scheduleMachines(qorva::DbError *err = nullptr) const;
    MachineRows itemMachines(qorva::DbError *err = nullptr) const;
    // The categories of the definition tree (those with items), in code order.
    QList<CategoryRow> itemCategories(qorva::DbError *err = nullptr) const;
    MachineData machineData(qint64 id, qorva::DbError *err = nullptr) const;

    // The effective items of a machine: its own rows, else those of its 3-, 2- and 1-character
    // category. Finds the source; `select`/`binds` receive the statement that reads its rows
    // (rowid and the item columns).
    EffectiveSource effectiveSource(qint64 sbnm, const QString &codeText, qorva::DbError *err = nullptr) const;
    void effectiveSelect(const EffectiveSource &source, qint64 sbnm, QString *select, QVariantList *binds) const;

    // The list buttons' deletes, each in one transaction.
    qorva::DbError deleteFromSchedule(const QList<qint64> &ids) const; // their schedule rows
    qorva::DbError deleteMachineItems(const QList<qint64> &ids) const; // their own items, "00" included
    qorva::DbError deleteCategoryItems(const QString &code) const;     // the category's own rows

private:
    MachineRows machines(const QString &sub, qorva::DbError *err) const;

    QSqlDatabase m_db;
    QString m_level;
};

} // namespace tarvel
