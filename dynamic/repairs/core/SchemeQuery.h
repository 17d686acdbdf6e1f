#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"
#include "repairs/core/RepairOrders.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tarvel {

// The repair-scheme query: earlier repair orders found by keywords of their repair content and by
// a replaced spare part, by equipment number. It only reads.

// The keywords of the keyword box: its text without leading and trailing blanks, split at every
// ASCII comma; a keyword keeps its own blanks, and an empty one between two commas stays. No
// keyword for a blank text.
QStringList schemeKeywords(const QString &text);

// The condition over the orders: every keyword occurs in the order's keyword text (each as typed:
// "%" and "_" are plain characters), and, with a part number, the order replaced that part.
qorva::SqlCondition schemeCondition(const QStringList &keywords, const QString &partNumber);

// The orders found, by equipment number.
QList<OrderRow> findSchemes(const QSqlDatabase &db, const QString &keywordText, const QString &partNumber,
                            qorva::DbError *err = nullptr);

} // namespace tarvel
