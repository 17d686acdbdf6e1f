/*
 * Builds the per-year rows of the repair and accident returns and fills in the repair return's
 * machine counts and intactness rates. A static counting table maps each repair line code to
 * equipment-number, sort and feature patterns. inUseTerm and lineTerm turn a line into SQL
 * conditions over basedata. writeYear copies the template rows into an empty year. After that,
 * countMachines (which reads every count through equipmentAmounts in one grouped query) and
 * computeRates update that year's maintain rows. computeRates divides by whatever number the rows
 * hold, so it sees machine counts only after countMachines has run or numbers have been typed in.
 */
#include "summaries/AnnualReports.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "shared/Rounding.h"
#include "summaries/GroupedSums.h"

#include <QSqlQuery>

namespace qorva::ledger {

namespace {

// A line of the counting table: the equipment-number patterns (any of them), one it must not
// match, the sort-code pattern and a feature-code pattern.
struct AmountLine {
    // The line code, matched against the maintain rows' myno values in countMachines and against
    // the asked code in findLine.
    QString code;
    QStringList numbers;
    QString notNumber;
    QString sort;
    QString character;
};

// Built once on the first call and kept for the program's life, so the pointers findLine returns
// stay valid. The order matters: equipmentAmounts pairs each grouped figure with the line at the
// same index.
const QList<AmountLine> &countingTable()
{
    static const QList<AmountLine> lines = [] {
        QList<AmountLine> l;
        auto add = [&l](const QString &code, QStringList numbers, const char *sort) {
            l << AmountLine{code, std::move(numbers), {}, QString::fromLatin1(sort), {}};
        };
        // Sort patterns by position. Each group's codes take them in order, so group 1 (last 4)
        // gets codes 10 to 14 with Y* up to Y?G, and the groups with last 3 stop at Y?Z.
        const char *sorts[] = {"Y*", "YJ*", "YD*", "Y?Z", "Y?G", "Y?S"};
        // Codes 00 to 05 have no number pattern, so they count by sort alone.
        for (int i = 0; i < 6; ++i)
            add(QStringLiteral("0%1").arg(i), {}, sorts[i]);
        const struct {
            const char *base;
            const char *number;
            int last;
        } groups[] = {{"1", "0*", 4}, {"2", "1*", 3}, {"3", "2*", 3}, {"6", "[6-7]*", 3}, {"7", "8*", 3}};
        for (const auto &g : groups)
            for (int i = 0; i <= g.last; ++i)
                add(QLatin1String(g.base) + QString::number(i), {QString::fromLatin1(g.number)}, sorts[i]);
        // Code 15 is the only line with an excluded number pattern, and code 16 the only one with
        // a feature pattern.
        l << AmountLine{QStringLiteral("15"), {QStringLiteral("0*")}, QStringLiteral("008*"), QStringLiteral("Y?S"), {}};
        l << AmountLine{QStringLiteral("16"), {QStringLiteral("0*")}, {}, QStringLiteral("Y*"), QStringLiteral("?N")};
        add(QStringLiteral("40"), {QStringLiteral("32*")}, "Y*");
        add(QStringLiteral("50"), {QStringLiteral("31*")}, "Y*");
        // Number patterns are ORed, so code 80 counts machines numbered under either [4-5]* or 9*.
        add(QStringLiteral("80"), {QStringLiteral("[4-5]*"), QStringLiteral("9*")}, "Y*");
        add(QStringLiteral("81"), {QStringLiteral("4*"), QStringLiteral("5*"), QStringLiteral("9*")}, "YJ*");
        add(QStringLiteral("82"), {QStringLiteral("4*"), QStringLiteral("5*"), QStringLiteral("9*")}, "YD*");
        return l;
    }();
    return lines;
}

// In use: the label code does not begin with 1 or 2, or it is empty or absent.
SqlCondition inUseTerm()
{
    SqlCondition t = notLikeTerm(QStringLiteral("LABEL"), QStringLiteral("[1-2]*"));
    t.append(QStringLiteral(" OR basedata.LABEL = '' OR basedata.LABEL IS NULL"));
    // The parentheses keep the OR from swallowing a line's terms when they are ANDed together.
    // Without them, A OR B OR C AND D would count every unlabelled machine on every line.
    return t.parenthesised();
}

SqlCondition lineTerm(const AmountLine &l)
{
    // Empty parts of a line are left out, so between one and four terms are ANDed; the sort term
    // is the one always present.
    QList<SqlCondition> terms;
    if (!l.numbers.isEmpty()) {
        SqlCondition any;
        for (const QString &p : l.numbers) {
            if (!any.isEmpty())
                any.append(QStringLiteral(" OR "));
            // Example for code 81: (EQUIPMENTNO like 4* OR like 5* OR like 9*) AND SORT like YJ*.
            any.append(likeTerm(QStringLiteral("EQUIPMENTNO"), p));
        }
        terms << any.parenthesised();
    }
    if (!l.notNumber.isEmpty())
        terms << notLikeTerm(QStringLiteral("EQUIPMENTNO"), l.notNumber);
    terms << likeTerm(QStringLiteral("SORT"), l.sort);
    if (!l.character.isEmpty())
        terms << likeTerm(QStringLiteral("CHARACTER"), l.character);
    return andTerms(terms);
}

// A linear search that returns the first line with the code, or null. The pointer refers into the
// static table.
const AmountLine *findLine(const QString &code)
{
    for (const AmountLine &l : countingTable())
        if (l.code == code)
            return &l;
    return nullptr;
}

} // namespace

const AnnualReturn &repairReturn()
{
    // Captions pair with columns by index, and this column order drives the grid. The code column
    // myno comes first, and counts is true.
    static const AnnualReturn r{
        QStringLiteral("maintain"),
        QStringLiteral("maintain_moban"),
        QStringLiteral("myno"),
        {QStringLiteral("myno"), QStringLiteral("name"), QStringLiteral("number"), QStringLiteral("main_good_total"),
         QStringLiteral("main_good_rate"), QStringLiteral("main_badnumber"), QStringLiteral("main_stopnumber"),
         QStringLiteral("fix_oneyear"), QStringLiteral("fix_halfyear"), QStringLiteral("memory")},
        {QStringLiteral("代号"), QStringLiteral("主要生产设备和名称"), QStringLiteral("主要生产设备拥有量（台座）"),
         QStringLiteral("完好台数合计"), QStringLiteral("完好率（%）"), QStringLiteral("带病运转台数"), QStringLiteral("停机待修台数"),
         QStringLiteral("大修理全年计划（台）"), QStringLiteral("大修理上半年完成（台）"), QStringLiteral("补充资料")},
        {QStringLiteral("number"), QStringLiteral("main_good_total"), QStringLiteral("main_good_rate"), QStringLiteral("main_badnumber"),
         QStringLiteral("main_stopnumber"), QStringLiteral("fix_oneyear"), QStringLiteral("fix_halfyear")},
        QStringLiteral("机械工业主要生产设备维修情况"),
        true};
    return r;
}

const AnnualReturn &accidentReturn()
{
    // Same layout as the repair return but with counts false. Its rows are ordered by incidentno,
    // the third column.
    static const AnnualReturn r{
        QStringLiteral("incident"),
        QStringLiteral("incident_moban"),
        QStringLiteral("incidentno"),
        {QStringLiteral("incidentreason"), QStringLiteral("incidentkind"), QStringLiteral("incidentno"), QStringLiteral("incidentnumber"),
         QStringLiteral("do"), QStringLiteral("undo"), QStringLiteral("stoptime"), QStringLiteral("stoplost"),
         QStringLiteral("fixfare"), QStringLiteral("memory")},
        {QStringLiteral("事故原因"), QStringLiteral("事故类别"), QStringLiteral("代号"), QStringLiteral("事故次数"),
         QStringLiteral("已处理（次）"), QStringLiteral("未处理（次）"), QStringLiteral("停机台时（小时）"), QStringLiteral("停机损失（元）"),
         QStringLiteral("修理费用（元）"), QStringLiteral("备    注")},
        {QStringLiteral("incidentnumber"), QStringLiteral("do"), QStringLiteral("undo"), QStringLiteral("stoptime"),
         QStringLiteral("stoplost"), QStringLiteral("fixfare")},
        QStringLiteral("机械工业主要生产设备事故情况"),
        false};
    return r;
}

QStringList returnYears(const QSqlDatabase &db, const AnnualReturn &r, DbError *err)
{
    QStringList out;
    // GROUP BY yields each year once, and rows with no year are skipped.
    for (const QVariantList &row : sql::readRows(
             db, QStringLiteral("SELECT niandu FROM %1 WHERE niandu IS NOT NULL GROUP BY niandu ORDER BY niandu").arg(r.table), {}, err))
        out << row.at(0).toString();
    return out;
}

qint64 yearRowCount(const QSqlDatabase &db, const AnnualReturn &r, const QString &year, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE niandu = ?").arg(r.table), {year}, err).toLongLong();
}

DbError writeYear(const QSqlDatabase &db, const AnnualReturn &r, const QString &year)
{
    // The count check and the copy share one transaction, so the year is tested and filled as one
    // unit.
    Transaction t(db);
    if (!t.ok())
        return t.error();
    DbError e;
    // When rows already exist, e is still empty, so the caller sees success with nothing written.
    // A failed count returns its error instead.
    if (yearRowCount(db, r, year, &e) > 0 || e)
        return e; // an existing return stays as it is
    const QString cols = r.columns.join(QStringLiteral(", "));
    // Template rows are copied in code order, with ties kept in template rowid order, and each is
    // stamped with the year. A 30-row template gives the year 30 rows.
    e = sql::exec(db,
                  QStringLiteral("INSERT INTO %1 (niandu, %2) SELECT ?, %2 FROM %3 ORDER BY %4, rowid")
                      .arg(r.table, cols, r.moban, r.codeColumn),
                  {year});
    return e ? e : t.commit();
}

DbError deleteYear(const QSqlDatabase &db, const AnnualReturn &r, const QString &year)
{
    // A single statement with no transaction. A year with no rows simply deletes nothing.
    return sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE niandu = ?").arg(r.table), {year});
}

qint64 equipment_amount(const QSqlDatabase &db, const QString &ssname, DbError *err)
{
    const AmountLine *line = findLine(ssname);
    // An unknown code returns 0 without querying and leaves err untouched.
    if (!line)
        return 0;
    SqlStatement s{QStringLiteral("SELECT COUNT(basedata.EQUIPMENTNO) FROM basedata WHERE "), {}};
    // A machine counts only when it is in use and matches every term of the line.
    s.append(andTerms({inUseTerm(), lineTerm(*line)}));
    return sql::scalar(db, s.sql, s.binds, err).toLongLong();
}

QHash<QString, qint64> equipmentAmounts(const QSqlDatabase &db, DbError *err)
{
    QList<Figure> figures;
    // One COUNT figure per table line, in table order, all read in a single query.
    for (const AmountLine &l : countingTable())
        figures << countOf(lineTerm(l));
    const QList<GroupRow> rows = groupedFigures(db, QStringLiteral("basedata"), {}, figures, inUseTerm(), err);
    QHash<QString, qint64> out;
    // The first returned row's figures are read by position, so figure i belongs to table line i.
    // With no row, every code gets 0.
    for (int i = 0; i < countingTable().size(); ++i)
        out.insert(countingTable().at(i).code, rows.isEmpty() ? 0 : rows.first().figures.at(i).toLongLong());
    return out;
}

DbError countMachines(const QSqlDatabase &db, const QString &year)
{
    DbError e;
    // All counts are read in one query before the transaction opens.
    const QHash<QString, qint64> amounts = equipmentAmounts(db, &e);
    if (e)
        return e;
    Transaction t(db);
    if (!t.ok())
        return t.error();
    const QList<QVariantList> rows = sql::readRows(
        db, QStringLiteral("SELECT rowid, myno FROM maintain WHERE niandu = ? AND myno IS NOT NULL ORDER BY myno"), {year}, &e);
    for (const QVariantList &r : rows) {
        // value() gives 0 for a myno that the counting table does not know.
        const qint64 n = amounts.value(r.at(1).toString());
        // Only counts above 0 are written, so a row whose code counts nothing keeps its old
        // number. After the first failed update the remaining rows are skipped, and the error is
        // returned without a commit.
        if (!e && n > 0)
            e = sql::exec(db, QStringLiteral("UPDATE maintain SET number = ? WHERE rowid = ?"), {n, r.at(0)});
    }
    return e ? e : t.commit();
}

// Example: 47 good out of 50 gives 94, and 2 out of 3 gives 66.67. number must be non-zero;
// computeRates' query makes sure of it.
double intactnessRate(double good, double number) { return round_to_digits(100 * good / number, 2); }

DbError computeRates(const QSqlDatabase &db, const QString &year)
{
    Transaction t(db);
    if (!t.ok())
        return t.error();
    DbError e;
    // Rows lacking a number or a good total, or with a zero number, are left untouched, which
    // keeps the division defined.
    const QList<QVariantList> rows = sql::readRows(
        db,
        QStringLiteral("SELECT rowid, main_good_total, number FROM maintain WHERE niandu = ? AND myno IS NOT NULL "
                       "AND number IS NOT NULL AND number <> 0 AND main_good_total IS NOT NULL"),
        {year}, &e);
    // Each rate is written back by rowid. Once an update fails, the rest are skipped and nothing
    // is committed.
    for (const QVariantList &r : rows)
        if (!e)
            e = sql::exec(db, QStringLiteral("UPDATE maintain SET main_good_rate = ? WHERE rowid = ?"),
                          {intactnessRate(r.at(1).toDouble(), r.at(2).toDouble()), r.at(0)});
    return e ? e : t.commit();
}

} // namespace qorva::ledger
