#pragma once
#include "accidents/core/RecordKind.h"
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "shell/Submain.h"

// Two workshops and three machines: A01 (一车间, 卧式车床 CA6140 Φ400), A02 (二车间, 立式钻床
// Z5140, no PATTERN) and B01, whose department key names no department. The shared
// connection is the fixture's; tarvel started on 15 March 2024.
struct AccidentPlant {
    qorva::test::TempBase base;
    QSqlDatabase db;
    qint64 shop1 = 0, shop2 = 0;
    qint32 a01 = 0, a02 = 0, b01 = 0;

    AccidentPlant()
    {
        db = base.equipment();
        tarvel::set_shared_connection(db);
        tarvel::set_today_text(QStringLiteral("2024.03.15"));
        shop1 = base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
        shop2 = base.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
        qorva::test::TempBase::Machine m{QStringLiteral("A01"), QStringLiteral("卧式车床"), shop1};
        a01 = qint32(base.addMachine(m));
        qorva::test::mustExec(db, QStringLiteral("UPDATE basedata SET MODEL='CA6140', PATTERN='Φ400' WHERE EQUIPMENTID=?"), {a01});
        m = {QStringLiteral("A02"), QStringLiteral("立式钻床"), shop2};
        a02 = qint32(base.addMachine(m));
        qorva::test::mustExec(db, QStringLiteral("UPDATE basedata SET MODEL='Z5140' WHERE EQUIPMENTID=?"), {a02});
        m = {QStringLiteral("B01"), QStringLiteral("冲床"), 99};
        b01 = qint32(base.addMachine(m));
    }

    // A record written directly: number, machine, date, type, person, cause, downtime.
    void addRecord(const tarvel::RecordKind &kind, qint64 nm, qint32 sbnm, const QString &fsrq,
                   const QString &type = QStringLiteral("机械"), const QString &person = QStringLiteral("张三"),
                   const QString &cause = QStringLiteral("磨损"), double tjts = 1.5, qint64 jhnm = 0)
    {
        qorva::test::mustExec(db,
                              QStringLiteral("INSERT INTO %1 (nm, sbnm, fsrq, sgnx, zrr, sgyy, sgjg, sgfx, tjts, tjss, wxgs, "
                                             "wxfy, sgss, jhnm) VALUES (?,?,?,?,?,?,'经过','处理',?,100,2,50.5,300,?)")
                                  .arg(kind.table),
                              {nm, sbnm, fsrq, type, person, cause, tjts, jhnm});
    }
};
