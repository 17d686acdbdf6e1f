#pragma once
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "repairs/core/PlanNumbers.h"
#include "shell/Submain.h"

// A workshop with machine A01 (卧式车床) and B02 (立式钻床), and C03 whose department key names no
// department. The shared connection is the fixture's; tarvel started on 15 March 2024.
struct RepairPlant {
    qorva::test::TempBase base;
    QSqlDatabase db;
    qint64 shop = 0;
    qint32 machine = 0; // A01
    qint32 second = 0;  // B02
    qint32 orphan = 0;  // C03

    RepairPlant()
    {
        db = base.equipment();
        tarvel::set_shared_connection(db);
        tarvel::set_today_text(QStringLiteral("2024.03.15"));
        shop = base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
        machine = qint32(base.addMachine(qorva::test::TempBase::Machine{QStringLiteral("A01"), QStringLiteral("卧式车床"), shop}));
        second = qint32(base.addMachine(qorva::test::TempBase::Machine{QStringLiteral("B02"), QStringLiteral("立式钻床"), shop}));
        orphan = qint32(base.addMachine(qorva::test::TempBase::Machine{QStringLiteral("C03"), QStringLiteral("冲床"), 99}));
    }

    // A plan written directly: number, origin (Null: none), sheet number, carried over, repaired,
    // planned date and period.
    void plan(tarvel::RepairPlanKind kind, qint64 jhdnm, const QVariant &nynm = {}, const QString &sheet = QStringLiteral("X"),
              int ifhg = 0, int ifwx = 0, const QString &jhrq = QStringLiteral("2024.03.10"), QString jhnd = {})
    {
        if (jhnd.isEmpty())
            jhnd = kind == tarvel::RepairPlanKind::Annual ? jhrq.left(4) : jhrq.left(7);
        qorva::test::mustExec(db,
                              QStringLiteral("INSERT INTO %1 (jhdnm, jhdbh, nynm, sbnm, ifhg, ifwx, jhrq, jhnd, wxnb, ssbm, "
                                             "jhfy) VALUES (?,?,?,?,?,?,?,?,'大修','一车间',1200)")
                                  .arg(tarvel::repairPlanTable(kind)),
                              {jhdnm, sheet, nynm, machine, ifhg, ifwx, jhrq, jhnd});
    }

    // An order written directly against monthly plan `jhdnm`, with one replaced part and one
    // condition item.
    void order(qint64 wxdnm, qint64 jhdnm, const QString &keywords = QStringLiteral("主轴"), qint32 sbnm = 0)
    {
        qorva::test::mustExec(db,
                              QStringLiteral("INSERT INTO wx_wxd (wxdnm, ydjhdnm, sbnm, wxrq, wxr, wxgjc, wxfe) "
                                             "VALUES (?,?,?,'2024.03.12','李强',?,'拆检')"),
                              {wxdnm, jhdnm, sbnm ? sbnm : machine, keywords});
        qorva::test::mustExec(db, QStringLiteral("INSERT INTO bj_gh (bjid, wxdid) VALUES (1, ?)"), {wxdnm});
        qorva::test::mustExec(db, QStringLiteral("INSERT INTO wx_jszk (wxdid, xmmc) VALUES (?, '主轴')"), {wxdnm});
    }

    int flag(const char *column, tarvel::RepairPlanKind kind, qint64 jhdnm)
    {
        return qorva::sql::scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE jhdnm = ?")
                                          .arg(QLatin1String(column), tarvel::repairPlanTable(kind)),
                                  {jhdnm})
            .toInt();
    }
};
