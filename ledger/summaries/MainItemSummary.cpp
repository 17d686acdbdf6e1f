/*
 * Fills tem_sumtable with the main-item summary and supplies the statements and captions used to
 * show it. runMainItemSummary builds one condition over basedata joined to department from the
 * choice. It then empties the table and, inside one transaction, takes one of two paths. Without a
 * grouped code, it reads the eight aggregates under the three code patterns, either per department
 * or as one row. With a grouped code, it reads them once, grouped by the code characters at every
 * requested position, and pools that result for each code entry. Every aggregate row passes
 * through measures and insertRow. The returned kind then tells mainItemDisplay how to read the
 * rows back. codeEntryLists supplies the entries that choices take their groups from.
 */
#include "summaries/MainItemSummary.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "core/JetPattern.h"
#include "shared/Rounding.h"
#include "summaries/GroupedSums.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

namespace qorva::ledger {

namespace {

// Indexed by the code field (0, 1 or 2), the same index as MainItemChoice::groupedCode and its
// patterns.
const QString kColumns[3] = {QStringLiteral("SORT"), QStringLiteral("LABEL"), QStringLiteral("CHARACTER")};
// The full length of each code. Grouping only counts codes of this length, and CodeNo values other
// than the first positions fall into this position's list.
const int kPositions[3] = {3, 3, 2};

QString fields()
{
    // The index order (count, value, purevalue, depreciation, then the other four sums) is what
    // measures reads by position.
    return QStringLiteral("COUNT(basedata.EQUIPMENTNO), SUM(basedata.VALUE), SUM(basedata.PUREVALUE), SUM(basedata.DEPRECIATEDVALUE), "
                          "SUM(basedata.MACHINEQUOTIETY), SUM(basedata.ELECTRICQUOTIETY), SUM(basedata.ELECTROMOTORNUMBER), "
                          "SUM(basedata.TOTALPOWER)");
}

// One row of tem_sumtable from the eight aggregates (a Null sum is 0).
QVariantList measures(const QVariantList &a)
{
    auto r = [&](int i, int places) { return round_to_digits(a.value(i).toDouble(), places); };
    const double value = a.value(1).toDouble();
    // The ratio is taken from the raw sums before rounding, e.g. value 200 and purevalue 150 give
    // 0.75. A zero or Null value gives 0 instead of a division.
    const double xdxs = value == 0 ? 0 : round_to_digits(a.value(2).toDouble() / value, 2);
    // Output order matches the INSERT columns after department and item. Indexes past the end read
    // as 0, so measures({}) yields a row of zeros.
    return {a.value(0).toLongLong(), r(1, 2), r(2, 2), xdxs, r(3, 2), r(4, 1), r(5, 1), r(6, 0), r(7, 3)};
}

DbError insertRow(const QSqlDatabase &db, const QVariant &department, const QVariant &item, const QVariantList &m)
{
    return sql::exec(db,
                     QStringLiteral("INSERT INTO tem_sumtable (department, item, taishu, value, purevalue, xdxs, leiji, fj, fd, motor, "
                                    "power) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList{department, item} + m);
}

// Rows grouped by code character and department key (or by finer groups), pooled by character
// and the department's display name and put in that order: grouping by the key spares comparing
// the names of every machine, and two departments of one name still make one row.
QList<QVariantList> poolByName(const QList<QVariantList> &rows)
{
    // Keys are ordered by character first and then by the name's UTF-8 bytes, which gives values()
    // its order. Without departments every name is empty, so only the character splits the rows.
    QMap<std::pair<QString, QByteArray>, QVariantList> pooled;
    for (const QVariantList &r : rows) {
        QVariantList &p = pooled[{r.at(0).toString(), r.at(1).toString().toUtf8()}];
        // The first row of a key is taken whole, including its name and character.
        if (p.isEmpty()) {
            p = r;
            continue;
        }
        // Index 2 holds the count and stays an integer. The later sums are added as doubles, and a
        // Null in the incoming row leaves the pooled value unchanged.
        p[2] = p.at(2).toLongLong() + r.at(2).toLongLong();
        for (int i = 3; i < r.size(); ++i)
            if (!r.at(i).isNull())
                p[i] = p.at(i).toDouble() + r.at(i).toDouble();
    }
    return pooled.values();
}

} // namespace

QList<QList<CodeEntry>> codeEntryLists(const QSqlDatabase &db, DbError *err)
{
    // Eight lists: three for field 0, three for field 1 and two for field 2. That is why field 2
    // never reaches position 3.
    QList<QList<CodeEntry>> lists(8);
    const QList<QVariantList> rows =
        sql::readRows(db, QStringLiteral("SELECT Item, CodeNo, code, Explain FROM itemcode ORDER BY Item, CodeNo, code"), {}, err);
    for (const QVariantList &r : rows) {
        const QString item = r.at(0).toString();
        const QString no = r.at(1).toString();
        // Any Item text other than the first two goes to field 2.
        const int field = item == QStringLiteral("类别") ? 0 : item == QStringLiteral("标识") ? 1 : 2;
        // CodeNo "2" keeps position 2 only for fields 0 and 1. Every other value falls to the
        // code's last position (3, 3, 2).
        int position = no == QLatin1String("1") ? 1 : no == QLatin1String("2") && field < 2 ? 2 : kPositions[field];
        // For example, field 1 at position 3 gives list 5, and field 2 at position 2 gives list 7,
        // the highest index.
        const int list = field * 3 + position - 1;
        const QString code = r.at(2).toString();
        // Empty codes are skipped only after being classified, so they never add an entry.
        if (code.isEmpty())
            continue;
        // Only the code's first character is kept for matching against the grouped character.
        // Entries keep the query's item, position and code order.
        lists[list] << CodeEntry{kColumns[field], position, code.left(1), code + QStringLiteral("、") + r.at(3).toString()};
    }
    return lists;
}

DbError emptyMainItemResults(const QSqlDatabase &db) { return sql::exec(db, QStringLiteral("DELETE FROM tem_sumtable")); }

int runMainItemSummary(const QSqlDatabase &db, const MainItemChoice &c, DbError *err)
{
    using D = MainItemChoice::Departments;
    // The machines: with a department, in the start months, not left out, and their departments.
    SqlStatement where;
    where.append(QStringLiteral("basedata.BMNM = department.bmnm"));
    // One department matches by display name. With sub-departments, every department whose Number
    // begins with the chosen number matches.
    if (c.departments == D::One)
        where.append(QStringLiteral(" AND department.Depart = ?"), {c.department});
    else if (c.departments == D::OneWithSubDepartments)
        where.append(QStringLiteral(" AND department.Number GLOB ?"), {globLiteral(c.departmentNumber) + QLatin1Char('*')});
    const SqlCondition leftOut = inclusionCondition(c.leftOut);
    if (!leftOut.isEmpty())
        where.append(QStringLiteral(" AND ")).append(leftOut);
    // The bounds compare DATEFROM as text, which orders "yyyy.mm" months correctly.
    if (!c.firstMonth.trimmed().isEmpty())
        where.append(QStringLiteral(" AND basedata.DATEFROM >= ?"), {c.firstMonth.trimmed()});
    if (!c.lastMonth.trimmed().isEmpty())
        where.append(QStringLiteral(" AND basedata.DATEFROM <= ?"), {c.lastMonth.trimmed()});
    // With no bound at all, only machines with a non-empty start month count, since a Null
    // DATEFROM also fails the comparison.
    if (c.firstMonth.trimmed().isEmpty() && c.lastMonth.trimmed().isEmpty())
        where.append(QStringLiteral(" AND basedata.DATEFROM > ''"));
    const QString from = QStringLiteral(" FROM basedata, department WHERE ");
    const bool byDepartment = c.groupsDepartments();

    DbError e;
    // The delete and every insert share this transaction. If it cannot open, the function returns
    // 0 and the table is left untouched.
    Transaction t(db);
    if (!t.ok()) {
        if (err)
            *err = t.error();
        return 0;
    }
    e = emptyMainItemResults(db);
    int kind = 0;
    if (!e && c.groupedCode < 0) {
        SqlStatement s = where;
        for (int f = 0; f < 3; ++f)
            s.append(QStringLiteral(" AND basedata.%1 GLOB ?").arg(kColumns[f]), {*jetPatternToGlob(c.patterns[f])});
        // Per department, the grouping is by display name. Otherwise a single row with a Null name
        // covers every machine.
        const QString select = byDepartment ? QStringLiteral("SELECT department.Depart, ") + fields() + from + s.sql
                                                  + QStringLiteral(" GROUP BY department.Depart ORDER BY department.Depart")
                                            : QStringLiteral("SELECT NULL, ") + fields() + from + s.sql;
        const QList<QVariantList> rows = sql::readRows(db, select, s.binds, &e);
        for (const QVariantList &r : rows)
            if (!e)
                e = insertRow(db, r.at(0), QVariant(), measures(r.mid(1)));
        kind = byDepartment ? 1 : 4;
    } else if (!e) {
        // One reading of the machines whose code has its full length, grouped by the characters at
        // every position asked for (and by department key); each position's rows are pooled from
        // it, so the ledger is sorted once however many positions the entries name.
        const QString column = kColumns[c.groupedCode];
        const int n = kPositions[c.groupedCode];
        // Distinct positions, in the order their first entry appears; index i in the query belongs
        // to positions.at(i).
        QList<int> positions;
        for (const CodeEntry &g : c.groups)
            if (!positions.contains(g.position))
                positions << g.position;
        QHash<int, QList<QVariantList>> byPosition;
        if (!positions.isEmpty()) {
            QStringList keys, groups;
            for (int i = 0; i < positions.size(); ++i) {
                // Upper-casing here and on the entry's code makes the match case-insensitive.
                keys << QStringLiteral("upper(substr(basedata.%1, %2, 1))").arg(column).arg(positions.at(i));
                // Grouping uses the ordinal numbers of the key columns.
                groups << QString::number(i + 1);
            }
            // Grouping is by department key while the department name is selected. poolByName
            // later merges departments that share one name.
            if (byDepartment)
                groups << QStringLiteral("department.bmnm");
            // Each row reads: one character per position, then the name, then the eight
            // aggregates. For positions {1, 3}, that is [c1, c3, name, aggregates].
            const QString select = QStringLiteral("SELECT %1, %2, ").arg(keys.join(QStringLiteral(", ")),
                                                                        byDepartment ? QStringLiteral("department.Depart") : QStringLiteral("NULL"))
                + fields() + from + where.sql
                + QStringLiteral(" AND length(basedata.%1) = %2 GROUP BY %3").arg(column).arg(n).arg(groups.join(QStringLiteral(", ")));
            const QList<QVariantList> rows = sql::readRows(db, select, where.binds, &e);
            for (int i = 0; i < positions.size() && !e; ++i) {
                QList<QVariantList> at;
                at.reserve(rows.size());
                for (const QVariantList &r : rows)
                    at << (QVariantList{r.at(i)} + r.mid(positions.size()));
                byPosition.insert(positions.at(i), poolByName(at));
            }
        }
        // Entries are written in the choice's order. If no entries were given, nothing is
        // inserted, but the kind is still returned.
        for (const CodeEntry &g : c.groups) {
            if (e)
                break;
            bool any = false;
            for (const QVariantList &r : byPosition.value(g.position)) {
                if (r.at(0).toString() != g.code.toUpper() || e)
                    continue;
                any = true;
                e = insertRow(db, r.at(1), g.text, measures(r.mid(2)));
            }
            if (!any && !byDepartment && !e) // without departments every entry has its row
                e = insertRow(db, QVariant(), g.text, measures({}));
        }
        kind = byDepartment ? 2 : 3;
    }
    // The commit runs even after an error. Its own error is reported only when nothing failed
    // before it.
    const DbError committed = t.commit(); // the rows written before an error stay
    if (!e)
        e = committed;
    if (err)
        *err = e;
    return e ? 0 : kind;
}

QString mainItemDisplay(int kind, bool allDepartments)
{
    const QString measures = QStringLiteral("taishu, value, purevalue, xdxs, leiji, fj, fd, motor, power");
    switch (kind) {
    case 1:
        // Without all departments, rows keep their insertion order.
        return QStringLiteral("SELECT department, ") + measures + QStringLiteral(" FROM tem_sumtable")
            + (allDepartments ? QStringLiteral(" ORDER BY department, rowid") : QStringLiteral(" ORDER BY rowid"));
    case 2:
        return QStringLiteral("SELECT department, item, ") + measures + QStringLiteral(" FROM tem_sumtable")
            + (allDepartments ? QStringLiteral(" ORDER BY department, rowid") : QStringLiteral(" ORDER BY rowid"));
    case 3:
        // Kind 3 orders by the entry text. Kind 4 and any other value show the measures alone.
        return QStringLiteral("SELECT item, ") + measures + QStringLiteral(" FROM tem_sumtable ORDER BY item, rowid");
    default:
        return QStringLiteral("SELECT ") + measures + QStringLiteral(" FROM tem_sumtable ORDER BY rowid");
    }
}

QString codeEntryCaption(int groupedCode)
{
    // Any value other than 1 or 2, including -1, gets the first caption.
    return groupedCode == 1 ? QStringLiteral("标识属性") : groupedCode == 2 ? QStringLiteral("特征属性") : QStringLiteral("类别属性");
}

QStringList mainItemMeasureCaptions()
{
    // The nine captions follow the order of the measure columns.
    return {QStringLiteral("台数"), QStringLiteral("原值（元）"), QStringLiteral("净值（元）"), QStringLiteral("新度系数"),
            QStringLiteral("累计折旧额（元）"), QStringLiteral("F机"), QStringLiteral("F电"), QStringLiteral("电动机台数"),
            QStringLiteral("电动机功率（KW）")};
}

} // namespace qorva::ledger
