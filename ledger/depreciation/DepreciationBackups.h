#pragma once
#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace qorva::ledger {

// A machine's backup under one period, with the machine's acquisition value.
struct BackupRow {
    qint64 id = 0;
    QString no;
    QString name;
    QVariant value;       // VALUE of the machine now
    QVariant jingzhi;     // net value
    QVariant yizje;       // accumulated depreciation
    QVariant yuezje;      // monthly amount
    QVariant xdxs;        // newness
    QVariant dqfc;        // months of the current sealing
};

using RestoreProgress = std::function<void(const QString &no, const QString &name)>;

// The backups the monthly run takes (one set per period) and their restore.
class DepreciationBackups {
public:
    explicit DepreciationBackups(const QSqlDatabase &db) : m_db(db) {}

    // The periods that have backups, in ascending order.
    QStringList periods(DbError *err) const;
    // The backups of `period` whose machine is still in the ledger, by equipment number; without
    // a period, every backup whose machine is still in the ledger.
    QList<BackupRow> rows(const std::optional<QString> &period, DbError *err) const;

    // Writes the backups of `period` back into their machines (net value, accumulated and
    // monthly depreciation, newness, months of sealing) and makes `period` the last period
    // depreciated, in one transaction. `restored` tells whether the period had any backup.
    DbError restore(const QString &period, bool *restored, const RestoreProgress &progress = {}) const;

    // Deletes the backups of `period`; without a period, every backup.
    DbError remove(const std::optional<QString> &period) const;

private:
    QSqlDatabase m_db;
};

} // namespace qorva::ledger
