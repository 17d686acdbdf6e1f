/*
 * Holds the fixed tables of care kinds and forecast kinds, and looks them up by enumeration value
 * or by window tag. Each CareKind row supplies the table names, column names and SQL fragments
 * that the plan, execution and forecast code splice into their statements, so the text of these
 * rows decides what SQL runs. careKind indexes the array directly. The tag lookups scan it in
 * order and return the first match or null.
 */
#include "plans/core/CareKind.h"

#include <algorithm>
#include <iterator>

namespace tarvel {

namespace {

// The five care kinds share this refusal; the two month records, Whqk and Tsqk, use kRefusalMonth.
constexpr QStringView kRefusalPlan = u"请输入比上次计划日期大的日期值！";
constexpr QStringView kRefusalMonth = u"请输入比上次日期大的日期值！";

// The maintenance plan row: sybm and sslb both start as the department's own name.
constexpr QStringView kMaintenanceColumns = u"sbnm,sybm,scbysj,byzq,dw,jhbysj,sslb,byqk";
// carePlanSql fills both %1 places with Department.Department before it builds the statement, so
// sybm and sslb get the same value. The single ? is the planned date, ifnull keeps a missing unit
// as empty text, and the closing literal is the text of kNotDone.
constexpr QStringView kMaintenanceValues = u"d.sbnm,%1,d.rq,d.byzq,ifnull(d.dw,''),?,%1,'未实施'";
constexpr QStringView kMaintenanceForecastColumns = u"sbnm,sybm,byzq,dw,jhbysj";
// Unlike the plan values, the forecast values name Department.Department directly, so they carry
// no %1 to fill.
constexpr QStringView kMaintenanceForecastValues = u"d.sbnm,Department.Department,d.byzq,ifnull(d.dw,''),?";

constexpr QStringView kCheckpointForecastColumns = u"sbnm,sybm,jcdbh,jcdmc,jczq,dw,jhjcsj";
constexpr QStringView kCheckpointForecastValues =
    u"d.sbnm,Department.Department,d.jcdbh,ifnull(d.jcdmc,''),d.jczq,ifnull(d.dw,''),?";

// The rows must stay in Care order because careKind indexes by int(id). Whqk and Tsqk have empty
// definition fields, so isCare() is false for them. Only Byjh1 sets planMovesLastDate, and it has
// no execution tag or actual date. The checkpoint and lubrication kinds set dayStep and key their
// definitions by main_id.
constexpr CareKind kKinds[] = {
    {Care::Byjh1, u"byjh1", u"byjh1_ml", u"byjh1_mx", u"form_byjh1", u"", u"新增一级保养计划", kRefusalPlan,
     u"by1_sbpymx", u"sbnm", u"byzq", u"dw", u"rq", false, u"", u"",
     u"jhbysj", u"scbysj", u"", u"byqk", true,
     kMaintenanceColumns, kMaintenanceValues, kMaintenanceForecastColumns, kMaintenanceForecastValues},
    {Care::Byjh2, u"byjh2", u"byjh2_ml", u"byjh2_mx", u"form_byjh2", u"form_byss2", u"新增二级保养计划", kRefusalPlan,
     u"by2_sbpymx", u"sbnm", u"byzq", u"dw", u"rq", false, u"", u"",
     u"jhbysj", u"scbysj", u"sjbysj", u"byqk", false,
     kMaintenanceColumns, kMaintenanceValues, kMaintenanceForecastColumns, kMaintenanceForecastValues},
    {Care::Djjh, u"djjh", u"djjh_ml", u"djjh_mx", u"form_djjh", u"form_djss", u"新增点检计划", kRefusalPlan,
     u"dj_jcddy", u"main_id", u"jczq", u"dw", u"jcrq", true, u"jcdbh", u"jcdmc",
     u"jhjcsj", u"scjcsj", u"sjjcsj", u"jcqk", false,
     u"sbnm,sybm,jcdbh,jcdmc,jczq,dw,jcyq,scjcsj,zrz,jhjcsj,jcqk",
     u"d.sbnm,%1,d.jcdbh,ifnull(d.jcdmc,''),d.jczq,ifnull(d.dw,''),ifnull(d.jcyq,''),d.jcrq,ifnull(d.zrz,''),?,"
     u"'未实施'",
     kCheckpointForecastColumns, kCheckpointForecastValues, u"qk"},
    {Care::Ztjcjh, u"ztjcjh", u"ztjcjh_ml", u"ztjcjh_mx", u"form_ztjcjh", u"form_ztjcss", u"新增状态检测计划",
     kRefusalPlan, u"ztjc_jcddy", u"main_id", u"jczq", u"dw", u"jcrq", true, u"jcdbh", u"jcdmc",
     u"jhjcsj", u"scjcsj", u"sjjcsj", u"jcqk", false,
     u"sbnm,sybm,jcdbh,jcdmc,jczq,dw,jcyq,jcsd,scjcsj,zrz,jhjcsj,jcqk",
     u"d.sbnm,%1,d.jcdbh,ifnull(d.jcdmc,''),d.jczq,ifnull(d.dw,''),ifnull(d.jcyq,''),ifnull(d.jcsd,''),d.jcrq,"
     u"ifnull(d.zrz,''),?,'未实施'",
     kCheckpointForecastColumns, kCheckpointForecastValues, u"qk"},
    {Care::Rhjh, u"rhjh", u"rhjh_ml", u"rhjh_mx", u"form_rhjh", u"form_rhss", u"新增润滑计划", kRefusalPlan,
     u"rh_rhddy", u"main_id", u"rhzq", u"dw", u"rq", true, u"rhdbh", u"rhdmc",
     u"jhjcsj", u"scjcsj", u"sjjcsj", u"jcqk", false,
     u"sbnm,sybm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,scjcsj,zrz,jhjcsj,sjrhcl,sjrhyl,ssr,jcqk,qk",
     u"d.sbnm,%1,d.rhdbh,ifnull(d.rhdmc,''),d.rhclnm,d.rhclde,ifnull(d.rhlx,''),d.rhzq,ifnull(d.dw,''),d.rq,"
     u"ifnull(d.zrz,''),?,d.rhclnm,d.rhclde,ifnull(d.zrz,''),'未实施',''",
     u"sbnm,sybm,rhdbh,rhdmc,rhclnm,rhclde,rhzq,dw,jhjcsj",
     u"d.sbnm,Department.Department,d.rhdbh,ifnull(d.rhdmc,''),d.rhclnm,d.rhclde,d.rhzq,ifnull(d.dw,''),?", u"qk"},
    {Care::Whqk, u"whqk", u"whqk_ml", u"whqk_mx", u"form_whqk", u"", u"新增月度完好情况", kRefusalMonth,
     u"", u"", u"", u"", u"", false, u"", u"", u"", u"", u"", u"", false, u"", u"", u"", u""},
    {Care::Tsqk, u"tsqk", u"ts_qk_ml", u"ts_qk_mx", u"form_tsqk", u"", u"新增台时情况", kRefusalMonth,
     u"", u"", u"", u"", u"", false, u"", u"", u"", u"", u"", u"", false, u"", u"", u"", u""},
};

// There are six entries for five care kinds, because Rhjh appears twice, once for the oil-use
// forecast. A forecast is therefore told apart by its tag rather than by its care.
constexpr ForecastKind kForecasts[] = {
    {u"form_byjh1_yc", u"新建预测性一级保养计划", u"byjh1_ml_yc", u"byjh1_mx_yc", Care::Byjh1},
    {u"form_byjh2_yc", u"新建预测性二级保养计划", u"byjh2_ml_yc", u"byjh2_mx_yc", Care::Byjh2},
    {u"form_djjh_yc", u"新建预测性点检计划", u"djjh_ml_yc", u"djjh_mx_yc", Care::Djjh},
    {u"form_ztjcjh_yc", u"新建预测性状态检测计划", u"ztjcjh_ml_yc", u"ztjcjh_mx_yc", Care::Ztjcjh},
    {u"form_rhjh_yc", u"新建预测性润滑计划", u"rhjh_ml_yc", u"rhjh_mx_yc", Care::Rhjh},
    {u"form_rhjh_yyyc", u"新建预测性润滑用油计划", u"rhjh_ml_yyyc", u"rhjh_mx_yyyc", Care::Rhjh},
};

// The table is in the order of the enumeration.
static_assert(kKinds[int(Care::Tsqk)].id == Care::Tsqk && kKinds[int(Care::Rhjh)].id == Care::Rhjh);

} // namespace

std::span<const CareKind> careKinds() { return kKinds; }

// Indexes without a search and relies on kKinds following the enumeration order; the static_assert
// above checks only two positions.
const CareKind &careKind(Care id) { return kKinds[int(id)]; }

// Linear scan. Whqk and Tsqk also have plan tags, so a match need not be a care kind.
const CareKind *careKindOfPlanTag(QStringView tag)
{
    const auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [tag](const CareKind &k) { return k.planTag == tag; });
    return it == std::end(kKinds) ? nullptr : it;
}

const CareKind *careKindOfWindowTag(QStringView tag)
{
    // A plan tag wins; execution tags are tried only when no kind has `tag` as its plan tag.
    if (const CareKind *k = careKindOfPlanTag(tag))
        return k;
    const auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [tag](const CareKind &k) {
        // Kinds without an execution window (Byjh1, Whqk, Tsqk) are skipped. For example,
        // "form_djss" finds Djjh here.
        return !k.executionTag.isEmpty() && k.executionTag == tag;
    });
    return it == std::end(kKinds) ? nullptr : it;
}

std::span<const ForecastKind> forecastKinds() { return kForecasts; }

// Returns the first forecast whose window tag equals `tag`, or null.
const ForecastKind *forecastKindOfTag(QStringView tag)
{
    const auto it =
        std::find_if(std::begin(kForecasts), std::end(kForecasts), [tag](const ForecastKind &k) { return k.tag == tag; });
    return it == std::end(kForecasts) ? nullptr : it;
}

} // namespace tarvel
