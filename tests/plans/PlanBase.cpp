/*
 * Provides the fixture behind the plan tests. The constructor adds two departments, machine() adds
 * ledger machines, and the query helpers run statements on the equipment database, failing the
 * running test when a statement errs.
 */
#include "PlanBase.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <QTest>

using namespace qorva;
using namespace qorva::test;

PlanBase::PlanBase()
{
    shop = base.addDepartment(QStringLiteral("01"), QStringLiteral("一车间"));
    store = base.addDepartment(QStringLiteral("02"), QStringLiteral("二车间"));
}

qint32 PlanBase::machine(const QString &no, qint64 bmnm, const QString &sort, const QString &label)
{
    TempBase::Machine m{no, QStringLiteral("设备") + no, bmnm};
    m.sort = sort;
    m.label = label;
    return qint32(base.addMachine(m));
}

void PlanBase::exec(const QString &sql, const QVariantList &binds) { mustExec(db(), sql, binds); }

QVariant PlanBase::value(const QString &sql, const QVariantList &binds)
{
    DbError err;
    const QVariant v = sql::scalar(db(), sql, binds, &err);
    if (err)
        QTest::qFail(qPrintable(err.text), __FILE__, __LINE__);
    return v;
}

QStringList PlanBase::column(const QString &sql, const QVariantList &binds)
{
    DbError err;
    QSqlQuery q = sql::run(db(), sql, binds, &err);
    // An error becomes a one-entry list, so a comparison against the expected rows fails and shows
    // the message.
    if (err)
        return {QStringLiteral("ERROR ") + err.text};
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList PlanBase::dates(const QString &header, qint32 jhbh)
{
    const QVariant jhsj = value(QStringLiteral("SELECT jhsj FROM %1 WHERE jhbh=?").arg(header), {jhbh});
    // A Null jhsj gives a list holding one empty entry, not an empty list.
    return {jhsj.isNull() ? QString() : jhsj.toString()};
}
