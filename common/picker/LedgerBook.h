#pragma once
#include "LedgerDefinition.h"

#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva {

// The ledgers of one kind's table, addressed by name (bound), and the code and category lists the
// ledger window offers. Each change runs in one transaction.
class LedgerBook {
public:
    LedgerBook(const QSqlDatabase &db, const LedgerKind &kind) : m_db(db), m_kind(kind) {}
    const LedgerKind &kind() const { return m_kind; }

    // The names of every ledger in table order; `skipEmpty` leaves out rows without a name.
    QStringList names(bool skipEmpty, DbError *err = nullptr) const;
    // A ledger as a list shows it: its rowid and its name.
    struct Entry {
        qint64 rowid = 0;
        QString name;
    };
    QList<Entry> entries(bool skipEmpty, DbError *err = nullptr) const;
    // `row`, when given, receives the ledger's columns (its rowid among them) as read.
    std::optional<LedgerColumns> read(const QString &name, DbError *err = nullptr, RowSnapshot *row = nullptr) const;
    // The ledger row `rowid` as a window read it, only while it holds `name`: another program
    // may rename a ledger, or delete it and give its rowid to one it adds. Without a rowid (0),
    // the ledger of the name.
    RowKey ledgerKey(qint64 rowid, const QString &name) const;
    // Stores the whole definition, every column set anew.
    DbError save(const QString &name, const LedgerColumns &columns) const;
    // The ledger window's save of the definition it read (`row`) and showed (`shown`): of the
    // choice columns of `columns`, only those that differ from `shown` are written, and the
    // condition text then follows the columns as stored; one transaction. When a column the user
    // changed was changed in the file too since it was read, nothing is written and `conflicts`
    // names it. A ledger that is gone, or no longer the one read (its rowid in `row`), is
    // DbError::rowGone(), also when nothing was to write.
    DbError saveChanges(const QString &name, const RowSnapshot &row, const LedgerColumns &shown, const LedgerColumns &columns,
                        QList<FieldConflict> *conflicts) const;
    DbError add(const QString &name) const;
    // A ledger that another program renamed or deleted meanwhile (ledgerKey) is
    // DbError::rowGone(), nothing renamed or deleted.
    DbError rename(const QString &name, const QString &newName, qint64 rowid = 0) const;
    DbError remove(const QString &name, qint64 rowid = 0) const;

    // A code of itemcode as the ledger window offers it: its kind, position and character, and
    // the entry text "3、封存".
    struct Code {
        QString item;     // 类别, 标识, 特征
        int position = 1; // CodeNo
        QString code;
        QString text;
    };
    // Every code, by kind, position and code.
    QList<Code> codes(DbError *err = nullptr) const;
    // The codes a ledger can leave out: position 1 of 标识, and every code flagged for single
    // machines (ifdantai).
    QList<Code> leftOutCodes(DbError *err = nullptr) const;
    // The entry text of the code `code` of kind `item` at `position`, or "无法识别的码" when none;
    // the kind counts only where the ledger kind says so.
    QString codeText(const QString &item, const QString &code, int position, DbError *err = nullptr) const;

    // A category entry "12、车床" ("12" alone without a name); categories of one level (code length
    // 1, 2 or 3) below `parent` (its code prefix; empty for every one of the level).
    QStringList categoryEntries(int level, const QString &parent, DbError *err = nullptr) const;
    // The entry of category `code`, or empty when there is none.
    QString categoryEntry(const QString &code, DbError *err = nullptr) const;

private:
    QList<Code> readCodes(const QString &where, DbError *err) const;
    DbError inOne(const QString &sql, const QVariantList &binds) const;

    QSqlDatabase m_db;
    LedgerKind m_kind;
};

// "新建台帐" followed by the smallest whole number from 1 that no ledger has.
QString proposedLedgerName(const QStringList &existing);
// Whether `name` is a ledger name already (letter case ignored, as the table compares names).
bool ledgerNameTaken(const QStringList &existing, const QString &name);
// The longest ledger name in code-page-936 bytes.
inline constexpr int kLedgerNameBytes = 40;
inline const QString kUnknownCode = QStringLiteral("无法识别的码");
inline const QString kUnknownNumber = QStringLiteral("无法识别的编号");

} // namespace qorva
