#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "shared/MachineRows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tarvel {

// The running-hours definitions (ts_dy): one row per machine with its planned and system working
// hours per month, whole numbers. Rows are made by the add-equipment picker (0 and 0); here they
// are read, changed and deleted. Every value is bound; every write is one transaction.

// The defined machines in equipment-number order, by their keys alone (the list reads number and
// name when it shows them).
MachineRows definedMachines(const QSqlDatabase &db, qorva::DbError *err = nullptr);

// A machine as the window heads it: number, name, model, pattern and its department's display
// name. All empty when the machine or its department row is missing.
struct HoursMachineHeading {
    QString no;
    QString name;
    QString model;
    QString pattern;
    QString department;
};
HoursMachineHeading readHoursHeading(const QSqlDatabase &db, qint32 sbnm, qorva::DbError *err = nullptr);

// The two figures of a machine; nullopt when it has no definition.
struct HoursDefinition {
    double jhts = 0; // planned working hours
    double zdts = 0; // system working hours
};
// `read` receives the row as read (absent without one).
std::optional<HoursDefinition> readHoursDefinition(const QSqlDatabase &db, qint32 sbnm, qorva::DbError *err = nullptr,
                                                   qorva::RowSnapshot *read = nullptr);

// A figure as typed into its box captioned `caption`: digits only, an empty box counts 0.
// Nullopt for anything else and for a number beyond a 32-bit whole number, with the refusal in
// `refusal`.
std::optional<qint64> parseHoursFigure(const QString &text, const QString &caption, QString *refusal = nullptr);

// The figures a save gives; a figure without a value is left as it is.
struct HoursDefinitionEdit {
    std::optional<double> jhts;
    std::optional<double> zdts;
};
// Writes the figures of one machine that differ from `read`, what the window read of its row.
// A figure also changed in the table since the read is not overwritten: nothing is written and
// `conflicts` names them. A row another program deleted, or deleted and made again (`read` holds
// the rowid of the row read), is DbError::rowGone(), also when nothing differs; so is a machine
// another program deleted or renumbered since the window listed it (`machine`: key and number).
qorva::DbError saveHoursDefinition(const QSqlDatabase &db, const MachineRow &machine, const qorva::RowSnapshot &read,
                                   const HoursDefinitionEdit &d, QList<qorva::FieldConflict> *conflicts);

// The machines of the two writes below are named as the window listed them (key and number): one
// another program deleted or renumbered meanwhile gets nothing and is listed in `gone` (without
// `gone`: DbError::rowGone() and nothing written).

// One figure for several machines, in their order; the other figure is left alone.
enum class HoursFigure { Planned, System };
qorva::DbError setHoursFigure(const QSqlDatabase &db, HoursFigure figure, double value, const MachineRows &machines,
                              QList<qint64> *gone = nullptr);

// Deletes the definitions of `machines`.
qorva::DbError deleteHoursDefinitions(const QSqlDatabase &db, const MachineRows &machines, QList<qint64> *gone = nullptr);

} // namespace tarvel
