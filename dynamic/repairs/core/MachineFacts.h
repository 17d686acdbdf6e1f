#pragma once
#include "core/DbError.h"
#include "core/KeyedRows.h"
#include "picker/SqlCondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// A machine as the accident, fault and repair windows show it: the equipment record joined with
// its department row. A machine whose department key names no department is left out.
struct MachineFacts {
    qint32 id = 0; // EQUIPMENTID
    QString no;
    QString name;
    QString model;
    QString pattern;
    QString depart; // the department's display name
};

} // namespace tarvel

Q_DECLARE_TYPEINFO(tarvel::MachineFacts, Q_RELOCATABLE_TYPE);

namespace tarvel {

// Every machine, or those meeting `condition` (a condition over basedata and department), by
// equipment number.
QList<MachineFacts> readMachines(const QSqlDatabase &db, const qorva::SqlCondition &condition = {},
                                 qorva::DbError *err = nullptr);
// The statement readMachines() runs.
qorva::SqlStatement machineListStatement(const qorva::SqlCondition &condition = {});
// The rows of `table` (a record, plan or order table named in code) joined with their machine
// and its department, as the lists show them: " FROM <table>, basedata, department WHERE ...".
QString machineJoin(const QString &table);
// A list of the rows of `table` that can hold the whole plant, read by key: the statement of its
// keys (`key` of the listed rows narrowed by `condition`, in `order`, both over the table, its
// machine and department), and the rows of some keys (`select` is the select list of the join).
// Without a condition the keys are read along the index that serves `order`, the machine's
// department row checked through a list of the machines that have one.
qorva::SqlStatement listKeysStatement(const QString &table, const QString &key, const QString &order,
                                      const qorva::SqlCondition &condition = {});
qorva::SqlStatement rowsByKeyStatement(const QString &select, const QString &table, const QString &key,
                                       const QList<qint64> &keys);
// The distinct values of `column` (from the window's fixed fields) among those rows, in order,
// and the statement that reads them; the values are read as texts, empty ones left out.
QString distinctJoinedStatement(const QString &table, const QString &column);
QStringList distinctJoinedValues(const QSqlDatabase &db, const QString &table, const QString &column,
                                 qorva::DbError *err = nullptr);
// The first column of every row of a statement as text, Null and empty values left out.
QStringList nonEmptyTexts(const QSqlDatabase &db, const QString &text, const QVariantList &binds = {},
                          qorva::DbError *err = nullptr);

// The equipment numbers of every machine that has a department row, in number order (read along
// the index on number and department alone), and one of those machines by its number.
qorva::TextColumn readMachineNumbers(const QSqlDatabase &db, qorva::DbError *err = nullptr);
QString machineNumbersSql();
std::optional<MachineFacts> readMachineByNumber(const QSqlDatabase &db, const QString &no, qorva::DbError *err = nullptr);
// One machine by its key; nothing when it does not exist or has no department row.
std::optional<MachineFacts> readMachine(const QSqlDatabase &db, qint32 id, qorva::DbError *err = nullptr);

} // namespace tarvel
