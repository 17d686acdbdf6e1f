#include "accidents/core/TypeLists.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "repairs/core/NameLists.h"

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
        out.append(TypeEntry{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

namespace {

bool nameTaken(const QSqlDatabase &db, const QString &lxqf, const QString &name, DbError *err)
{
    return sql::scalar(db, QStringLiteral("SELECT 1 FROM sg_leixing WHERE lxqf = ? AND lxmc = ? COLLATE NOCASE LIMIT 1"),
                       {lxqf, name}, err)
        .isValid();
}

// Runs `write` in a transaction after the name checks; the outcome as the dialogs read it.
template <typename Write>
TypeEditResult edit(const QSqlDatabase &db, const QString &lxqf, const QString &name, bool checkName, Write write)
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
        taken = checkName && nameTaken(db, lxqf, name, &e);
        if (e || taken)
            return e;
        return write(t, &out.xuhao);
    });
    out.status = out.error ? S::Failed : taken ? S::DuplicateName : S::Done;
    return out;
}

} // namespace

TypeEditResult addTypeEntry(const QSqlDatabase &db, const QString &lxqf, const QString &name, const QString &memo)
{
    return edit(db, lxqf, name, true, [&](const Transaction &t, qint64 *xuhao) {
        DbError e;
        *xuhao = nextListPosition(t, lxqf, &e);
        if (e)
            return e;
        return sql::exec(db, QStringLiteral("INSERT INTO sg_leixing (lxmc, memo, xuhao, lxqf) VALUES (?,?,?,?)"),
                         {name, memo, *xuhao, lxqf});
    });
}

TypeEditResult editTypeEntry(const QSqlDatabase &db, const QString &lxqf, qint64 xuhao, const QString &oldName,
                             const QString &name, const QString &memo)
{
    const bool renamed = name.toLower() != oldName.toLower();
    return edit(db, lxqf, name, renamed, [&](const Transaction &, qint64 *edited) {
        *edited = xuhao;
        return sql::exec(db, QStringLiteral("UPDATE sg_leixing SET lxmc = ?, memo = ? WHERE lxqf = ? AND xuhao = ?"),
                         {name, memo, lxqf, xuhao});
    });
}

DbError deleteTypeEntry(const QSqlDatabase &db, const QString &lxqf, qint64 xuhao)
{
    return sql::exec(db, QStringLiteral("DELETE FROM sg_leixing WHERE lxqf = ? AND xuhao = ?"), {lxqf, xuhao});
}

} // namespace tarvel
