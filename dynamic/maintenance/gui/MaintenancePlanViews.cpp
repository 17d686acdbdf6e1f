/*
 * Constant descriptions of the maintenance windows: grid columns, the plan view and forecast view
 * of each level, the execution window's columns, its status list and its print choice. Everything
 * is constexpr at namespace scope, so the references and spans the accessors return stay valid for
 * the life of the program. The per-level accessors choose by Care; any value other than
 * Care::Byjh2 gets the first level.
 */
#include "maintenance/gui/MaintenancePlanViews.h"

namespace tarvel {

namespace {

// The plan grids: the machine from the ledger, the rest from the plan row.
constexpr GridColumn kLevel1Columns[] = {
    {u"设备编号", u"BASEDATA.EQUIPMENTNO"}, {u"名称", u"BASEDATA.EQUIPMENTNAME"}, {u"型号", u"BASEDATA.MODEL"},
    {u"使用部门", u"r.sybm"},               {u"上次保养时间", u"r.scbysj", true}, {u"保养周期", u"r.byzq"},
    {u"单位", u"r.dw"},                     {u"本次保养时间", u"r.jhbysj", true}, {u"实施类别", u"r.sslb"},
};

// This matches kLevel1Columns except for the heading of the eighth column, which reads the same
// field r.jhbysj.
constexpr GridColumn kLevel2Columns[] = {
    {u"设备编号", u"BASEDATA.EQUIPMENTNO"}, {u"名称", u"BASEDATA.EQUIPMENTNAME"}, {u"型号", u"BASEDATA.MODEL"},
    {u"使用部门", u"r.sybm"},               {u"上次保养时间", u"r.scbysj", true}, {u"保养周期", u"r.byzq"},
    {u"单位", u"r.dw"},                     {u"计划保养时间", u"r.jhbysj", true}, {u"实施类别", u"r.sslb"},
};

// Positional aggregate initialisation: the values follow the member order of MaintenancePlanView,
// from care through plannedCaption.
constexpr MaintenancePlanView kLevel1{
    Care::Byjh1, u"Form_byjh1", u"一级保养计划", kLevel1Columns, u"本次保养日期：",
    u"Form_byjh1_qk", u"设备一级保养计划内容", u"Form_byjh1_define", u"一级保养计划定义",
    u"Form_byjh1_pgd", u"一级保养计划派工单", u"form_byjh1_pgd", u"一级保养计划", u"本次保养时间",
};

constexpr MaintenancePlanView kLevel2{
    Care::Byjh2, u"Form_byjh2", u"二级保养计划", kLevel2Columns, u"计划保养日期：",
    u"Form_byjh2_qk", u"设备二级保养计划内容", u"Form_byjh2_define", u"二级保养计划定义",
    u"Form_byjh2_pgd", u"二级保养计划派工单", u"form_byjh2_pgd", u"二级保养计划", u"计划保养时间",
};

// The forecasts: every row of a forecast, no machine list; both levels print on the one command.
constexpr GridColumn kForecastColumns[] = {
    {u"设备编号", u"BASEDATA.EQUIPMENTNO"}, {u"名称", u"BASEDATA.EQUIPMENTNAME"}, {u"型号", u"BASEDATA.MODEL"},
    {u"规格", u"BASEDATA.PATTERN"},         {u"使用部门", u"r.sybm"},             {u"保养周期", u"r.byzq"},
    {u"单位", u"r.dw"},                     {u"计划保养时间", u"r.jhbysj", true},
};

// %1 stands for the forecast table and the single placeholder binds the plan number jhbh. The
// aliases sbbh, sbmc, sbxh, sbgg, sybm, byzq, dw and jhbysj are the field keys that
// kForecastPrintColumns prints.
constexpr QStringView kForecastStatement =
    u"select %1.main_id,%1.jhbh,%1.sbnm,BASEDATA.EQUIPMENTNO as sbbh,BASEDATA.EQUIPMENTNAME as sbmc,"
    u"BASEDATA.MODEL as sbxh,BASEDATA.PATTERN as sbgg,%1.sybm as sybm,%1.byzq as byzq,%1.dw as dw,"
    u"%1.jhbysj as jhbysj from BASEDATA,%1 where %1.jhbh=? and %1.sbnm=BASEDATA.EQUIPMENTID "
    u"order by BASEDATA.EQUIPMENTNO";

// Each key must match an alias of kForecastStatement; the planned time is printed as a date.
constexpr ReportColumn kForecastPrintColumns[] = {
    {u"设备编号", u"sbbh", 1500}, {u"设备名称", u"sbmc", 2400}, {u"型号", u"sbxh", 1600},
    {u"规格", u"sbgg", 1600},     {u"使用部门", u"sybm", 1800}, {u"保养周期", u"byzq", 1000},
    {u"单位", u"dw", 700},        {u"计划保养时间", u"jhbysj", 1500, Printed::Date},
};

// The join gives the grid the BASEDATA columns that kForecastColumns names, with r standing for
// the forecast row.
constexpr QStringView kForecastJoin = u" JOIN BASEDATA ON BASEDATA.EQUIPMENTID=r.sbnm";
constexpr QStringView kForecastOrder = kByMachineNumber;

// Level 2 below differs from this entry only in the form names, caption and report title.
constexpr ForecastView kLevel1Forecast{
    u"form_byjh1_yc", u"Form_byjh1_yc", u"一级保养预测性计划", kForecastColumns, kForecastJoin, u"sbnm",
    u"是否删除当前预测性保养计划？", u"byjh1_yc", kForecastStatement, u"一级保养预测性计划", kForecastPrintColumns,
    true, kForecastOrder,
};

// Level 2 prints on the same report with its own title.
constexpr ForecastView kLevel2Forecast{
    u"form_byjh2_yc", u"Form_byjh2_yc", u"二级保养预测性计划", kForecastColumns, kForecastJoin, u"sbnm",
    u"是否删除当前预测性保养计划？", u"byjh1_yc", kForecastStatement, u"二级保养预测性计划", kForecastPrintColumns,
    true, kForecastOrder,
};

constexpr GridColumn kExecutionColumns[] = {
    {u"设备编号", u"BASEDATA.EQUIPMENTNO"}, {u"名称", u"BASEDATA.EQUIPMENTNAME"}, {u"型号", u"BASEDATA.MODEL"},
    {u"规格", u"BASEDATA.PATTERN"},         {u"使用部门", u"r.sybm"},             {u"计划保养时间", u"r.jhbysj", true},
    {u"实施类别", u"r.sslb"},               {u"实际保养时间", u"r.sjbysj", true},
};

// The order here is the order that maintenanceStatuses hands to StatusOptions.
constexpr QStringView kStatuses[] = {kNotDone, kDone, kDoneWithProblem};

// These are the print options of Form_byss2, returned by maintenanceExecutionPrint.
constexpr PrintChoice kExecutionPrint{u"form_byss2_print", u"Form_byss2_print", u"二级保养实施打印", u"byjh2_mx", u"byqk", true};

} // namespace

// Any Care other than Byjh2 gives the first-level view.
const MaintenancePlanView &maintenancePlanView(Care care) { return care == Care::Byjh2 ? kLevel2 : kLevel1; }

const ForecastView &maintenanceForecastView(Care care) { return care == Care::Byjh2 ? kLevel2Forecast : kLevel1Forecast; }

std::span<const GridColumn> maintenanceExecutionColumns() { return kExecutionColumns; }

std::span<const QStringView> maintenanceStatuses() { return kStatuses; }

const PrintChoice &maintenanceExecutionPrint() { return kExecutionPrint; }

} // namespace tarvel
