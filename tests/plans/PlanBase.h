#pragma once
#include "fixture/TempBase.h"

#include <QStringList>
#include <QVariant>

// A fresh equipment database with two departments, for the plan generators and dialogs:
// "一车间" (number 01) and "二车间" (02), whose display names equal their own names. Machines
// are added by the tests.
struct PlanBase {
    qorva::test::TempBase base;
    qint64 shop = 0;  // 一车间
    qint64 store = 0; // 二车间

    PlanBase();
    QSqlDatabase db() { return base.equipment(); }
    // A machine of department `bmnm` (0: none) with the classification codes given.
    qint32 machine(const QString &no, qint64 bmnm, const QString &sort = QStringLiteral("YJZ"),
                   const QString &label = QStringLiteral("   "));
    void exec(const QString &sql, const QVariantList &binds = {});
    // The first column of the first row; the first column of every row, as text.
    QVariant value(const QString &sql, const QVariantList &binds = {});
    QStringList column(const QString &sql, const QVariantList &binds = {});
    // The dates of month (or plan) `jhbh` of header table `header` as a window lists them now
    // (PlanListEntry::dates: jhsj as stored).
    QStringList dates(const QString &header, qint32 jhbh);
};
