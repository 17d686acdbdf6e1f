#pragma once
#include "plans/gui/PlanViews.h"

#include <QStringView>

#include <span>

namespace tarvel {

// What the two maintenance levels show of their plans: one plan window design (Form_byjh1,
// Form_byjh2) with its row and batch editors and its dispatch sheet, configured per level.
struct MaintenancePlanView {
    Care care;
    QStringView formName; // "Form_byjh1"
    QStringView caption;
    std::span<const GridColumn> columns;
    QStringView dateLabel; // the planned day in the editors ("本次保养日期：")

    QStringView rowForm; // the row editor
    QStringView rowCaption;
    QStringView defineForm; // the batch editor
    QStringView defineCaption;

    QStringView sheetForm; // the dispatch sheet window ("Form_byjh1_pgd")
    QStringView sheetCaption;
    QStringView sheetTag;      // the caller tag of its notice ("form_byjh1_pgd")
    QStringView sheetTitle;    // the workbook's title and file name ("一级保养计划")
    QStringView plannedCaption; // the planned date in the workbook ("本次保养时间")
};

const MaintenancePlanView &maintenancePlanView(Care care); // Care::Byjh1 or Care::Byjh2
const ForecastView &maintenanceForecastView(Care care);

// The second-level execution window Form_byss2: its grid and its print options.
std::span<const GridColumn> maintenanceExecutionColumns();
std::span<const QStringView> maintenanceStatuses();
const PrintChoice &maintenanceExecutionPrint();

} // namespace tarvel
