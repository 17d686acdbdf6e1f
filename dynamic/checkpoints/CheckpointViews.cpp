/*
 * Holds, as constexpr tables, what the shared plan, forecast and execution windows show for spot
 * inspection and condition monitoring: grid columns, window names, captions, messages and print
 * layouts. Each kind has one PointPlanView, one ForecastView and one ExecutionView built from its
 * own arrays. The three lookup functions at the end return the Care::Ztjcjh table for that value
 * and the spot-inspection table for any other. The views refer to the arrays, print choices and
 * note factories, which all have static storage for the life of the program.
 */
#include "checkpoints/CheckpointViews.h"

#include "plans/gui/ResultFields.h"

namespace tarvel {

namespace {

// Spot inspection.

constexpr GridColumn kDjjhColumns[] = {
    {u"编号", u"r.jcdbh"},          {u"检查点名称", u"r.jcdmc"},         {u"周期", u"r.jczq"},
    {u"单位", u"r.dw"},             {u"检查要求", u"r.jcyq"},            {u"上次检查日期", u"r.scjcsj", true},
    {u"计划检查日期", u"r.jhjcsj", true}, {u"责任人", u"r.zrz"},
};

// The plan view of spot inspection: its grid, the checkpoint detail window in the braced group,
// then the refusals and confirmations for deleting a plan, ticked machines and a single
// checkpoint.
constexpr PointPlanView kDjjh{
    Care::Djjh, u"Form_djjh", u"设备检查点检查计划", u"点检计划", kDjjhColumns, u"",
    {u"Form_djjh_qk", u"检查点内容", u"检查点编号：", u"检查点名称：", u"计划检查日期："},
    u"本点检计划中有设备已经实施，不能删除！", u"是否删除当前点检计划？",
    u"请在复选框中选择所要删除的点检设备！", u"是否删除当前所选的点检设备？",
    u"    中有检查点已经实施，不能删除！", u"此检查点已经实施，不能删除！", u"是否删除当前检查点？",
};

// The forecast grid keeps five of the plan grid's keys and leaves out r.jcyq, r.scjcsj and r.zrz.
constexpr GridColumn kDjjhForecastColumns[] = {
    {u"编号", u"r.jcdbh"}, {u"检查点名称", u"r.jcdmc"}, {u"检查周期", u"r.jczq"},
    {u"单位", u"r.dw"},    {u"计划检查日期", u"r.jhjcsj", true},
};

// The forecast print of both kinds: one command, its statement on the kind's forecast rows.
constexpr QStringView kForecastStatement =
    u"SELECT BASEDATA.EQUIPMENTNO AS sbbh, BASEDATA.EQUIPMENTNAME AS sbmc, BASEDATA.MODEL AS sbxh, "
    u"BASEDATA.PATTERN AS sbgg, %1.main_id, %1.sbnm, %1.sybm, %1.jcdbh, %1.jcdmc, %1.jczq, %1.dw, %1.jhjcsj, "
    u"%1.jhbh FROM BASEDATA, %1 WHERE %1.jhbh=? and BASEDATA.EQUIPMENTID = %1.sbnm "
    u"ORDER BY BASEDATA.EQUIPMENTNO,%1.jcdbh";

// The field names are the aliases and %1 columns that kForecastStatement selects; only jhjcsj is
// printed as Printed::Date.
constexpr ReportColumn kDjjhPrintColumns[] = {
    {u"设备编号", u"sbbh", 1500},   {u"设备名称", u"sbmc", 2200},   {u"型号", u"sbxh", 1400},
    {u"规格", u"sbgg", 1400},       {u"使用部门", u"sybm", 1600},   {u"检查点编号", u"jcdbh", 1100},
    {u"检查点名称", u"jcdmc", 2200}, {u"检查周期", u"jczq", 900},    {u"单位", u"dw", 700},
    {u"计划检查时间", u"jhjcsj", 1500, Printed::Date},
};

constexpr ForecastView kDjjhForecast{
    u"form_djjh_yc", u"Form_djjh_yc", u"点检预测性计划", kDjjhForecastColumns, u"", u"jcdbh",
    u"是否删除当前预测性点检计划？", u"djjh_yc", kForecastStatement, u"点检预测性计划", kDjjhPrintColumns,
};

// One status list serves both execution views.
constexpr QStringView kStatuses[] = {kNotDone, kDone, kDoneWithProblem};

// Drops the plan's r.jczq, r.dw and r.scjcsj and adds r.sjjcsj and r.qk; true marks the date
// columns, as in the plan grids.
constexpr GridColumn kDjssColumns[] = {
    {u"编号", u"r.jcdbh"},          {u"检查点名称", u"r.jcdmc"}, {u"检查要求", u"r.jcyq"},
    {u"计划检查日期", u"r.jhjcsj", true}, {u"责任人", u"r.zrz"},     {u"实际检查日期", u"r.sjjcsj", true},
    {u"检查情况", u"r.qk"},
};

// kDjss holds it by address, so it is a namespace-scope object and not a temporary.
constexpr PrintChoice kDjssPrint{u"form_djss_print", u"Form_djss_print", u"点检实施打印", u"djjh_mx", u"jcqk", true};

// Named functions, so the constant views below can refer to them; the two differ only in the flag
// they pass to noteField.
std::unique_ptr<ResultFields> noteOfSeveralLines() { return noteField(true); }
std::unique_ptr<ResultFields> noteOfOneLine() { return noteField(false); }

// The execution view of spot inspection, with the note of several lines; the second form named
// here applies one result to several ticked machines.
constexpr ExecutionView kDjss{
    Care::Djjh, u"Form_djss", u"点检实施", u"点检实施", kStatuses, kDjssColumns, u"",
    u"Form_djss_qk", u"设备检查点情况", u"点检情况", u"检查点编号：", u"检查点名称：", u"实际检查日期：", true,
    noteOfSeveralLines,
    u"Form_djss_define", u"多台设备点检情况统一定义", u"点检情况", u"请在复选框中选择要统一定义的点检设备！",
    u"点检", &kDjssPrint,
};

// Condition monitoring.

constexpr GridColumn kZtjcjhColumns[] = {
    {u"编号", u"r.jcdbh"},     {u"检测点名称", u"r.jcdmc"},          {u"周期", u"r.jczq"},
    {u"单位", u"r.dw"},        {u"检测要求", u"r.jcyq"},             {u"检测手段", u"r.jcsd"},
    {u"上次检测日期", u"r.scjcsj", true}, {u"计划检测日期", u"r.jhjcsj", true}, {u"责任人", u"r.zrz"},
};

constexpr PointPlanView kZtjcjh{
    Care::Ztjcjh, u"Form_ztjcjh", u"设备状态检测计划", u"状态检测计划", kZtjcjhColumns, u"",
    {u"Form_ztjcjh_qk", u"状态检测点内容", u"状态检测点编号：", u"状态检测点名称：", u"计划检查日期："},
    u"本状态检测计划中有设备已经实施，不能删除！", u"是否删除当前状态检测计划？",
    u"请在复选框中选择所要删除的状态检测设备！", u"是否删除当前所选的状态检测设备？",
    u"    中有状态检测已经实施，不能删除！", u"此状态检测点已经实施，不能删除！", u"是否删除当前状态检测点？",
};

constexpr GridColumn kZtjcjhForecastColumns[] = {
    {u"编号", u"r.jcdbh"}, {u"检测点名称", u"r.jcdmc"}, {u"检测周期", u"r.jczq"},
    {u"单位", u"r.dw"},    {u"计划检测日期", u"r.jhjcsj", true},
};

// Same fields and widths as kDjjhPrintColumns, so both kinds print from the one shared statement.
constexpr ReportColumn kZtjcjhPrintColumns[] = {
    {u"设备编号", u"sbbh", 1500},   {u"设备名称", u"sbmc", 2200},   {u"型号", u"sbxh", 1400},
    {u"规格", u"sbgg", 1400},       {u"使用部门", u"sybm", 1600},   {u"检测点编号", u"jcdbh", 1100},
    {u"检测点名称", u"jcdmc", 2200}, {u"检测周期", u"jczq", 900},    {u"单位", u"dw", 700},
    {u"计划检查时间", u"jhjcsj", 1500, Printed::Date},
};

constexpr ForecastView kZtjcjhForecast{
    u"form_ztjcjh_yc", u"Form_ztjcjh_yc", u"状态检测预测性计划", kZtjcjhForecastColumns, u"", u"jcdbh",
    u"是否删除当前预测性状态检测计划？", u"djjh_yc", kForecastStatement, u"状态检测预测性计划", kZtjcjhPrintColumns,
};

// Like kDjssColumns, with r.jcsd added after r.jcyq.
constexpr GridColumn kZtjcssColumns[] = {
    {u"编号", u"r.jcdbh"},     {u"检测点名称", u"r.jcdmc"},      {u"检测要求", u"r.jcyq"},
    {u"检测手段", u"r.jcsd"},  {u"计划检查日期", u"r.jhjcsj", true}, {u"责任人", u"r.zrz"},
    {u"实际检查日期", u"r.sjjcsj", true}, {u"检查情况", u"r.qk"},
};

constexpr PrintChoice kZtjcssPrint{u"form_ztjcss_print", u"Form_ztjcss_print", u"状态检测实施打印", u"ztjcjh_mx",
                                   u"jcqk", true};

// Takes the one-line note where spot inspection takes the several-line one.
constexpr ExecutionView kZtjcss{
    Care::Ztjcjh, u"Form_ztjcss", u"状态检测实施", u"状态检测实施", kStatuses, kZtjcssColumns, u"",
    u"Form_ztjcss_qk", u"设备状态检测点情况", u"检测情况", u"检测点编号：", u"检测点名称：", u"实际检测日期：", true,
    noteOfOneLine,
    u"Form_ztjcss_define", u"多台设备状态检测情况统一定义", u"状态检测情况",
    u"请在复选框中选择要统一定义的状态检测设备！", u"状态检测", &kZtjcssPrint,
};

} // namespace

// Only Care::Ztjcjh selects condition monitoring; any other value gets the spot-inspection view,
// and the same holds for the two lookups below.
const PointPlanView &checkpointPlanView(Care care) { return care == Care::Ztjcjh ? kZtjcjh : kDjjh; }

const ForecastView &checkpointForecastView(Care care) { return care == Care::Ztjcjh ? kZtjcjhForecast : kDjjhForecast; }

const ExecutionView &checkpointExecutionView(Care care) { return care == Care::Ztjcjh ? kZtjcss : kDjss; }

} // namespace tarvel
