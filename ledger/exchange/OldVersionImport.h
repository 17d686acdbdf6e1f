#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qorva::ledger {

class OldDatabase;

// The take-over of the previous version's data: eleven of its tables copied into the equipment
// database. The old file is opened and checked first (its tables and the columns read from them);
// then the user agrees, table by table, that the rows already in the equipment database go; then
// the deletions and the whole copy run in one transaction, so a failure anywhere leaves the
// equipment database as it was.
class OldVersionImport {
public:
    explicit OldVersionImport(const QSqlDatabase &db) : m_db(db) {}

    // The 48 columns of `basedata` copied by name from the old machines (which also name their
    // department by its own name in `useddepartment`).
    static const QStringList &machineColumns();

    // The tables of the equipment database asked about, in the order they are asked about; the
    // last is `department` (its reserved row stays).
    static const QStringList &questionTables();
    static QString question(const QString &table);

    // Whether `table` of the equipment database holds rows (for `department`: rows but the
    // reserved one).
    bool holdsRows(const QString &table, DbError *err) const;

    // Asks, in order, about every table that holds rows whether they may go (`ask` gives the
    // answer to a question); the tables agreed to. Nothing when an answer is No: the import ends
    // there, and nothing has been deleted.
    std::optional<QStringList> askToEmpty(const std::function<bool(const QString &question)> &ask, DbError *err) const;

    // Every table the copy reads, with every column it reads, is there; else the error names
    // what is missing.
    static DbError check(OldDatabase &old);

    // The status line shown while the table of step `index` (0 to 10) is copied.
    using Progress = std::function<void(const QString &statusLine)>;

    // Empties the tables in `agreed` (names as questionTables() gives them) and copies the old
    // tables, in one transaction. A table that was not agreed to but holds rows by now (another
    // program wrote to it since the question) stops the import before anything is written.
    DbError run(OldDatabase &old, const QStringList &agreed, const Progress &progress = {}) const;

private:
    QSqlDatabase m_db;
};

inline const QString kImportDone = QStringLiteral("数据已成功导入！");

} // namespace qorva::ledger
