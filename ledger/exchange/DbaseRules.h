#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qorva::ledger {

// The rules by which a row of the other equipment system's dBASE files becomes a machine.

// Which of the other system's files a table is, by the first of its columns, in column order,
// that bears a marker name: "报废日期" scrapped machines, "调拨日期" transferred machines, "封存年月"
// the ledger; none of them: a file of no kind, which is not imported.
enum class DbaseKind { None, Scrapped, Transferred, Ledger };
DbaseKind dbaseKindOf(const QStringList &columns);

// A month "1998.5" (6 characters, the 5th a point) becomes "1998.05"; anything else, Null
// included, stays as it is.
QVariant monthZeroFill(const QVariant &value);

// A code converted into a column of three or two positions. `written` false: the column is not
// written. `failed`: the value has no conversion (too long); the column is not written either.
struct CodeResult {
    bool written = true;
    bool failed = false;
    QString code;
};

// "类别" into SORT: Null gives three blanks; otherwise filled with blanks to 3 characters c1 c2 c3,
// and c1 " " c2 when c2 is "Z", "G" or "S".
CodeResult sortCode(const QVariant &value);
// "特征" into CHARACTER: Null gives two blanks; otherwise filled to 2 characters, and " N" when
// the first is "N".
CodeResult characterCode(const QVariant &value);
// "标识" into LABEL for the ledger file.
CodeResult ledgerLabel(const QVariant &value);
// "标识" into LABEL with the state digit of a scrapped ('1') or transferred ('2') machine.
CodeResult stateLabel(const QVariant &value, QChar digit);

// The state a ledger file's "标识" records: its first character "1" scrapped, "2" transferred,
// "3" sealed; nothing for another character or a Null value.
struct StateRow {
    QString state;   // "L1", "L2", "L3"
    QString explain; // "报废", "调拨", "封存"
};
std::optional<StateRow> ledgerState(const QVariant &label);
inline const StateRow kScrappedState{QStringLiteral("L1"), QStringLiteral("报废")};
inline const StateRow kTransferredState{QStringLiteral("L2"), QStringLiteral("调拨")};
inline const StateRow kSealedState{QStringLiteral("L3"), QStringLiteral("封存")};

// The memo of a transferred machine's state row: "调拨去向：" and the place, then on new lines
// "调拨价：" and the price as a number ("调拨价：5000", "调拨价：1234.5") and "备注：" and the
// remark, each when it is given.
QString transferMemo(const QVariant &place, const QVariant &price, const QVariant &remark);

// The size of a file as the file list shows it: kilobytes (of 1000 bytes), plus 0.5, rounded, with
// thousands separators, followed by "kb".
QString dbaseFileSize(qint64 bytes);

} // namespace qorva::ledger
