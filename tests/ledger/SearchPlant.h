/*
 * Builds the search tests' plant in a TempBase and returns the key of every department and machine
 * it adds. The four departments are added first, because each machine names its department by the
 * key addDepartment returned. Every machine then goes through one lambda that sets its label and
 * character, adds it, and writes its PUREVALUE with a direct UPDATE. That is why each machine's
 * pure value can differ from the value it was added with.
 */
#pragma once
// The small ledger the search tests work on: a workshop with a section, a sibling whose name
// begins with the workshop's, one more workshop, and machines with the delivered codes whose
// numbers and names hold quotes and the engine's own wildcards.
#include "core/Database.h"
#include "fixture/TempBase.h"

namespace qorva::test {

struct SearchPlant {
    // Keys returned by addDepartment: repair is "01", repairSection is "0101" beneath it,
    // repairTwo is "02" and casting is "03".
    qint64 repair = 0, repairSection = 0, repairTwo = 0, casting = 0;
    // Keys returned by addMachine; orphan is the one machine added with department 0.
    qint64 a01 = 0, a02 = 0, b01 = 0, b02 = 0, c01 = 0, orphan = 0;
};

inline SearchPlant makeSearchPlant(TempBase &tb)
{
    SearchPlant p;
    p.repair = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    p.repairSection = tb.addDepartment(QStringLiteral("0101"), QStringLiteral("一班"));
    p.repairTwo = tb.addDepartment(QStringLiteral("02"), QStringLiteral("机修二"));
    p.casting = tb.addDepartment(QStringLiteral("03"), QStringLiteral("铸造"));
    using M = TempBase::Machine;
    // label and character are set here over whatever the braced M holds, so each call below passes
    // them as separate texts.
    auto add = [&](M m, const QString &label, const QString &character, double pure) {
        m.label = label;
        m.character = character;
        const qint64 id = tb.addMachine(m);
        // PUREVALUE is written after addMachine, so the value passed to add replaces the one the
        // fixture stored with the machine.
        mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET PUREVALUE = ? WHERE EQUIPMENTID = ?"), {pure, id});
        return id;
    };
    p.a01 = add(M{QStringLiteral("A01"), QStringLiteral("车床"), p.repair, QStringLiteral("YJZ"), {}, {},
                  QStringLiteral("2001.03"), 10, 10000.0},
                QStringLiteral("2A8"), QStringLiteral("TN"), 8000);
    p.a02 = add(M{QStringLiteral("A02"), QStringLiteral("车床二"), p.repairSection, QStringLiteral("FJG"), {}, {},
                  QStringLiteral("2002.05"), 12, 20000.0},
                QStringLiteral("3A8"), QStringLiteral(" N"), 15000);
    p.b01 = add(M{QStringLiteral("B01"), QStringLiteral("铣床"), p.repairTwo, QStringLiteral("YDZ"), {}, {},
                  QStringLiteral("2001.11"), 8, 30000.0},
                QStringLiteral("1BX"), QStringLiteral("T "), 12000);
    p.b02 = add(M{QStringLiteral("B02"), QStringLiteral("O'Neil 钻床"), p.casting, QStringLiteral("NJZ"), {}, {},
                  QStringLiteral("1999.07"), 15, 5000.0},
                QStringLiteral("2C8"), QStringLiteral(" N"), 1000);
    // QStringLiteral("C%1") gets no arg(), so the machine number stays the literal text C%1. The
    // name holds both % and _.
    p.c01 = add(M{QStringLiteral("C%1"), QStringLiteral("50%_off"), p.casting, QStringLiteral("FDG"), {}, {},
                  QStringLiteral("2005.01"), 6, 1000.0},
                QStringLiteral("2A8"), QStringLiteral("T "), 900);
    p.orphan = add(M{QStringLiteral("Z99"), QStringLiteral("车床"), 0, QStringLiteral("YJZ"), {}, {},
                     QStringLiteral("2001.03"), 10, 7000.0},
                   QStringLiteral("2A8"), QStringLiteral("TN"), 7000);
    return p;
}

} // namespace qorva::test
