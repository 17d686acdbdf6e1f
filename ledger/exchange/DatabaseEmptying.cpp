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

// The rows of the plan headers emptied above: they go with their headers.
const QStringList &DatabaseEmptying::planRows()
{
    static const QStringList t{"byjh1_mx", "byjh1_qk", "byjh2_mx", "byjh2_qk", "djjh_mx", "ztjcjh_mx",
                               "rhjh_mx", "whqk_mx", "whqk_qk", "ts_qk_mx", "ts_qk_mx_bm", "byjh1_mx_yc",
                               "byjh2_mx_yc", "djjh_mx_yc", "ztjcjh_mx_yc", "rhjh_mx_yc", "rhjh_mx_yyyc"};
    return t;
}

DbError DatabaseEmptying::run() const
{
    // Without the checks of the relations the engine empties a whole table at once instead of row
    // by row; the plans' rows, which the relations would take with their headers, are emptied
    // here. The checks can only be switched outside a transaction; inside one the result is the
    // same, only slower.
    const bool switchChecks = Transaction::depth(m_db) == 0;
    if (switchChecks)
        sql::exec(m_db, QStringLiteral("PRAGMA foreign_keys=OFF"));
    const DbError e = inTransaction(m_db, [this]() -> DbError {
        for (const QString &table : planRows() + tables()) {
            // The reserved department stays; a department without a number goes like any other.
            const QString text = table == QLatin1String("department")
                ? QStringLiteral("DELETE FROM department WHERE Number IS NOT 'X@#'")
                : QStringLiteral("DELETE FROM \"%1\"").arg(table);
            if (DbError e = sql::exec(m_db, text))
                return e;
        }
        return DbError{};
    });
    if (switchChecks)
        sql::exec(m_db, QStringLiteral("PRAGMA foreign_keys=ON"));
    return e;
}

} // namespace qorva::ledger
