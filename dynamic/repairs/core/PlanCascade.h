#pragma once
#include "core/DbError.h"

#include <QString>
#include <QVariantList>

namespace qorva { class Transaction; }

namespace tarvel {

// Deletions that go along repair-plan chains, each inside the caller's transaction.

// Deletes the repair orders that `where` selects (a condition over wx_wxd written in code, its
// values in `binds`) together with their replaced spare parts (bj_gh) and technical-condition
// items (wx_jszk), so that no later order that takes a freed number inherits them.
qorva::DbError deleteRepairOrders(const qorva::Transaction &t, const QString &where, const QVariantList &binds);

// The orders of the open copy of chain `origin`: the first monthly plan of the chain (by plan
// number) that has not been carried over.
qorva::DbError deleteOpenCopyOrders(const qorva::Transaction &t, qint64 origin);

// What deleting accident or fault record `nm` takes with it, by the plan number `jhnm` it keeps:
// for an annual plan, the annual plans of the chain and, when the first of them was carried over,
// the open copy's orders and the chain's monthly plans; for a monthly plan, the open copy's
// orders and the chain's monthly plans; for no plan, nothing.
qorva::DbError deletePlansOfRecord(const qorva::Transaction &t, qint64 nm, qint64 jhnm);

} // namespace tarvel
