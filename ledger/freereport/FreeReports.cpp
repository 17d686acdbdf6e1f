/*
 * Reads and changes the free report definitions kept in two tables matched by ReportName:
 * `Report`, one row per report with its layout, structure and numbered printed field columns, and
 * `Correspond`, the field captions. Each change runs its checks and its writes inside one
 * inTransaction call, and returns the first error met. A new report is copied from the template
 * report's rows, which create and openEntries add from the column defaults when missing. Edits
 * from the design window go through RowKey and RowEdit against what the window read, so that a
 * report renamed, deleted or changed elsewhere is refused or returned as conflicts rather than
 * overwritten. keep writes the reports other windows print, refilling `FoundMachines` when it is
 * given found machines.
 */
#include "freereport/FreeReports.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "freereport/ReportCatalogue.h"
#include "freereport/ReportStatement.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

namespace qorva::ledger {

namespace {

// Double-quotes a column name so that it can be placed as an identifier in the statements built
// here.
QString quoted(const QString &column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

// Structure columns added after the first databases were delivered.
struct AddedColumn {
    const char *name;
    const char *definition;
};
// prepare adds each entry whose name `Report` lacks, comparing without letter case; `definition`
// is the type and default that follow the name in ALTER TABLE ADD COLUMN.
constexpr AddedColumn kAddedColumns[] = {
    {"ConditionTerms", "TEXT"},
    {"OrderFields", "TEXT"},
    {"JoinDepartment", "INTEGER DEFAULT 1"},
    {"FoundMachines", "INTEGER DEFAULT 0"},
};

// True only when the scalar query returns a valid value, so callers check `err` to tell a missing
// row from a failed query.
bool hasRow(const QSqlDatabase &db, const QString &table, const QString &name, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE ReportName = ? LIMIT 1").arg(table), {name}, err)
        .isValid();
}

// Only ReportName is given, so every other column of the new row takes its default.
DbError addNamedRow(const QSqlDatabase &db, const QString &table, const QString &name)
{
    return sql::exec(db, QStringLiteral("INSERT INTO %1 (ReportName) VALUES (?)").arg(table), {name});
}

// A column's name as the design window calls it, for the question about others' changes.
QString layoutCaption(const QString &column)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("cap1text"), QStringLiteral("标题一")},   {QStringLiteral("cap2text"), QStringLiteral("标题二")},
        {QStringLiteral("foot1text"), QStringLiteral("脚注一")},  {QStringLiteral("foot2text"), QStringLiteral("脚注二")},
        {QStringLiteral("selectclause"), QStringLiteral("打印字段列表")}, {QStringLiteral("whereclause"), QStringLiteral("条件")},
        {QStringLiteral("orderclause"), QStringLiteral("排序")}};
    // The lookup lowercases the column, and a column not in the table is returned as it stands.
    return names.value(column.toLower(), column);
}

// The printed fields of a report as stored.
QList<int> printedFields(const QSqlDatabase &db, const QString &name, DbError *err)
{
    // Reads all kMaxPrintedFields numbered columns of the report's row and keeps them up to the
    // first Null: stored 3, 7, Null, 5 gives [3, 7]. No row gives an empty list.
    QStringList columns;
    for (int i = 0; i < kMaxPrintedFields; ++i)
        columns << quoted(fieldColumn(i));
    QList<int> out;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT %1 FROM Report WHERE ReportName = ?").arg(columns.join(QStringLiteral(", "))),
                           {name}, err);
    if (!q.next())
        return out;
    for (int i = 0; i < kMaxPrintedFields && !q.value(i).isNull(); ++i)
        out << q.value(i).toInt();
    return out;
}

// A catalogue field's caption column, named by its default caption.
QString captionOf(const CatalogueField &f) { return QStringLiteral("字段“%1”的名称").arg(f.caption); }

// The first `Correspond` row of a report.
const QString kFirstCaptions =
    QStringLiteral("(SELECT rowid FROM Correspond WHERE ReportName = ? ORDER BY rowid LIMIT 1)");

} // namespace

// The ten printed fields are catalogue positions, which keep writes in this order to the numbered
// field columns; the first title is the report's name, and the other titles and footers are empty.
KeptReport assetChangeReport()
{
    KeptReport k;
    k.name = kAssetChangeReport;
    k.columns = {
        {QStringLiteral("SelectClause"),
         QStringLiteral("select equipmentno as 设备编号,equipmentname as 设备名称,value as 原值,purevalue as  净值,"
                        "c1v1 as 变更1原值,c1p1 as 变更1净值,c2v2 as 变更2原值,c2p2 as 变更2净值,c3v3 as 变更3原值,"
                        "c3p3 as 变更3净值 from basedata")},
        {QStringLiteral("Cap1Text"), kAssetChangeReport},
        {QStringLiteral("Cap2Text"), QString()},
        {QStringLiteral("Foot1Text"), QString()},
        {QStringLiteral("Foot2Text"), QString()},
    };
    k.fields = {0, 1, 14, 29, 41, 42, 43, 44, 45, 46};
    k.joinDepartment = false; // every machine, with a department or not
    return k;
}

// The column names come from the driver's record of `Report`, so columns added by prepare are
// included; a missing table gives an empty list.
QStringList FreeReports::reportColumns() const
{
    QStringList out;
    const QSqlRecord rec = m_db.record(QStringLiteral("Report"));
    for (int i = 0; i < rec.count(); ++i)
        out << rec.fieldName(i);
    return out;
}

// The existing columns are read once, before the transaction; the first failing ALTER or CREATE
// ends it with its error.
DbError FreeReports::prepare() const
{
    const QStringList have = reportColumns();
    return inTransaction(m_db, [&]() -> DbError {
        for (const AddedColumn &c : kAddedColumns) {
            if (have.contains(QLatin1String(c.name), Qt::CaseInsensitive))
                continue;
            if (DbError e = sql::exec(m_db, QStringLiteral("ALTER TABLE Report ADD COLUMN %1 %2")
                                                .arg(QLatin1String(c.name), QLatin1String(c.definition))))
                return e;
        }
        DbError x = sql::exec(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS FoundMachines "
                                                   "(EQUIPMENTID INTEGER PRIMARY KEY, Position INTEGER)"));
        // On an error, or when `FoundMachines` already has `Position` (made now or earlier), x is
        // returned as it stands; only an older table lacking it is altered.
        if (x || m_db.record(QStringLiteral("FoundMachines")).contains(QStringLiteral("Position")))
            return x;
        return sql::exec(m_db, QStringLiteral("ALTER TABLE FoundMachines ADD COLUMN Position INTEGER"));
    });
}

// A Null name reads as an empty string, so both Null and empty names are skipped; rows come in
// rowid order.
QList<FreeReports::Entry> FreeReports::entries(DbError *err) const
{
    QList<Entry> out;
    for (const QVariantList &row :
         sql::readRows(m_db, QStringLiteral("SELECT rowid, ReportName FROM Report ORDER BY rowid"), {}, err)) {
        const QString n = row.value(1).toString();
        if (!n.isEmpty())
            out << Entry{row.value(0).toLongLong(), n};
    }
    return out;
}

QStringList FreeReports::names(DbError *err) const
{
    QStringList out;
    for (const Entry &entry : entries(err))
        out << entry.name;
    return out;
}

QStringList FreeReports::openNames(DbError *err) const
{
    QStringList out;
    for (const Entry &entry : openEntries(err))
        out << entry.name;
    return out;
}

// With no rowid the key matches by name alone; otherwise by rowid, with asRead recording that the
// row was read holding `name`.
RowKey FreeReports::reportKey(qint64 rowid, const QString &name)
{
    if (rowid <= 0)
        return RowKey(QStringLiteral("Report"), QStringLiteral("ReportName = ?"), {name});
    return RowKey(QStringLiteral("Report"), QStringLiteral("rowid = ?"), {rowid}).asRead(QStringLiteral("ReportName"), name);
}

// The template is added only when `Report` has no row at all, `Correspond` first; the list is then
// read after the transaction. A failure sets `err` and gives an empty list.
QList<FreeReports::Entry> FreeReports::openEntries(DbError *err) const
{
    const DbError e = inTransaction(m_db, [&]() -> DbError {
        DbError x;
        // A valid value means `Report` already has rows, and nothing is added; a failed query
        // returns its error.
        if (sql::scalar(m_db, QStringLiteral("SELECT 1 FROM Report LIMIT 1"), {}, &x).isValid() || x)
            return x;
        if ((x = addNamedRow(m_db, QStringLiteral("Correspond"), kTemplateReport)))
            return x;
        return addNamedRow(m_db, QStringLiteral("Report"), kTemplateReport);
    });
    if (e) {
        if (err)
            *err = e;
        return {};
    }
    return entries(err);
}

// Names are collected lowercased; with 报表1, 报表2 and 报表4 in use, the loop stops at n = 3 and offers
// 报表3.
QString FreeReports::proposedName(DbError *err) const
{
    QSet<QString> used;
    for (const QVariantList &row : sql::readRows(m_db, QStringLiteral("SELECT ReportName FROM Correspond"), {}, err))
        used.insert(row.value(0).toString().toLower());
    int n = 1;
    while (used.contains(QStringLiteral("报表%1").arg(n)))
        ++n;
    return QStringLiteral("报表%1").arg(n);
}

bool FreeReports::exists(const QString &name, DbError *err) const
{
    return hasRow(m_db, QStringLiteral("Report"), name, err);
}

bool FreeReports::hasTemplate(DbError *err) const
{
    return hasRow(m_db, QStringLiteral("Correspond"), kTemplateReport, err);
}

// The order is: refuse a taken name, make the template's missing rows, copy the template's
// captions, then copy its `Report` row.
DbError FreeReports::create(const QString &name, bool *taken) const
{
    *taken = false;
    return inTransaction(m_db, [&]() -> DbError {
        DbError x;
        if ((*taken = hasRow(m_db, QStringLiteral("Report"), name, &x)) || x)
            return x;
        // In each table a missing template row is added; a failed check or insert ends the
        // transaction with its error.
        for (const QString &table : {QStringLiteral("Correspond"), QStringLiteral("Report")}) {
            const bool has = hasRow(m_db, table, kTemplateReport, &x);
            if (x || (!has && (x = addNamedRow(m_db, table, kTemplateReport))))
                return x;
        }
        QStringList captions;
        for (const CatalogueField &f : reportCatalogue())
            captions << quoted(f.column);
        const QString c = captions.join(QStringLiteral(", "));
        // Only the catalogue's caption columns are copied, from the template's first `Correspond`
        // row by rowid, under the new name.
        if ((x = sql::exec(m_db,
                           QStringLiteral("INSERT INTO Correspond (%1, ReportName) SELECT %1, ? FROM Correspond "
                                          "WHERE ReportName = ? ORDER BY rowid LIMIT 1")
                               .arg(c),
                           {name, kTemplateReport})))
            return x;
        QStringList columns;
        // Every current column except ReportName is copied, so columns added by prepare take the
        // template's values too.
        for (const QString &col : reportColumns()) {
            if (col.compare(QLatin1String("ReportName"), Qt::CaseInsensitive) != 0)
                columns << quoted(col);
        }
        const QString r = columns.join(QStringLiteral(", "));
        return sql::exec(
            m_db,
            QStringLiteral("INSERT INTO Report (%1, ReportName) SELECT %1, ? FROM Report WHERE ReportName = ?").arg(r),
            {name, kTemplateReport});
    });
}

// The check of the old row comes before the name check, and `taken` also holds when `to` equals
// `from`. The `Report` row is renamed through its key, then every `Correspond` row of the old
// name.
DbError FreeReports::rename(const QString &from, const QString &to, bool *taken, qint64 rowid) const
{
    *taken = false;
    return inTransaction(m_db, [&]() -> DbError {
        DbError x;
        // Another program renamed or deleted the report meanwhile: nothing is renamed.
        if ((x = reportKey(rowid, from).stillThere(m_db)))
            return x;
        if ((*taken = hasRow(m_db, QStringLiteral("Report"), to, &x)) || x)
            return x;
        if ((x = reportKey(rowid, from).update(m_db, QStringLiteral("ReportName = ?"), {to})))
            return x;
        return sql::exec(m_db, QStringLiteral("UPDATE Correspond SET ReportName = ? WHERE ReportName = ?"), {to, from});
    });
}

// The `Report` row is removed through its key before the `Correspond` rows of the name are
// deleted.
DbError FreeReports::remove(const QString &name, qint64 rowid) const
{
    return inTransaction(m_db, [&]() -> DbError {
        // A report another program renamed or deleted meanwhile is not reached by its name.
        if (DbError x = reportKey(rowid, name).remove(m_db))
            return x;
        return sql::exec(m_db, QStringLiteral("DELETE FROM Correspond WHERE ReportName = ?"), {name});
    });
}

// The position is checked before any transaction. Inside it, the first `Correspond` row's first
// kCatalogueSize columns (as SELECT * returns them) are compared with the new caption, without
// letter case and skipping `position`; with no such row `taken` stays false. Otherwise a RowEdit
// against `read` writes the one caption, or returns the conflicts it finds.
DbError FreeReports::renameCaption(const QString &name, int position, const QString &caption, RowSnapshot *read,
                                   bool *taken, QList<FieldConflict> *conflicts, qint64 reportRowid) const
{
    *taken = false;
    conflicts->clear();
    if (position < 0 || position >= kCatalogueSize)
        return DbError::make(SQLITE_MISUSE, QStringLiteral("报表中的字段 %1 不存在！").arg(position));
    const CatalogueField &field = reportCatalogue().at(position);
    return inTransaction(m_db, [&]() -> DbError {
        DbError x = reportKey(reportRowid, name).stillThere(m_db);
        if (x)
            return x;
        QSqlQuery q =
            sql::run(m_db, QStringLiteral("SELECT * FROM Correspond WHERE rowid = ") + kFirstCaptions, {name}, &x);
        if (x)
            return x;
        if (q.next()) {
            for (int k = 0; k < kCatalogueSize && !*taken; ++k)
                *taken = k != position && q.value(k).toString().compare(caption, Qt::CaseInsensitive) == 0;
        }
        // The read statement is ended before the same connection writes.
        q.finish();
        if (*taken)
            return {};
        RowEdit edit(QStringLiteral("Correspond"), QStringLiteral("rowid = ") + kFirstCaptions, {name}, *read);
        edit.changed(field.column, captionOf(field), caption);
        const RowEdit::Result r = edit.apply(m_db);
        *conflicts = r.conflicts;
        if (r.written)
            read->set(field.column, caption);
        return r.error;
    });
}

// The edits are built before the transaction: layout columns that exist in `Report`, are not
// structure columns and differ from `shown`; the four structure values; the printed fields; the
// captions that differ from `shown`. Inside the transaction every conflict is gathered first, and
// any conflict or error leaves everything unwritten.
DbError FreeReports::save(const FreeReport &shown, const FreeReport &r, ReportRead *read, QList<FieldConflict> *conflicts) const
{
    conflicts->clear();
    if (r.fields.size() > kMaxPrintedFields)
        return DbError::make(SQLITE_MISUSE, QStringLiteral("最多只能打印%1个字段！").arg(kMaxPrintedFields));
    const QStringList table = reportColumns();
    // What the user changed: every other column of the row is left as the file holds it.
    RowEdit report(reportKey(read->rowid, r.name), read->report);
    for (auto it = r.layout.cbegin(); it != r.layout.cend(); ++it) {
        if (table.contains(it.key(), Qt::CaseInsensitive) && !isStructureColumn(it.key())
            && !sameValue(it.value(), shown.layout.value(it.key())))
            report.field(it.key(), layoutCaption(it.key()), it.value());
    }
    QHash<QString, QVariant> written; // the structure's values as written
    // Every structure value is recorded in `written`, but only one that differs from `shown` is
    // added to the edit.
    const auto structure = [&](const char *column, const char *caption, const QVariant &now, const QVariant &was) {
        written.insert(QLatin1String(column), now);
        if (!sameValue(now, was))
            report.field(QLatin1String(column), QString::fromUtf8(caption), now);
    };
    structure("ConditionTerms", "条件", termsText(r.terms), termsText(shown.terms));
    structure("OrderFields", "排序字段", orderText(r.order), orderText(shown.order));
    structure("JoinDepartment", "只打印有使用部门的设备", r.joinDepartment ? 1 : 0, shown.joinDepartment ? 1 : 0);
    structure("FoundMachines", "只打印查询结果", r.foundMachines ? 1 : 0, shown.foundMachines ? 1 : 0);
    // The printed fields are one list: written whole, compared whole.
    const QString fields = printedFieldsText(r.fields);
    const QString fieldsRead = read->report.value(kPrintedFieldsKey).toString();
    // Example: shown [1, 2], read [1, 2], now [1, 3] gives newFields; were the file to hold [1, 4]
    // meanwhile, which differs from both the read list and the new one, that becomes a conflict at
    // the check below.
    const bool newFields = fields != printedFieldsText(shown.fields) && fields != fieldsRead
        && !read->report.givesUp(kPrintedFieldsKey, fields);

    RowEdit captions(QStringLiteral("Correspond"), QStringLiteral("rowid = ") + kFirstCaptions, {r.name}, read->captions);
    for (int k = 0; k < kCatalogueSize && k < r.captions.size(); ++k) {
        if (r.captions.at(k) != shown.captions.value(k))
            captions.field(reportCatalogue().at(k).column, captionOf(reportCatalogue().at(k)), r.captions.at(k));
    }

    return inTransaction(m_db, [&]() -> DbError {
        DbError x = reportKey(read->rowid, r.name).stillThere(m_db);
        if (x)
            return x;
        *conflicts = report.conflicts(m_db, &x);
        // Set by the captions' check; when it is set, the captions are neither written nor stored
        // back into `read`.
        bool noCaptions = false;
        if (!x)
            *conflicts += captions.conflicts(m_db, &x, &noCaptions);
        if (!x && newFields) {
            const QString now = printedFieldsText(printedFields(m_db, r.name, &x));
            if (!x && now != fieldsRead && now != fields)
                *conflicts << FieldConflict{kPrintedFieldsKey, kPrintedFieldsKey, fieldsRead, now, fields};
        }
        if (x || !conflicts->isEmpty())
            return x;
        if ((x = report.apply(m_db).error))
            return x;
        if (newFields) {
            QStringList sets;
            QVariantList binds;
            // All numbered columns are set, with Null after the list: [2, 5] writes 2 and 5, then
            // Nulls, so printedFields reads back [2, 5].
            for (int i = 0; i < kMaxPrintedFields; ++i) {
                sets << quoted(fieldColumn(i)) + QStringLiteral(" = ?");
                binds << (i < r.fields.size() ? QVariant(r.fields.at(i)) : QVariant());
            }
            if ((x = sql::exec(m_db, QStringLiteral("UPDATE Report SET %1 WHERE ReportName = ?").arg(sets.join(QStringLiteral(", "))),
                               binds << r.name)))
                return x;
        }
        // A report without captions of its own keeps none.
        if (!noCaptions && (x = captions.apply(m_db).error))
            return x;
        // The window read what it wrote.
        for (const QString &c : report.columns())
            read->report.set(c, written.contains(c) ? written.value(c) : r.layout.value(c));
        if (newFields)
            read->report.set(kPrintedFieldsKey, fields);
        if (!noCaptions) {
            for (const QString &c : captions.columns())
                read->captions.set(c, r.captions.value(cataloguePosition(c)));
        }
        return {};
    });
}

// `fields` stays empty, so keep names no numbered column and their defaults apply;
// replaceCondition lets a later call refresh the condition, order and found machines of an
// existing report.
KeptReport queryResultReport(const SqlStatement &found, const QString &whereText, const QString &orderWords)
{
    KeptReport k;
    k.name = kQueryReport;
    k.columns = {
        {QStringLiteral("Cap1Text"), kQueryReport},
        {QStringLiteral("Cap2Text"), QString()},
        {QStringLiteral("Foot1Text"), QString()},
        {QStringLiteral("Foot2Text"), QString()},
    };
    k.found = found;
    k.whereText = whereText;
    k.orderWords = orderWords;
    k.replaceCondition = true;
    return k;
}

// With found machines, `FoundMachines` is emptied and refilled first. An existing report is
// changed only when replaceCondition is set, and then only in its condition, order and found flag;
// a new one gets a `Correspond` row if it lacks one, then a `Report` row.
DbError FreeReports::keep(const KeptReport &k) const
{
    return inTransaction(m_db, [&]() -> DbError {
        DbError x;
        if (k.found) {
            if ((x = sql::exec(m_db, QStringLiteral("DELETE FROM FoundMachines"))))
                return x;
            // INSERT OR IGNORE keeps the first row of a repeated EQUIPMENTID, its primary key.
            if ((x = sql::exec(m_db, QStringLiteral("INSERT OR IGNORE INTO FoundMachines (EQUIPMENTID, Position) ") +
                                         k.found->sql,
                               k.found->binds)))
                return x;
        }
        const bool has = hasRow(m_db, QStringLiteral("Report"), k.name, &x);
        if (x)
            return x;
        // Given texts take precedence over the text made from the terms and the sort fields.
        const QString where = k.whereText ? *k.whereText : whereClauseText(k.terms);
        const QString order = k.orderWords ? *k.orderWords : orderClauseText(k.order);
        if (has) {
            if (!k.replaceCondition)
                return {};
            return sql::exec(
                m_db,
                QStringLiteral("UPDATE Report SET ConditionTerms = ?, OrderFields = ?, FoundMachines = ?, "
                               "WhereClause = ?, orderclause = ? WHERE ReportName = ?"),
                {termsText(k.terms), orderText(k.order), k.found ? 1 : 0, where, order, k.name});
        }
        if (!hasRow(m_db, QStringLiteral("Correspond"), k.name, &x) && !x)
            x = addNamedRow(m_db, QStringLiteral("Correspond"), k.name);
        if (x)
            return x;
        QStringList columns{QStringLiteral("ReportName"),  QStringLiteral("ConditionTerms"),
                            QStringLiteral("OrderFields"), QStringLiteral("JoinDepartment"),
                            QStringLiteral("FoundMachines"), QStringLiteral("WhereClause"),
                            QStringLiteral("orderclause")};
        QVariantList binds{k.name,
                           termsText(k.terms),
                           orderText(k.order),
                           k.joinDepartment ? 1 : 0,
                           k.found ? 1 : 0,
                           where,
                           order};
        const QStringList table = reportColumns();
        // A kept column is added only when `Report` has it and it is not already among the
        // structure columns above.
        for (auto it = k.columns.cbegin(); it != k.columns.cend(); ++it) {
            if (table.contains(it.key(), Qt::CaseInsensitive) && !columns.contains(it.key(), Qt::CaseInsensitive)) {
                columns << it.key();
                binds << it.value();
            }
        }
        // Fields beyond kMaxPrintedFields are not written.
        for (int i = 0; i < k.fields.size() && i < kMaxPrintedFields; ++i) {
            columns << fieldColumn(i);
            binds << k.fields.at(i);
        }
        // Runs only when fields were given, setting the remaining numbered columns to Null so that
        // printedFields stops after the list.
        for (qsizetype i = k.fields.size(); !k.fields.isEmpty() && i < kMaxPrintedFields; ++i) {
            columns << fieldColumn(int(i)); // the defaults name fields of their own
            binds << QVariant();
        }
        QStringList quotedColumns, marks;
        for (const QString &c : columns) {
            quotedColumns << quoted(c);
            marks << QStringLiteral("?");
        }
        return sql::exec(m_db,
                         QStringLiteral("INSERT INTO Report (%1) VALUES (%2)")
                             .arg(quotedColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         binds);
    });
}

} // namespace qorva::ledger
