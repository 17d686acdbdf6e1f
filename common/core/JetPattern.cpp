/*
 * Translates user patterns in Access style into SQLite GLOB patterns, character by character.
 * jetPatternToGlob maps wildcards by dialect, hands each bracketed class to classToGlob and every
 * other character to appendLiteral. appendLiteral wraps ASCII letters as two-case classes and
 * brackets GLOB's own special characters. globLiteral and globContains reuse appendLiteral, so in
 * every result case is ignored only for ASCII letters.
 */
#include "core/JetPattern.h"

#include <QList>

namespace qorva {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// One literal character outside a class.
void appendLiteral(QString &out, QChar c)
{
    // GLOB compares with case, so 'a' becomes "[aA]". Letters outside ASCII pass unchanged and
    // keep their case.
    if (isAsciiLetter(c)) {
        out += QLatin1Char('[');
        out += c.toLower();
        out += c.toUpper();
        out += QLatin1Char(']');
    } else if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[')) {
        out += QLatin1Char('[');
        out += c;
        out += QLatin1Char(']');
    } else {
        out += c;
    }
}

// Body of a Jet class "[...]" (without brackets) as a GLOB class, both letter cases included.
QString classToGlob(const QString &body)
{
    bool negate = body.startsWith(QLatin1Char('!'));
    const QString items = negate ? body.mid(1) : body;

    struct Atom {
        QChar from, to;
    };
    QList<Atom> atoms;
    for (int i = 0; i < items.size(); ++i) {
        // A dash between two items makes a range, while a dash at either end stays a literal item.
        // For example, "a-cx" yields the atoms a..c and x..x, and "a-" yields a and '-'.
        if (i + 2 < items.size() && items.at(i + 1) == QLatin1Char('-')) {
            atoms.append({items.at(i), items.at(i + 2)});
            i += 2;
        } else {
            atoms.append({items.at(i), items.at(i)});
        }
    }
    // With negation, an empty class "[!]" becomes "?", any one character.
    if (atoms.isEmpty())
        return negate ? QStringLiteral("?") : QString(); // "[]" matches the empty text

    bool close = false, caret = false, dash = false;
    QString middle;
    for (const Atom &a : atoms) {
        if (a.from == a.to) {
            const QChar c = a.from;
            // ']', '^' and '-' are held back as flags because their meaning inside a GLOB class
            // depends on where they stand. They are placed further down in the order GLOB accepts.
            if (c == QLatin1Char(']'))
                close = true;
            else if (c == QLatin1Char('^'))
                caret = true;
            else if (c == QLatin1Char('-'))
                dash = true;
            else if (isAsciiLetter(c))
                middle += QString(c.toLower()) + c.toUpper();
            else
                middle += c;
            continue;
        }
        middle += QString(a.from) + QLatin1Char('-') + a.to;
        // A letter range whose two ends share a case also gets its other-case twin: "[a-c]"
        // becomes "[a-cA-C]". A mixed range such as "A-z" is kept as written.
        if (isAsciiLetter(a.from) && isAsciiLetter(a.to) && a.from.isLower() == a.to.isLower()) {
            const bool lower = a.from.isLower();
            middle += QString(lower ? a.from.toUpper() : a.from.toLower()) + QLatin1Char('-')
                + (lower ? a.to.toUpper() : a.to.toLower());
        }
    }
    if (!negate && !close && middle.isEmpty() && !dash && caret)
        return QStringLiteral("^"); // a class of only '^' is that character
    // GLOB wants ']' first, '^' anywhere but first, '-' last.
    QString out = QStringLiteral("[");
    if (negate)
        out += QLatin1Char('^');
    if (close)
        out += QLatin1Char(']');
    out += middle;
    if (caret)
        out += QLatin1Char('^');
    if (dash)
        out += QLatin1Char('-');
    out += QLatin1Char(']');
    return out;
}

} // namespace

std::optional<QString> jetPatternToGlob(const QString &pattern, PatternDialect dialect)
{
    // Only the wildcard characters depend on the dialect. In Ansi, '*' and '?' fall through to
    // appendLiteral and are bracketed; for example, Ansi "50%_" becomes "50*?".
    const QChar many = dialect == PatternDialect::Jet ? QLatin1Char('*') : QLatin1Char('%');
    const QChar one = dialect == PatternDialect::Jet ? QLatin1Char('?') : QLatin1Char('_');
    QString out;
    out.reserve(pattern.size() * 2);
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == many) {
            out += QLatin1Char('*');
        } else if (c == one) {
            out += QLatin1Char('?');
        } else if (c == QLatin1Char('#') && dialect == PatternDialect::Jet) {
            // '#' is a digit wildcard only in Jet; in Ansi it is copied as an ordinary character.
            out += QStringLiteral("[0-9]");
        } else if (c == QLatin1Char('[')) {
            // The class ends at the first ']' after its first member.
            const int end = pattern.indexOf(QLatin1Char(']'), i + 1);
            // An unclosed '[' rejects the whole pattern; "ab[c" yields nothing rather than a
            // literal bracket.
            if (end < 0)
                return std::nullopt;
            out += classToGlob(pattern.mid(i + 1, end - i - 1));
            // The loop's ++i then steps past the ']'. For example, "[!a-b]x" becomes
            // "[^a-bA-B][xX]".
            i = end;
        } else {
            appendLiteral(out, c);
        }
    }
    return out;
}

QString globLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text)
        appendLiteral(out, c);
    return out;
}

// Stars at both ends match any run before and after the text, so "ab" becomes "*[aA][bB]*".
QString globContains(const QString &text) { return QLatin1Char('*') + globLiteral(text) + QLatin1Char('*'); }

} // namespace qorva
