#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

namespace qorva::ledger {

class DepreciableCondition;

// The sums of the depreciable machines' money columns (Null when there is no value to add).
struct DepreciationTotals {
    QVariant value;       // 原值
    QVariant pure;        // 净值
    QVariant depreciated; // 累计折旧
    QVariant monthly;     // 月折旧额
    qint64 machines = 0;
};

// A depreciable machine as the amount query lists it.
struct AmountRow {
    QString no;
    QString name;
    QString model;
    QVariant value;
    QVariant pure;
    QVariant monthly;
    QVariant depreciated;
};

// What a run did.
struct RunOutcome {
    bool ran = false;  // false: no machine is depreciable, nothing was written
    QString period;    // the period depreciated, "yyyy.mm"
    QString backupKey; // the period the backups were taken under
    int depreciated = 0; // machines whose values the month changed
};

// The machine a pass is at, for the progress line.
enum class RunPhase { Backup, Depreciation };
using RunProgress = std::function<void(RunPhase, const QString &no, const QString &name)>;

inline const QString kNoParameters = QStringLiteral("折旧参数尚未设置，无法进行折旧计算！");
inline const QString kPeriodMoved = QStringLiteral("折旧日期已被更改，请关闭窗口后重新进行折旧计算！");

// The monthly depreciation of the ledger.
class DepreciationRun {
public:
    explicit DepreciationRun(const QSqlDatabase &db) : m_db(db) {}

    // Every machine whose acquisition value, net value or accumulated depreciation is empty gets 0
    // there.
    DbError fillEmptyValues() const;

    // The totals of the depreciable machines.
    DepreciationTotals totals(const DepreciableCondition &depreciable, DbError *err) const;
    // The depreciable machines with their amounts, by equipment number.
    QList<AmountRow> amounts(const DepreciableCondition &depreciable, DbError *err) const;
    // The same list read by key, as the amount query shows it: the machines' keys by equipment
    // number, then the amounts of some keys (in any order), each row its key first.
    QList<qint64> amountKeys(const DepreciableCondition &depreciable, DbError *err) const;
    QList<QVariantList> amountRows(const QList<qint64> &keys, DbError *err) const;

    // Depreciates the month after the last period depreciated, in one transaction: every machine's
    // net value recomputed and its depreciation values backed up under the last period; each
    // depreciable machine's month; one more month for every sealed machine; no monthly amount
    // for the machines kept out of depreciation; the period becomes the last one depreciated.
    // On any error nothing stays written. `expectedPeriod` (when given) is the period the user
    // was shown: when the stored periods have moved meanwhile nothing is written and `refusal`
    // says so, as it does when the parameters are missing or their last period is unreadable.
    DbError run(const QString &expectedPeriod, RunOutcome *outcome, QString *refusal,
                const RunProgress &progress = {}) const;

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
