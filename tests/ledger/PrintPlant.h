#pragma once
// A small plant for the ledger prints: two workshops (one with a level-2 group), machines of both
// classes, a scrapped one, a house, one without a department, start-of-use months across years.
#include "fixture/TempBase.h"

namespace qorva::test {

struct PrintPlant {
    qint64 shop1 = 0;  // "01" 一车间
    qint64 group = 0;  // "0101" 一车间-甲组
    qint64 shop2 = 0;  // "02" 二车间
};

inline PrintPlant addPrintPlant(TempBase &tb)
{
    PrintPlant p;
    p.shop1 = tb.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    p.group = tb.addDepartment(QStringLiteral("0101"), QStringLiteral("甲组"));
    p.shop2 = tb.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
    struct Row {
        const char *no;
        const char *name;
        qint64 dept;
        const char *sort;
        const char *label;
        const char *from;
        double value;
        double pure;
    };
    const Row rows[] = {
        {"1201", "车床", p.shop1, "YJZ", "   ", "2005.03", 100, 85},
        {"1202", "铣床", p.group, "FJZ", "   ", "2005.1", 200, 150},
        {"1301", "刨床", p.shop2, "YJZ", "1  ", "2004.06", 300, 0},
        {"A001", "厂房", p.shop2, "AJZ", "   ", "2003.01", 5000, 4000},
        {"1401", "钻床", 0, "YJZ", "   ", "2005.05", 400, 400},
    };
    for (const Row &r : rows) {
        const qint64 id = tb.addMachine(TempBase::Machine{QString::fromLatin1(r.no), QString::fromUtf8(r.name), r.dept,
                                                          QString::fromLatin1(r.sort), QString::fromLatin1(r.label),
                                                          QStringLiteral("  "), QString::fromLatin1(r.from), 10, r.value});
        mustExec(tb.equipment(),
                 QStringLiteral("UPDATE basedata SET PUREVALUE = ?, DEPRECIATEDVALUE = ?, MONTHDEPRECIATIONVALUE = 1.5, "
                                "nextljzj = ?, MODEL = 'M-' || EQUIPMENTNO WHERE EQUIPMENTID = ?"),
                 {r.pure, r.value - r.pure, r.value / 10, id});
    }
    return p;
}

} // namespace qorva::test
