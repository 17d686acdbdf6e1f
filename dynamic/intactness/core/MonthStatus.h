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

// A machine's row of a month as the window read it: the month (its number and its header's dates
// as listed, PlanListEntry::dates), the machine (its key and its number as listed) and the row's
// key. The writes below reach the month only while its header has the dates read (a month another
// program deleted, or deleted and made again under its number, is DbError::rowGone()), the machine
// only while the ledger holds its key with the number listed, and the row by month and machine
// only while its key is `mainId`: a row another program took out of the month, or took out and
// added again, is DbError::rowGone() too. Nothing is written then.
struct MonthRowRead {
    qint32 jhbh = -1;
    QStringList dates;
    qint32 sbnm = -1;
    QString sbbh;
    qint32 mainId = -1;
};
qorva::RowKey monthMachineKey(qint32 jhbh, qint32 sbnm, qint32 mainId);

// One machine and its item results out of the month.
qorva::DbError removeMonthMachine(const QSqlDatabase &db, const MonthRowRead &row);

// What "确  定" of the machine window stores. A verdict or state the user chose (clicked, or
// changed from what the window showed: `whChosen`, `ztChosen`) is the user's and is saved even
// when it is the value shown: compared with the table, a verdict or state another program changed
// meanwhile is asked about (`conflicts`), never kept silently. A verdict or state left as the
// window showed it stays as stored: a state the window cannot show (Null) is not written for it.
// The remark is written when it differs from `read`, the month row as the window read it (wh, zt,
// bz). A field also changed in the table since the read is not overwritten: nothing is written and
// `conflicts` names them. A month, machine or machine row no longer the one read (MonthRowRead) is
// DbError::rowGone(), also when nothing was to write.
struct MachineVerdict {
    QString wh; // "是" / "否"
    QString zt; // "是" running with defects / "否" stopped
    QString bz;
    bool whChosen = true;
    bool ztChosen = true;
};
qorva::DbError saveMachineVerdict(const QSqlDatabase &db, const MonthRowRead &row, const qorva::RowSnapshot &read,
                                  const MachineVerdict &v, QList<qorva::FieldConflict> *conflicts);

// The machine's item results in number order: main_id, xmbh, xmmc, whbz, zx, wh, fs, bz.
qorva::SqlStatement itemRowsSelect(qint32 jhbh, qint32 sbnm);
// The criteria copies of the machine's month row (0 / No when it has none).
Criteria readMonthCriteria(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qorva::DbError *err = nullptr);
// The counts of the machine's item results.
ItemTally readItemTally(const QSqlDatabase &db, qint32 jhbh, qint32 sbnm, qorva::DbError *err = nullptr);

// "提取项目": the item numbers of the machine's definition owner that its list lacks are added
// as intact with the definition's score, and the owner's criteria are copied into the month row.
// The owner is the machine when it has items of its own, else the category of the first 3, 2 or
// 1 characters of its equipment number (as listed, `row.sbbh`). `noDefinition` when there is none
// (nothing written). A month, machine or month row no longer the one read is DbError::rowGone().
struct ExtractResult {
    qorva::DbError error;
    bool noDefinition = false;
    int added = 0;
};
ExtractResult extractItems(const QSqlDatabase &db, const MonthRowRead &row);
// "删除项目": the machine's item results go and its criteria copies return to 0 / No; the verdict
// stays. A month, machine or month row no longer the one read is DbError::rowGone().
qorva::DbError deleteItems(const QSqlDatabase &db, const MonthRowRead &row);

// The result of one item: intact ("是" / "否"), remark and score (the score read, when the user
// left it as shown). Of them only what differs from `read` (the item row as the window read it:
// wh, bz, fs) is written, and the verdict only when the user changed its choice (`whChosen`); a
// field also changed in the table since then is not overwritten: nothing is written and
// `conflicts` names them. An item another program deleted, or another item now under its key
// (`item`, as the window read it), is DbError::rowGone(), also when nothing was to write; so is a
// month or machine no longer the one read (`month`).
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
qorva::DbError saveItemResult(const QSqlDatabase &db, const MonthRowRead &month, const ItemRead &item,
                              const qorva::RowSnapshot &read, const ItemResult &r, QList<qorva::FieldConflict> *conflicts);
// A typed score as the item editor stores it: the number it starts with (0 when none), as a whole
// number, halves to the even neighbour.
double scoreFromText(const QString &text);

// The machine's verdict from its item results and the criteria of its month row, stored at once
// (`zt` is left as it is). With an empty item list or with neither method in force nothing is
// computed or written and `intact` is empty. A month, machine or month row no longer the one read
// is DbError::rowGone().
struct CalcResult {
    qorva::DbError error;
    std::optional<bool> intact;
};
CalcResult autoCalc(const QSqlDatabase &db, const MonthRowRead &row);

// The departments of the month's machines of one class ("是" intact, "否" not), for the print.
QStringList printDepartments(const QSqlDatabase &db, qint32 jhbh, const QString &wh, qorva::DbError *err = nullptr);

} // namespace tarvel
