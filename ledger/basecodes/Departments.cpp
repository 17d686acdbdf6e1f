/*
 * Implements the department rules over two databases: m_db holds the department and basedata
 * tables, and m_users holds UserTable, whose bmnm column stores department display names. byKey,
 * nameChoices and familyOf read rows, and checkTyped is the shared test of form, duplicates and
 * parent behind checkAdd and checkEdit. add, applyEdit and remove each open a transaction on m_db
 * and run their checks inside it, so that rows written by another program since the dialog read
 * them count. applyEdit updates the users only after the department transaction has ended. The
 * reserved number is left out of the name choices, the number and parent lookups and the
 * sub-department queries.
 */
#include "basecodes/Departments.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlRecord>

namespace qorva::ledger {

namespace {

// Three characters long, so the queries that filter by a length of 2 or 4 leave it out too.
const QString kReserved = QStringLiteral("X@#");

// The column order must match kColumns: bmnm, Number, Department, Depart, memo.
DepartmentRow rowOf(const QSqlQuery &q)
{
    return DepartmentRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString()};
}

const QString kColumns = QStringLiteral("bmnm, Number, Department, Depart, memo");

} // namespace

QStringList Departments::nameChoices(DbError *err) const
{
    QStringList out;
    // GROUP BY gives each own name once.
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT Department FROM department WHERE Department <> ? GROUP BY Department"),
                           {kReserved}, err);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::optional<DepartmentRow> Departments::byKey(qint64 bmnm, DbError *err, RowSnapshot *read) const
{
    QSqlQuery q = sql::run(m_db, QStringLiteral("SELECT %1 FROM department WHERE bmnm = ?").arg(kColumns), {bmnm}, err);
    // A missing row gives nullopt; callers tell a failed query from a gone row by err.
    if (!q.next())
        return std::nullopt;
    // The snapshot is taken from the query's record before the row is built.
    if (read)
        *read = RowSnapshot(q.record());
    return rowOf(q);
}

Check Departments::checkAdd(const QString &number, const QString &name, QString *display, DbError *err) const
{
    return checkTyped(nullptr, number, name, display, err);
}

qint64 Departments::add(const QString &number, const QString &name, const QString &memo, DbError *err,
                        Check *refusal) const
{
    // The refusal is cleared first, so an old one cannot outlive this call.
    if (refusal)
        refusal->reset();
    // The checks and the key run inside the writing transaction: another program may add a
    // department too.
    Transaction t(m_db);
    DbError e = t.error();
    QString display;
    Check refused;
    if (!e)
        refused = checkAdd(number, name, &display, &e);
    if (!e && refused) {
        e = refusalOutcome(refused, refusal);
        if (err)
            *err = e;
        return 0;
    }
    qint64 key = 0;
    // The key is drawn through t, inside the same transaction as the checks and the insert.
    if (!e)
        key = sql::nextKey(t, QStringLiteral("department"), QStringLiteral("bmnm"), &e, 1);
    if (!e)
        e = sql::exec(m_db, QStringLiteral("INSERT INTO department (Number, Department, Depart, memo, bmnm) VALUES (?,?,?,?,?)"),
                      {number, name, display, memo, key});
    if (!e)
        e = t.commit();
    if (err)
        *err = e;
    // Keys start at 1, so 0 marks a failure.
    return e ? 0 : key;
}

Check Departments::checkEdit(const DepartmentRow &loaded, const QString &number, const QString &name, const Given &given,
                             QString *display, DbError *err) const
{
    // A field the user left alone is taken as stored, and its form is not checked: its box may
    // show it empty (a name longer than the box takes).
    if (!given.contains(Number) && !given.contains(Name)) {
        *display = loaded.depart;
        if (err)
            *err = DbError();
        return std::nullopt;
    }
    // A memo-only change was answered above. Otherwise a number or name that is not given is taken
    // from loaded, and given is passed on, so only the given fields get their form checked.
    return checkTyped(&loaded, given.contains(Number) ? number : loaded.number,
                      given.contains(Name) ? name : loaded.department, display, err, &given);
}

Check Departments::checkTyped(const DepartmentRow *loaded, const QString &number, const QString &name, QString *display,
                              DbError *err, const Given *given) const
{
    // With given null (adding), every field counts as given.
    const bool numberGiven = !given || given->contains(Number);
    if (numberGiven && number.trimmed().isEmpty())
        return Refusal{QStringLiteral("“部门编号”不能为空！"), Number};
    // Lengths 1 and 3 are refused; only a change refuses 5 or more characters. Below, any length
    // other than 2 is handled as level 2.
    if (numberGiven && (number.size() == 1 || number.size() == 3))
        return Refusal{loaded ? QStringLiteral("“部门编号”只能为2个或4个字符！") : QStringLiteral("“部门编号”不完整！"), Number,
                       true};
    if (numberGiven && loaded && number.size() >= 5)
        return Refusal{QStringLiteral("请把“部门编号”修改为\"##\"或\"####\"的形式！"), Number, true};
    if ((!given || given->contains(Name)) && name.trimmed().isEmpty())
        return Refusal{QStringLiteral("“部门名称”不能为空！"), Name};
    // A change tests only what it changes, and never against the department itself.
    const bool numberChanged = !loaded || number.compare(loaded->number, Qt::CaseInsensitive) != 0;
    const bool nameChanged = !loaded || name.compare(loaded->department, Qt::CaseInsensitive) != 0;
    // bmnm IS NOT NULL holds for every row, so an add is tested against all rows, while a change
    // skips its own row.
    const QVariant self = loaded ? QVariant(loaded->bmnm) : QVariant(); // Null: every row is another
    DbError e;
    // Once e is set, found runs no more queries; a valid scalar means a matching row exists.
    auto found = [&](const QString &text, const QVariantList &binds) {
        return !e && sql::scalar(m_db, text, binds, &e).isValid();
    };
    Check out;
    if (numberChanged
        && found(QStringLiteral("SELECT 1 FROM department WHERE Number = ? AND Number <> ?"), {number, kReserved})) {
        out = Refusal{QStringLiteral("请确定“部门编号”不能重复！"), Number, true};
    } else if (number.size() == 2) {
        if (nameChanged
            && found(QStringLiteral("SELECT 1 FROM department WHERE length(Number) = 2 AND Department = ? AND bmnm IS NOT ?"),
                     {name, self}))
            out = Refusal{QStringLiteral("无法保存，一级部门“%1”已经存在！").arg(name), Name, true};
        else
            *display = name;
    } else {
        // Level 2: the parent is the row numbered by the first two characters; its name starts the
        // display name.
        const QVariant parent = e ? QVariant() : sql::scalar(m_db,
                                                           QStringLiteral("SELECT Department FROM department "
                                                                          "WHERE Number = ? AND Number <> ? AND bmnm IS NOT ?"),
                                                           {number.left(2), kReserved, self}, &e);
        // Example: number "0103" and name "Sales" under the parent "Office" give the display name
        // "Office-Sales", as long as no other "01.." row is named "Sales".
        if (!e && !parent.isValid())
            out = Refusal{QStringLiteral("无法保存，没有相应的一级部门！"), Number, true};
        else if ((numberChanged || nameChanged)
                 && found(QStringLiteral("SELECT 1 FROM department WHERE length(Number) = 4 "
                                         "AND substr(Number, 1, 2) = ? COLLATE NOCASE AND Department = ? AND bmnm IS NOT ?"),
                          {number.left(2), name, self}))
            out = Refusal{QStringLiteral("无法保存，部门“%1”在其相应的一级部门下已经存在！").arg(name), Name, true};
        else
            *display = parent.toString() + QLatin1Char('-') + name;
    }
    if (err)
        *err = e;
    // On an error, no refusal is returned; callers must test err before trusting that the save may
    // go on.
    return e ? std::nullopt : out;
}

Departments::EditResult Departments::applyEdit(const RowSnapshot &read, const DepartmentRow &loaded, const QString &number,
                                               const QString &name, const QString &memo, const Given &given) const
{
    EditResult r;
    // The key is drawn as largest + 1, so a deleted newest department's key goes to the next one
    // added: the row counts only while it holds the number read.
    RowEdit edit(QStringLiteral("department"), QStringLiteral("bmnm = ?"), {loaded.bmnm}, read);
    edit.asRead(QStringLiteral("Number"));
    // What the user typed or picked is written as it ends; a field left alone keeps what is stored.
    if (given.contains(Number))
        edit.changed(QStringLiteral("Number"), QStringLiteral("部门编号"), number);
    if (given.contains(Name))
        edit.changed(QStringLiteral("Department"), QStringLiteral("部门名称"), name);
    if (given.contains(Memo))
        edit.changed(QStringLiteral("memo"), QStringLiteral("备注"), memo);
    // renamed holds whenever the number or the name is written, even when the value equals the one
    // read.
    const QStringList written = edit.columns();
    const bool renamed = written.contains(QStringLiteral("Number")) || written.contains(QStringLiteral("Department"));
    QString before; // the display name as the file held it
    QString display;
    {
        // The scope ends before the users update, so that update runs after the commit and outside
        // the transaction.
        Transaction tx(m_db);
        if (!tx.ok()) {
            r.departments = tx.error();
            return r;
        }
        // stored is used below only after stillThere has confirmed that the row still holds the
        // number read.
        const std::optional<DepartmentRow> stored = byKey(loaded.bmnm, &r.departments);
        if (!r.departments)
            r.departments = rowKey(loaded.bmnm, read.value(QStringLiteral("Number"))).stillThere(m_db);
        if (r.departments)
            return r;
        // The duplicate checks run here, against the row and the table as stored, so another
        // program's change made meanwhile counts.
        QString checked;
        r.refusal = checkEdit(*stored, number, name, given, &checked, &r.departments);
        if (r.departments || r.refusal)
            return r; // nothing written
        // before is the display name the users were stored with; the users update below matches
        // it.
        before = stored->depart;
        const RowEdit::Result w = edit.applyChecked(m_db);
        r.departments = w.error;
        r.conflicts = w.conflicts;
        if (r.departments || !r.conflicts.isEmpty())
            return r; // nothing written
        // The display name follows the number and the name as they are stored now.
        const std::optional<DepartmentRow> now = renamed ? byKey(loaded.bmnm, &r.departments) : std::nullopt;
        display = before;
        if (!r.departments && now) {
            display = now->department;
            // Level 2: the display name follows the current parent; with no parent found, the
            // stored Depart stays.
            if (now->number.size() != 2) {
                const QVariant parent = sql::scalar(m_db,
                                                    QStringLiteral("SELECT Department FROM department "
                                                                   "WHERE Number = ? AND Number <> ? AND bmnm IS NOT ?"),
                                                    {now->number.left(2), kReserved, now->bmnm}, &r.departments);
                display = parent.isValid() ? parent.toString() + QLatin1Char('-') + now->department : now->depart;
            }
            // Depart is written only when it differs from what is stored.
            if (!r.departments && display != now->depart)
                r.departments = sql::exec(m_db, QStringLiteral("UPDATE department SET Depart = ? WHERE bmnm = ?"),
                                          {display, now->bmnm});
        }
        // The sub-departments of the number as it was stored: that number and two characters more.
        QList<DepartmentRow> subs;
        // Sub-departments are found by the number as stored before the write. Example: level-1
        // "01" "Office" changed to "02" "Admin" turns sub "0105" "Sales" into "0205" with Depart
        // "Admin-Sales".
        if (!r.departments && now && now->number.size() == 2) {
            QSqlQuery q = sql::run(m_db,
                                   QStringLiteral("SELECT %1 FROM department WHERE Number <> ? AND length(Number) = ? "
                                                  "AND substr(Number, 1, ?) = ? COLLATE NOCASE")
                                       .arg(kColumns),
                                   {kReserved, stored->number.size() + 2, stored->number.size(), stored->number},
                                   &r.departments);
            while (q.next())
                subs << rowOf(q);
        }
        // The first failed update stops the loop, and the commit below is skipped.
        for (const DepartmentRow &sub : subs) {
            if (r.departments)
                break;
            r.departments = sql::exec(m_db, QStringLiteral("UPDATE department SET Number = ?, Depart = ? WHERE bmnm = ?"),
                                      {now->number + sub.number.right(2), now->department + QLatin1Char('-') + sub.department,
                                       sub.bmnm});
        }
        if (!r.departments)
            r.departments = tx.commit();
        if (r.departments)
            return r; // rolled back with the transaction
    }
    // Users are renamed only when the display name changed, matched without case by the old name;
    // the outcome goes to r.users, apart from the departments.
    if (display != before)
        r.users = sql::exec(m_users, QStringLiteral("UPDATE UserTable SET bmnm = ? WHERE bmnm = ? COLLATE NOCASE"),
                            {display, before});
    return r;
}

QList<DepartmentRow> Departments::familyOf(const DepartmentRow &row, DbError *err) const
{
    // A level-2 department's family is the department itself.
    if (row.number.size() != 2)
        return {row};
    QList<DepartmentRow> out;
    // A level-1 family is every row whose number starts with its two characters, itself included.
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT %1 FROM department WHERE Number <> ? AND substr(Number, 1, 2) = ? "
                                          "COLLATE NOCASE ORDER BY Number")
                               .arg(kColumns),
                           {kReserved, row.number}, err);
    while (q.next())
        out << rowOf(q);
    return out;
}

Check Departments::checkDelete(const DepartmentRow &row, DbError *err) const
{
    DbError e;
    const QList<DepartmentRow> family = familyOf(row, &e);
    // The first family member used in basedata refuses the delete.
    for (const DepartmentRow &d : family) {
        if (e)
            break;
        if (sql::scalar(m_db, QStringLiteral("SELECT 1 FROM basedata WHERE BMNM = ? LIMIT 1"), {d.bmnm}, &e).isValid())
            return Refusal{QStringLiteral("该部门已被“基础数据表”使用，不能删除！")};
    }
    // Users hold display names, so this test matches Depart rather than the key.
    for (const DepartmentRow &d : family) {
        if (e)
            break;
        if (sql::scalar(m_users, QStringLiteral("SELECT 1 FROM UserTable WHERE bmnm = ? COLLATE NOCASE LIMIT 1"), {d.depart},
                        &e)
                .isValid())
            return Refusal{QStringLiteral("该部门已被“用户表”使用，不能删除！")};
    }
    if (err)
        *err = e;
    return std::nullopt;
}

RowKey Departments::rowKey(qint64 bmnm, const QVariant &number)
{
    // stillThere and remove act only while the row with this key holds the number given.
    return RowKey(QStringLiteral("department"), QStringLiteral("bmnm = ?"), {bmnm}).asRead(QStringLiteral("Number"), number);
}

DbError Departments::remove(const DepartmentRow &row, Check *refusal) const
{
    *refusal = std::nullopt;
    return inTransaction(m_db, [&]() -> DbError {
        // A level-1 department goes by its number with its sub-departments: only while its row
        // still holds the number read, so a number another program gave it since is not reached.
        DbError e = rowKey(row.bmnm, row.number).stillThere(m_db);
        if (e)
            return e;
        if ((*refusal = checkDelete(row, &e)) || e)
            return e;
        // A level-1 delete goes by the number prefix and takes the department and its subs
        // together; a level-2 delete goes by key and number.
        if (row.number.size() == 2)
            return sql::exec(m_db,
                             QStringLiteral("DELETE FROM department WHERE Number <> ? AND substr(Number, 1, 2) = ? COLLATE NOCASE"),
                             {kReserved, row.number});
        return rowKey(row.bmnm, row.number).remove(m_db);
    });
}

} // namespace qorva::ledger
