/*
 * Holds the table of the eleven notice documents and builds each one's SQL. Each entry gives the
 * tag, caption, main and item report commands, the window holding the plan number, the department
 * combo box and the kind of option. noticeDocument finds an entry by tag, and noticeQuery turns an
 * entry plus the inputs into the main query, its binds and, for notices with items, an item query.
 * Binds are kept in the order of the ? marks in the text.
 */
#include "reports/core/NoticeQueries.h"

namespace tarvel {

using Option = NoticeDocument::Option;

const QList<NoticeDocument> &noticeDocuments()
{
    // Field order: tag, caption, design command, plan window, department box, option, item
    // command. The lubrication, spot inspection, monitoring and per-machine hours notices all read
    // the same print chooser window; the per-department hours notice has no department box.
    static const QList<NoticeDocument> docs{
        {QStringLiteral("form_byjh1_pgd"), QStringLiteral("一级保养计划通知单"), QStringLiteral("cr_byjh1"),
         QStringLiteral("Form_byjh1"), QStringLiteral("Combo2"), Option::None, {}},
        {QStringLiteral("form_byjh2_pgd"), QStringLiteral("二级保养计划通知单"), QStringLiteral("cr_byjh2"),
         QStringLiteral("Form_byjh2"), QStringLiteral("Combo2"), Option::None, {}},
        {QStringLiteral("form_byss2_print"), QStringLiteral("二级保养实施情况"), QStringLiteral("cr_byss2"),
         QStringLiteral("Form_byss2_print"), QStringLiteral("Combo1"), Option::Status, QStringLiteral("cr_byss2_sub")},
        {QStringLiteral("form_djss_print"), QStringLiteral("点检实施情况"), QStringLiteral("cr_djss"),
         QStringLiteral("Form_djss_print"), QStringLiteral("Combo1"), Option::Status, {}},
        {QStringLiteral("form_ztjcss_print"), QStringLiteral("状态检测实施情况"), QStringLiteral("cr_ztjcss"),
         QStringLiteral("Form_ztjcss_print"), QStringLiteral("Combo1"), Option::Status, {}},
        {QStringLiteral("form_rhjh"), QStringLiteral("润滑计划通知单"), QStringLiteral("cr_rhjh"),
         QStringLiteral("Form_djjh_print"), QStringLiteral("Combo1"), Option::None, {}},
        {QStringLiteral("form_djjh"), QStringLiteral("点检计划通知单"), QStringLiteral("cr_djjh"),
         QStringLiteral("Form_djjh_print"), QStringLiteral("Combo1"), Option::None, {}},
        {QStringLiteral("form_ztjcjh"), QStringLiteral("状态检测计划通知单"), QStringLiteral("cr_ztjcjh"),
         QStringLiteral("Form_djjh_print"), QStringLiteral("Combo1"), Option::None, {}},
        {QStringLiteral("form_whqk_print"), QStringLiteral("设备完好情况"), QStringLiteral("cr_whqk"),
         QStringLiteral("Form_whqk_print"), QStringLiteral("Combo1"), Option::Intactness, QStringLiteral("cr_whqk_sub")},
        {QStringLiteral("form_tsqk_sb"), QStringLiteral("设备台时情况"), QStringLiteral("cr_ts_sb"),
         QStringLiteral("Form_djjh_print"), QStringLiteral("Combo1"), Option::None, {}},
        {QStringLiteral("form_tsqk_bm"), QStringLiteral("部门台时情况"), QStringLiteral("cr_ts_bm"),
         QStringLiteral("Form_tsqk"), QString(), Option::None, {}},
    };
    return docs;
}

const NoticeDocument *noticeDocument(const QString &tag)
{
    // Returns a pointer into the static table, valid for as long as the program runs, or null for
    // an unknown tag.
    for (const NoticeDocument &d : noticeDocuments()) {
        if (d.tag == tag)
            return &d;
    }
    return nullptr;
}

NoticeQuery noticeQuery(const NoticeDocument &doc, const NoticeInputs &in)
{
    // A department filter applies only when the document has a department box and a single
    // department was chosen; the per-department hours notice never gets one.
    const bool oneDepartment = !doc.departmentBox.isEmpty() && in.department != kAllDepartments;
    NoticeQuery q;
    // The plan number is always the first bind, matching the jhbh=? that comes first in every
    // query.
    q.binds << in.planNumber;
    // Appends the department bind at the moment it is called, so it must come after every other ?
    // is in the text; with one department it returns the " and table.sybm=?" clause, otherwise an
    // empty text.
    auto byDepartment = [&](const QString &table) {
        if (!oneDepartment)
            return QString();
        q.binds << in.department;
        return QStringLiteral(" and %1.sybm=?").arg(table);
    };
    const QString &tag = doc.tag;

    if (tag == QLatin1String("form_byjh1_pgd") || tag == QLatin1String("form_byjh2_pgd")) {
        const QString k = tag == QLatin1String("form_byjh1_pgd") ? QStringLiteral("byjh1") : QStringLiteral("byjh2");
        // %1 stands for byjh1 or byjh2, so the same query reads either level's header and detail
        // tables.
        q.text = QStringLiteral("SELECT %1_ml.jhsj,%1_mx.jhbh, %1_mx.sbnm, %1_mx.sybm,%1_mx.sslb, %1_mx.jhbysj,"
                                "BASEDATA.EQUIPMENTID, BASEDATA.EQUIPMENTNO, BASEDATA.EQUIPMENTNAME, BASEDATA.MODEL, "
                                "BASEDATA.PATTERN FROM %1_ml,%1_mx,BASEDATA WHERE %1_mx.sbnm=basedata.equipmentid and "
                                "%1_ml.jhbh=%1_mx.jhbh and %1_mx.jhbh=?")
                     .arg(k);
        q.text += byDepartment(k + QStringLiteral("_mx"));
    } else if (tag == QLatin1String("form_byss2_print")) {
        q.text = QStringLiteral("SELECT basedata.equipmentno, basedata.equipmentname, basedata.model, "
                                "byjh2_ml.jhsj,byjh2_mx.jhbh,byjh2_mx.sbnm, byjh2_mx.jhbysj, byjh2_mx.byqk FROM basedata, byjh2_ml, "
                                "byjh2_mx WHERE basedata.equipmentid=byjh2_mx.sbnm and byjh2_ml.jhbh=byjh2_mx.jhbh and "
                                "byjh2_mx.jhbh=? and byjh2_mx.byqk=?");
        // Example with one department: the binds become plan number, status text and department,
        // in the order of jhbh=?, byqk=? and sybm=?.
        q.binds << in.condition;
        q.text += byDepartment(QStringLiteral("byjh2_mx"));
        // The item query takes all items of the plan; the report links them to machine rows
        // through the subtable's link fields.
        q.subText = QStringLiteral("select * from byjh2_qk where jhbh=?");
        q.subBinds << in.planNumber;
    } else if (tag == QLatin1String("form_djss_print") || tag == QLatin1String("form_ztjcss_print")
               || tag == QLatin1String("form_djjh") || tag == QLatin1String("form_ztjcjh")) {
        // form_djss_print and form_ztjcss_print are the execution reports; the dj prefix picks the
        // djjh tables, the others use ztjcjh.
        const bool execution = tag.endsWith(QLatin1String("ss_print"));
        const QString k = tag.startsWith(QLatin1String("form_dj")) ? QStringLiteral("djjh") : QStringLiteral("ztjcjh");
        // %2 adds jcqk and qk to the columns of an execution report only, just before the BASEDATA
        // columns.
        q.text = QStringLiteral("SELECT %1_ml.jhsj,%1_mx.jhbh, %1_mx.sbnm, %1_mx.sybm,%1_mx.jcdbh,%1_mx.jcdmc, "
                                "%1_mx.jcyq,%1_mx.jhjcsj,%1_mx.zrz,%2BASEDATA.EQUIPMENTID, BASEDATA.EQUIPMENTNO, "
                                "BASEDATA.EQUIPMENTNAME, BASEDATA.MODEL, BASEDATA.PATTERN FROM %1_ml,%1_mx,BASEDATA "
                                "WHERE %1_mx.sbnm=basedata.equipmentid and %1_ml.jhbh=%1_mx.jhbh and %1_mx.jhbh=?")
                     .arg(k, execution ? QStringLiteral("%1_mx.jcqk,%1_mx.qk,").arg(k) : QString());
        if (execution) {
            // The status filter comes before the department clause so its bind precedes the
            // department's.
            q.text += QStringLiteral(" and %1_mx.jcqk=?").arg(k);
            q.binds << in.condition;
        }
        // The department clause, then the sort: with all departments the rows are sorted by
        // department first, as the layout's department groups need.
        q.text += byDepartment(k + QStringLiteral("_mx"));
        // the checkpoints of one machine in their numbered order
        q.text += oneDepartment ? QStringLiteral(" order by BASEDATA.EQUIPMENTNO,%1_mx.jcdbh").arg(k)
                                : QStringLiteral(" order by %1_mx.sybm,BASEDATA.EQUIPMENTNO,%1_mx.jcdbh").arg(k);
    } else if (tag == QLatin1String("form_rhjh")) {
        // No order by here: the lubrication layout groups machines from the rows as they come.
        q.text = QStringLiteral("SELECT rhjh_ml.jhsj,rhjh_mx.jhbh, rhjh_mx.sbnm, rhjh_mx.sybm, rhjh_mx.rhdbh, "
                                "rhjh_mx.rhdmc, rh_cldy.clmc, rh_cldy.dw, rhjh_mx.rhclde, rhjh_mx.rhlx, "
                                "rhjh_mx.scjcsj, rhjh_mx.jhjcsj, rhjh_mx.zrz, BASEDATA.EQUIPMENTID, "
                                "BASEDATA.EQUIPMENTNO, BASEDATA.EQUIPMENTNAME, BASEDATA.MODEL, BASEDATA.PATTERN, "
                                "rh_cldy.clph FROM rhjh_ml,rhjh_mx, rh_cldy, BASEDATA WHERE rhjh_ml.jhbh=rhjh_mx.jhbh "
                                "and rhjh_mx.rhclnm = rh_cldy.clnm AND rhjh_mx.sbnm = BASEDATA.EQUIPMENTID and "
                                "rhjh_mx.jhbh=?");
        q.text += byDepartment(QStringLiteral("rhjh_mx"));
    } else if (tag == QLatin1String("form_whqk_print")) {
        q.text = QStringLiteral("SELECT whqk_ml.jhsj, BASEDATA.EQUIPMENTNO, BASEDATA.EQUIPMENTNAME, BASEDATA.MODEL, "
                                "whqk_mx.sybm, whqk_mx.bz, whqk_mx.jhbh, whqk_mx.sbnm,whqk_mx.wh,whqk_mx.zt FROM "
                                "BASEDATA,whqk_ml,whqk_mx where whqk_ml.jhbh = whqk_mx.jhbh and BASEDATA.EQUIPMENTID = "
                                "whqk_mx.sbnm and whqk_mx.jhbh=? and whqk_mx.wh=?");
        // The option text, 是 or 否, filters on wh, matching the category printed in the heading.
        q.binds << in.condition;
        q.text += byDepartment(QStringLiteral("whqk_mx"));
        q.subText = QStringLiteral("select * from whqk_qk where jhbh=?");
        q.subBinds << in.planNumber;
    } else if (tag == QLatin1String("form_tsqk_sb")) {
        q.text = QStringLiteral("SELECT ts_qk_ml.jhsj, BASEDATA.EQUIPMENTNO, BASEDATA.EQUIPMENTNAME, BASEDATA.MODEL, "
                                "ts_qk_mx.sybm, ts_qk_mx.jhts, ts_qk_mx.zdts, ts_qk_mx.sdts, ts_qk_mx.gztj, "
                                "ts_qk_mx.sgtj, ts_qk_mx.sgcs, ts_qk_mx.sbklyl, ts_qk_mx.sblyl, ts_qk_mx.sbyxlyl, "
                                "ts_qk_mx.sgpl, ts_qk_mx.gzpl, ts_qk_mx.gztjl, ts_qk_mx.bz FROM "
                                "ts_qk_ml,ts_qk_mx,basedata where ts_qk_ml.jhbh = ts_qk_mx.jhbh and ts_qk_mx.sbnm = "
                                "BASEDATA.EQUIPMENTID and ts_qk_mx.jhbh=?");
        q.text += byDepartment(QStringLiteral("ts_qk_mx"));
    } else if (tag == QLatin1String("form_tsqk_bm")) {
        // No department filter: this notice is always read for every department.
        q.text = QStringLiteral("SELECT ts_qk_ml.jhsj, ts_qk_mx_bm.sybm, ts_qk_mx_bm.jhts, ts_qk_mx_bm.zdts, "
                                "ts_qk_mx_bm.sdts, ts_qk_mx_bm.gztj, ts_qk_mx_bm.sgtj, ts_qk_mx_bm.sgcs, "
                                "ts_qk_mx_bm.sbklyl, ts_qk_mx_bm.sblyl, ts_qk_mx_bm.sbyxlyl, ts_qk_mx_bm.sgpl, "
                                "ts_qk_mx_bm.gzpl, ts_qk_mx_bm.gztjl, ts_qk_mx_bm.bz FROM ts_qk_ml,ts_qk_mx_bm where "
                                "ts_qk_ml.jhbh = ts_qk_mx_bm.jhbh  and ts_qk_mx_bm.jhbh=?");
    }
    // An unknown tag leaves the text empty with only the plan number bound.
    return q;
}

} // namespace tarvel
