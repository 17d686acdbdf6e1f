#pragma once
#include "plans/core/CareKind.h"
#include "plans/core/PlanRows.h"

#include <QStringView>

#include <memory>
#include <span>

class QWidget;

namespace tarvel {

class ResultFields;

// What the plan, forecast and execution windows show of their kind: form names, captions,
// columns and messages. Each kind's area holds one of each for its windows (the tables come from
// the kind's CareKind or ForecastKind); the windows are engines configured by them.

// The day dialog of a plan window (Form_djjh_qk): the planned day of one row.
struct PlanDayView {
    QStringView formName;
    QStringView caption;
    QStringView pointNoLabel;   // "检查点编号："
    QStringView pointNameLabel; // "检查点名称："
    QStringView dateLabel;      // "计划检查日期："
};

// A plan window with a machine list and a machine's rows (Form_djjh).
struct PointPlanView {
    Care care;
    QStringView formName;
    QStringView caption;
    QStringView planFrame; // caption of the frame of Combo1 ("点检计划")
    std::span<const GridColumn> columns;
    QStringView join; // tables the columns need besides the rows (RowSource::join)
    PlanDayView day;
    QStringView planExecuted;      // refusals and questions of the three deletes
    QStringView askDeletePlan;
    QStringView noMachineTicked;
    QStringView askDeleteMachines;
    QStringView machineExecuted;   // follows the machine's list entry
    QStringView rowExecuted;
    QStringView askDeleteRow;
    // "添  加" above the grid: the dialog that adds points of the current machine, shown modally
    // with the window as owner after the caller tag was set; null for the item picker.
    void (*pickPoints)(QWidget *owner) = nullptr;
};

// A print option window: the plan print chooser for one caller tag (Form_djjh_print), or the
// print options of an execution window (Form_djss_print). Both offer "全部" and the departments
// of the plan's rows and open the report viewer with `tag`.
struct PrintChoice {
    QStringView tag;      // the caller tag the viewer reads
    QStringView formName;
    QStringView caption;
    QStringView rows;     // the rows whose departments are offered
    QStringView status;   // their status column: the options "未实施" ... "已实施但有问题"; empty: none
    bool descending = false;
};

// How a printed column shows its values.
enum class Printed : quint8 {
    Text,     // as they are, at the left
    Date,     // "yyyy-MM-dd", centred
    Quantity, // with two decimals, at the right
};

// A column of a printed list: caption, field of the report's rows, width in twips.
struct ReportColumn {
    QStringView caption;
    QStringView field;
    int width = 1000;
    Printed shown = Printed::Text;
};

// A forecast window (Form_djjh_yc) with its banded report.
struct ForecastView {
    QStringView tag; // its caller tag, which names the ForecastKind
    QStringView formName;
    QStringView caption;
    std::span<const GridColumn> columns;
    QStringView join;
    QStringView point;
    QStringView askDelete;
    // The print: the data command and the statement its recordset is opened with ("%1" the
    // forecast's rows table, "?" its number), the title and the columns.
    QStringView command;
    QStringView statement;
    QStringView title;
    std::span<const ReportColumn> printColumns;
    // No machine list: the grid shows every row of the forecast in `order` (RowSource::order),
    // counted beside it (the maintenance forecasts, one row per machine).
    bool noMachineList = false;
    QStringView order = {};
};

// An execution window (Form_djss) with its result dialogs.
struct ExecutionView {
    Care care;
    QStringView formName;
    QStringView caption;
    QStringView planFrame;
    std::span<const QStringView> statuses; // the tabs, whose captions the rows are filtered on
    std::span<const GridColumn> columns;
    QStringView join;

    // The result of one row (Form_djss_qk).
    QStringView rowForm;
    QStringView rowCaption;
    QStringView rowFrame; // frame of the status options
    QStringView pointNoLabel;
    QStringView pointNameLabel;
    QStringView dateLabel;
    bool notDoneGreysDay = true; // "未实施" disables the day of one row (that of several machines always)
    // The fields the dialog writes besides status and date (the note, ...).
    std::unique_ptr<ResultFields> (*rowFields)() = nullptr;

    // The result of several machines (Form_djss_define).
    QStringView machinesForm;
    QStringView machinesCaption;
    QStringView machinesFrame;
    QStringView noMachineTicked;

    QStringView repairSource; // "添加到维修计划" on the last tab; empty: none
    const PrintChoice *print = nullptr; // "打  印"; null: none
};

} // namespace tarvel
