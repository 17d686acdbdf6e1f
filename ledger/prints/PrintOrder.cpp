/*
 * Holds the fixed list of fields the ledger prints can be ordered by and turns the user's choices
 * into an ORDER BY clause. Entries in the choice list are texts: directedText writes a caption
 * padded to a fixed byte width followed by 升序 or 降序. directionOf and captionOf read the direction
 * and the caption back out of such a text, so all three rely on the same layout.
 */
#include "prints/PrintOrder.h"

#include "core/Gbk.h"

#include <QStringList>

namespace qorva::ledger {

namespace {
const QString kUp = QStringLiteral("升序");
const QString kDown = QStringLiteral("降序");
// The width is counted in bytes of code page 936, where a Chinese character takes two, so 设备编号 (8
// bytes) gets 10 blanks.
constexpr int kCaptionBytes = 18;
} // namespace

const QList<OrderField> &orderCandidates()
{
    // The list is built once, on the first call, and then shared.
    static const QList<OrderField> fields = [] {
        const char *table[][2] = {
            {"设备编号", "EQUIPMENTNO"},        {"设备名称", "EQUIPMENTNAME"},
            {"型号", "MODEL"},                  {"规格", "PATTERN"},
            {"出厂日期", "PRODUCEDDATE"},       {"生产国别", "PRODUCEDNATIONALITY"},
            {"生产厂名", "PRODUCEDWORKS"},      {"出厂编号", "PRODUCEDSN"},
            {"安装年月", "INSTALLEDDATE"},      {"始用年月", "DATEFROM"},
            {"部门编号", "NUMBER"},             {"部门名称", "DEPART"},
            {"类别", "SORT"},                   {"标识", "LABEL"},
            {"特征", "CHARACTER"},              {"原值", "VALUE"},
            {"净值", "PUREVALUE"},              {"耐用年限", "LIFESPAN"},
            {"机械复杂系数", "MACHINEQUOTIETY"}, {"电气复杂系数", "ELECTRICQUOTIETY"},
            {"电动机台数", "ELECTROMOTORNUMBER"}, {"电动机总功率", "TOTALPOWER"},
            {"主电动机台数", "MAINMOTORNUMBER"}, {"主电动机功率", "MAINMOTORPOWER"},
            {"初始折旧额", "nextljzj"},         {"已折旧额", "DEPRECIATEDVALUE"},
            {"月折旧额", "MONTHDEPRECIATIONVALUE"}, {"月折旧率", "MONTHDEPRECIATIONRATE"},
            {"新度系数", "NEWQUOTIETY"},        {"残值率", "canzhi"},
            {"重量", "weight"},
        };
        QList<OrderField> out;
        for (const auto &f : table)
            out << OrderField{QString::fromUtf8(f[0]), QString::fromLatin1(f[1])};
        return out;
    }();
    return fields;
}

QString orderClause(const QList<OrderChoice> &choices)
{
    // With no choice the default order is returned, keeping its leading blank.
    if (choices.isEmpty())
        return kDefaultOrder;
    QStringList parts;
    for (const OrderChoice &c : choices) {
        switch (c.direction) {
        case OrderDirection::Ascending:
            parts << c.column + QStringLiteral(" ASC");
            break;
        case OrderDirection::Descending:
            parts << c.column + QStringLiteral(" DESC");
            break;
        case OrderDirection::None:
            parts << c.column;
            break;
        }
    }
    // Parts are joined with commas and no blanks: {MODEL ascending, VALUE descending} gives "
    // order by MODEL ASC,VALUE DESC".
    return QStringLiteral(" order by ") + parts.join(QLatin1Char(','));
}

QString directedText(const QString &text, OrderDirection direction)
{
    const QString suffix = direction == OrderDirection::Descending ? kDown : kUp;
    // A text that doesn't end in 序 has no direction yet and is padded first. Otherwise its last
    // two characters, 升序 or 降序, are replaced by the suffix for direction, and the padding is kept.
    if (!text.endsWith(QStringLiteral("序")))
        return gbkPadRight(text, kCaptionBytes) + suffix;
    return text.left(text.size() - 2) + suffix;
}

OrderDirection directionOf(const QString &text)
{
    if (text.endsWith(kUp))
        return OrderDirection::Ascending;
    if (text.endsWith(kDown))
        return OrderDirection::Descending;
    return OrderDirection::None;
}

// The captions in the list hold no blanks, so the first blank is where the padding begins; a text
// without a blank is returned whole.
QString captionOf(const QString &text) { return text.section(QLatin1Char(' '), 0, 0); }

} // namespace qorva::ledger
