#include "accidents/core/TypeLists.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "repairs/core/NameLists.h"
#include "repairs/core/RowSave.h"

#include <QSqlQuery>

using namespace qorva;

namespace tarvel {

QString TypeListMember::dialogCaption(int mode) const
{
    static const char *const kVerbs[] = {"添加", "修改", "删除"};
    return QString::fromUtf8(kVerbs[mode]) + noun;
}

const QList<TypeListMember> &typeListMembers()
{
    static const QList<TypeListMember> members{
        {QStringLiteral("FormSglx"), QStringLiteral("事故类型"), QStringLiteral("类型名称"), QStringLiteral("类型名称"),
         kAccidentTypes},
        {QStringLiteral("FormSgyy"), QStringLiteral("事故原因"), QStringLiteral("事故原因"), QStringLiteral("事故原因"),
         kAccidentCauses},
        {QStringLiteral("Formgzlx"), QStringLiteral("故障类型"), QStringLiteral("类型名称"), QStringLiteral("类型名称"),
         kFaultTypes},
        {QStringLiteral("Formgzyy"), QStringLiteral("故障原因"), QStringLiteral("故障原因"), QStringLiteral("故障原因"),
         kFaultCauses},
        {QStringLiteral("FormWxlb"), QStringLiteral("维修类别"), QStringLiteral("类别名称"), QStringLiteral("类型名称"),
         kRepairCategories},
    };
    return members;
}

const TypeListMember *typeListMember(const QString &form)
{
    for (const TypeListMember &m : typeListMembers()) {
        if (m.form == form)
            return &m;
    }
    return nullptr;
}

QList<TypeEntry> readTypeEntries(const QSqlDatabase &db, const QString &lxqf, DbError *err)
{
    QList<TypeEntry> out;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT xuhao, lxmc, memo FROM sg_leixing WHERE lxqf = ? ORDER BY xuhao"),
                           {lxqf}, err);
    while (q.next())
        out.append(TypeEntry{q.value(0), q.value(1).toString(), q.value(2).toString()});
    return out;
}

namespace {

// Whether an entry of list `lxqf` has `name`. A name is checked only when it is new to the entry
// (added, or renamed in more than the letter case) and the entry edited is still the one read, so
// an entry that has it is another entry.
bool nameTaken(const QSqlDatabase &db, const QString &lxqf, const QString &name, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT 1 FROM sg_leixing WHERE lxqf = ? AND lxmc = ? COLLATE NOCASE LIMIT 1"),
                       {lxqf, name}, err)
        .isValid();
}

// The name box's label of the list `lxqf`.
QString nameCaption(const QString &lxqf)
{
    for (const TypeListMember &m : typeListMembers()) {
        if (m.lxqf == lxqf)
            return m.nameLabel;
    }
    return QStringLiteral("名称");
}

// Runs `write` in a transaction after the checks: the entry edited (`entry`, none for an entry
// added) is still the one read, and a name new to it is no other entry's. The outcome as the
// dialogs read it.
template <typename Write>
TypeEditResult edit(const QSqlDatabase &db, const QString &lxqf, const RowKey *entry, const QString &name,
                    bool checkName, Write write)
{
    using S = TypeEditResult::Status;
    TypeEditResult out;
    if (name.trimmed().isEmpty()) {
        out.status = S::EmptyName;
        return out;
    }
    bool taken = false;
    out.error = inTransaction(db, [&](const Transaction &t) -> DbError {
        DbError e;
        // An entry another program renamed (even to the name typed) is gone, not a duplicate.
        if (entry && (e = entry->stillThere(db)))
            return e;
        taken = checkName && nameTaken(db, lxqf, name, &e);
        if (e || taken)
            return e;
        return write(t, out);
    });
    out.status = out.error                   ? S::Failed
                 : taken                     ? S::DuplicateName
                 : !out.conflicts.isEmpty() ? S::Conflict
                                             : S::Done;
    return out;
}

} // namespace

TypeEditResult addTypeEntry(const QSqlDatabase &db, const QString &lxqf, const QString &name, const QString &memo)
{
    return edit(db, lxqf, nullptr, name, true, [&](const Transaction &t, TypeEditResult &out) {
        DbError e;
        out.xuhao = nextListPosition(t, lxqf, &e);
        if (e)
            return e;
        return sql::exec(db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES (?,?,?,?)"),
                         {name, memo, out.xuhao, lxqf});
    });
}

RowKey typeEntryKey(const QString &lxqf, const QVariant &xuhao, const QString &name)
{
    return rowAsRead(QStringLiteral("sg_leixing"), QStringLiteral("lxqf"), lxqf,
                     {{QStringLiteral("xuhao"), xuhao}, {QStringLiteral("lxmc"), name}});
}

RowSnapshot typeEntrySnapshot(const TypeEntry &entry)
{
    RowSnapshot r;
    r.set(QStringLiteral("lxmc"), entry.name);
    r.set(QStringLiteral("memo"), entry.memo);
    return r;
}

TypeEditResult editTypeEntry(const QSqlDatabase &db, const QString &lxqf, const QVariant &xuhao, const RowSnapshot &read,
                             const QString &name, const QString &memo)
{
    const bool renamed = name.toLower() != read.value(QStringLiteral("lxmc")).toString().toLower();
    const RowKey key = typeEntryKey(lxqf, xuhao, read.value(QStringLiteral("lxmc")).toString());
    return edit(db, lxqf, &key, name, renamed, [&](const Transaction &, TypeEditResult &out) {
        // Only what the user changed is written: another window or program may edit the entry too.
        RowEdit entry(key, read);
        entry.field(QStringLiteral("lxmc"), nameCaption(lxqf), name);
        entry.field(QStringLiteral("memo"), QStringLiteral("备注"), memo);
        return applyRowEdit(db, entry, &out.conflicts);
    });
}

DbError deleteTypeEntry(const QSqlDatabase &db, const QString &lxqf, const TypeEntry &entry)
{
    return typeEntryKey(lxqf, entry.xuhao, entry.name).remove(db);
}

} // namespace tarvel
