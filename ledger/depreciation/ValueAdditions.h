#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "picker/SqlCondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace qorva::ledger {

// The money columns of one machine that additions, one-time charges and corrections change
// (an empty column counts as 0).
struct MachineMoney {
    double value = 0;       // VALUE, acquisition value
    double pure = 0;        // PUREVALUE, net value
    double depreciated = 0; // DEPRECIATEDVALUE, accumulated depreciation
    double monthly = 0;     // MONTHDEPRECIATIONVALUE, depreciation of the month
};

// The arithmetic, every rounding to 2 places by round_to_digits.
// An addition of `amount` (a correction passes the amount it replaces as `replaced`):
// VALUE + amount − replaced, then PUREVALUE = VALUE − DEPRECIATEDVALUE.
MachineMoney addToValue(MachineMoney m, double amount, double replaced = 0);
// The one-time charge at the residual rate `rate` (percent): the net value above the residual
// value goes into the month's depreciation at once.
MachineMoney chargeAtOnce(MachineMoney m, double rate);
// The accumulated depreciation set to `depreciated`; the net value follows.
MachineMoney correctDepreciation(MachineMoney m, double depreciated);

// The amount typed into an amount box: the number the text begins with, 0 when it is empty,
// rounded to 2 places; nullopt when it is beyond num::kMaxFigure (or too long to be held).
std::optional<double> typedAmount(const QString &text);

struct OfferedMachine {
    qint64 id = 0;
    QString no;
    QString name;
};

// A machine's value addition (a row of `deptable`).
struct Addition {
    qint64 rowid = 0;
    QString month; // "yyyy.mm"
    QVariant amount;
    QString memo;
};

// The value additions, one-time charges and corrections of the accumulated depreciation of the
// machines not scrapped, transferred or sealed. Each save is one transaction.
class ValueAdditions {
public:
    explicit ValueAdditions(const QSqlDatabase &db) : m_db(db) {}

    // The machines offered: those whose LABEL does not begin with 1, 2 or 3, in number order.
    QList<OfferedMachine> offered(DbError *err) const;
    // The same list read by key, as the window reads it: the keys in number order, then the
    // machines of some keys (in any order).
    QList<qint64> offeredKeys(DbError *err) const;
    QList<OfferedMachine> offered(const QList<qint64> &keys, DbError *err) const;
    std::optional<qint64> find(const QString &text, DbError *err) const;
    std::optional<MachineMoney> money(qint64 id, DbError *err) const;
    // The machine's additions by month.
    QList<Addition> additions(qint64 id, DbError *err) const;

    // Each save below is for machine `id` while its number is still `number`, as the window listed
    // it: a key is given again once the newest machine is deleted. A machine another program
    // deleted or renumbered meanwhile is DbError::rowGone(), and nothing is written.

    // A new addition. `saved` receives the addition's row.
    DbError saveAddition(qint64 id, const QString &number, const QString &month, double amount, const QString &memo,
                         qint64 *saved = nullptr) const;
    // What a correction of an addition changes: each field the user changed (a box the user
    // typed in or picked from, even when it ends at the value read).
    struct Correction {
        std::optional<QString> month;
        std::optional<double> amount;
        std::optional<QString> memo;
    };
    // An addition's month, amount and memo as read, for a correction of it.
    static RowSnapshot snapshot(const Addition &a);
    // The correction of the addition `rowid` of the machine as the window read it (`read`; the
    // row only while it belongs to the machine and holds the month read): each field of `change`
    // is written, and a new amount moves the acquisition value by its difference from the amount
    // stored. When a field was changed in the file too since it was read, nothing is written and
    // `conflicts` names it.
    DbError correctAddition(qint64 id, const QString &number, qint64 rowid, const RowSnapshot &read,
                            const Correction &change, QList<FieldConflict> *conflicts) const;
    // The one-time charge at the plant's residual rate; false (nothing written) when the
    // depreciation parameters are not set.
    bool chargeAtOnce(qint64 id, const QString &number, DbError *err) const;
    DbError correctDepreciation(qint64 id, const QString &number, double depreciated) const;

private:
    // Net value, accumulated depreciation and the month's depreciation; the acquisition value stays.
    DbError writeMoney(qint64 id, const MachineMoney &m) const;
    QSqlDatabase m_db;
};

// The rows of the addition print: one machine's additions, or those of every machine within a
// range of months (texts compared; an empty bound is open).
SqlStatement machineAdditionsStatement(qint64 id);
SqlStatement additionsInMonthsStatement(const QString &start, const QString &end);

} // namespace qorva::ledger
