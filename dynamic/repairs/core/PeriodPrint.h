#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tarvel {

// The print options of the record, plan and order lists: one period or a range of periods of one
// column, compared as texts of fixed width, and maybe one machine. A kind names the window, its
// texts, the table printed with its machine and department, the column compared, the order and
// the data command the print runs.
struct PeriodPrintKind {
    QString form;
    QString caption;
    QString frameTitle;    // "发生日期", "计划年度", "计划年月", "维修日期"
    QString oneCaption;    // "指定时间" / "指定年度"
    QString rangeCaption;  // "时间间隔" / "年度间隔"
    QString format;        // the pickers' format, and the texts they write: "yyyy", "yyyy.MM", "yyyy.MM.dd"
    QString table;         // from code only
    QString column;        // the period column compared
    QString order;         // the order clause of the printed query
    QString command;       // data command of DataEnvironment1
    QString oneSuffix;     // after one period in the line under the title: "年度" or nothing
};

const PeriodPrintKind &annualPlanPrint();
const PeriodPrintKind &monthlyPlanPrint();
const PeriodPrintKind &repairOrderPrint();

// What the window chose.
struct PeriodChoice {
    bool range = false;
    QString one;
    QString from;
    QString to;
    bool oneMachine = false;
    QString equipmentNo;
};

// The rows printed: those of the period (or of the periods from `from` to `to`), of the machine
// when one is chosen.
qorva::SqlCondition periodCondition(const PeriodPrintKind &kind, const PeriodChoice &c);
// The line under the title: the period followed by the kind's suffix, or "from - to".
QString periodSelection(const PeriodPrintKind &kind, const PeriodChoice &c);
// The machines the window offers: the distinct equipment numbers among the printed rows.
QStringList printMachines(const QSqlDatabase &db, const PeriodPrintKind &kind, qorva::DbError *err = nullptr);

} // namespace tarvel
