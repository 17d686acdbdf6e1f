#pragma once
#include "fixture/TempBase.h"

#include <QStringList>

// A small plant for the shared dialogs of tarvel. Keys follow the insert order, so key order and
// number order differ:
//   key 1 "P03"  no department   definitions of every kind, in no plan
//   key 2 "P01"  一车间          definitions of every kind, in plan or month 1 of every kind
//   key 3 "P02"  O'Neil车间      definitions of every kind, in no plan
//   key 4 "P04"  一车间          no definitions, LABEL "100" (scrapped: out of scope)
//   key 5 "P00"  一车间          no definitions
//   key 6 "P06"  no department   no definitions
// Category rows (no machine key) sit in the item and criteria tables; plan 1 of each kind is
// dated 2026-04-30.
struct CareFixture {
    qorva::test::TempBase base;
    qint64 shop = 0;  // 一车间
    qint64 quote = 0; // O'Neil车间, display name "O'Neil车间"

    CareFixture();
    QSqlDatabase db() { return base.equipment(); }
    // Equipment numbers of the machines a statement's first column names, in its order.
    QStringList numbers(const QString &sql, const QVariantList &binds = {});
    // Adds the definitions of every kind for machine `key` (five checkpoints, two lubrication points).
    void defineEverything(qint32 key);
};
