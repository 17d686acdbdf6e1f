#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace tarvel {

// The named commands of tarvel's banded reports with their designed texts, in their designed
// order: the "dec" commands over the accident, fault and repair tables, and the work lists and
// forecasts of the oil use, the intactness ledger and the plans.
const QList<QPair<QString, QString>> &reportCommands();

} // namespace tarvel
