#pragma once
#include "accidents/core/RecordKind.h"
#include "core/DbError.h"
#include "repairs/core/PeriodPrint.h"
#include "report/Report.h"

#include <QSqlDatabase>

namespace qorva::report {
class DataEnvironment;
}

namespace tarvel {

// What the print window chose: one day or a range of days of occurrence, and maybe one machine.
using RecordPrintChoice = PeriodChoice;

// The print options of a record kind: the days of occurrence compared as texts, the newest day
// first and within a day by equipment number.
const PeriodPrintKind &recordPrintKind(const RecordKind &kind);

// The record list as designed: 17715 twips wide on the printer's paper, the title and the line of
// what it covers, the company, page number and date of the print over a ruled table of thirteen
// columns, one line a record.
qorva::report::Report recordReport(const RecordKind &kind);

// The report of a choice, ready to show (preparePeriodReport).
qorva::DbError prepareRecordReport(qorva::report::Report &report, const RecordKind &kind, const RecordPrintChoice &c,
                                   qorva::report::DataEnvironment &env, const QSqlDatabase &db, const QString &today);

} // namespace tarvel
