/*
 * Saves, lists, renames, deletes and applies templates of definition items against a kind's header
 * and row tables. saveTemplate prepares every insert before writing, and saveNewTemplate wraps the
 * name check, the number draw and saveTemplate in one transaction. Rename, delete and each apply
 * run in inTransaction, keyed by the template's number together with the name read, so a template
 * changed elsewhere since is never touched. Applying deletes the target's rows, then copies the
 * template rows with INSERT ... SELECT over templateColumns().
 */
#include "definitions/core/Templates.h"

#include "core/Database.h"
#include "core/RowEdit.h"
#include "core/Transaction.h"

#include <QSqlQuery>

namespace tarvel {

using namespace qorva;

namespace {

// Gives n question marks separated by commas: 3 gives "?,?,?".
QString placeholders(int n) { return QStringList(n, QStringLiteral("?")).join(u','); }

// Types whose Null saveTemplate turns into an empty text rather than 0.
bool textLike(FieldType type)
{
    return type == FieldType::Number || type == FieldType::Text || type == FieldType::Choice;
}

DbError nullValue(const QString &column)
{
    return DbError::make(19, QStringLiteral("字段“%1”的值不能为空。").arg(column));
}

// The template the window read, by its number while it still has the name read.
RowKey templateKey(const DefinitionKind &kind, qint64 mbbh, const QVariant &name)
{
    return RowKey(kind.templateHeader(), QStringLiteral("mbbh=?"), {mbbh}).asRead(QStringLiteral("mbmc"), name);
}

// Inside the applying transaction: a template another program deleted (or renamed, and maybe
// gave its number to another) since the manager read it is told, and no row is replaced by its
// rows.
DbError templateGone(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read)
{
    return templateKey(kind, read.mbbh, read.mbmc).stillThere(db);
}

} // namespace

QString checkNewTemplateName(const QSqlDatabase &db, const DefinitionKind &kind, const QString &name, DbError *err)
{
    if (name.isEmpty())
        return QStringLiteral("请输入模板名称！");
    DbError e;
    // The stored names are compared with the trimmed name, so " A " clashes with "A"; a failed
    // query is reported through `err`, not as a refusal.
    const QVariant hit =
        sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE mbmc=?").arg(kind.templateHeader()), {name.trimmed()}, &e);
    // Always overwritten, so a success clears any earlier error in `*err`.
    if (err)
        *err = e;
    if (!e && hit.isValid())
        return QStringLiteral("输入名称已经存在，请重新输入！");
    return {};
}

DbError saveNewTemplate(const QSqlDatabase &db, const DefinitionKind &kind, const QString &name,
                        const QList<QVariantList> &rows, qint64 *mbbh, QString *refusal)
{
    Transaction t(db);
    DbError e = t.error();
    qint64 number = 0;
    if (!e) {
        // The name as the table holds the names now: another program may have taken it since
        // it was checked.
        const QString refused = checkNewTemplateName(db, kind, name, &e);
        if (!e && !refused.isEmpty()) {
            if (refusal)
                *refusal = refused;
            // A taken name becomes an error, so the number draw and the inserts are skipped and
            // nothing is committed.
            e = DbError::make(1, refused);
        }
    }
    if (!e)
        number = sql::nextKey(t, kind.templateHeader(), QStringLiteral("mbbh"), &e);
    if (!e)
        e = saveTemplate(db, kind, number, name, rows);
    if (!e)
        e = t.commit();
    // The number is handed out only after the commit succeeded.
    if (!e && mbbh)
        *mbbh = number;
    return e;
}

DbError saveTemplate(const QSqlDatabase &db, const DefinitionKind &kind, qint64 mbbh, const QString &name,
                     const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return DbError::make(1, QStringLiteral("当前没有需要保存的项目！"));
    // Prepare every row before writing anything, so a bad value leaves no template behind.
    const QList<int> fields = kind.templateFields();
    QList<QPair<QString, QVariantList>> inserts;
    for (const QVariantList &row : rows) {
        QStringList cols;
        QVariantList values;
        // Row values are read by their position among the template fields, not by their index in
        // `fields`; a short row reads its missing values as Null.
        for (int i = 0; i < fields.size(); ++i) {
            const FieldSpec &f = kind.fields.at(fields.at(i));
            QVariant v = row.value(i);
            if (v.isNull() && f.requiredInTemplate)
                return nullValue(f.column);
            // A Null Real or Integer becomes 0 and a Null Text becomes "", so only required
            // columns can refuse a row.
            if (v.isNull())
                v = textLike(f.type) ? QVariant(QString(QLatin1String(""))) : QVariant(0);
            // The omitted column is left out of this row's column list, so rows of one template
            // may differ in their columns.
            if (f.column == kind.omitWhenZero && v.toLongLong() == 0)
                continue;
            cols << f.column;
            values << v;
        }
        // Each insert carries the template number first, tying the row to the header written
        // below.
        cols.prepend(QStringLiteral("mbbh"));
        values.prepend(mbbh);
        inserts << qMakePair(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                 .arg(kind.templateRows(), cols.join(u','), placeholders(int(cols.size()))),
                             values);
    }
    Transaction t(db);
    if (!t.ok())
        return t.error();
    // The header goes in before its rows; the first failing insert returns without committing.
    if (DbError e = sql::exec(db, QStringLiteral("INSERT INTO %1(mbbh,mbmc) VALUES(?,?)").arg(kind.templateHeader()), {mbbh, name}))
        return e;
    for (const auto &[statement, values] : inserts) {
        if (DbError e = sql::exec(db, statement, values))
            return e;
    }
    return t.commit();
}

QList<TemplateHeader> listTemplates(const QSqlDatabase &db, const DefinitionKind &kind, DbError *err)
{
    QList<TemplateHeader> out;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT mbbh,mbmc FROM %1 ORDER BY mbmc").arg(kind.templateHeader()), {}, err);
    while (q.next())
        out << TemplateHeader{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

QString templateRowsSelect(const DefinitionKind &kind)
{
    return kind.rowsSelect(DefinitionKind::Source::Template, DefinitionKind::Filter::Template, false);
}

DbError deleteTemplate(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read)
{
    // The rows go with the header: the row table cascades the delete (foreign keys are on for
    // every connection), so a later template that takes this number starts empty.
    return inTransaction(db, [&] { return templateKey(kind, read.mbbh, read.mbmc).remove(db); });
}

DbError renameTemplate(const QSqlDatabase &db, const DefinitionKind &kind, qint64 mbbh, const RowSnapshot &read,
                       const QString &name, QList<FieldConflict> *conflicts)
{
    // `conflicts` must not be null; it is cleared before anything can fail.
    conflicts->clear();
    // The edit is keyed by number and the name read, so a template renamed elsewhere meanwhile is
    // not renamed again.
    RowEdit edit(templateKey(kind, mbbh, read.value(QStringLiteral("mbmc"))), read);
    edit.field(QStringLiteral("mbmc"), QStringLiteral("模板名称"), name);
    return inTransaction(db, [&] {
        const RowEdit::Result r = edit.apply(db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

DbError applyTemplateToMachines(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read,
                                const MachineRows &machines, QList<qint64> *gone)
{
    const qint64 mbbh = read.mbbh;
    const QString cols = kind.templateColumns().join(u',');
    const QString del = QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(kind.table);
    const QString ins =
        QStringLiteral("INSERT INTO %1(sbnm,%2) SELECT ?,%2 FROM %3 WHERE mbbh=?").arg(kind.table, cols, kind.templateRows());
    return inTransaction(db, [&]() -> DbError {
        if (DbError e = templateGone(db, kind, read))
            return e;
        DbError err;
        // Keeps only the machines still as the window listed them; under the header's rule a
        // vanished one is either listed in `gone` or ends the whole apply with an error.
        const MachineRows left = machinesToWrite(db, machines, gone, &err);
        if (err)
            return err;
        for (const MachineRow &m : left) {
            // Delete comes before insert, so old items are replaced, not merged: a machine with 5
            // items and a template of 3 rows ends with 3.
            if (DbError e = sql::exec(db, del, {m.id}))
                return e;
            if (DbError e = sql::exec(db, ins, {m.id, mbbh}))
                return e;
        }
        return {};
    });
}

DbError applyTemplateToCategory(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read,
                                const QString &code)
{
    const QString cols = kind.templateColumns().join(u',');
    // Trimmed once, so the delete and the insert use the same category key.
    const QString c = code.trimmed();
    const qint64 mbbh = read.mbbh;
    return inTransaction(db, [&]() -> DbError {
        if (DbError e = templateGone(db, kind, read))
            return e;
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE nbbh=?").arg(kind.table), {c}))
            return e;
        return sql::exec(db,
                         QStringLiteral("INSERT INTO %1(nbbh,%2) SELECT ?,%2 FROM %3 WHERE mbbh=?").arg(kind.table, cols, kind.templateRows()),
                         {c, mbbh});
    });
}

DbError applyTemplateToWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read)
{
    const QString cols = kind.templateColumns().join(u',');
    const qint64 mbbh = read.mbbh;
    return inTransaction(db, [&]() -> DbError {
        if (DbError e = templateGone(db, kind, read))
            return e;
        // The whole work list is emptied, since it has no owner column to filter by.
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1").arg(kind.workList)))
            return e;
        return sql::exec(db, QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM %3 WHERE mbbh=?").arg(kind.workList, cols, kind.templateRows()),
                         {mbbh});
    });
}

} // namespace tarvel
