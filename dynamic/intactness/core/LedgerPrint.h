#pragma once
#include "intactness/core/LedgerDefinition.h"

#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvel {

// The yearly intactness ledger: the machine rows of the year's intactness months that a ledger
// selects, one line per machine in wh_tz_temp2 with its state and sealed-or-idle mark in each
// month. The ledger's condition is rebuilt from its stored columns; every value is bound.

// The machines of the ledger in the year (counted by machine) and the smallest and largest
// equipment number of their month rows, the valid range of the print. The ledger
// "不完好设备台帐" takes only rows of machines found not intact.
struct LedgerCount {
    int count = 0;
    QString smallest;
    QString largest;
};
LedgerCount countLedger(const QSqlDatabase &db, const QString &ledger, int year, qorva::DbError *err = nullptr);

// The range check of the print, numbers compared as text: a refusal, or empty when the range
// may be printed. Nothing is checked while a bound of the valid range is empty or the user
// changed neither box.
QString rangeRefusal(const QString &from, const QString &to, const LedgerCount &valid, bool changed);

// What is printed: the ledger, the year and the range of equipment numbers; for
// "各车间完好分台帐" the department (kAllDepartments for every one, sorted by department).
struct LedgerRequest {
    QString ledger;
    int year = 0;
    QString from;
    QString to;
    QString department;
};
// The departments of the ledger's rows in the year and range, for "各车间完好分台帐".
QStringList ledgerDepartments(const QSqlDatabase &db, const LedgerRequest &request, qorva::DbError *err = nullptr);
// How many month rows the ledger selects (the bound of the progress).
int ledgerRowCount(const QSqlDatabase &db, const LedgerRequest &request, qorva::DbError *err = nullptr);

// Refills wh_tz_temp2 in one transaction: a line per machine (keyed by the machine, so a machine
// renumbered during the year keeps one line) in the order machines are first met, numbered from
// 1, with the machine's current number and name, the department of its first row, and per month
// its state ("" intact, "病" running with defects, "停" stopped) and mark ("封" sealed, "闲" idle,
// "" otherwise); months without a row stay Null. `progress` hears of each new line. Returns the
// number of lines; on error the table is as it was.
using LedgerProgress = std::function<void(int line, const QString &equipmentNo)>;
int fillLedger(const QSqlDatabase &db, const LedgerRequest &request, const LedgerProgress &progress,
               qorva::DbError *err = nullptr);

// The monthly state and mark of a month row.
QString ledgerState(const QString &wh, const QString &zt);
QString ledgerMark(const QString &label);

} // namespace tarvel
