#include "core/DrawnKeys.h"

namespace qorva {

namespace {

using namespace numbering;

KeyColumn named(const char *table, const char *column)
{
    return KeyColumn(QString::fromLatin1(table), QString::fromLatin1(column));
}

KeyColumn namedFrom(const char *table, const char *column, qint64 low, qint64 high)
{
    return KeyColumn(QString::fromLatin1(table), QString::fromLatin1(column), low, high);
}

QList<KeyColumn> machineNames()
{
    QList<KeyColumn> out;
    // the ledger: attachments, state history and snapshots, moves, value additions, depreciation
    // backups, the machines a search found for the free report
    for (const auto &[table, column] :
         {std::pair{"fujian", "equid"}, {"equipmentstate", "EQUIPMENTID"}, {"EquState_back", "EQUIPMENTID"},
          {"yizhuang", "yz_equipmentid"}, {"deptable", "equipmentid"}, {"huifu_zhejiu", "equipmentid"},
          {"FoundMachines", "EQUIPMENTID"}})
        out << named(table, column);
    // the dynamic management: definitions, schedules, criteria, hours, plans and forecasts,
    // records, repair plans and orders, all by `sbnm`
    for (const char *table :
         {"by1_xmdy",    "by2_xmdy",    "by1_sbpymx",  "by2_sbpymx",  "byjh1_mx",     "byjh1_qk",     "byjh2_mx",
          "byjh2_qk",    "djjh_mx",     "ztjcjh_mx",   "rhjh_mx",     "whqk_mx",      "whqk_qk",      "ts_qk_mx",
          "byjh1_mx_yc", "byjh2_mx_yc", "djjh_mx_yc",  "ztjcjh_mx_yc", "rhjh_mx_yc",  "rhjh_mx_yyyc", "dj_jcddy",
          "ztjc_jcddy",  "rh_rhddy",    "wh_xmdy",     "wh_bz",       "ts_dy",        "sg_sgqkb",     "gz_gzqkb",
          "wx_ndwxjh",   "wx_ydwxjh",   "wx_wxd"})
        out << named(table, "sbnm");
    return out;
}

} // namespace

const QList<DrawnKey> &drawnKeys()
{
    static const QList<DrawnKey> keys{
        {QStringLiteral("basedata"), QStringLiteral("EQUIPMENTID"), machineNames()},
        // machines and their snapshots name their department
        {QStringLiteral("department"), QStringLiteral("bmnm"), {named("basedata", "BMNM"), named("EquState_back", "BMNM")}},
        // lubricant materials: points, templates, months and forecasts name them
        {QStringLiteral("rh_cldy"), QStringLiteral("clnm"),
         {named("rh_rhddy", "rhclnm"), named("rh_mbmx", "rhclnm"), named("rhjh_mx", "rhclnm"), named("rhjh_mx", "sjrhcl"),
          named("rhjh_mx_yc", "rhclnm"), named("rhjh_mx_yyyc", "rhclnm")}},
        // records are the origin of the repair plans made from them
        {QStringLiteral("sg_sgqkb"), QStringLiteral("nm"),
         {namedFrom("wx_ndwxjh", "nynm", kAccidentFirst, kFaultFirst - 1),
          namedFrom("wx_ydwxjh", "nynm", kAccidentFirst, kFaultFirst - 1)}},
        {QStringLiteral("gz_gzqkb"), QStringLiteral("nm"),
         {namedFrom("wx_ndwxjh", "nynm", kFaultFirst, kAnnualPlanFirst - 1),
          namedFrom("wx_ydwxjh", "nynm", kFaultFirst, kAnnualPlanFirst - 1)}},
        // a record names the plan made from it; an order names the monthly plan it closes
        {QStringLiteral("wx_ndwxjh"), QStringLiteral("jhdnm"),
         {namedFrom("sg_sgqkb", "jhnm", kAnnualPlanFirst, kMonthlyPlanFirst - 1),
          namedFrom("gz_gzqkb", "jhnm", kAnnualPlanFirst, kMonthlyPlanFirst - 1)}},
        {QStringLiteral("wx_ydwxjh"), QStringLiteral("jhdnm"),
         {namedFrom("sg_sgqkb", "jhnm", kMonthlyPlanFirst, kTypedOriginFirst - 1),
          namedFrom("gz_gzqkb", "jhnm", kMonthlyPlanFirst, kTypedOriginFirst - 1),
          namedFrom("wx_wxd", "ydjhdnm", kMonthlyPlanFirst, kTypedOriginFirst - 1)}},
        // the parts and condition items of a repair order
        {QStringLiteral("wx_wxd"), QStringLiteral("wxdnm"), {named("bj_gh", "wxdid"), named("wx_jszk", "wxdid")}},
    };
    return keys;
}

QList<KeyColumn> keyColumns(const QString &table, const QString &column)
{
    QList<KeyColumn> out{KeyColumn(table, column)};
    for (const DrawnKey &k : drawnKeys()) {
        if (k.table.compare(table, Qt::CaseInsensitive) == 0 && k.column.compare(column, Qt::CaseInsensitive) == 0)
            out << k.namedBy;
    }
    return out;
}

} // namespace qorva
