/*
 * Turns the user's summary settings into structure and back. A left-out list such as "1LABEL1"
 * becomes a code, a column and a position, and renders again as the stored list, the display text
 * or a bound SQL condition. A category condition becomes equipment-number prefixes and renders the
 * same three ways. Rows are read from the table chosen by SummaryKind. runCategories refuses a
 * whole run over one unreadable condition, while readSlots keeps such a row and marks it. Every
 * SQL pattern is rebuilt from the parsed parts, so stored text never reaches the query.
 */
#include "summaries/SummaryDefinitions.h"

#include "core/Database.h"
#include "core/JetPattern.h"

#include <QRegularExpression>

namespace qorva::ledger {

namespace {

// parseLeftOut drops any entry that names a column outside this list.
const QStringList kCodeColumns{QStringLiteral("SORT"), QStringLiteral("LABEL"), QStringLiteral("CHARACTER")};

// CHARACTER codes have two positions, SORT and LABEL three; this bounds every position check and
// sets the pattern length.
int positionsOf(const QString &column) { return column == QLatin1String("CHARACTER") ? 2 : 3; }

// The pattern of one left-out code: the code at its position, "?" at the others.
QString codePattern(const LeftOutCode &c)
{
    QString p(positionsOf(c.column), QLatin1Char('?'));
    p[c.position - 1] = c.code.at(0);
    return p;
}

QString columnOfItem(const QString &item)
{
    // Any item other than these two names maps to CHARACTER.
    if (item == QStringLiteral("类别"))
        return QStringLiteral("SORT");
    if (item == QStringLiteral("标识"))
        return QStringLiteral("LABEL");
    return QStringLiteral("CHARACTER");
}

} // namespace

const SummaryTables &summaryTables(SummaryKind kind)
{
    // Indexed by the enum's value, so the rows must stay in the order General, ServiceYear,
    // BigSort, Xishu. A non-zero last field is also what switches ordering to sstno.
    static const SummaryTables tables[] = {
        {QStringLiteral("shezhi_general"), QStringLiteral("general_tj"), QStringLiteral("general_dt"), 0},
        {QStringLiteral("shezhi_serviceyear"), QStringLiteral("serviceyear_tj"), QStringLiteral("serviceyear_dt"), 0},
        {QStringLiteral("shezhi_bigsort"), QStringLiteral("bigsort_tj"), QStringLiteral("bigsort_dt"), 10},
        {QStringLiteral("shezhi_xishu"), QStringLiteral("xishu_tj"), QStringLiteral("xishu_dt"), 11},
    };
    return tables[int(kind)];
}

// "1" + "LABEL" + "1" gives "1LABEL1", which parseLeftOut reads back into the same code.
QString LeftOutCode::entry() const { return code + column + QString::number(position); }

QString LeftOutCode::term() const { return column + QStringLiteral(" not like '") + codePattern(*this) + QLatin1Char('\''); }

QList<LeftOutCode> parseLeftOut(const QString &list)
{
    QList<LeftOutCode> out;
    // The first character is the code, the last the position, and the middle the column,
    // upper-cased. Example: "asort1" gives code "a", column SORT, position 1. Fewer than three
    // characters cannot hold all three parts.
    for (const QString &e : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (e.size() < 3)
            continue;
        LeftOutCode c;
        c.code = e.left(1);
        c.column = e.mid(1, e.size() - 2).toUpper();
        c.position = e.right(1).toInt();
        // A bad entry is skipped alone rather than failing the list. "1LABEL12" yields column
        // "LABEL1" and is dropped. A non-digit position converts to 0 and is dropped too.
        if (!kCodeColumns.contains(c.column) || c.position < 1 || c.position > positionsOf(c.column))
            continue;
        out << c;
    }
    return out;
}

QString leftOutList(const QList<LeftOutCode> &codes)
{
    QStringList parts;
    for (const LeftOutCode &c : codes)
        parts << c.entry();
    return parts.join(QLatin1Char(','));
}

QString inclusionText(const QList<LeftOutCode> &codes)
{
    QStringList parts;
    for (const LeftOutCode &c : codes)
        parts << c.term();
    return parts.join(QStringLiteral(" And "));
}

SqlCondition inclusionCondition(const QList<LeftOutCode> &codes)
{
    SqlCondition out;
    for (const LeftOutCode &c : codes) {
        // Terms are joined by AND, so a machine is kept only when no left-out pattern matches it.
        if (!out.isEmpty())
            out.append(QStringLiteral(" AND "));
        // The column comes from the fixed list parseLeftOut checked; a Null code counts as left
        // out, as the engine's "not like" finds no match on Null.
        out.append(QStringLiteral("basedata.%1 NOT GLOB ?").arg(c.column), {*jetPatternToGlob(codePattern(c))});
    }
    return out;
}

QString categoryText(const QStringList &prefixes)
{
    QStringList terms;
    // Writes the stored form that parseCategory accepts back.
    for (const QString &p : prefixes)
        terms << QStringLiteral("EQUIPMENTNO like '") + p + QStringLiteral("*'");
    return terms.join(QStringLiteral(" Or "));
}

QString categoryDisplay(const QStringList &prefixes)
{
    QStringList terms;
    for (const QString &p : prefixes)
        terms << QStringLiteral("设备编号 like '") + p + QStringLiteral("*'");
    return terms.join(QStringLiteral(" Or "));
}

std::optional<QStringList> parseCategory(const QString &lbhz)
{
    const QString text = lbhz.trimmed();
    if (text.isEmpty())
        return QStringList{};
    // Accepts only the stored form: one to three characters free of quotes and wildcards, then
    // "*". Example: "EQUIPMENTNO like 'A1*' Or EQUIPMENTNO like 'B*'" gives ["A1", "B"]. Keyword
    // case is ignored.
    static const QRegularExpression term(QStringLiteral(R"(^\s*EQUIPMENTNO\s+like\s+'([^'*?#\[\]]{1,3})\*'\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orSep(QStringLiteral(R"(\s+Or\s+)"), QRegularExpression::CaseInsensitiveOption);
    QStringList prefixes;
    for (const QString &t : text.split(orSep)) {
        const QRegularExpressionMatch m = term.match(t);
        // One unmatched term rejects the whole text, keeping "unreadable" (nullopt) apart from an
        // empty list, which means every machine.
        if (!m.hasMatch())
            return std::nullopt;
        prefixes << m.captured(1);
    }
    return prefixes;
}

bool matchesCategory(const QStringList &prefixes, const QString &number)
{
    // No prefix means no category restriction.
    if (prefixes.isEmpty())
        return true;
    for (const QString &p : prefixes)
        if (number.startsWith(p, Qt::CaseInsensitive))
            return true;
    return false;
}

SqlCondition categoryCondition(const QStringList &prefixes)
{
    SqlCondition out;
    for (const QString &p : prefixes) {
        if (!out.isEmpty())
            out.append(QStringLiteral(" OR "));
        // Each prefix goes through globLiteral and gets a trailing "*", and is bound as a value
        // instead of being spliced into the text.
        out.append(QStringLiteral("basedata.EQUIPMENTNO GLOB ?"), {globLiteral(p) + QLatin1Char('*')});
    }
    // The parentheses keep the OR terms together when the caller ANDs this with other conditions.
    return out.isEmpty() ? out : out.parenthesised();
}

QList<Candidate> leftOutCandidates(const QSqlDatabase &db, DbError *err)
{
    const QList<QVariantList> rows = sql::readRows(
        db, QStringLiteral("SELECT Item, CodeNo, code, Explain FROM itemcode WHERE (Item = '标识' AND CodeNo = '1') "
                           "OR ifdantai = 1 ORDER BY Item, CodeNo, code"),
        {}, err);
    QList<Candidate> out;
    for (const QVariantList &r : rows) {
        const QString code = r.at(2).toString();
        // Rows without a code are skipped; only the code's first character is kept as the code.
        if (code.isEmpty())
            continue;
        Candidate c;
        c.code.column = columnOfItem(r.at(0).toString());
        c.code.position = r.at(1).toString().toInt();
        c.code.code = code.left(1);
        // As in parseLeftOut, an out-of-range position is dropped; a non-numeric CodeNo converts
        // to 0 and is dropped as well.
        if (c.code.position < 1 || c.code.position > positionsOf(c.code.column))
            continue;
        c.text = code + QStringLiteral("、") + r.at(3).toString();
        out << c;
    }
    return out;
}

QList<CategoryItem> readCategories(const QSqlDatabase &db, SummaryKind kind, DbError *err)
{
    // Fixed-slot tables sort by sstno, the others by leibie; rowid breaks ties so equal keys keep
    // a stable order.
    const SummaryTables &t = summaryTables(kind);
    // Table and order column come from the fixed table above.
    const QList<QVariantList> rows = sql::readRows(
        db, QStringLiteral("SELECT rowid, leibie, lbhz, lbxianshi FROM %1 ORDER BY %2, rowid").arg(t.categories, t.order()), {},
        err);
    QList<CategoryItem> out;
    for (const QVariantList &r : rows)
        out << CategoryItem{r.at(0).toLongLong(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(), !r.at(1).isNull()};
    return out;
}

QList<LeftOutCode> readLeftOut(const QSqlDatabase &db, SummaryKind kind, DbError *err)
{
    // Only the first row of shezhi_bbaohan counts. A missing row or a Null column gives an empty
    // string and so no codes.
    const QVariant v = sql::scalar(
        db, QStringLiteral("SELECT %1 FROM shezhi_bbaohan ORDER BY rowid LIMIT 1").arg(summaryTables(kind).leftOut), {}, err);
    return parseLeftOut(v.toString());
}

QList<Category> runCategories(const QSqlDatabase &db, SummaryKind kind, DbError *err)
{
    // A local error lets a read failure and an unreadable condition reach `err` by one path, and
    // lets the caller pass null.
    DbError e;
    const QList<CategoryItem> items = readCategories(db, kind, &e);
    QList<Category> out;
    for (const CategoryItem &i : items) {
        const std::optional<QStringList> prefixes = parseCategory(i.lbhz);
        if (!prefixes) {
            e = DbError::make(-1, kUnreadableCategory + i.lbhz.trimmed());
            // The first unreadable row stops the loop, and the message names its trimmed
            // condition.
            break;
        }
        out << Category{i.leibie, *prefixes};
    }
    if (err)
        *err = e;
    // On any error the partial list is thrown away and an empty one returned.
    return e ? QList<Category>{} : out;
}

QList<Slot> readSlots(const QSqlDatabase &db, SummaryKind kind, bool *rightCount, DbError *err)
{
    DbError e;
    const QList<CategoryItem> items = readCategories(db, kind, &e);
    // False on a read error or a count mismatch. An empty table gives 0 rows, which never equals
    // 10 or 11.
    if (rightCount)
        *rightCount = !e && items.size() == summaryTables(kind).fixedRows;
    QList<Slot> out;
    for (const CategoryItem &i : items) {
        Slot s;
        // An unnamed row still adds an empty slot, leaving readable true, so slot k stays the k-th
        // row.
        if (i.named) {
            s.name = i.leibie.trimmed();
            s.condition = i.lbhz.trimmed();
            const std::optional<QStringList> p = parseCategory(s.condition);
            // An unreadable condition is kept with no prefixes and readable false, so the caller
            // can name it.
            s.readable = p.has_value();
            s.prefixes = p.value_or(QStringList{});
        }
        out << s;
    }
    if (err)
        *err = e;
    return out;
}

} // namespace qorva::ledger
