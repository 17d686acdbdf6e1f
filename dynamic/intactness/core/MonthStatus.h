#pragma once
#include "intactness/core/Verdict.h"

#include "picker/SqlCondition.h"
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// The monthly intactness record of the machines (whqk_mx) and their item results (whqk_qk), as
// the month window and its two editors read and change them. Every change runs in one
// transaction and refuses a month that is not the newest (kOlderMonthRefusal); values are bound.

// The tabs of the month window, whose captions name the rows they show.
const QStringList &monthTabCaptions(); // "完  好", "不完好(带病运转)", "不完好(停机待修)"

// The rows of the month's machines on a tab, in equipment-number order: main_id, jhbh, sbnm,
// sbbh, sbmc, sbxh, sbgg (the machine's current number, name, model and size), sybm, wh, zt, bz.
qorva::SqlStatement monthRowsSelect(qint32 jhbh, const QString &tabCaption);

// The totals under the grid, over every machine of the month whatever the tab.
struct MonthTotals {
    int all = 0;
    int intact = 0;
};
MonthTotals readMonthTotals(const QSqlDatabase &db, qint32 jhbh, qorva::DbError *err = nullptr);
// intact ÷ all as a percentage with two decimals and "%" (5 of 7: "71.43%"); empty when all is 0.
QString intactRateText(const MonthTotals &totals);

// The month with its machines and item results, while its header is the one listed (`dates`,
// PlanListEntry::dates); otherwise DbError::rowGone() and nothing is deleted.
qorva::DbError deleteIntactnessMonth(const QSqlDatabase &db, qint32 jhbh, const QStringList &dates);

// A machine's row of a month is reached by month and machine (jhbh, sbnm), and only while its key
// is `mainId`, the row the window read: a row another program took out of the month, or took
// out and added again, is DbError::rowGone() and nothing is written for it.
qorva::RowKey monthMachineKey(qint32 jhbh, qint32 sbnm, qint32 mainId);

// One machine and its item results out of the month.
qorva::DbError removeMonthMachine(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qint32 mainId);

// What "确  定" of the machine window stores: the verdict and state only when either changed
// since the window opened, and of them and the remark only what differs from `read`, the month
// row as the window read it (wh, zt, bz). A verdict or state whose choice the user left as the
// window showed it (`whChosen`, `ztChosen` false) stays as stored: a state the window cannot
// show (Null) is not written for it. A field also changed in the table since the read is not
// overwritten: nothing is written and `conflicts` names them. A machine row another program
// deleted (monthMachineKey) is DbError::rowGone(), also when nothing was to write.
struct MachineVerdict {
    QString wh; // "是" / "否"
    QString zt; // "是" running with defects / "否" stopped
    QString bz;
    bool changed = false;
    bool whChosen = true;
    bool ztChosen = true;
};
qorva::DbError saveMachineVerdict(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qint32 mainId,
                                  const qorva::RowSnapshot &read, const MachineVerdict &v,
                                  QList<qorva::FieldConflict> *conflicts);

// The machine's item results in number order: main_id, xmbh, xmmc, whbz, zx, wh, fs, bz.
qorva::SqlStatement itemRowsSelect(qint32 jhbh, qint32 sbnm);
// The criteria copies of the machine's month row (0 / No when it has none).
Criteria readMonthCriteria(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qorva::DbError *err = nullptr);
// The counts of the machine's item results.
ItemTally readItemTally(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qorva::DbError *err = nullptr);

// "提取项目": the item numbers of the machine's definition owner that its list lacks are added
// as intact with the definition's score, and the owner's criteria are copied into the month row.
// The owner is the machine when it has items of its own, else the category of the first 3, 2 or
// 1 characters of its equipment number. `noDefinition` when there is none (nothing written). A
// machine whose month row another program deleted is DbError::rowGone() (monthMachineKey).
struct ExtractResult {
    qorva::DbError error;
    bool noDefinition = false;
    int added = 0;
};
ExtractResult extractItems(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qint32 mainId, const QString &equipmentNo);
// "删除项目": the machine's item results go and its criteria copies return to 0 / No; the verdict
// stays. A month row gone is DbError::rowGone() (monthMachineKey).
qorva::DbError deleteItems(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qint32 mainId);

// The result of one item: intact ("是" / "否"), remark and score (the score read, when the user
// left it as shown). Of them only what differs from `read` (the item row as the window read it:
// wh, bz, fs) is written, and the verdict only when the user changed its choice (`whChosen`); a
// field also changed in the table since then is not overwritten: nothing is written and
// `conflicts` names them. An item another program deleted, or another item now under its key
// (`item`, as the window read it), is DbError::rowGone(), also when nothing was to write.
struct ItemRead {
    qint32 mainId = -1;
    qint32 sbnm = -1;
    QString xmbh;
};
struct ItemResult {
    QString wh;
    QString bz;
    QVariant fs = 0.0;
    bool whChosen = true;
};
qorva::DbError saveItemResult(const QSqlDatabase &db, qint32 jhbh, const ItemRead &item, const qorva::RowSnapshot &read,
                              const ItemResult &r, QList<qorva::FieldConflict> *conflicts);
// A typed score as the item editor stores it: the number it starts with (0 when none), as a whole
// number, halves to the even neighbour.
double scoreFromText(const QString &text);

// The machine's verdict from its item results and the criteria of its month row, stored at once
// (`zt` is left as it is). With an empty item list or with neither method in force nothing is
// computed or written and `intact` is empty. A month row gone is DbError::rowGone()
// (monthMachineKey).
struct CalcResult {
    qorva::DbError error;
    std::optional<bool> intact;
};
CalcResult autoCalc(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qint32 mainId);

// The departments of the month's machines of one class ("是" intact, "否" not), for the print.
QStringList printDepartments(const QSqlDatabase &db, qint32 jhbh, const QString &wh, qorva::DbError *err = nullptr);

} // namespace tarvel
