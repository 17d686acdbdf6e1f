/*
 * Holds the designed SQL text of each named report command and hands out the whole list. The list
 * is a function-local static, built once on first use and then shared by reference, so every
 * caller sees the same pairs in the same order. The five "dec" commands each join one record table
 * to BASEDATA on the machine key and then to department on the department key. The other six read
 * work tables or plan rows, and one of them aggregates.
 */
#include "reports/core/ReportCommands.h"

namespace tarvel {

// The returned reference stays valid for the rest of the program, because it points at the static
// below. Callers must not expect a copy of their own.
const QList<QPair<QString, QString>> &reportCommands()
{
    // Each pair holds a command name first and its SQL text second. Every name appears once. In
    // rhjh_jhyy, rows that share a material and a price are summed. For example, rows with yl 2
    // and 3 at dj 5 give jhyl 5 and jhzj 25. The same material at two prices gives two rows,
    // because dj is part of the grouping.
    static const QList<QPair<QString, QString>> commands{
        {QStringLiteral("decshigu"),
         QStringLiteral("select * from sg_sgqkb,basedata,department where sg_sgqkb.sbnm=basedata.equipmentid and "
                        "basedata.bmnm=department.bmnm")},
        {QStringLiteral("decguzhang"),
         QStringLiteral("select * from gz_gzqkb,basedata,department where gz_gzqkb.sbnm=basedata.equipmentid and "
                        "basedata.bmnm=department.bmnm")},
        {QStringLiteral("decniandujh"),
         QStringLiteral("select * from wx_ndwxjh,basedata,department where wx_ndwxjh.sbnm=basedata.equipmentid and "
                        "basedata.bmnm=department.bmnm")},
        {QStringLiteral("decyuedujh"),
         QStringLiteral("select * from wx_ydwxjh,basedata,department where wx_ydwxjh.sbnm=basedata.equipmentid and "
                        "basedata.bmnm=department.bmnm")},
        {QStringLiteral("decwxd"),
         QStringLiteral("select * from wx_wxd,basedata,department where wx_wxd.sbnm=basedata.equipmentid and "
                        "basedata.bmnm=department.bmnm")},
        {QStringLiteral("wh_tz2"), QStringLiteral("select * from wh_tz_temp2")},
        {QStringLiteral("wh_yb"), QStringLiteral("select * from wh_yb_temp")},
        {QStringLiteral("rhjh_jhyy"),
         QStringLiteral("SELECT clnm,clbh,clmc,clph,dw,sum(yl) as jhyl,dj,dj*sum(yl) as jhzj From rhjh_yy_temp "
                        "GROUP BY clnm,clbh,clmc,clph,dw,dj")},
        {QStringLiteral("byjh1_yc"),
         QStringLiteral("select byjh1_mx_yc.main_id,byjh1_mx_yc.jhbh,byjh1_mx_yc.sbnm,BASEDATA.EQUIPMENTNO as "
                        "sbbh,BASEDATA.EQUIPMENTNAME as sbmc,BASEDATA.MODEL as sbxh,BASEDATA.PATTERN as "
                        "sbgg,byjh1_mx_yc.sybm as sybm,byjh1_mx_yc.byzq as byzq,byjh1_mx_yc.dw as "
                        "dw,byjh1_mx_yc.jhbysj as jhbysj from BASEDATA,byjh1_mx_yc where  "
                        "byjh1_mx_yc.sbnm=BASEDATA.EQUIPMENTID order by BASEDATA.EQUIPMENTNO")},
        {QStringLiteral("djjh_yc"),
         QStringLiteral("SELECT BASEDATA.EQUIPMENTNO AS sbbh, BASEDATA.EQUIPMENTNAME AS sbmc, BASEDATA.MODEL AS sbxh, "
                        "BASEDATA.PATTERN AS sbgg, djjh_mx_yc.main_id, djjh_mx_yc.sbnm, djjh_mx_yc.sybm, "
                        "djjh_mx_yc.jcdbh, djjh_mx_yc.jcdmc, djjh_mx_yc.jczq, djjh_mx_yc.dw, djjh_mx_yc.jhjcsj, "
                        "djjh_mx_yc.jhbh FROM BASEDATA, djjh_mx_yc WHERE BASEDATA.EQUIPMENTID = djjh_mx_yc.sbnm "
                        "ORDER BY BASEDATA.EQUIPMENTNO")},
        {QStringLiteral("rhjh_yc"),
         QStringLiteral("SELECT BASEDATA.EQUIPMENTNO AS sbbh, BASEDATA.EQUIPMENTNAME AS sbmc, BASEDATA.MODEL AS sbxh, "
                        "BASEDATA.PATTERN AS sbgg, rhjh_mx_yc.dw, rhjh_mx_yc.jhbh, rhjh_mx_yc.jhjcsj, "
                        "rhjh_mx_yc.main_id, rhjh_mx_yc.rhclde, rhjh_mx_yc.rhclnm, rhjh_mx_yc.rhdbh, "
                        "rhjh_mx_yc.rhdmc, rhjh_mx_yc.rhzq, rhjh_mx_yc.sbnm, rhjh_mx_yc.sybm, rh_cldy.clmc, "
                        "rh_cldy.dw AS jl FROM BASEDATA, rhjh_mx_yc, rh_cldy WHERE BASEDATA.EQUIPMENTID = "
                        "rhjh_mx_yc.sbnm AND rhjh_mx_yc.rhclnm = rh_cldy.clnm")},
    };
    // Initialisation of a function-local static runs once even when the first calls come from
    // several threads at the same moment.
    return commands;
}

} // namespace tarvel
