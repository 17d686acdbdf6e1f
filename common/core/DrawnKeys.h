#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <limits>

namespace qorva {

// The number ranges of the repair area's keys: record numbers (accidents from 1, faults from
// 200000001), repair plan numbers (annual plans from 300000001, monthly plans from 400000001)
// and the origin numbers of typed plans (500000001 to 600000000). A plan's origin number `nynm`
// is the record it was made from, or a typed origin; a record's `jhnm` is the plan made from it.
namespace numbering {
inline constexpr qint64 kAccidentFirst = 1;
inline constexpr qint64 kFaultFirst = 200000001;
inline constexpr qint64 kAnnualPlanFirst = 300000001;
inline constexpr qint64 kMonthlyPlanFirst = 400000001;
inline constexpr qint64 kTypedOriginFirst = 500000001;
inline constexpr qint64 kTypedOriginLast = 600000000;
} // namespace numbering

// A column whose values are keys, or name keys of another table. Only numbers from `low` to
// `high` count (a column that names keys of two tables tells them apart by their range), and only
// in the rows `where` selects (a condition written in code, its values in `binds`). Texts and
// other values that are no number name no key: they never equal a whole number.
struct KeyColumn {
    KeyColumn(const QString &table, const QString &column, qint64 low = std::numeric_limits<qint64>::min(),
              qint64 high = std::numeric_limits<qint64>::max())
        : table(table), column(column), low(low), high(high)
    {
    }
    QString table;
    QString column;
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    QString where;
    QVariantList binds;
};

// A key the program draws as largest + 1 (`table`.`column`, an INTEGER PRIMARY KEY), with the
// columns of other tables whose rows name it and may outlive the row they name: a deleted
// machine's attachments, moves, records and plans stay, an emptied table's rows are named by
// rows of tables left as they are, an older file or an import may hold rows naming keys its
// parent table no longer has. A new key is drawn above every number these columns hold, so it
// never goes to a new row while any row still names it. Keys whose rows always go with their
// parent (ON DELETE CASCADE) are not listed.
struct DrawnKey {
    QString table;
    QString column;
    QList<KeyColumn> namedBy;
};

// Every key drawn so with naming rows that can outlive their parent.
const QList<DrawnKey> &drawnKeys();

// The columns a new key of `table`.`column` is drawn above: the key column itself and, for a key
// of drawnKeys(), every column naming it (names compare without letter case).
QList<KeyColumn> keyColumns(const QString &table, const QString &column);

} // namespace qorva
