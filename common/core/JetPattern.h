#pragma once
#include <QString>

#include <optional>

namespace qorva {

// Patterns typed by users in the old Access style: `*` any run of characters, `?` one character,
// `#` one digit, `[abc]`, `[a-z]`, `[!abc]` one character of (not of) a list; `[*]` is a literal
// star. With the Ansi dialect `%` and `_` take the places of `*` and `?`, and `*`, `?` and `#`
// are ordinary characters; only `[...]` keeps its meaning.
// They become SQLite GLOB patterns with letters matched without regard to case, always bound as
// a value: "<column> GLOB ?". Returns nothing for a malformed pattern (an unclosed "[").
enum class PatternDialect { Jet, Ansi };
std::optional<QString> jetPatternToGlob(const QString &pattern, PatternDialect dialect = PatternDialect::Jet);

// For a plain text searched as part of a value: a GLOB pattern "*text*" matching it literally.
QString globContains(const QString &text);
// A literal text as a GLOB pattern (special characters neutralised, letters case-blind).
QString globLiteral(const QString &text);

} // namespace qorva
