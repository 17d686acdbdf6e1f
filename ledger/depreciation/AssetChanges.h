#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "freereport/FreeReport.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace qorva::ledger {

// The three asset changes and the two columns of each on every machine: its acquisition value
// and net value as of the change.
struct ChangeSlot {
    const char *name;        // "变更一"
    const char *value;       // "c1v1"
    const char *pure;        // "c1p1"
    const char *valueHeader; // "变更1原值"
    const char *pureHeader;  // "变更1净值"
};
inline constexpr std::array<ChangeSlot, 3> kChangeSlots{{
    {"变更一", "c1v1", "c1p1", "变更1原值", "变更1净值"},
    {"变更二", "c2v2", "c2p2", "变更2原值", "变更2净值"},
    {"变更三", "c3v3", "c3p3", "变更3原值", "变更3净值"},
}};

// The month of a change as stored: the year, "." and the month without a leading zero (2002.5);
// as shown: 2002年5月; as a depreciation period: 2002.05. Unreadable texts give empty ones.
QString changeMonthText(const QDate &month);
QString changeMonthDisplay(const QString &changeDate);
QString changeMonthPeriod(const QString &changeDate);
QDate changeMonth(const QString &changeDate); // the first day of the month, invalid when unreadable

// One machine of the slot grid.
struct SlotRow {
    qint64 id = 0;
    QString no;
    QString name;
    QVariant value;     // VALUE
    QVariant pure;      // PUREVALUE
    QVariant slotValue; // the slot's acquisition value
    QVariant slotPure;  // the slot's net value
};

// The row of a change in `valuechange`.
struct ChangeRecord {
    QString name;
    QString date; // empty until the change was saved
    QString reason;
};

// Asset changes: the change records, the slot values of the machines, filling a slot from the
// current values and writing a slot into them over the whole ledger.
class AssetChanges {
public:
    explicit AssetChanges(const QSqlDatabase &db) : m_db(db) {}

    // The depreciation parameters have a row.
    bool hasParameters(DbError *err) const;
    // The change's record, created with only its name when it has none; `read`, when given,
    // receives its columns as read.
    ChangeRecord select(const ChangeSlot &slot, DbError *err, RowSnapshot *read = nullptr) const;
    // Saves the month and the reason (trimmed) of the change, each only when given: the user
    // changed it since the window read the record (`read`), even to the value read. When one of them was changed in the
    // file too since then, nothing is written and `conflicts` names it. One transaction.
    DbError save(const ChangeSlot &slot, const RowSnapshot &read, const std::optional<QDate> &month,
                 const std::optional<QString> &reason, QList<FieldConflict> *conflicts) const;

    // Every machine with its values and the slot's, in the order of the ledger's keys.
    QList<SlotRow> rows(const ChangeSlot &slot, DbError *err) const;
    // The slot's two values of a grid row, as the grid read them.
    static RowSnapshot slotSnapshot(const ChangeSlot &slot, const SlotRow &row);
    // One slot value typed into the grid (`pure` false: the acquisition value) of machine `id`
    // numbered `number` as the grid read it, written when it differs from what the grid read
    // (`read`); when the value was changed in the file too since then, nothing is written and
    // `conflicts` names it. A machine another program deleted or renumbered meanwhile is
    // DbError::rowGone(). One transaction.
    DbError setSlotValue(const ChangeSlot &slot, qint64 id, const QString &number, bool pure, double v,
                         const RowSnapshot &read, QList<FieldConflict> *conflicts) const;
    // The slot of the machines of `rows` (key and number as the grid read them) takes their
    // current acquisition and net values, in one transaction; each row then holds the four values
    // as the file holds them after the write. A machine another program deleted or renumbered
    // since the grid read it is passed over (nothing is written for it) and `gone` says so.
    DbError fill(const ChangeSlot &slot, QList<SlotRow> &rows, bool *gone = nullptr) const;

    // Writes the slot into the current values of every machine whose slot holds values (an
    // empty slot value keeps the current one), then sets the accumulated depreciation and the
    // newness coefficient of every machine from them and moves both depreciation periods to the
    // change's month. One transaction. A change never saved has no month: nothing is written and
    // `refusal` says so.
    enum class WritePhase { Depreciation, Newness, Periods };
    DbError write(const ChangeSlot &slot, QString *refusal,
                  const std::function<void(WritePhase)> &progress = {}) const;

    // Makes sure the free report of the asset changes (kAssetChangeReport) exists (a new one is
    // defined with the ten columns of the values and slots); returns the names of all free reports.
    QStringList ensureReport(DbError *err) const;

private:
    QSqlDatabase m_db;
};

inline const QString kChangeNotSaved = QStringLiteral("本次变更尚未保存变更日期，请先保存！");

} // namespace qorva::ledger
