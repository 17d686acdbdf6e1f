#pragma once
#include "core/DbError.h"
#include "plans/core/CareKind.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tarvel {

// The dispatch sheet of a maintenance plan: the plan's machines of one department (or of all),
// written as an Excel workbook (.xlsx). Its first sheet carries a heading in rows 1 to 4 (the
// sheet's title with the plant's name, the plan month and the department, then the column
// captions) and one bordered row per machine from row 5 on: department, equipment number, name,
// model, pattern and the planned date as a date cell.

inline const QString kWorkbookFilter = QStringLiteral("Microsoft Excel文档 (*.xlsx)");

// "一级保养计划_2004-03-15.xlsx": the name the save dialog proposes.
QString dispatchFileName(const QString &title, const QDate &today);

// The departments of the plan's rows, as the sheet window offers them after "全部" (descending).
QStringList dispatchDepartments(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, qorva::DbError *err = nullptr);

struct DispatchRow {
    QString department;
    QString no;
    QString name;
    QString model;
    QString pattern;
    QString planned; // the planned date as stored ("yyyy-MM-dd")
};

// The rows of one department as the database returns them, or of all ("全部") by department and
// equipment number.
QList<DispatchRow> readDispatchRows(const QSqlDatabase &db, const CareKind &kind, qint32 jhbh, const QString &department,
                                    qorva::DbError *err = nullptr);
// Its statement (binds: the plan, and the department unless all).
QString dispatchRowsSql(const CareKind &kind, bool oneDepartment);

struct DispatchHeading {
    QString plant;          // the plant's name; may be empty
    QString title;          // "一级保养计划"
    QDate month;            // any day of the plan month
    QString department;     // "全部" or one department
    QString plannedCaption; // caption of the date column ("本次保养时间")
};

// Writes the workbook through the file guard (shared/WorkbookFile.h): a data file of the suite
// is refused; on any failure `path` is left as it was and the failure is returned in Chinese.
// A text longer than a cell holds is cut to the cell's limit, and the workbook written; then the
// rows that were cut are returned (workbook::cutRowsNote). Empty when all went well.
QString writeDispatchWorkbook(const QString &path, const DispatchHeading &heading, const QList<DispatchRow> &rows);

} // namespace tarvel
