#pragma once
#include "PlanBase.h"

#include "plans/core/CareKind.h"
#include "plans/core/Generator.h"

#include <QDate>
#include <QTest>

// A small plant for the running hours: three defined machines and a month made from them.
//   A01 一车间 planned 200, system 250
//   A02 一车间 planned 100, system 120
//   B01 二车间 planned 300, system 400
//   C01 三车间 without a definition; 三车间 has no row in the month
// Month 1 is March 2024, with department rows for 一车间 and 二车间.
struct HoursPlant : PlanBase {
    qint64 third = 0; // 三车间
    qint32 a01 = 0, a02 = 0, b01 = 0, c01 = 0;
    qint32 month = 0;

    HoursPlant()
    {
        third = base.addDepartment(QStringLiteral("03"), QStringLiteral("三车间"));
        a01 = machine(QStringLiteral("A01"), shop);
        a02 = machine(QStringLiteral("A02"), shop);
        b01 = machine(QStringLiteral("B01"), store);
        c01 = machine(QStringLiteral("C01"), third);
        define(a01, 200, 250);
        define(a02, 100, 120);
        define(b01, 300, 400);
        month = newMonth(2024, 3);
    }
    void define(qint32 key, double jhts, double zdts)
    {
        exec(QStringLiteral("INSERT INTO ts_dy (sbnm,jhts,zdts) VALUES (?,?,?)"), {key, jhts, zdts});
    }
    qint32 newMonth(int year, int m)
    {
        const tarvel::GenerateResult r =
            tarvel::generateMonth(db(), tarvel::careKind(tarvel::Care::Tsqk), year, m, QString(), QDate(2024, 4, 1));
        if (!r.done())
            QTest::qFail(qPrintable(r.error.text), __FILE__, __LINE__);
        return r.jhbh;
    }
    // One figure or indicator of a machine's or a department's row of month `jhbh`.
    double machineValue(qint32 sbnm, const char *column, qint32 jhbh = 0)
    {
        return value(QStringLiteral("SELECT %1 FROM ts_qk_mx WHERE jhbh=? AND sbnm=?").arg(QLatin1String(column)),
                     {jhbh ? jhbh : month, sbnm})
            .toDouble();
    }
    double departmentValue(const QString &sybm, const char *column)
    {
        return value(QStringLiteral("SELECT %1 FROM ts_qk_mx_bm WHERE jhbh=? AND sybm=?").arg(QLatin1String(column)),
                     {month, sybm})
            .toDouble();
    }
};
