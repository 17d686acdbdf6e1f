/*
 * Holds, for each tab page of the single-machine query, up to three statements that read that
 * page's data for one machine. machinePageStatements looks the caption up and returns the non-null
 * statements of its entry in table order, each bound to the machine key. The list page 设备列表 has no
 * entry here, so it reads nothing, as does any unknown caption.
 */
#include "core/MachinePages.h"

using namespace qorva;

namespace quillet {

const QStringList &machinePageCaptions()
{
    static const QStringList captions{
        QStringLiteral("设备列表"), QStringLiteral("资产情况"), QStringLiteral("一级保养"), QStringLiteral("二级保养"),
        QStringLiteral("设备点检"), QStringLiteral("状态检测"), QStringLiteral("设备完好"), QStringLiteral("设备润滑"),
        QStringLiteral("设备台时"), QStringLiteral("事故与故障")};
    return captions;
}

namespace {

// A page's caption and its queries, both as UTF-8 text. A null pointer marks an unused slot, so a
// page has one to three queries.
struct PageQueries {
    const char *caption;
    // Each query has exactly one placeholder, the machine key at its end.
    const char *sources[3]; // each ends on the machine key, bound
};

// The 设备完好 and 设备台时 records join their _ml table for its jhsj. A detail row without a matching row
// there is left out by the inner join.
const PageQueries kPages[] = {
    {"资产情况",
     {"select * from basedata where equipmentid = ?",
      "select department.depart from department, basedata where basedata.bmnm = department.bmnm "
      "and basedata.equipmentid = ?",
      nullptr}},
    {"一级保养",
     {"select byzq, dw, rq, jhsy, jhtj, jhgs from by1_sbpymx where sbnm = ?",
      "select xmbh, xmmc, byyq, zrz from by1_xmdy where sbnm = ?",
      "select jhbysj, sslb from byjh1_mx where sbnm = ?"}},
    {"二级保养",
     {"select byzq, dw, rq, jhsy, jhtj, jhgs from by2_sbpymx where sbnm = ?",
      "select xmbh, xmmc, byyq, zrz from by2_xmdy where sbnm = ?",
      "select jhbysj, sslb, sjbysj, byqk from byjh2_mx where sbnm = ?"}},
    {"设备点检",
     {"select jcdbh, jcdmc, jczq, dw, jcyq, zrz from dj_jcddy where sbnm = ?",
      "select jcdbh, jcdmc, jhjcsj, sjjcsj, jcqk, qk from djjh_mx where sbnm = ?",
      nullptr}},
    {"状态检测",
     {"select jcdbh, jcdmc, jczq, dw, jcyq, jcsd, zrz from ztjc_jcddy where sbnm = ?",
      "select jcdbh, jcdmc, jhjcsj, sjjcsj, jcqk, qk from ztjcjh_mx where sbnm = ?",
      nullptr}},
    {"设备完好",
     {"select xmbh, xmmc, whbz from wh_xmdy where sbnm = ?",
      "select whqk_ml.jhsj, whqk_mx.wh, whqk_mx.bz from whqk_mx, whqk_ml "
      "where whqk_mx.jhbh = whqk_ml.jhbh and whqk_mx.sbnm = ?",
      nullptr}},
    // A point or a record whose material is no material row is not listed.
    {"设备润滑",
     {"select rh_rhddy.rhdbh, rh_rhddy.rhdmc, rh_cldy.clmc as rhclmc, rh_cldy.clph as rhclph, rh_rhddy.rhclde, "
      "rh_rhddy.rhlx, rh_rhddy.rhzq, rh_rhddy.dw, rh_rhddy.zrz from rh_rhddy, rh_cldy "
      "where rh_rhddy.rhclnm = rh_cldy.clnm and rh_rhddy.sbnm = ?",
      "select rhjh_mx.rhdbh, rhjh_mx.rhdmc, rh_cldy.clmc as rhclmc, rh_cldy.clph as rhclph, rhjh_mx.ssr, "
      "rhjh_mx.jhjcsj, rhjh_mx.sjjcsj, rhjh_mx.jcqk, rhjh_mx.qk from rhjh_mx, rh_cldy "
      "where rhjh_mx.sjrhcl = rh_cldy.clnm and rhjh_mx.sbnm = ?",
      nullptr}},
    {"设备台时",
     {"select jhts, zdts from ts_dy where sbnm = ?",
      "select ts_qk_ml.jhsj, ts_qk_mx.jhts, ts_qk_mx.zdts, ts_qk_mx.sdts, ts_qk_mx.gztj, ts_qk_mx.sgtj, "
      "ts_qk_mx.sgcs, ts_qk_mx.sbklyl, ts_qk_mx.sblyl, ts_qk_mx.sbyxlyl, ts_qk_mx.sgpl, ts_qk_mx.gzpl, "
      "ts_qk_mx.gztjl, ts_qk_mx.bz from ts_qk_mx, ts_qk_ml where ts_qk_mx.jhbh = ts_qk_ml.jhbh and ts_qk_mx.sbnm = ?",
      nullptr}},
    {"事故与故障",
     {"select fsrq, sgnx, zrr, tjts, tjss, wxgs, wxfy, sgss from sg_sgqkb where sbnm = ?",
      "select fsrq, sgnx, zrr, tjts, tjss, wxgs, wxfy, sgss from gz_gzqkb where sbnm = ?",
      nullptr}},
};

} // namespace

QList<SqlStatement> machinePageStatements(const QString &caption, qint64 key)
{
    QList<SqlStatement> out;
    for (const PageQueries &p : kPages) {
        // The caption is decoded from UTF-8 on each comparison. It must match machinePageCaptions
        // exactly, or the page reads nothing.
        if (caption != QString::fromUtf8(p.caption))
            continue;
        // Null slots are skipped, so each statement returned has its one placeholder bound to the
        // key.
        for (const char *s : p.sources) {
            if (s)
                out << SqlStatement{QString::fromUtf8(s), {key}};
        }
    }
    return out;
}

} // namespace quillet
