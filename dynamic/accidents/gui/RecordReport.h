#pragma once
#include "accidents/core/RecordKind.h"
#include "core/DbError.h"
#include "picker/SqlCondition.h"
#include "report/Report.h"

#include <QSqlDatabase>

namespace qorva::report {
class DataEnvironment;
}

namespace tarvel {

// What the print window chose: one day or a range of days of occurrence, and maybe one machine.
struct RecordPrintChoice {
    bool range = false;
    QString day;  // "yyyy.mm.dd"
    QString from;
    QString to;
    bool oneMachine = false;
    QString equipmentNo;
};

// The rows printed: the records of the day (or of the days from `from` to `to`, compared as
// texts), of the machine when one is chosen, newest day first and within a day by equipment number.
qorva::SqlCondition recordPrintCondition(const RecordPrintChoice &c);
// The line under the title: the day, or "from - to".
QString recordPrintSelection(const RecordPrintChoice &c);

// The record list as designed: 17715 twips wide on the printer's paper, the title and the line of
// what it covers, the company, page number and date of the print over a ruled table of thirteen
// columns, one line a record.
qorva::report::Report recordReport(const RecordKind &kind);

// The report of a choice, ready to show: its rows through the kind's data command of `env`
// (left open; the print closes it), the page margins kept in `yebianju` (rounded half to even),
// the company's name and the date of the print `today`.
qorva::DbError prepareRecordReport(qorva::report::Report &report, const RecordKind &kind, const RecordPrintChoice &c,
                                   qorva::report::DataEnvironment &env, const QSqlDatabase &db, const QString &today);

} // namespace tarvel
