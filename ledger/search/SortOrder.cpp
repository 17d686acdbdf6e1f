/*
 * Builds the ordering of search results and the custom-sort chooser. A SortOrder is a list of
 * column keys with directions; orderText writes it as plain text, and orderSql turns it into an
 * ORDER BY list through the column table below. fixedSorts and sortCandidates are the lists a
 * window offers. CustomSortChoice moves candidates into a chosen list and reads each entry's
 * direction back from the entry's own text, so the text directedEntry writes and the text
 * entryDirection reads must keep the same ending words.
 */
#include "search/SortOrder.h"

#include "core/Gbk.h"

namespace qorva::ledger {

namespace {

// Bytes, in code page 936, that gbkPadRight fills a caption to before the direction word is
// appended, so direction words line up in the list.
constexpr int kEntryWidth = 18;
const QString kAscending = QStringLiteral("升序");
const QString kDescending = QStringLiteral("降序");

// Columns a result may be ordered by, as the order text names them, and their SQL.
struct OrderColumn {
    const char *name;
    const char *sql;
};
// Each column of sortCandidates has a row here, in the same order; a column with no row here is
// dropped from orderSql.
const OrderColumn kOrderColumns[] = {
    {"EQUIPMENTNO", "basedata.EQUIPMENTNO"},
    {"EQUIPMENTNAME", "basedata.EQUIPMENTNAME"},
    {"MODEL", "basedata.MODEL"},
    {"PATTERN", "basedata.PATTERN"},
    {"PRODUCEDDATE", "basedata.PRODUCEDDATE"},
    {"PRODUCEDNATIONALITY", "basedata.PRODUCEDNATIONALITY"},
    {"PRODUCEDWORKS", "basedata.PRODUCEDWORKS"},
    {"PRODUCEDSN", "basedata.PRODUCEDSN"},
    {"INSTALLEDDATE", "basedata.INSTALLEDDATE"},
    {"DATEFROM", "basedata.DATEFROM"},
    {"NUMBER", "department.\"Number\""},
    {"DEPART", "department.Depart"},
    {"SORT", "basedata.\"SORT\""},
    {"LABEL", "basedata.\"LABEL\""},
    {"CHARACTER", "basedata.\"CHARACTER\""},
    {"VALUE", "basedata.\"VALUE\""},
    {"PUREVALUE", "basedata.PUREVALUE"},
    {"LIFESPAN", "basedata.LIFESPAN"},
    {"MACHINEQUOTIETY", "basedata.MACHINEQUOTIETY"},
    {"ELECTRICQUOTIETY", "basedata.ELECTRICQUOTIETY"},
    {"ELECTROMOTORNUMBER", "basedata.ELECTROMOTORNUMBER"},
    {"TOTALPOWER", "basedata.TOTALPOWER"},
    {"MAINMOTORNUMBER", "basedata.MAINMOTORNUMBER"},
    {"MAINMOTORPOWER", "basedata.MAINMOTORPOWER"},
    {"nextljzj", "basedata.nextljzj"},
    {"DEPRECIATEDVALUE", "basedata.DEPRECIATEDVALUE"},
    {"MONTHDEPRECIATIONVALUE", "basedata.MONTHDEPRECIATIONVALUE"},
    {"MONTHDEPRECIATIONRATE", "basedata.MONTHDEPRECIATIONRATE"},
    {"NEWQUOTIETY", "basedata.NEWQUOTIETY"},
    {"canzhi", "basedata.canzhi"},
    {"weight", "basedata.WEIGHT"},
};

// Linear, case-insensitive search, so "WEIGHT" and "weight" both find the same row; an unknown
// name gives nullptr.
const char *orderColumnSql(const QString &column)
{
    for (const OrderColumn &c : kOrderColumns) {
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.sql;
    }
    return nullptr;
}

} // namespace

// Default writes the bare column, so {EQUIPMENTNO Asc, VALUE Desc, MODEL Default} gives
// "EQUIPMENTNO ASC,VALUE DESC,MODEL"; an empty order gives an empty string.
QString orderText(const SortOrder &order)
{
    QStringList parts;
    for (const SortKey &k : order) {
        switch (k.direction) {
        case SortKey::Direction::Default:
            parts << k.column;
            break;
        case SortKey::Direction::Asc:
            parts << k.column + QStringLiteral(" ASC");
            break;
        case SortKey::Direction::Desc:
            parts << k.column + QStringLiteral(" DESC");
            break;
        }
    }
    return parts.join(QLatin1Char(','));
}

QString orderSql(const SortOrder &order)
{
    QStringList parts;
    for (const SortKey &k : order) {
        const char *column = orderColumnSql(k.column);
        if (!column)
            continue;
        // Asc and Default both add nothing, since SQL sorts ascending by default; only Desc adds "
        // DESC".
        parts << QLatin1String(column) + (k.direction == SortKey::Direction::Desc ? QStringLiteral(" DESC") : QString());
    }
    // The key runs the way the last column does, so a sort by one indexed column reads its index.
    const bool descending = !order.isEmpty() && order.last().direction == SortKey::Direction::Desc;
    // The key is always appended, so an empty order still yields "basedata.EQUIPMENTID". Example:
    // {VALUE Desc, MODEL Default} gives basedata."VALUE" DESC, basedata.MODEL,
    // basedata.EQUIPMENTID.
    parts << (descending ? QStringLiteral("basedata.EQUIPMENTID DESC") : QStringLiteral("basedata.EQUIPMENTID"));
    return parts.join(QStringLiteral(", "));
}

const QList<FixedSort> &fixedSorts()
{
    using D = SortKey::Direction;
    // Built once on first call and shared by reference for the rest of the run.
    static const QList<FixedSort> sorts{
        {QStringLiteral("按设备编号排序"), {{QStringLiteral("EQUIPMENTNO"), D::Default}}},
        {QStringLiteral("按设备名称排序"), {{QStringLiteral("EQUIPMENTNAME"), D::Default}}},
        {QStringLiteral("按始用年月排序"), {{QStringLiteral("DATEFROM"), D::Asc}}},
        {QStringLiteral("按耐用年限排序"), {{QStringLiteral("LIFESPAN"), D::Asc}}},
        {QStringLiteral("按设备原值排序"), {{QStringLiteral("VALUE"), D::Desc}}},
    };
    return sorts;
}

const QList<SortCandidate> &sortCandidates()
{
    // Captions are the window's text for each field; columns are the names orderColumnSql looks
    // up.
    static const QList<SortCandidate> candidates{
        {QStringLiteral("设备编号"), QStringLiteral("EQUIPMENTNO")},
        {QStringLiteral("设备名称"), QStringLiteral("EQUIPMENTNAME")},
        {QStringLiteral("型号"), QStringLiteral("MODEL")},
        {QStringLiteral("规格"), QStringLiteral("PATTERN")},
        {QStringLiteral("出厂日期"), QStringLiteral("PRODUCEDDATE")},
        {QStringLiteral("生产国别"), QStringLiteral("PRODUCEDNATIONALITY")},
        {QStringLiteral("生产厂名"), QStringLiteral("PRODUCEDWORKS")},
        {QStringLiteral("出厂编号"), QStringLiteral("PRODUCEDSN")},
        {QStringLiteral("安装年月"), QStringLiteral("INSTALLEDDATE")},
        {QStringLiteral("始用年月"), QStringLiteral("DATEFROM")},
        {QStringLiteral("部门编号"), QStringLiteral("NUMBER")},
        {QStringLiteral("部门名称"), QStringLiteral("DEPART")},
        {QStringLiteral("类别"), QStringLiteral("SORT")},
        {QStringLiteral("标识"), QStringLiteral("LABEL")},
        {QStringLiteral("特征"), QStringLiteral("CHARACTER")},
        {QStringLiteral("原值"), QStringLiteral("VALUE")},
        {QStringLiteral("净值"), QStringLiteral("PUREVALUE")},
        {QStringLiteral("耐用年限"), QStringLiteral("LIFESPAN")},
        {QStringLiteral("机械复杂系数"), QStringLiteral("MACHINEQUOTIETY")},
        {QStringLiteral("电气复杂系数"), QStringLiteral("ELECTRICQUOTIETY")},
        {QStringLiteral("电动机台数"), QStringLiteral("ELECTROMOTORNUMBER")},
        {QStringLiteral("电动机总功率"), QStringLiteral("TOTALPOWER")},
        {QStringLiteral("主电动机台数"), QStringLiteral("MAINMOTORNUMBER")},
        {QStringLiteral("主电动机功率"), QStringLiteral("MAINMOTORPOWER")},
        {QStringLiteral("初始折旧额"), QStringLiteral("nextljzj")},
        {QStringLiteral("已折旧额"), QStringLiteral("DEPRECIATEDVALUE")},
        {QStringLiteral("月折旧额"), QStringLiteral("MONTHDEPRECIATIONVALUE")},
        {QStringLiteral("月折旧率"), QStringLiteral("MONTHDEPRECIATIONRATE")},
        {QStringLiteral("新度系数"), QStringLiteral("NEWQUOTIETY")},
        {QStringLiteral("残值率"), QStringLiteral("canzhi")},
        {QStringLiteral("重量"), QStringLiteral("weight")},
    };
    return candidates;
}

// Example: "型号" is 4 bytes in code page 936, so it gets 14 blanks and then "升序". Choosing Desc on
// that entry afterwards cuts the two-character word and appends "降序", keeping the padding.
QString directedEntry(const QString &entry, SortKey::Direction direction)
{
    const QString word = direction == SortKey::Direction::Desc ? kDescending : kAscending;
    // Only an entry that already ends in a direction word ends in "序", since no candidate caption
    // does.
    if (entry.endsWith(QStringLiteral("序")))
        return entry.chopped(2) + word;
    return gbkPadRight(entry, kEntryWidth) + word;
}

// A bare caption comes back unchanged; a padded entry is cut at the first blank, so "型号" followed
// by blanks and "升序" gives "型号".
QString entryCaption(const QString &entry)
{
    if (!entry.endsWith(QStringLiteral("序")))
        return entry;
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

// An entry still holding its bare caption, never given a direction, reads as Default.
SortKey::Direction entryDirection(const QString &entry)
{
    if (entry.endsWith(kAscending))
        return SortKey::Direction::Asc;
    if (entry.endsWith(kDescending))
        return SortKey::Direction::Desc;
    return SortKey::Direction::Default;
}

// Starts with every candidate offered and nothing chosen; the list is a working copy that choose
// and remove change.
CustomSortChoice::CustomSortChoice() : m_candidates(sortCandidates()) {}

QStringList CustomSortChoice::chosenEntries() const
{
    QStringList out;
    for (const Chosen &c : m_chosen)
        out << c.entry;
    return out;
}

// The limit check comes first, so at ten chosen even a bad index gets the message. A bad index
// below the limit returns false with no message.
bool CustomSortChoice::choose(int index, QString *refusal)
{
    if (m_chosen.size() >= kMaxSortFields) {
        if (refusal)
            *refusal = kTooManySortFields;
        return false;
    }
    if (index < 0 || index >= m_candidates.size())
        return false;
    const SortCandidate field = m_candidates.takeAt(index);
    // The entry starts as the bare caption, so its direction is Default until setDirection
    // rewrites it.
    m_chosen.append({field, field.caption});
    return true;
}

void CustomSortChoice::setDirection(int index, SortKey::Direction direction)
{
    // An out-of-range index is ignored.
    if (index >= 0 && index < m_chosen.size())
        m_chosen[index].entry = directedEntry(m_chosen.at(index).entry, direction);
}

void CustomSortChoice::remove(int index)
{
    if (index < 0 || index >= m_chosen.size())
        return;
    const Chosen c = m_chosen.takeAt(index);
    // The caption is taken back from the entry text without padding or direction word, and the
    // field returns at the end of the candidates, not at its former place.
    m_candidates.append({entryCaption(c.entry), c.field.column});
}

// The order follows the chosen entries in the order they were chosen, each direction read from its
// entry text.
std::optional<SortOrder> CustomSortChoice::order(QString *refusal) const
{
    if (m_chosen.isEmpty()) {
        if (refusal)
            *refusal = kNoSortField;
        return std::nullopt;
    }
    SortOrder out;
    for (const Chosen &c : m_chosen)
        out.append({c.field.column, entryDirection(c.entry)});
    return out;
}

} // namespace qorva::ledger
