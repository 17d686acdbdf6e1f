#pragma once
#include "core/DbError.h"

#include <QSet>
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

// The fields of a change dialog whose boxes the user typed in, picked or ticked (the store's own
// field numbers). Those are checked and written as they end, also at the value they showed; a
// field the user left alone keeps what is stored, and is neither checked nor written: its box may
// show less than is stored (a text too long for it shows empty, a value its list lacks as none).
using Given = QSet<int>;

// The outcome of a store's save that `r` refused: the refusal goes to `refusal`, or, where the
// caller takes none, becomes an error with its message. Nothing was written.
inline DbError refusalOutcome(const Check &r, Check *refusal)
{
    if (refusal)
        *refusal = r;
    return refusal || !r ? DbError() : DbError::make(1, r->message);
}

} // namespace qorva::ledger
