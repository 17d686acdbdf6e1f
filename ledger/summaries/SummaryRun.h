#pragma once
#include "core/DbError.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qorva::ledger {

// The run of a statistical summary into its result table, as the summary windows share it: the
// rows (categories or departments) are computed from one grouped reading of the ledger, then
// written one by one, cell by cell, with the progress text of each cell, a poll for a cancel
// after each of the summary's queries and a yield to the window; the closing rows follow.

// A value of a cell: Null leaves the cell empty. `shown` is appended to the progress text once
// the value is written (" = 12.5", "--原值").
struct SummaryCell {
    QString column;
    QVariant value;
    QString shown;
};
// One step of a row: the progress text before it, the poll after its query, the cells it writes.
struct SummaryStep {
    QString text;
    QList<SummaryCell> cells;
    bool poll = true;
};
struct SummaryRow {
    QString name;
    QList<SummaryStep> steps;
};

// What the window gives the run: the progress text, whether the run is still wanted (a cancel
// clears it), and a chance for the window to handle the user's events.
struct RunHooks {
    std::function<void(const QString &)> progress = [](const QString &) {};
    std::function<bool()> running = [] { return true; };
    std::function<void()> yield = [] {};
};

enum class RunEnd { Completed, Cancelled, NoRows, Failed };

class Summary {
public:
    virtual ~Summary() = default;
    virtual QString table() const = 0;
    virtual QString nameColumn() const = 0;
    virtual QStringList columns() const = 0; // the result columns after the name column
    virtual bool byDepartment() const = 0;
    // The rows of a run, read at its start; `ownDepartments`: each department with only its own
    // machines ("包含子部门"), else pooled by level-1 department.
    virtual QList<SummaryRow> computeRows(const QSqlDatabase &db, bool ownDepartments, DbError *err) const = 0;
    // The closing rows after the last row.
    virtual RunEnd close(const QSqlDatabase &db, const QList<SummaryRow> &rows, const RunHooks &hooks,
                         DbError *err) const = 0;

    QString noRowsMessage() const;
};

// Rows of the result table; the question before a new run deletes them.
qint64 resultRowCount(const QSqlDatabase &db, const Summary &s, DbError *err = nullptr);
DbError deleteResults(const QSqlDatabase &db, const Summary &s);

// Runs the summary from its rows to its closing rows. A cancel seen at a poll drops the row being
// made; the rows saved before stay and no closing row is written. On an error likewise.
RunEnd runSummary(const QSqlDatabase &db, const Summary &s, bool ownDepartments, const RunHooks &hooks, DbError *err);

// Appends one row of the result table with the values given (other columns Null).
DbError insertResultRow(const QSqlDatabase &db, const Summary &s, const QString &name, const QHash<QString, QVariant> &values);

// The names of the two closing rows of the category summaries from the last category name: the
// number it begins with (0: none) gives "n+1.合    计" and "n+2.占百分比 %"; without a number the
// names stand alone.
struct ClosingNames {
    QString total;
    QString percentage;
};
ClosingNames closingNames(const QString &lastCategory);

// The departments of a department summary: every department number that holds machines
// (`ownDepartments`), or every level-1 number that begins the number of such a department, in
// number order, each with the display name of the department of that number (empty when none).
struct SummaryDepartment {
    QString number;
    QString name;
};
QList<SummaryDepartment> departmentRows(const QSqlDatabase &db, bool ownDepartments, DbError *err = nullptr);
// The key of a machine's row in a grouped reading over basedata joined to department.
QString departmentKey(bool ownDepartments);
inline const QString kLedgerWithDepartment =
    QStringLiteral("basedata JOIN department ON basedata.BMNM = department.bmnm");

// A figure as written: rounded through the ledger's money rounding, Null for 0 or Null.
QVariant roundedCell(const QVariant &v, int places);
QVariant countCell(const QVariant &v); // a whole count, Null for 0 or Null
QString shownValue(const QVariant &v);  // " = " and the value; empty for Null

} // namespace qorva::ledger
