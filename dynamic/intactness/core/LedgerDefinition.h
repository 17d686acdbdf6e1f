#pragma once
#include "picker/SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvel {

// An intactness ledger: a named selection of the machine rows of the monthly intactness record
// by the category number their equipment number begins with, a pattern of each of the three
// classification codes, and code values left out. The stored condition text (hztj) is kept for
// reading only: every print rebuilds the condition from the structured columns with its values
// bound.

// The two delivered ledgers the print treats by name; they cannot be renamed or deleted.
inline const QString kShopLedger = QStringLiteral("各车间完好分台帐");
inline const QString kNotIntactLedger = QStringLiteral("不完好设备台帐");
bool isProtectedLedger(const QString &name);

// The columns of a ledger's row of sz_tz besides its name.
struct LedgerColumns {
    QString hztj;      // the condition as text, terms joined with " And "
    QString sort;      // 类别 pattern, "_" for a position without a code; empty without any
    QString label;     // 标识 pattern
    QString character; // 特征 pattern (two positions)
    QString number;    // category number (1 to 3 characters), or empty
    QString dongtai;   // the left-out codes, "3LABEL1" entries joined with ","

    bool operator==(const LedgerColumns &) const = default;
};

// A code value left out: its column (SORT1, LABEL or CHARACTER1), position and code character.
struct LeftOutCode {
    QString column;
    int position = 1;
    QString code;

    QString entry() const; // "3LABEL1"
    bool operator==(const LeftOutCode &) const = default;
};
// The entries of a DONGTAI text; an entry that names no known column or position is skipped.
QList<LeftOutCode> parseLeftOut(const QString &dongtai);
// The column of a kind of code ("类别" SORT1, "标识" LABEL, any other CHARACTER1).
QString codeColumn(const QString &item);

// What the ledger window shows: the texts of the three category boxes (levels 1 to 3), of the
// 类别, 标识 and 特征 code boxes by position, and the ticked left-out codes in list order. Only the
// first character of a code box counts, and the first 1, 2 or 3 characters of a category box.
struct LedgerChoices {
    QString categories[3];
    QString sorts[3];
    QString labels[3];
    QString characters[2];
    QList<LeftOutCode> leftOut;
};
LedgerColumns buildLedger(const LedgerChoices &choices);

// The condition of stored columns: the category term, the left-out terms in their order, then
// the patterns of 类别, 标识 and 特征.
struct LedgerTerm {
    QString column;  // EQUIPMENTNO, SORT1, LABEL or CHARACTER1
    bool negated = false;
    QString pattern; // as the text shows it
    QString bound;   // the value bound for "LIKE ? ESCAPE '\'"
};
QList<LedgerTerm> ledgerTerms(const LedgerColumns &columns);
// "EQUIPMENTNO like '12%' And LABEL not like '3__' And SORT1 like '_D_'"; empty for every machine.
QString conditionText(const QList<LedgerTerm> &terms);
// The same as SQL over the columns of `table` with every pattern bound, terms joined with AND;
// empty for every machine.
qorva::SqlCondition ledgerCondition(const LedgerColumns &columns, const QString &table = QStringLiteral("whqk_mx"));

} // namespace tarvel
