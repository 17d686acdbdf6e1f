#pragma once
#include "picker/SqlCondition.h"

#include <QList>
#include <QStringList>

namespace quillet {

// The tab pages of the single-machine query, in their order.
const QStringList &machinePageCaptions();

// What the page captioned `caption` shows of machine `key` (-1 when the list is empty, which finds
// nothing): one statement per data source of the page, in the order of its sources. The list
// page and any other caption read nothing. The key is bound; no statement imposes an order.
QList<qorva::SqlStatement> machinePageStatements(const QString &caption, qint64 key);

} // namespace quillet
