/*
 * Defines the template kinds and the work done on templates: checking a new name, saving a named
 * set of item rows, listing, renaming and deleting, and copying a template's rows into machines, a
 * category or the kind's work list. A kind holds its header table, row table, item table, work
 * list and ordered columns. Template rows travel as positional value lists in the order of the
 * kind's columns, and the selects and copies built here use that same order. Each writer works
 * inside a transaction and returns the first DbError it meets.
 */
#include "maintenance/core/Templates.h"

#include "core/Transaction.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace tarvel {

using namespace qorva;

// The names in the order of `columns`; the inserts, copies and the rows select all join this list,
// so position i of a row value list matches column i.
QStringList TemplateKind::columnNames() const
{
    QStringList out;
    for (const TemplateColumn &c : columns)
        out << c.name;
    return out;
}

namespace {

// Derives both template table names from the prefix, e.g. "dj" gives header "dj_mbmc" and rows
// "dj_mbmx"; an empty omitWhenZero matches no column name, so no column is left out.
TemplateKind makeKind(TemplateKindId id, const QString &prefix, const QString &itemTable, const QString &workList,
                      const QList<TemplateColumn> &columns, const QString &omitWhenZero = {})
{
    return TemplateKind{id, prefix + QStringLiteral("_mbmc"), prefix + QStringLiteral("_mbmx"), itemTable, workList,
                        columns, omitWhenZero};
}

QList<TemplateColumn> textColumns(const QStringList &names)
{
    QList<TemplateColumn> out;
    for (const QString &n : names)
        out << TemplateColumn{n, ColumnType::Text, false};
    return out;
}

// The checkpoint columns in row order; withMeans inserts jcsd after jcyq, so a Ztjc row has 8
// positions and a Dj row 7, and values must be placed to match.
QList<TemplateColumn> checkpointColumns(bool withMeans)
{
    QList<TemplateColumn> c{{QStringLiteral("jcdbh"), ColumnType::Text, false},
                            {QStringLiteral("jcdmc"), ColumnType::Text, false},
                            {QStringLiteral("jczq"), ColumnType::Integer, false},
                            {QStringLiteral("dw"), ColumnType::Text, true},
                            {QStringLiteral("jcyq"), ColumnType::Text, false}};
    if (withMeans)
        c << TemplateColumn{QStringLiteral("jcsd"), ColumnType::Text, false};
    c << TemplateColumn{QStringLiteral("jcrq"), ColumnType::Date, true}
      << TemplateColumn{QStringLiteral("zrz"), ColumnType::Text, false};
    return c;
}

QList<TemplateColumn> lubricationColumns()
{
    return {{QStringLiteral("rhdbh"), ColumnType::Text, true},   {QStringLiteral("rhdmc"), ColumnType::Text, true},
            {QStringLiteral("rhclnm"), ColumnType::Integer, true}, {QStringLiteral("rhclde"), ColumnType::Real, true},
            {QStringLiteral("rhlx"), ColumnType::Text, true},    {QStringLiteral("rhzq"), ColumnType::Integer, true},
            {QStringLiteral("dw"), ColumnType::Text, true},      {QStringLiteral("rq"), ColumnType::Date, true},
            {QStringLiteral("zrz"), ColumnType::Text, true}};
}

// E.g. placeholders(3) gives "?,?,?".
QString placeholders(int n) { return QStringList(n, QStringLiteral("?")).join(u','); }

DbError nullValue(const QString &column)
{
    return DbError::make(19, QStringLiteral("字段“%1”的值不能为空。").arg(column));
}

} // namespace

// The list is indexed by int(id), so its entries must stay in the order of TemplateKindId. It is
// built once, on the first call.
const TemplateKind &templateKind(TemplateKindId id)
{
    const QStringList maint{QStringLiteral("xmbh"), QStringLiteral("xmmc"), QStringLiteral("byyq"), QStringLiteral("zrz")};
    static const QList<TemplateKind> kinds{
        makeKind(TemplateKindId::By1, QStringLiteral("by1"), QStringLiteral("by1_xmdy"), QStringLiteral("by1_temp"),
                 textColumns(maint)),
        makeKind(TemplateKindId::By2, QStringLiteral("by2"), QStringLiteral("by2_xmdy"), QStringLiteral("by1_temp"),
                 textColumns(maint)),
        makeKind(TemplateKindId::Wh, QStringLiteral("wh"), QStringLiteral("wh_xmdy"), QStringLiteral("wh_temp"),
                 textColumns({QStringLiteral("xmbh"), QStringLiteral("xmmc"), QStringLiteral("whbz"), QStringLiteral("zx")})),
        makeKind(TemplateKindId::Dj, QStringLiteral("dj"), QStringLiteral("dj_jcddy"), QStringLiteral("dj_temp"),
                 checkpointColumns(false), QStringLiteral("jczq")),
        makeKind(TemplateKindId::Ztjc, QStringLiteral("ztjc"), QStringLiteral("ztjc_jcddy"), QStringLiteral("ztjc_temp"),
                 checkpointColumns(true), QStringLiteral("jczq")),
        makeKind(TemplateKindId::Rh, QStringLiteral("rh"), QStringLiteral("rh_rhddy"), QStringLiteral("rh_temp"),
                 lubricationColumns()),
    };
    return kinds.at(int(id));
}

// An unknown tag gives nullopt; only form_bydy depends on the level.
std::optional<TemplateKindId> templateKindForTag(const QString &tag, const QString &level)
{
    if (tag == QLatin1String("form_bydy"))
        return maintenanceTemplateKind(level);
    if (tag == QLatin1String("form_whdy"))
        return TemplateKindId::Wh;
    if (tag == QLatin1String("form_djdy"))
        return TemplateKindId::Dj;
    if (tag == QLatin1String("form_ztjcdy"))
        return TemplateKindId::Ztjc;
    if (tag == QLatin1String("form_rhdy"))
        return TemplateKindId::Rh;
    return std::nullopt;
}

// Any level other than "by2", including an empty one, gives By1.
TemplateKindId maintenanceTemplateKind(const QString &level)
{
    return level == QLatin1String("by2") ? TemplateKindId::By2 : TemplateKindId::By1;
}

// Returns the refusal text, or empty when the name may be used. A database error also returns
// empty and is only reported through `err`, so a caller must check it before trusting an empty
// result. The lookup compares the trimmed name.
QString checkNewTemplateName(const QSqlDatabase &db, const TemplateKind &kind, const QString &name, DbError *err)
{
    if (name.isEmpty())
        return QStringLiteral("请输入模板名称！");
    DbError e;
    const QVariant hit =
        sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE mbmc=?").arg(kind.header), {name.trimmed()}, &e);
    if (err)
        *err = e;
    if (!e && hit.isValid())
        return QStringLiteral("输入名称已经存在，请重新输入！");
    return {};
}

// The new number comes from sql::nextKey inside the same transaction that saves the rows; `mbbh`
// is set only when the commit succeeded.
DbError saveNewTemplate(const QSqlDatabase &db, const TemplateKind &kind, const QString &name,
                        const QList<QVariantList> &rows, qint64 *mbbh)
{
    Transaction t(db);
    DbError e = t.error();
    qint64 number = 0;
    if (!e)
        number = sql::nextKey(t, kind.header, QStringLiteral("mbbh"), &e);
    if (!e)
        e = saveTemplate(db, kind, number, name, rows);
    if (!e)
        e = t.commit();
    if (!e && mbbh)
        *mbbh = number;
    return e;
}

// Each row gets one position per kind column, and a short row reads the missing positions as null.
// A null required column refuses the whole save with code 19. Any other null becomes "" for text
// or 0 for numbers. E.g. a Dj row with jczq null becomes 0 and, being the omitWhenZero column, is
// left out of its insert.
DbError saveTemplate(const QSqlDatabase &db, const TemplateKind &kind, qint64 mbbh, const QString &name,
                     const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return DbError::make(1, QStringLiteral("当前没有需要保存的项目！"));
    // Prepare every row before writing anything, so a bad value leaves no template behind.
    QList<QPair<QString, QVariantList>> inserts;
    for (const QVariantList &row : rows) {
        QStringList cols;
        QVariantList values;
        for (int i = 0; i < kind.columns.size(); ++i) {
            const TemplateColumn &c = kind.columns.at(i);
            QVariant v = row.value(i);
            if (v.isNull() && c.required)
                return nullValue(c.name);
            if (v.isNull())
                v = c.type == ColumnType::Text ? QVariant(QString(QLatin1String(""))) : QVariant(0);
            // Leaving the column out of the insert lets the row table give it whatever it gives an
            // omitted column, instead of storing 0.
            if (c.name == kind.omitWhenZero && v.toLongLong() == 0)
                continue;
            cols << c.name;
            values << v;
        }
        // mbbh goes first so every row insert carries the template number ahead of the kind's
        // columns.
        cols.prepend(QStringLiteral("mbbh"));
        values.prepend(mbbh);
        inserts << qMakePair(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                 .arg(kind.rows, cols.join(u','), placeholders(int(cols.size()))),
                             values);
    }
    Transaction t(db);
    if (!t.ok())
        return t.error();
    // The header is written before the rows. Any failed statement returns before the commit, so
    // nothing of this save is committed.
    if (DbError e = sql::exec(db, QStringLiteral("INSERT INTO %1(mbbh,mbmc) VALUES(?,?)").arg(kind.header), {mbbh, name}))
        return e;
    for (const auto &[statement, values] : inserts) {
        if (DbError e = sql::exec(db, statement, values))
            return e;
    }
    return t.commit();
}

QList<TemplateHeader> listTemplates(const QSqlDatabase &db, const TemplateKind &kind, DbError *err)
{
    QList<TemplateHeader> out;
    // Sorted by name for the picker; a query error is reported through `err` and gives an empty
    // list.
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT mbbh,mbmc FROM %1 ORDER BY mbmc").arg(kind.header), {}, err);
    while (q.next())
        out << TemplateHeader{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

// rowid is column 0, so a kind column i is column i+1 of the result; the caller binds the template
// number.
QString templateRowsSelect(const TemplateKind &kind)
{
    return QStringLiteral("SELECT rowid,%1 FROM %2 WHERE mbbh=?").arg(kind.columnNames().join(u','), kind.rows);
}

DbError deleteTemplate(const QSqlDatabase &db, const TemplateKind &kind, qint64 mbbh)
{
    // The rows go with the header: the row table cascades the delete (foreign keys are on for
    // every connection), so a later template that takes this number starts empty.
    return inTransaction(db, [&] {
        return sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE mbbh=?").arg(kind.header), {mbbh});
    });
}

DbError renameTemplate(const QSqlDatabase &db, const TemplateKind &kind, qint64 mbbh, const QString &name)
{
    return inTransaction(db, [&] {
        return sql::exec(db, QStringLiteral("UPDATE %1 SET mbmc=? WHERE mbbh=?").arg(kind.header), {name, mbbh});
    });
}

// For each machine in order, its items are deleted first and then replaced by the template's rows,
// so the result is a replacement, not a merge. An empty list writes nothing. A repeated id is
// replaced again with the same rows. The first failure stops the loop.
DbError applyTemplateToMachines(const QSqlDatabase &db, const TemplateKind &kind, qint64 mbbh, const QList<qint64> &ids)
{
    const QString cols = kind.columnNames().join(u',');
    const QString del = QStringLiteral("DELETE FROM %1 WHERE sbnm=?").arg(kind.itemTable);
    const QString ins =
        QStringLiteral("INSERT INTO %1(sbnm,%2) SELECT ?,%2 FROM %3 WHERE mbbh=?").arg(kind.itemTable, cols, kind.rows);
    return inTransaction(db, [&]() -> DbError {
        for (qint64 id : ids) {
            if (DbError e = sql::exec(db, del, {id}))
                return e;
            if (DbError e = sql::exec(db, ins, {id, mbbh}))
                return e;
        }
        return {};
    });
}

// The same replacement for one category, matched on nbbh by the trimmed code.
DbError applyTemplateToCategory(const QSqlDatabase &db, const TemplateKind &kind, qint64 mbbh, const QString &code)
{
    const QString cols = kind.columnNames().join(u',');
    const QString c = code.trimmed();
    return inTransaction(db, [&]() -> DbError {
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE nbbh=?").arg(kind.itemTable), {c}))
            return e;
        return sql::exec(db,
                         QStringLiteral("INSERT INTO %1(nbbh,%2) SELECT ?,%2 FROM %3 WHERE mbbh=?").arg(kind.itemTable, cols, kind.rows),
                         {c, mbbh});
    });
}

// Empties the whole work list, not only one machine's rows, before copying the template's rows
// into it.
DbError applyTemplateToWorkList(const QSqlDatabase &db, const TemplateKind &kind, qint64 mbbh)
{
    const QString cols = kind.columnNames().join(u',');
    return inTransaction(db, [&]() -> DbError {
        if (DbError e = sql::exec(db, QStringLiteral("DELETE FROM %1").arg(kind.workList)))
            return e;
        return sql::exec(db, QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM %3 WHERE mbbh=?").arg(kind.workList, cols, kind.rows),
                         {mbbh});
    });
}

} // namespace tarvel
