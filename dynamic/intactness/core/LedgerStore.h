#pragma once
#include "intactness/core/LedgerDefinition.h"

#include "core/DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvel {

// The ledgers of sz_tz, addressed by name (bound), and the code and category lists the ledger
// window offers. Each change runs in one transaction.

// The names of every ledger in table order; `skipEmpty` leaves out rows without a name.
QStringList ledgerNames(const QSqlDatabase &db, bool skipEmpty, qorva::DbError *err = nullptr);
std::optional<LedgerColumns> readLedger(const QSqlDatabase &db, const QString &name, qorva::DbError *err = nullptr);
qorva::DbError saveLedger(const QSqlDatabase &db, const QString &name, const LedgerColumns &columns);
qorva::DbError addLedger(const QSqlDatabase &db, const QString &name);
qorva::DbError renameLedger(const QSqlDatabase &db, const QString &name, const QString &newName);
qorva::DbError deleteLedger(const QSqlDatabase &db, const QString &name);

// "新建台帐" followed by the smallest whole number from 1 that no ledger has.
QString proposedLedgerName(const QStringList &existing);
// Whether `name` is a ledger name already (letter case ignored, as the table compares names).
bool ledgerNameTaken(const QStringList &existing, const QString &name);
// The longest ledger name in code-page-936 bytes.
inline constexpr int kLedgerNameBytes = 40;

// A code of itemcode as the ledger window offers it: its column, position and character, and
// the entry text "3、封存".
struct CodeEntry {
    QString item;    // 类别, 标识, 特征
    int position = 1; // CodeNo
    QString code;
    QString text;
};
// Every code, by kind, position and code.
QList<CodeEntry> readCodes(const QSqlDatabase &db, qorva::DbError *err = nullptr);
// The codes a ledger can leave out: position 1 of 标识, and every code flagged for single
// machines (ifdantai).
QList<CodeEntry> readLeftOutCodes(const QSqlDatabase &db, qorva::DbError *err = nullptr);
// The entry text of the code `code` at `position` (any kind), or "无法识别的码" when none.
QString codeText(const QSqlDatabase &db, const QString &code, int position, qorva::DbError *err = nullptr);

// A category entry "12、车床" ("12" alone without a name); categories of one level (code length
// 1, 2 or 3) below `parent` (its code prefix; empty for every one of the level).
QStringList categoryEntries(const QSqlDatabase &db, int level, const QString &parent, qorva::DbError *err = nullptr);
// The entry of category `code`, or empty when there is none.
QString categoryEntry(const QSqlDatabase &db, const QString &code, qorva::DbError *err = nullptr);

} // namespace tarvel
