#pragma once
#include "core/DbError.h"

#include <QString>

namespace qorva::launcher {

// What an action of the administration windows came to: done, refused by a rule (a message to
// show as it stands, and the entry that gets the focus), or stopped by a database error.
struct Outcome {
    QString refusal;
    QString focus; // objectName of the entry to focus after a refusal
    DbError error;

    bool ok() const { return refusal.isEmpty() && !error; }
    static Outcome refuse(const QString &message, const QString &focus = {}) { return {message, focus, {}}; }
    static Outcome fail(const DbError &e) { return {{}, {}, e}; }
    // Done when `e` holds no error.
    static Outcome from(const DbError &e) { return fail(e); }
};

} // namespace qorva::launcher
