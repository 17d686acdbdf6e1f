/*
 * Builds the banded print layout of the main-item summary for one result kind. The kind sets the
 * page width, which name columns lead (department for 1 and 2, code entry for 2 and 3), and
 * whether column totals are added (1 only). The nine measure columns then share the width that is
 * left equally, in the same order as mainItemDisplay selects them.
 */
#include "summaries/FrmHuizong.h"

#include "shared/BandedPrint.h"

namespace qorva::ledger {

using namespace qorva::report;

Report mainItemReport(int kind)
{
    // Kinds 2 and 3 get the wider page because they carry the code-entry column.
    const int width = kind == 2 || kind == 3 ? 18112 : 17550;
    Report r = bandedReport(QString(), QStringLiteral("dechuizong"), width, kDesignedMargins);
    r.name = QStringLiteral("设备汇总查询");
    // The title is the one the user typed.
    for (Label &l : r.pageHeader.labels)
        if (l.name == QLatin1String("Labelbt"))
            l.name = QStringLiteral("Labelbiaotou");
    // The three labels sit symmetrically about the page centre: Labeldate1 ends at width / 2 -
    // 200, the dash is centred on width / 2, and Labeldate2 starts at width / 2 + 200.
    r.pageHeader.labels << bandLabel(QStringLiteral("Labeldate1"), {}, width / 2 - 1500, 520, 1300, Align::Right)
                        << bandLabel(QStringLiteral("Label4"), QStringLiteral("-"), width / 2 - 150, 520, 300, Align::Center)
                        << bandLabel(QStringLiteral("Labeldate2"), {}, width / 2 + 200, 520, 1300);
    // The caption ends exactly where Labeldate begins (width - 2200), so the two read as one line.
    r.reportFooter.labels << bandLabel({}, QStringLiteral("汇总日期："), width - 3300, 700, 1100, Align::Right)
                          << bandLabel(QStringLiteral("Labeldate"), {}, width - 2200, 700, 1600);
    r.reportFooter.height = 1000;
    // Sum of the leading name columns, subtracted before the measures share the width.
    int nameWidth = 0;
    if (kind == 1 || kind == 2) {
        r.columns << bandColumn(QStringLiteral("department"), QStringLiteral("部 门 名 称"), 2600);
        nameWidth += 2600;
    }
    if (kind == 2 || kind == 3) {
        r.columns << bandColumn(QStringLiteral("item"), QStringLiteral("类 别 属 性"), 2600);
        nameWidth += 2600;
    }
    // Field names and order must match the columns the display statement selects from
    // tem_sumtable.
    const struct {
        const char *field;
        const char *caption;
        const char *format;
    } measures[] = {{"taishu", "台 数", "0"},         {"value", "原值（元）", "0.00"},     {"purevalue", "净值（元）", "0.00"},
                    {"xdxs", "新度系数", "0.00"},     {"leiji", "累计折旧额（元）", "0.00"}, {"fj", "机械复杂系数", "0.0"},
                    {"fd", "电气复杂系数", "0.0"},    {"motor", "电动机台数", "0"},        {"power", "电动机功率（KW）", "0.000"}};
    // For example, kind 2 gives (18112 - 5200) / 9 = 1434, kind 1 gives (17550 - 2600) / 9 = 1661,
    // and kind 4 gives 17550 / 9 = 1950; the integer division drops any remainder.
    const int each = (width - nameWidth) / 9;
    for (const auto &m : measures)
        r.columns << bandColumn(QString::fromLatin1(m.field), QString::fromUtf8(m.caption), each, Align::Right,
                                QString::fromLatin1(m.format));
    if (kind == 1) {
        // The totals of the department rows under their columns.
        for (const char *field : {"taishu", "value", "purevalue", "leiji", "fj", "fd", "motor", "power"}) {
            Total t;
            t.field = QString::fromLatin1(field);
            r.totals << t;
        }
        r.totalsCaption = QStringLiteral("**** 小计 ****");
    }
    return r;
}

} // namespace qorva::ledger
