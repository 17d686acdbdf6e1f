#include "exchange/DatabaseEmptying.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace qorva::ledger {

const QStringList &DatabaseEmptying::tables()
{
    static const QStringList t{
        "basedata",    "fujian",     "equipmentstate", "EquState_back", "department",  "deptable",
        "generaltable", "bigsort",    "serviceyear",    "xishu",         "yizhuang",    "zancun",
        "parameter",   "huifu_zhejiu", "incident",      "maintain",      "jcsj_ryk",    "report",
        "correspond",  "valuechange", "yebianju",       "Works",         "wx_wxd",      "bjlb",
        "bj_gh",       "wx_ndwxjh",  "wx_ydwxjh",      "sg_sgqkb",      "gz_gzqkb",    "byjh1_ml",
        "by1_sbpymx",  "by1_xmdy",   "byjh1_ml_yc",    "byjh2_ml",      "by2_sbpymx",  "by2_xmdy",
        "byjh2_ml_yc", "djjh_ml",    "djjh_ml_yc",     "dj_jcddy",      "ztjcjh_ml",   "ztjcjh_ml_yc",
        "ztjc_jcddy",  "whqk_ml",    "wh_xmdy",        "wh_bz",         "rhjh_ml",     "rhjh_ml_yc",
        "rhjh_ml_yyyc", "rh_rhddy",  "ts_qk_ml",       "ts_dy"};
    return t;
}

DbError DatabaseEmptying::run() const
{
    return inTransaction(m_db, [this]() -> DbError {
        for (const QString &table : tables()) {
            // The reserved department stays; a department without a number goes like any other.
            const QString text = table == QLatin1String("department")
                ? QStringLiteral("DELETE FROM department WHERE Number IS NOT 'X@#'")
                : QStringLiteral("DELETE FROM \"%1\"").arg(table);
            // The plans' rows go with their headers (the schema's cascade).
            if (DbError e = sql::exec(m_db, text))
                return e;
        }
        return DbError{};
    });
}

} // namespace qorva::ledger
