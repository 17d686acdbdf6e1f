/*
 * Decides which ledgers the print window offers and how each one prints, and builds the department
 * terms the window adds to a selection. ledgerForPrint reads a ledger's stored columns through
 * LedgerBook and turns them into a print kind and a condition over basedata. departmentNames and
 * departmentTerm serve the department choice, and levelOneQuestion is the prompt asked before a
 * level-1 department is widened to the departments below it.
 */
#include "prints/LedgerPrintRules.h"

#include "core/Database.h"
#include "picker/LedgerBook.h"
#include "prints/LedgerDefinitions.h"


namespace qorva::ledger {

LedgerPrintKind printKindOf(const QString &name, const QString &sortPattern)
{
    // The workshop ledger is matched by name before its pattern is looked at, so it stays Workshop
    // even when its sort pattern holds A or B.
    if (name == kWorkshopLedger)
        return LedgerPrintKind::Workshop;
    if (sortPattern.contains(QLatin1Char('A'), Qt::CaseInsensitive) || sortPattern.contains(QLatin1Char('B'), Qt::CaseInsensitive))
        return LedgerPrintKind::House;
    return LedgerPrintKind::Equipment;
}

QStringList printableLedgers(const QSqlDatabase &db, DbError *err)
{
    QStringList out;
    for (const QString &name : LedgerBook(db, ledgerDefinitions()).names(true, err)) {
        if (name != kNewEquipmentLedger && name != kMonthlyDepreciationLedger && name != kInitialDepreciationLedger)
            out << name;
    }
    return out;
}

std::optional<LedgerForPrint> ledgerForPrint(const QSqlDatabase &db, const QString &name, DbError *err)
{
    DbError e;
    const std::optional<LedgerColumns> columns = LedgerBook(db, ledgerDefinitions()).read(name, &e);
    // A read that reports no error but returns no columns means the named ledger has no row any
    // more; it is turned into rowGone so callers get an error in both cases.
    if (!e && !columns)
        e = DbError::rowGone();
    if (err)
        *err = e;
    if (e)
        return std::nullopt;
    return LedgerForPrint{printKindOf(name, columns->sort),
                          qorva::ledgerCondition(*columns, ledgerDefinitions(), QStringLiteral("basedata"))};
}

QStringList departmentNames(const QSqlDatabase &db, DbError *err)
{
    QStringList out;
    for (const QVariantList &r : sql::readRows(
             db, QStringLiteral("SELECT Depart FROM department WHERE Number <> 'X@#' AND Depart IS NOT NULL ORDER BY Number"), {}, err))
        out << r.at(0).toString();
    return out;
}

SqlCondition departmentTerm(const QString &number, bool levelTwoToo)
{
    if (levelTwoToo)
        return {QStringLiteral("department.Number LIKE ? ESCAPE '\\'"), {likeLiteral(number) + QLatin1Char('%')}};
    return {QStringLiteral("department.Number = ?"), {number}};
}

QString levelOneQuestion(const QString &displayName)
{
    return QStringLiteral("部门\"%1\"属于一级部门，其下可能还存在二级部门，是否一同随之打印？").arg(displayName);
}

} // namespace qorva::ledger
