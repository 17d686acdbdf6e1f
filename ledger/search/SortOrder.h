#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorva::ledger {

// The order of the search result: up to ten columns, each ascending, descending or as the
// engine sorts by default (ascending). Columns come only from the fixed lists below.
struct SortKey {
    enum class Direction { Default, Asc, Desc };
    QString column; // as the order text names it: "EQUIPMENTNO", "NUMBER", "weight", ...
    Direction direction = Direction::Default;
    bool operator==(const SortKey &) const = default;
};
using SortOrder = QList<SortKey>;

// The order as text, columns and directions joined with ",": "EQUIPMENTNO ASC,VALUE DESC,MODEL".
QString orderText(const SortOrder &order);
// The ORDER BY list of the result query, every column quoted and taken from its table; the
// machine's key closes it, so rows of equal values keep one order (the five fixed orders are
// read from their indexes). Columns outside the fixed lists are left out.
QString orderSql(const SortOrder &order);

// The five sort options of the window and their orders ("按设备编号排序" -> EQUIPMENTNO, ...).
struct FixedSort {
    QString caption;
    SortOrder order;
};
const QList<FixedSort> &fixedSorts();
inline const QString kCustomSortCaption = QStringLiteral("自定义排序……");
inline constexpr int kMaxSortFields = 10;

// The 31 fields the custom sort offers, in their order.
struct SortCandidate {
    QString caption;
    QString column;
};
const QList<SortCandidate> &sortCandidates();

// The entry of a chosen field with a direction: the caption, blanks up to 18 bytes (code page
// 936) and "升序" or "降序"; an entry that carries a direction already gets the new one.
QString directedEntry(const QString &entry, SortKey::Direction direction);
// The caption of a chosen entry: its text up to the first blank when it carries a direction.
QString entryCaption(const QString &entry);
// The direction an entry carries.
SortKey::Direction entryDirection(const QString &entry);

// The chosen list of the custom sort: fields move between the candidates and the chosen
// entries; the order is read from the chosen entries as they stand.
class CustomSortChoice {
public:
    CustomSortChoice();

    const QList<SortCandidate> &candidates() const { return m_candidates; }
    QStringList chosenEntries() const;
    int chosenCount() const { return int(m_chosen.size()); }

    // Moves candidate `index` to the end of the chosen entries; refused (false, with the
    // message) when ten are chosen already.
    bool choose(int index, QString *refusal = nullptr);
    // Gives chosen entry `index` the direction.
    void setDirection(int index, SortKey::Direction direction);
    // Puts chosen entry `index` back at the end of the candidates.
    void remove(int index);
    // The order of the chosen entries; refused (nothing, with the message) when none is chosen.
    std::optional<SortOrder> order(QString *refusal = nullptr) const;

private:
    struct Chosen {
        SortCandidate field;
        QString entry;
    };
    QList<SortCandidate> m_candidates;
    QList<Chosen> m_chosen;
};

inline const QString kTooManySortFields = QStringLiteral("选中的排序字段不可以超过10个！");
inline const QString kNoSortField = QStringLiteral("请选择排序字段！");

} // namespace qorva::ledger
