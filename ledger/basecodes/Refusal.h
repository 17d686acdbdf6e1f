#pragma once
#include <QString>

#include <optional>

namespace qorva::ledger {

// Why a base-code dialog does not store what was typed: the message, the field that gets the
// focus (the dialog's own numbering) and whether its whole text is selected.
struct Refusal {
    QString message;
    int field = -1;
    bool selectAll = false;
};
using Check = std::optional<Refusal>;

} // namespace qorva::ledger
