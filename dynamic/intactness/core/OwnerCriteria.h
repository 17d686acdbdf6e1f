#pragma once
#include "intactness/core/Verdict.h"

#include "core/DbError.h"
#include "core/RowEdit.h"
#include "definitions/core/ItemEditor.h"
#include "shared/MachineRows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tarvel {

// The not-intact criteria of a definition's owner (wh_bz): one row per machine or category that
// has intactness items. Values are bound.

// The owner's row; 0 / No when it has none (an owner None has none). `found` tells whether a row
// was read; `read` receives its columns as read (absent without a row).
Criteria readOwnerCriteria(const QSqlDatabase &db, const ItemOwner &owner, bool *found = nullptr,
                           qorva::DbError *err = nullptr, qorva::RowSnapshot *read = nullptr);
// The criteria boxes the user typed in or clicked since they were shown: such a criterion is the
// user's change even when it ends as it was shown (a Null criterion shows as 0, a Null switch
// unticked).
struct CriteriaTouched {
    bool zxs = false;
    bool fxs = false;
    bool ifChoose = false;
    bool zxs1 = false;
    bool fs = false;
    bool ifChoose1 = false;
};
// Writes the criteria of the owner's row that differ from `read` (what the window read of it) or
// that the user touched, in one transaction. A criterion also changed in the table since the read
// is not overwritten: nothing is written and `conflicts` names them. A row read absent is updated
// as it is found. The row is reached by its owner and only while it is the row read (its rowid):
// a row another program deleted, or deleted and made again, is DbError::rowGone(); so is a machine
// owner another program deleted or renumbered since the window listed it (ItemOwner::no).
qorva::DbError writeOwnerCriteria(const QSqlDatabase &db, const ItemOwner &owner, const qorva::RowSnapshot &read,
                                  const Criteria &criteria, const CriteriaTouched &touched,
                                  QList<qorva::FieldConflict> *conflicts);
// A criterion typed into its box: its digits as a whole number, 0 when empty.
double criterionFromText(const QString &text);

// One criterion of several machines at once, as the criterion editor sets it: the value and
// the switch of its method, the other criteria as they are. The kinds come as caller tags.
enum class Criterion { Zxs, Fxs, Zxs1, Fs };
std::optional<Criterion> criterionOfTag(const QString &tag); // "zxs", "fxs", "zxs1", "fs"
// The refusal of an empty box: method 1's thresholds must be typed, method 2's count as 0.
QString emptyCriterionRefusal(Criterion c);
// In one transaction; a machine without a criteria row is passed over. The machines are named as
// the window listed them (key and number): one another program deleted or renumbered meanwhile
// gets nothing and is listed in `gone` (without `gone`: DbError::rowGone() and nothing written).
qorva::DbError setMachinesCriterion(const QSqlDatabase &db, Criterion c, double value, const MachineRows &machines,
                                    QList<qint64> *gone = nullptr);

} // namespace tarvel
