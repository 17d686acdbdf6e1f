#pragma once
#include <QString>

#include <optional>

namespace qorva::launcher::passwords {

// Passwords are kept as Argon2id hash strings; the text itself is never stored, shown or logged.
// An empty column is the empty password (the delivered "System" has one).

// The column value for a new password; empty when hashing failed (out of memory).
std::optional<QString> hash(const QString &password);
// Whether `typed` is the password of a stored column. Exact: letter case counts.
bool matches(const QString &storedColumn, const QString &typed);

} // namespace qorva::launcher::passwords
