#pragma once
#include "definitions/core/EffectiveItems.h"
#include "definitions/core/Kind.h"
#include "shared/CategoryAdd.h"
#include "shared/MachineRows.h"

#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace tarvel {

// The equipment data a definition window shows beside its items.
struct MachineData {
    QString no, name, model, pattern;
    bool found = false;
};

// The SQL of a definition window over one kind: its machine list, its category tree, a machine's
// effective items and the deletes of its list and tree buttons. Every statement binds its values.
// A kind's own store derives from it (MaintenanceStore) and goes with its window as a DefinitionStore.
class DefinitionStore {
public:
    DefinitionStore(const QSqlDatabase &db, const DefinitionKind &kind);
    virtual ~DefinitionStore() = default;

    const DefinitionKind &kind() const { return *m_kind; }
    QString itemTable() const { return m_kind->table; }

    // The machines with items of their own, in equipment-number order: whole rows, or the keys
    // alone (the machine lists of the windows read number and name only for the entries they show).
    MachineRows itemMachines(qorva::DbError *err = nullptr) const;
    QList<qint64> itemMachineKeys(qorva::DbError *err = nullptr) const;
    // The categories with items, in code order.
    QList<CategoryRow> itemCategories(qorva::DbError *err = nullptr) const;
    MachineData machineData(qint64 id, qorva::DbError *err = nullptr) const;

    // The effective items of a machine: its own rows, else those of its 3-, 2- and 1-character
    // category. Finds the source; `select`/`binds` receive the statement that reads its rows.
    EffectiveSource effectiveSource(qint64 sbnm, const QString &codeText, qorva::DbError *err = nullptr) const;
    void effectiveSelect(const EffectiveSource &source, qint64 sbnm, QString *select, QVariantList *binds) const;

    // The deletes of the list and tree buttons, each in one transaction: every row of the
    // machines (or the category) in the item table and in the kind's owner tables. The machines
    // are named as the list showed them (key and number): one another program deleted or
    // renumbered meanwhile keeps its rows and is listed in `gone` (without `gone`: DbError::rowGone()
    // and nothing deleted).
    qorva::DbError deleteMachineItems(const MachineRows &machines, QList<qint64> *gone = nullptr) const;
    qorva::DbError deleteCategoryItems(const QString &code) const;

protected:
    // The machines whose keys `keys` (a sub-select of one column) gives, in equipment-number order:
    // their rows, or their keys alone.
    MachineRows machines(const QString &keys, qorva::DbError *err) const;
    QList<qint64> machineKeys(const QString &keys, qorva::DbError *err) const;
    // Runs each statement once per value, all in one transaction.
    qorva::DbError deleteEach(const QStringList &statements, const QVariantList &values) const;
    // Runs each statement once per machine key, all in one transaction, for the machines still as
    // listed (machinesToWrite; the others go to `gone`).
    qorva::DbError deleteForMachines(const QStringList &statements, const MachineRows &machines,
                                     QList<qint64> *gone) const;

    QSqlDatabase m_db;

private:
    const DefinitionKind *m_kind;
};

QVariantList toVariants(const QList<qint64> &ids);

} // namespace tarvel
