#pragma once
#include <QList>
#include <QString>

namespace qorva::ledger {

// The print order of the ledger prints: up to ten fields chosen from a fixed list, each ascending,
// descending or as the engine orders it.

// A field that can be chosen: its caption and its column.
struct OrderField {
    QString caption;
    QString column;
};
// The 31 candidates, 设备编号 first.
const QList<OrderField> &orderCandidates();
inline constexpr int kMaxOrderFields = 10;

enum class OrderDirection { None, Ascending, Descending };
struct OrderChoice {
    QString column; // from orderCandidates()
    OrderDirection direction = OrderDirection::None;
};

// The order until one is chosen: by equipment number.
inline const QString kDefaultOrder = QStringLiteral(" Order by EQUIPMENTNO");
// " order by MODEL ASC,VALUE DESC,SORT"; the default order for no choice.
QString orderClause(const QList<OrderChoice> &choices);

// The text of a chosen entry with a direction: the caption padded with blanks to 18 bytes of code
// page 936, then "升序" or "降序"; an entry that has a direction already gets the other one.
QString directedText(const QString &text, OrderDirection direction);
// The direction an entry's text shows.
OrderDirection directionOf(const QString &text);
// The caption of an entry's text (up to the first blank).
QString captionOf(const QString &text);

} // namespace qorva::ledger
