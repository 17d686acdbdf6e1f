/*
 * Builds, in a TempBase, a fixed equipment database for the query tests: three departments, five
 * machines, and rows in the care, lubrication, repair, running-hours, accident and fault tables.
 * The constructor does every insert, and tests then read the machine ids from the public fields.
 * machine() adds a machine and optionally sets its model, while plan1() adds first-level plan
 * rows. Every detail row refers to plan number 1, which the constructor first inserts into each of
 * the seven header tables.
 */
#pragma once
#include "fixture/TempBase.h"

// A small plant for the query program: three departments ("01", its section "0102", "02"), five
// machines, one of them in no department row, and for machine A01 and B01 a little of every kind
// of care, lubrication, running hours, accidents, faults and repair plans around December 2026.
struct QueryPlant {
    qorva::test::TempBase base;
    // Ids returned by addMachine, filled in by the constructor.
    qint64 a01 = 0, a02 = 0, b01 = 0, c01 = 0, x01 = 0;

    QueryPlant()
    {
        using qorva::test::mustExec;
        const qint64 d01 = base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
        const qint64 d0102 = base.addDepartment(QStringLiteral("0102"), QStringLiteral("二工段"));
        // The apostrophe here and in A02's name lets tests check that a quote in a bound value is
        // matched as text.
        const qint64 d02 = base.addDepartment(QStringLiteral("02"), QStringLiteral("O'Neil车间"));
        a01 = machine(QStringLiteral("A01"), QStringLiteral("车床"), QStringLiteral("C6140"), d02);
        a02 = machine(QStringLiteral("A02"), QStringLiteral("O'Neil"), QStringLiteral("X1"), d01);
        b01 = machine(QStringLiteral("B01"), QStringLiteral("铣床"), QStringLiteral("X62W"), d0102);
        c01 = machine(QStringLiteral("C01"), QStringLiteral("钻床"), QString(), d01);
        // Because 999 has no department row, a list joined to the departments leaves X01 out.
        x01 = machine(QStringLiteral("X01"), QStringLiteral("刨床"), QString(), 999); // no such department

        const QSqlDatabase db = base.equipment();
        // One header with jhbh 1 per table; the detail rows below use that number.
        for (const char *header : {"byjh1_ml", "byjh2_ml", "djjh_ml", "ztjcjh_ml", "rhjh_ml", "whqk_ml", "ts_qk_ml"})
            mustExec(db, QStringLiteral("INSERT INTO %1 (jhbh, jhsj) VALUES (1, '2026-12-31')").arg(QLatin1String(header)));
        // First-level plans: listed whatever their state.
        plan1(a01, QStringLiteral("2026-12-01"), QStringLiteral("已实施"));
        // B01's plans at 2026-12-31 and 2027-01-01 fall just inside and just outside a December
        // period.
        plan1(b01, QStringLiteral("2026-12-31"), QString());
        plan1(b01, QStringLiteral("2027-01-01"), QString());
        // Second-level plans, checks and lubrications: open ones only.
        for (const char *status : {"未实施", "已实施", "已实施但有问题"})
            mustExec(db, QStringLiteral("INSERT INTO byjh2_mx (jhbh, sbnm, sybm, jhbysj, sslb, byqk) VALUES (1, ?, '一车间', '2026-12-10', '计划', ?)"),
                     {a01, QString::fromUtf8(status)});
        // The same open and done states go into both the spot-inspection and the
        // condition-monitoring details, all for B01.
        for (const char *table : {"djjh_mx", "ztjcjh_mx"}) {
            for (const char *status : {"未实施", "已实施"})
                mustExec(db, QStringLiteral("INSERT INTO %1 (jhbh, sbnm, sybm, jcdbh, jcdmc, jhjcsj, jcqk) VALUES (1, ?, '二工段', '01', '主轴', '2026-12-14', ?)")
                                 .arg(QLatin1String(table)),
                         {b01, QString::fromUtf8(status)});
        }
        // Material 3 is the only material row, so 77 used below refers to no material.
        mustExec(db, QStringLiteral("INSERT INTO rh_cldy (clnm, clbh, clmc, clph) VALUES (3, '03', '机油', 'L-AN46')"));
        // rhclnm is always 3, while the pair's material goes into sjrhcl. This gives two open
        // records, one of them with the undefined material 77.
        for (const auto &[material, status] : {std::pair{3, "未实施"}, std::pair{3, "已实施"}, std::pair{77, "未实施"}})
            mustExec(db, QStringLiteral("INSERT INTO rhjh_mx (jhbh, sbnm, sybm, rhdbh, rhdmc, rhclnm, sjrhcl, jhjcsj, jcqk) VALUES (1, ?, '一车间', '01', '导轨', 3, ?, '2026-12-20', ?)"),
                     {a01, material, QString::fromUtf8(status)});
        mustExec(db, QStringLiteral("INSERT INTO rh_rhddy (sbnm, rhdbh, rhdmc, rhclnm, rhzq, dw) VALUES (?, '01', '导轨', 3, 1, '月')"), {a01});
        // This second point's material 77 has no rh_cldy row.
        mustExec(db, QStringLiteral("INSERT INTO rh_rhddy (sbnm, rhdbh, rhdmc, rhclnm, rhzq, dw) VALUES (?, '02', '丝杠', 77, 1, '月')"), {a01});
        // Repair plans: the same plan in the annual and the monthly table is one row of the page.
        for (const char *table : {"wx_ndwxjh", "wx_ydwxjh"})
            mustExec(db, QStringLiteral("INSERT INTO %1 (sbnm, jhrq, wxnb, ssbm) VALUES (?, '2026.12.05', '小修', '机修车间')").arg(QLatin1String(table)),
                     {a01});
        // A second monthly plan for A01 on the same date but of another kind, besides the plan
        // shared with the annual table.
        mustExec(db, QStringLiteral("INSERT INTO wx_ydwxjh (sbnm, jhrq, wxnb, ssbm) VALUES (?, '2026.12.05', '中修', '机修车间')"), {a01});
        // B01's plan on the last day of December, marked with ifwx 1.
        mustExec(db, QStringLiteral("INSERT INTO wx_ydwxjh (sbnm, jhrq, wxnb, ssbm, ifwx) VALUES (?, '2026.12.31', '大修', '机修车间', 1)"), {b01});
        // Dated one day after December, so a December period excludes it.
        mustExec(db, QStringLiteral("INSERT INTO wx_ndwxjh (sbnm, jhrq, wxnb, ssbm) VALUES (?, '2027.01.01', '小修', '机修车间')"), {b01});
        // Running hours and intactness of a month, an accident and a fault.
        mustExec(db, QStringLiteral("INSERT INTO ts_dy (sbnm, jhts, zdts) VALUES (?, 200, 176)"), {a01});
        mustExec(db, QStringLiteral("INSERT INTO ts_qk_mx (jhbh, sbnm, jhts, sdts, sbklyl) VALUES (1, ?, 200, 150, 0.955)"), {a01});
        mustExec(db, QStringLiteral("INSERT INTO whqk_mx (jhbh, sbnm, wh, bz) VALUES (1, ?, '是', '')"), {a01});
        mustExec(db, QStringLiteral("INSERT INTO sg_sgqkb (sbnm, fsrq, sgnx, tjts, tjss) VALUES (?, '2026.11.02', '一般事故', 4, 1250.5)"), {a01});
        mustExec(db, QStringLiteral("INSERT INTO gz_gzqkb (sbnm, fsrq, sgnx) VALUES (?, '2026.11.03', '电气故障')"), {a01});
        mustExec(db, QStringLiteral("INSERT INTO by1_sbpymx (sbnm, byzq, dw, rq, jhsy, jhtj, jhgs) VALUES (?, 3, '月', '2026.09.01', 120.5, 1, 8)"), {a01});
        mustExec(db, QStringLiteral("INSERT INTO by1_xmdy (sbnm, xmbh, xmmc, byyq) VALUES (?, '01', '清洗', '清洗导轨')"), {a01});
        // An item keyed by nbbh instead of a machine, beside A01's own item.
        mustExec(db, QStringLiteral("INSERT INTO by1_xmdy (nbbh, xmbh, xmmc, byyq) VALUES ('0', '02', '类别项目', '')"));
    }

    // A null model leaves MODEL as addMachine wrote it; C01 and X01 pass QString() for that
    // reason. An empty but non-null string would still run the update.
    qint64 machine(const QString &no, const QString &name, const QString &model, qint64 bmnm)
    {
        qorva::test::TempBase::Machine m{no, name, bmnm};
        const qint64 id = base.addMachine(m);
        if (!model.isNull())
            qorva::test::mustExec(base.equipment(), QStringLiteral("UPDATE basedata SET MODEL = ? WHERE EQUIPMENTID = ?"), {model, id});
        return id;
    }

    // Each row goes under plan 1 with the department text fixed to '二工段', whatever machine is
    // given.
    void plan1(qint64 sbnm, const QString &date, const QString &sslb)
    {
        qorva::test::mustExec(base.equipment(),
                              QStringLiteral("INSERT INTO byjh1_mx (jhbh, sbnm, sybm, jhbysj, sslb) VALUES (1, ?, '二工段', ?, ?)"),
                              {sbnm, date, sslb});
    }
};
