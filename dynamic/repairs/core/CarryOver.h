#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The monthly carry-over: the unfinished plans (no repair order, not carried yet) of the previous
// month, annual ones first, then monthly ones, and the unfinished annual plans of the current month
// become monthly plans of the current month, each a copy that keeps its source's origin number,
// sheet number, amounts, category and departments, dated on the source's day in the current month.
// Each source is marked carried and is never copied again. Plans are chosen by their planned
// date, compared as text from day "01" to day "31" of the month.

// The current month (the first seven characters of the day tarvel started) and the one before.
struct CarryOverMonths {
    QString previous; // "yyyy.mm"
    QString current;
};
CarryOverMonths carryOverMonths(const QString &todayText);

// The message when there is nothing to carry, the question before the run and the closing note.
QString nothingToCarryMessage(const CarryOverMonths &m);
QString carryOverQuestion(const CarryOverMonths &m);
inline const QString kCarryOverDone = QStringLiteral("本次操作执行完毕！");

// How many plans a run would copy.
int countCarryOver(const QSqlDatabase &db, const CarryOverMonths &m, qorva::DbError *err = nullptr);

// Copies and marks them, all in one transaction; the copies take consecutive plan numbers after
// the largest monthly plan. `copied` receives how many were copied.
qorva::DbError runCarryOver(const QSqlDatabase &db, const QString &todayText, int *copied = nullptr);

// The plan sources the copies name.
inline const QString kFromAnnualOfPrevious = QStringLiteral("上一月份的年度计划");
inline const QString kFromMonthlyOfPrevious = QStringLiteral("上一月份的月度计划");
inline const QString kFromAnnualOfCurrent = QStringLiteral("本月份的年度计划");

} // namespace tarvel
