/*
 * Reads the condition picker's lists from the database through sql::run: department names,
 * classification codes (all of them, or those that may be excluded) and the distinct values of a
 * free-condition field. Each reader runs fixed SQL, walks the rows in the query's order and
 * collects them. codeListIndex sorts a code into one of eight lists by its item and position. The
 * column-name overload of distinctValues looks the name up in freeFields() and hands the index to
 * the other overload.
 */
#include "PickerLists.h"

#include "ConditionFields.h"
#include "core/Database.h"

#include <QSqlQuery>

namespace qorva::picker {

QStringList departmentNames(const QSqlDatabase &db, DbError *err)
{
    QStringList out;
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT Depart FROM department WHERE \"Number\" <> 'X@#' ORDER BY \"Number\""),
                           {}, err);
    // Departments whose Depart is Null are skipped, so the list can be shorter than the table.
    while (q.next()) {
        if (!q.value(0).isNull())
            out << q.value(0).toString();
    }
    return out;
}

namespace {

// `where` is pasted into the statement as it stands, between the table and ORDER BY, so it must be
// empty or begin with a blank; only fixed literals are passed here.
QList<CodeEntry> readCodes(const QSqlDatabase &db, const QString &where, DbError *err)
{
    QList<CodeEntry> out;
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT Item, CodeNo, code, \"Explain\" FROM itemcode") + where
                               + QStringLiteral(" ORDER BY Item, CodeNo, code"),
                           {}, err);
    // A Null column turns into an empty string through QVariant::toString.
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

} // namespace

QList<CodeEntry> codeEntries(const QSqlDatabase &db, DbError *err) { return readCodes(db, {}, err); }

QList<CodeEntry> exclusionEntries(const QSqlDatabase &db, DbError *err)
{
    // Selects position 1 of the "标识" item, plus any row whose ifdantai flag is 1 whatever its
    // item.
    return readCodes(db, QStringLiteral(" WHERE (Item = '标识' AND CodeNo = '1') OR ifdantai = 1"), err);
}

int codeListIndex(const CodeEntry &entry)
{
    // The position is trimmed first, so " 2" counts as "2".
    const QString no = entry.codeNo.trimmed();
    // Worked example: item "标识" with position "2" gives base 3 and index 4; an item other than
    // "类别" or "标识" gives 6 for position "1" and 7 for anything else, blank included.
    const int base = entry.item == QStringLiteral("类别") ? 0 : entry.item == QStringLiteral("标识") ? 3 : -1;
    if (base < 0)
        return no == QStringLiteral("1") ? 6 : 7;
    if (no == QStringLiteral("1"))
        return base;
    if (no == QStringLiteral("2"))
        return base + 1;
    // Any position other than "1" or "2" falls into the third list of its item.
    return base + 2;
}

QStringList distinctValues(const QSqlDatabase &db, int field, DbError *err)
{
    QStringList out;
    // An index outside freeFields() returns an empty list without touching the database.
    if (field < 0 || field >= freeFields().size())
        return out;
    // The column name comes from the fixed freeFields() list, never from input, so it can be
    // quoted straight into the SQL.
    const QString column = QLatin1Char('"') + freeFields().at(field).column + QLatin1Char('"');
    QSqlQuery q = sql::run(db,
                           QStringLiteral("SELECT DISTINCT %1 FROM basedata, department "
                                          "WHERE basedata.BMNM = department.bmnm ORDER BY %1")
                               .arg(column),
                           {}, err);
    while (q.next()) {
        const QVariant v = q.value(0);
        if (v.isNull())
            continue;
        QString text;
        // Double values go through plainDecimal rather than QVariant::toString; other types use
        // toString.
        if (v.typeId() == QMetaType::Double)
            text = plainDecimal(v.toDouble());
        else
            text = v.toString();
        // Values that print as empty text are left out, as Nulls are.
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

QStringList distinctValues(const QSqlDatabase &db, const QString &column, DbError *err)
{
    const QList<Field> &fields = freeFields();
    // The first field whose column matches exactly is used; an unknown name returns an empty list
    // without a query.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).column == column)
            return distinctValues(db, i, err);
    }
    return {};
}

} // namespace qorva::picker
