#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "card/CardStore.h"
#include "picker/SqlCondition.h"
#include "picker/TermCondition.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace qorva::ledger {

class DepreciableCondition;

// The row of the depreciation parameters (the first row of `parameter`).
struct ParameterRow {
    bool exists = false;
    QVariant k;              // factor of the marked machines
    QString zjrq;            // start period "yyyy.mm"
    QString lastdepreciated; // last period depreciated "yyyy.mm"
    RowSnapshot read;        // the row's columns as read (absent when there is no row)

    // The start period may still be changed: no run has followed it.
    bool startEditable() const { return zjrq.trimmed() == lastdepreciated.trimmed(); }
};

ParameterRow readParameters(const QSqlDatabase &db, DbError *err);

// A machine of the residual-rate grid.
struct RateMachine {
    qint64 id = 0;
    QString no;
    QString name;
    QString model;
    QString pattern;
    QString depart;
    QVariant canzhi;
};

// The condition by which the residual-rate window finds machines, still empty: its fields in the
// order of the field list (the columns of basedata, 使用部门 the display name of the department,
// taken from the department list). A department chosen for a prefix match is matched as chosen.
picker::TermCondition rateCondition();

// The depreciation parameters and the residual rates of the machines.
class DepreciationParameters {
public:
    explicit DepreciationParameters(const QSqlDatabase &db) : m_db(db) {}

    // The names of the department list after its blank entry: every non-empty display name, the
    // reserved row left out, by department number.
    QStringList departments(DbError *err) const;

    // The depreciable machines that have a department row and satisfy `condition` (over basedata
    // and department; empty: every one), by equipment number.
    QList<RateMachine> machines(const DepreciableCondition &depreciable, const SqlCondition &condition,
                                DbError *err) const;
    // The same list read by key, as the window reads it: the keys of those machines by equipment
    // number (with their numbers, for a save that names the machines listed), then the machines of
    // some keys (in any order).
    QList<qint64> machineKeys(const DepreciableCondition &depreciable, const SqlCondition &condition, DbError *err,
                              QStringList *numbers = nullptr) const;
    QList<RateMachine> machines(const QList<qint64> &keys, DbError *err) const;

    // What the window saves: the row as it read it, and K and the start month when the user
    // changed them (typed or picked, even to the value read).
    struct Edit {
        ParameterRow read;
        std::optional<double> k;
        std::optional<QDate> start;
    };
    // Saves K and the start month the user changed, and gives the machines `machines` (as listed)
    // the residual rate `rate` when there is one; a machine another program deleted or renumbered
    // since is passed over and `gone` says so. The first save creates the row; a row the window
    // read that another program deleted meanwhile is DbError::rowGone() and nothing is written.
    // The last period depreciated moves with the start month while no run has followed the start.
    // One transaction. When K or the start month was changed in the file too since the window
    // read it (an asset change moves the months), nothing is written and `conflicts` names them.
    DbError save(const Edit &edit, const QList<ListedMachine> &machines, std::optional<double> rate,
                 QList<FieldConflict> *conflicts, bool *gone = nullptr) const;

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
