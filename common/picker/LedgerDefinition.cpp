/*
 * Turns what the ledger window shows into a ledger's stored columns, and those columns back into a
 * condition on machine columns. buildLedger packs the category boxes, the first character of each
 * code box and the ticked left-out codes into LedgerColumns, then derives the display text hztj.
 * ledgerTerms reads those columns back as terms. conditionText renders the terms as that text, and
 * ledgerCondition renders them as SQL with every pattern bound. Both renderings walk the same term
 * list, so they keep the same terms in the same order.
 */
#include "LedgerDefinition.h"

namespace qorva {

namespace {

// A pattern of `width` positions holding `code` at `position` (1-based), "_" elsewhere; `bound`
// escapes the code so that it matches only itself.
QString codeAt(const QString &code, int position, int width, bool bound)
{
    QString out;
    // Example: code "3" at position 1 with width 3 gives "3__"; a position outside 1..width gives
    // all underscores.
    for (int p = 1; p <= width; ++p)
        out += p == position ? (bound ? likeLiteral(code) : code) : QStringLiteral("_");
    return out;
}

// A stored pattern ("_D_") as a bound value: "_" stays a wildcard, every other character is itself.
QString boundPattern(const QString &pattern)
{
    QString out;
    for (const QChar c : pattern)
        out += c == QLatin1Char('_') ? QString(c) : likeLiteral(QString(c));
    return out;
}

// The pattern of code boxes: the first character of each, "_" for an empty one; all "_" is none.
QString patternOf(const QString *boxes, int count)
{
    QString out;
    // Boxes {"", "3、封存", ""} give "_3_"; three empty boxes give "___", which the next line turns
    // into an empty pattern, so ledgerTerms adds no term for it.
    for (int i = 0; i < count; ++i)
        out += boxes[i].isEmpty() ? QStringLiteral("_") : boxes[i].left(1);
    return out == QString(count, QLatin1Char('_')) ? QString() : out;
}

} // namespace

QString LedgerKind::columnOfItem(const QString &item) const
{
    if (item == QStringLiteral("类别"))
        return sortColumn;
    if (item == QStringLiteral("标识"))
        return labelColumn;
    return characterColumn;
}

QString LedgerKind::itemOfColumn(const QString &column) const
{
    if (column == sortColumn)
        return QStringLiteral("类别");
    if (column == labelColumn)
        return QStringLiteral("标识");
    if (column == characterColumn)
        return QStringLiteral("特征");
    return {};
}

int LedgerKind::positions(const QString &column) const { return column == characterColumn ? 2 : 3; }

QString LeftOutCode::entry() const { return code + column + QString::number(position); }

QList<LeftOutCode> parseLeftOut(const QString &dongtai, const LedgerKind &kind)
{
    QList<LeftOutCode> out;
    const QStringList entries = dongtai.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &e : entries) {
        if (e.size() < 3)
            continue;
        // An entry is the code character, then the column name, then the position digit: "3LABEL1"
        // gives code "3", column "LABEL" and position 1. An entry is dropped when its middle names
        // no code column of the kind, or when its last character is not a position of that column;
        // a non-digit reads as 0.
        LeftOutCode c{e.mid(1, e.size() - 2), e.right(1).toInt(), e.left(1)};
        if (!kind.itemOfColumn(c.column).isEmpty() && c.position >= 1 && c.position <= kind.positions(c.column))
            out << c;
    }
    return out;
}

LedgerColumns buildLedger(const LedgerChoices &ch, const LedgerKind &kind)
{
    LedgerColumns c;
    // The number comes from the deepest level filled without a gap: "123、…" at level 3 with levels
    // 1 and 2 filled gives "123". Level 1 with level 3 but not level 2, or no level 1 at all,
    // leaves the number empty.
    const bool l1 = !ch.categories[0].isEmpty(), l2 = !ch.categories[1].isEmpty(), l3 = !ch.categories[2].isEmpty();
    if (l1 && l2 && l3)
        c.number = ch.categories[2].left(3);
    else if (l1 && l2)
        c.number = ch.categories[1].left(2);
    else if (l1 && !l3)
        c.number = ch.categories[0].left(1);
    QStringList entries;
    for (const LeftOutCode &code : ch.leftOut)
        entries << code.entry();
    c.dongtai = entries.join(QLatin1Char(','));
    c.sort = patternOf(ch.sorts, 3);
    c.label = patternOf(ch.labels, 3);
    c.character = patternOf(ch.characters, 2);
    // hztj is derived last, from the columns just set, so it renders exactly the terms that
    // ledgerTerms gives for these columns and this kind.
    c.hztj = conditionText(ledgerTerms(c, kind));
    return c;
}

QList<LedgerTerm> ledgerTerms(const LedgerColumns &c, const LedgerKind &kind)
{
    QList<LedgerTerm> terms;
    if (!c.number.isEmpty())
        terms << LedgerTerm{QStringLiteral("EQUIPMENTNO"), false, c.number + QLatin1Char('%'),
                            likeLiteral(c.number) + QLatin1Char('%')};
    // Left-out codes come back through parseLeftOut, so an entry naming no code column of the kind
    // yields no term. Each remaining code excludes its code over the column's full width:
    // "3LABEL1" becomes LABEL not like '3__'.
    for (const LeftOutCode &code : parseLeftOut(c.dongtai, kind)) {
        const int width = kind.positions(code.column);
        terms << LedgerTerm{code.column, true, codeAt(code.code, code.position, width, false),
                            codeAt(code.code, code.position, width, true)};
    }
    const std::pair<QString, QString> patterns[] = {
        {kind.sortColumn, c.sort}, {kind.labelColumn, c.label}, {kind.characterColumn, c.character}};
    for (const auto &[column, pattern] : patterns) {
        if (!pattern.isEmpty())
            terms << LedgerTerm{column, false, pattern, boundPattern(pattern)};
    }
    return terms;
}

QString conditionText(const QList<LedgerTerm> &terms)
{
    QStringList parts;
    for (const LedgerTerm &t : terms)
        parts << QStringLiteral("%1 %2 '%3'").arg(t.column, t.negated ? QStringLiteral("not like") : QStringLiteral("like"),
                                                  t.pattern);
    return parts.join(QStringLiteral(" And "));
}

SqlCondition ledgerCondition(const LedgerColumns &columns, const LedgerKind &kind, const QString &table)
{
    SqlCondition out;
    for (const LedgerTerm &t : ledgerTerms(columns, kind)) {
        if (!out.isEmpty())
            out.append(QStringLiteral(" AND "));
        // The C++ literal "\\" puts a single backslash into the SQL as the ESCAPE character. Each
        // pattern goes in through ?, and no terms leaves the condition empty.
        out.append(QStringLiteral("%1.%2 %3 ? ESCAPE '\\'")
                       .arg(table, t.column, t.negated ? QStringLiteral("NOT LIKE") : QStringLiteral("LIKE")),
                   {t.bound});
    }
    return out;
}

} // namespace qorva
