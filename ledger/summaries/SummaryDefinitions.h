#pragma once
#include "core/DbError.h"
#include "picker/SqlCondition.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva::ledger {

// What the four statistical summaries count is defined by the user: per summary its category
// items (named rows selecting machines by the category numbers their equipment number begins
// with) and the classification codes whose machines it leaves out. The texts stored for both
// (`lbhz`, the `_tj` columns) are written for display and for older readers only: a summary run
// rebuilds every condition from its structure (the category numbers, the left-out codes of the
// `_dt` column) with its values bound, so no stored text is ever run.

enum class SummaryKind { General, ServiceYear, BigSort, Xishu };

struct SummaryTables {
    QString categories; // shezhi_general, shezhi_serviceyear, shezhi_bigsort, shezhi_xishu
    QString inclusion;  // column of shezhi_bbaohan with the condition text: general_tj, ...
    QString leftOut;    // its list of left-out codes: general_dt, ...
    int fixedRows = 0;  // the rows a fixed-slot table holds (10, 11); 0: any number, the user adds them
    QString order() const { return fixedRows ? QStringLiteral("sstno") : QStringLiteral("leibie"); }
};
const SummaryTables &summaryTables(SummaryKind kind);

// A category item's name takes at most this many bytes of code page 936.
inline constexpr int kCategoryNameBytes = 40;

// A classification code left out of a summary: the code column (SORT, LABEL, CHARACTER), the
// position in it and the code character.
struct LeftOutCode {
    QString column;
    int position = 1;
    QString code;

    QString entry() const; // "1LABEL1"
    QString term() const;  // "LABEL not like '1??'"
    bool operator==(const LeftOutCode &) const = default;
};
// The entries of a stored list ("1LABEL1,ASORT1"); an entry naming no code column or position is
// skipped.
QList<LeftOutCode> parseLeftOut(const QString &list);
QString leftOutList(const QList<LeftOutCode> &codes);     // entries joined by ","
QString inclusionText(const QList<LeftOutCode> &codes);   // terms joined by " And "
// The condition over basedata's columns, every pattern bound; empty when nothing is left out.
SqlCondition inclusionCondition(const QList<LeftOutCode> &codes);

// The category condition: terms "EQUIPMENTNO like 'P*'" joined by " Or ", P a category number.
QString categoryText(const QStringList &prefixes);
QString categoryDisplay(const QStringList &prefixes); // the same with "设备编号"
// The category numbers of a stored condition; an empty text gives none (every machine), a text
// that is not of that form gives nothing.
std::optional<QStringList> parseCategory(const QString &lbhz);
// True when the equipment number's head `number` begins with one of the prefixes (letter case
// ignored); every number matches an empty list.
bool matchesCategory(const QStringList &prefixes, const QString &number);
// The condition as SQL over EQUIPMENTNO with the prefixes bound; empty for no prefix.
SqlCondition categoryCondition(const QStringList &prefixes);
inline const QString kUnreadableCategory = QStringLiteral("类别条件无法识别：");

// A candidate of the left-out list: the codes of the first 标识 position and every code flagged
// ifdantai, in the order of item, position and code; shown as code, "、" and its meaning.
struct Candidate {
    LeftOutCode code;
    QString text;
};
QList<Candidate> leftOutCandidates(const QSqlDatabase &db, DbError *err = nullptr);

// A category item as stored.
struct CategoryItem {
    qint64 rowid = 0; // names the row only while it holds `leibie` (DefinitionStore::itemKey)
    QString leibie;
    QString lbhz;
    QString lbxianshi;
    bool named = true; // false: leibie is Null
};
QList<CategoryItem> readCategories(const QSqlDatabase &db, SummaryKind kind, DbError *err = nullptr);
// The summary's left-out codes (an absent row or an empty column: none).
QList<LeftOutCode> readLeftOut(const QSqlDatabase &db, SummaryKind kind, DbError *err = nullptr);

// A category item of a run: its name and its category numbers, read from the stored row. A row
// whose condition is not of the stored form is refused with kUnreadableCategory.
struct Category {
    QString name;
    QStringList prefixes;
};
QList<Category> runCategories(const QSqlDatabase &db, SummaryKind kind, DbError *err = nullptr);

// A category slot of the main-category and complexity-coefficient summaries: the k-th row of the
// settings in sstno order, its name and condition trimmed (a row without a name has neither).
struct Slot {
    QString name;
    QStringList prefixes;
    bool readable = true; // false: the stored condition is not of the stored form
    QString condition;    // as stored, for the message
};
// The slots, read when the window opens. `rightCount` is false when the table does not hold exactly
// the summary's number of rows; an empty table is refused so as well, since every slot would then
// count every machine of its class.
QList<Slot> readSlots(const QSqlDatabase &db, SummaryKind kind, bool *rightCount, DbError *err = nullptr);

} // namespace qorva::ledger
