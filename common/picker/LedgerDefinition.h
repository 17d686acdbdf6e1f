#pragma once
#include "SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qorva {

// A ledger definition ("台帐"): a named selection of machines by the category number their
// equipment number begins with, a pattern of each of the three classification codes, and code
// values left out. The condition text (hztj) is stored for display only: every print rebuilds the
// condition from the structured columns with its values bound, so no stored text is ever run.

// A kind of ledger definitions: the table that holds them, the machine columns their conditions
// test, and the delivered ledgers, which cannot be renamed or deleted.
struct LedgerKind {
    QString table;           // one row per ledger: tzmc, hztj, Sort, Label, Character, Number, DONGTAI
    QString sortColumn;      // the 类别 code (3 positions)
    QString labelColumn;     // the 标识 code (3 positions)
    QString characterColumn; // the 特征 code (2 positions)
    QStringList protectedNames;
    // How a stored code is shown again: looked up among the codes of its own kind (类别, 标识,
    // 特征), or by its character and position alone.
    bool codesByKind = false;

    bool isProtected(const QString &name) const { return protectedNames.contains(name); }
    // The column of a kind of code ("类别", "标识", any other 特征).
    QString columnOfItem(const QString &item) const;
    // The kind of code a column holds ("类别", "标识", "特征"); empty for another column.
    QString itemOfColumn(const QString &column) const;
    int positions(const QString &column) const; // 2 for the 特征 column, else 3
};

// The columns of a ledger's row besides its name.
struct LedgerColumns {
    QString hztj;      // the condition as text, terms joined with " And "
    QString sort;      // 类别 pattern, "_" for a position without a code; empty without any
    QString label;     // 标识 pattern
    QString character; // 特征 pattern (two positions)
    QString number;    // category number (1 to 3 characters), or empty
    QString dongtai;   // the left-out codes, "3LABEL1" entries joined with ","

    bool operator==(const LedgerColumns &) const = default;
};

// A code value left out: its column, position and code character.
struct LeftOutCode {
    QString column;
    int position = 1;
    QString code;

    QString entry() const; // "3LABEL1"
    bool operator==(const LeftOutCode &) const = default;
};
// The entries of a DONGTAI text; an entry that names no code column of the kind or no position of
// it is skipped.
QList<LeftOutCode> parseLeftOut(const QString &dongtai, const LedgerKind &kind);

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
LedgerColumns buildLedger(const LedgerChoices &choices, const LedgerKind &kind);

// The condition of stored columns: the category term, the left-out terms in their order, then
// the patterns of 类别, 标识 and 特征.
struct LedgerTerm {
    QString column;  // EQUIPMENTNO or a code column of the kind
    bool negated = false;
    QString pattern; // as the text shows it
    QString bound;   // the value bound for "LIKE ? ESCAPE '\'"
};
QList<LedgerTerm> ledgerTerms(const LedgerColumns &columns, const LedgerKind &kind);
// "EQUIPMENTNO like '12%' And LABEL not like '3__' And SORT like '_D_'"; empty for every machine.
QString conditionText(const QList<LedgerTerm> &terms);
// The same as SQL over the columns of `table` with every pattern bound, terms joined with AND;
// empty for every machine.
SqlCondition ledgerCondition(const LedgerColumns &columns, const LedgerKind &kind, const QString &table);

} // namespace qorva
