#pragma once
#include "picker/SqlCondition.h"

#include <QString>

namespace qorva::ledger {

// The period of the new-equipment print: one year, or a span of months from a start to an end
// (either may be left open), compared as text with the start-of-use month (DATEFROM "yyyy.mm").
struct NewEquipmentRequest {
    bool span = false; // "年度间隔" chosen, else "指定年度"
    QString year;
    QString fromYear;
    QString fromMonth; // empty: "01"; one digit gets a leading "0"
    QString toYear;
    QString toMonth;   // empty: "12"
};

// A span whose two years are both empty is refused with this.
bool isEmptySpan(const NewEquipmentRequest &request);
inline const QString kEmptySpan = QStringLiteral("起止年份不能都为空！");

// The months selected (empty for every machine) and the period text of the page header: "2005年度",
// "2003.01 - 2004.06", "2003.01 - " and seven blanks, seven blanks and " - 2004.12", or empty.
struct NewEquipmentPeriod {
    SqlCondition range;
    QString text;
};
NewEquipmentPeriod newEquipmentPeriod(const NewEquipmentRequest &request);

} // namespace qorva::ledger
