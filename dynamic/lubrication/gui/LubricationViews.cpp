/*
 * Holds, as constexpr tables, how the lubrication plan, execution and forecast windows present
 * their data, and hands each out by reference. Each table gives grid columns as a caption paired
 * with an SQL column, the join that brings in the lubricant's name and unit from rh_cldy, the
 * window names and captions, and the confirmation and refusal messages. The plan and the forecast
 * join on the planned material r.rhclnm. The execution joins on the material actually used,
 * r.sjrhcl, so the two grids can name different lubricants for the same point.
 */
#include "lubrication/gui/LubricationViews.h"

#include "lubrication/gui/ActualMaterialFields.h"
#include "lubrication/gui/Form_rhjh_gain.h"

namespace tarvel {

namespace {

// The plan: every row with its planned lubricant.
constexpr QStringView kPlannedLubricant = u" JOIN rh_cldy ON rh_cldy.clnm=r.rhclnm";

// The third field is set only on the two date columns, the last and the planned lubrication dates.
constexpr GridColumn kRhjhColumns[] = {
    {u"编号", u"r.rhdbh"},        {u"润滑点名称", u"r.rhdmc"},           {u"润滑材料", u"rh_cldy.clmc"},
    {u"计量", u"rh_cldy.dw"},     {u"材料定额", u"r.rhclde"},            {u"润滑类型", u"r.rhlx"},
    {u"周期", u"r.rhzq"},         {u"单位", u"r.dw"},                    {u"上次润滑日期", u"r.scjcsj", true},
    {u"计划润滑日期", u"r.jhjcsj", true}, {u"责任人", u"r.zrz"},
};

// After its columns, join and messages, the plan view ends with showRhjhGain, the function that
// opens its point picker.
constexpr PointPlanView kRhjh{
    Care::Rhjh, u"Form_rhjh", u"润滑计划", u"润滑计划", kRhjhColumns, kPlannedLubricant,
    {u"Form_rhjh_qk", u"润滑点内容", u"润滑点编号：", u"润滑点名称：", u"计划润滑日期："},
    u"本润滑计划中有设备已经实施，不能删除！", u"是否删除当前润滑计划？",
    u"请在复选框中选择所要删除的润滑设备！", u"是否删除当前所选的润滑设备？",
    u"    中有润滑点已经实施，不能删除！", u"此润滑点已经实施，不能删除！", u"是否删除当前检查点？",
    showRhjhGain,
};

// The execution: the rows with their actual lubricant; two statuses, no print, no repairs.
constexpr QStringView kStatuses[] = {kNotDone, kDone};

constexpr GridColumn kRhssColumns[] = {
    {u"编号", u"r.rhdbh"},          {u"润滑点名称", u"r.rhdmc"},           {u"润滑类型", u"r.rhlx"},
    {u"计划润滑日期", u"r.jhjcsj", true}, {u"实际润滑时间", u"r.sjjcsj", true}, {u"润滑材料", u"rh_cldy.clmc"},
    {u"计量", u"rh_cldy.dw"},       {u"实际用量", u"r.sjrhyl"},            {u"实施人", u"r.ssr"},
    {u"备注", u"r.qk"},
};

// The execution view takes its result entries from actualMaterialFields. The empty string and null
// pointer at the end leave its last two members unset.
constexpr ExecutionView kRhss{
    Care::Rhjh, u"Form_rhss", u"润滑实施", u"润滑实施", kStatuses, kRhssColumns,
    u" JOIN rh_cldy ON rh_cldy.clnm=r.sjrhcl",
    u"Form_rhss_qk", u"润滑点实施情况", u"润滑情况", u"润滑点编号：", u"润滑点名称：", u"实际润滑日期：", false,
    actualMaterialFields,
    u"Form_rhss_define", u"多台设备润滑情况统一定义", u"润滑情况", u"请在复选框中选择要统一定义的润滑设备！",
    u"", nullptr,
};

// The forecast, printed as "润滑预测性计划".
constexpr GridColumn kForecastColumns[] = {
    {u"编号", u"r.rhdbh"},      {u"润滑点名称", u"r.rhdmc"}, {u"润滑材料", u"rh_cldy.clmc"},
    {u"计量", u"rh_cldy.dw"},   {u"材料定额", u"r.rhclde"},  {u"周期", u"r.rhzq"},
    {u"单位", u"r.dw"},         {u"计划润滑日期", u"r.jhjcsj", true},
};

// %1 is the forecast table name and the single ? is the plan number jhbh. The query joins the
// equipment base data, the forecast rows and the lubricant table, and orders the rows by machine
// number, then point number.
constexpr QStringView kForecastStatement =
    u"SELECT BASEDATA.EQUIPMENTNO AS sbbh, BASEDATA.EQUIPMENTNAME AS sbmc, BASEDATA.MODEL AS sbxh, "
    u"BASEDATA.PATTERN AS sbgg, %1.dw, %1.jhbh, %1.jhjcsj, %1.main_id, %1.rhclde, %1.rhclnm, %1.rhdbh, %1.rhdmc, "
    u"%1.rhzq, %1.sbnm, %1.sybm, rh_cldy.clmc, rh_cldy.dw AS jl FROM BASEDATA, %1, rh_cldy WHERE %1.jhbh=? and "
    u"BASEDATA.EQUIPMENTID = %1.sbnm AND %1.rhclnm = rh_cldy.clnm ORDER BY BASEDATA.EQUIPMENTNO,%1.rhdbh";

// 材料定额 as the lubrication notice prints the same quantity.
constexpr ReportColumn kForecastPrint[] = {
    {u"设备编号", u"sbbh", 1300},   {u"设备名称", u"sbmc", 1800},   {u"型号", u"sbxh", 1200},
    {u"规格", u"sbgg", 1200},       {u"使用部门", u"sybm", 1400},   {u"润滑点编号", u"rhdbh", 1000},
    {u"润滑点名称", u"rhdmc", 1800}, {u"润滑材料", u"clmc", 1500},   {u"计量", u"jl", 600},
    {u"材料定额", u"rhclde", 900, Printed::Quantity},               {u"润滑周期", u"rhzq", 800},
    {u"单位", u"dw", 600},          {u"计划检查时间", u"jhjcsj", 1300, Printed::Date},
};

// The forecast reuses kPlannedLubricant, so its grid names the same lubricant as the plan.
constexpr ForecastView kRhjhForecast{
    u"form_rhjh_yc", u"Form_rhjh_yc", u"润滑预测性计划", kForecastColumns, kPlannedLubricant, u"rhdbh",
    u"是否删除当前预测性润滑计划？", u"rhjh_yc", kForecastStatement, u"润滑预测性计划", kForecastPrint,
};

} // namespace

// The accessors return references to namespace-scope constants with static lifetime, so the
// windows can keep them by reference for as long as they live.
const PointPlanView &lubricationPlanView() { return kRhjh; }

const ExecutionView &lubricationExecutionView() { return kRhss; }

const ForecastView &lubricationForecastView() { return kRhjhForecast; }

} // namespace tarvel
