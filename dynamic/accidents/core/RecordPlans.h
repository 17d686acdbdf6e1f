#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

namespace tarvel {

// The repair plan now in force for an accident or fault record: the plan made from it, or, once
// the monthly carry-over has moved that plan on, the copy that carries it now (the one plan of
// the chain not carried over). Read-only.
struct PlanInForce {
    bool found = false;
    bool monthly = false;
    QString jhdbh;
    QString jhnd;
    QString jhrq;
    bool ifwx = false;
};

// For record `nm` keeping plan number `jhnm`: with an annual plan, the annual plan of the chain
// not carried over, else the monthly one; with a monthly plan, the monthly one.
PlanInForce readPlanInForce(const QSqlDatabase &db, qint64 nm, qint64 jhnm, qorva::DbError *err = nullptr);

} // namespace tarvel
