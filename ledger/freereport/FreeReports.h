#pragma once
#include "core/DbError.h"
#include "freereport/FreeReport.h"

#include "picker/SqlCondition.h"

#include <QSqlDatabase>
#include <QStringList>

namespace qorva::ledger {

// A report that another window keeps in the free report tables and prints through the free
// report window: the asset changes' "资产变更报表", the search's "查询结果报表".
struct KeptReport {
    QString name;
    QVariantMap columns; // its own columns of `Report` (titles, footers, clause texts)
    QList<int> fields;   // printed fields; empty: the column defaults
    QList<ReportTerm> terms;
    QList<ReportOrder> order;
    bool joinDepartment = true;
    // The machines the report prints, when it prints only those (the search's result): the
    // statement of their keys and their places in the search's order (1 for the first) fills
    // `FoundMachines` anew. The report prints them in that order after its own sort fields.
    std::optional<SqlStatement> found;
    // The condition in words for `WhereClause`; the terms' text when not given.
    std::optional<QString> whereText;
    // The order in words for `orderclause`; the sort fields' text when not given.
    std::optional<QString> orderWords;
    // An existing report of the name takes the condition and the order; otherwise it stays as
    // the user left it.
    bool replaceCondition = false;
};

// The asset changes' report: number, name, values and the three changes' values of every machine.
KeptReport assetChangeReport();
// The search's report of the machines `found` (their keys and places), in the search's order with
// no sort field of its own, its condition and order in words `whereText` and `orderWords`: made
// once with the template's fields, then only its machines, condition and order change.
KeptReport queryResultReport(const SqlStatement &found, const QString &whereText, const QString &orderWords);

// The free report definitions in the tables `Report` and `Correspond`. Every change of a report
// goes to both tables in one transaction, with its checks inside it.
class FreeReports {
public:
    explicit FreeReports(const QSqlDatabase &db) : m_db(db) {}

    // Gives `Report` the columns of the reports' structure when a database made before them
    // lacks them.
    DbError prepare() const;

    // A report as a list shows it: its name and the rowid of its `Report` row.
    struct Entry {
        qint64 rowid = 0;
        QString name;
    };
    // Every report of `Report` whose name is neither Null nor empty, in table order.
    QList<Entry> entries(DbError *err = nullptr) const;
    QStringList names(DbError *err = nullptr) const;
    // The free report window's opening: on an empty `Report` the template is added to both
    // tables first. The reports as above.
    QList<Entry> openEntries(DbError *err = nullptr) const;
    QStringList openNames(DbError *err = nullptr) const;

    // The `Report` row `rowid` as a window read it, only while it holds `name`: another program
    // may rename a report, or delete it and give its rowid to one it adds. Without a rowid (0),
    // the report of the name.
    static RowKey reportKey(qint64 rowid, const QString &name);

    // The name a new report is offered: "报表" and the smallest n from 1 that no `Correspond`
    // row is named.
    QString proposedName(DbError *err = nullptr) const;
    // `Report` has a row of the name (letter case ignored).
    bool exists(const QString &name, DbError *err = nullptr) const;
    // `Correspond` has the template's row.
    bool hasTemplate(DbError *err = nullptr) const;

    // A new report as a copy of the template's rows, made whole or not at all: the template's
    // rows that are missing are made first from the column defaults. `taken`: a report of the
    // name exists, and nothing was written.
    DbError create(const QString &name, bool *taken) const;
    // Renames a report in both tables; `taken` as above (its own name counts too). A report that
    // is no longer the one read (reportKey) is DbError::rowGone(), nothing renamed.
    DbError rename(const QString &from, const QString &to, bool *taken, qint64 rowid = 0) const;
    // Deletes a report from both tables; DbError::rowGone() as rename.
    DbError remove(const QString &name, qint64 rowid = 0) const;
    // Gives the field at `position` a new caption in the report's `Correspond` row, as the user
    // typed it where the window read the row as `read`. `taken`: another field of the report has
    // that caption (letter case ignored), and nothing was written. When the caption was changed
    // in the file too since it was read, nothing is written and `conflicts` names it. Once
    // written, `read` holds the new caption. A report that is no longer the one read (its
    // `reportRowid`, reportKey) is DbError::rowGone().
    DbError renameCaption(const QString &name, int position, const QString &caption, RowSnapshot *read, bool *taken,
                          QList<FieldConflict> *conflicts, qint64 reportRowid = 0) const;

    // Stores what the design window changed of a report: of `r`, the layout columns, the printed
    // fields (the numbered columns after the last one Null, written as one list), the structure
    // and the captions that differ from `shown` (the report as the window showed it), in one
    // transaction. A report that is no longer the one read (`read->rowid`, reportKey) is
    // DbError::rowGone(); it, or more printed fields than
    // kMaxPrintedFields, writes nothing. When something the user changed was changed in the file
    // too since the window read it (`read`), nothing is written and `conflicts` names it; once
    // written, `read` takes the values written.
    DbError save(const FreeReport &shown, const FreeReport &r, ReportRead *read, QList<FieldConflict> *conflicts) const;

    // Makes sure the report another window keeps exists (protocol of the windows that print
    // through the free report window).
    DbError keep(const KeptReport &k) const;

private:
    QStringList reportColumns() const;
    QSqlDatabase m_db;
};


} // namespace qorva::ledger
