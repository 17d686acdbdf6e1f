#pragma once
#include "picker/SqlCondition.h"

#include <QString>

#include <optional>

namespace tarvel {

// The definition windows the condition picker refills, by caller tag ("form_bydy_list1",
// "form_bydy_list2", "form_djdy", "form_ztjcdy", "form_rhdy", "form_whdy", "form_tsdy"), with
// the table whose machines the refilled list may show.
struct FindTarget {
    QString opener;         // the window's form name in lower case
    bool secondList = false; // List2 of Form_bydy rather than List1
    QString definitions;    // a machine is shown when its key is in this table
};

std::optional<FindTarget> findTargetOf(const QString &callerTag, const QString &level);

// The machines with a department that meet `condition` and have definitions of the window's kind,
// ordered by equipment number (columns EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME).
qorva::SqlStatement filteredMachinesStatement(const FindTarget &target, const qorva::SqlCondition &condition);

} // namespace tarvel
