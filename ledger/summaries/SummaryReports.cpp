/*
 * Builds the banded print layouts of the summaries. Each starts from frame, which adds the title,
 * the unit and date labels and a footer for hand entries. A name column follows, then figure
 * columns bound to the summary table's fields, sharing the rest of the width equally. Head cells
 * span column index ranges, with 0 as the name column and figure column n at index n, over two or
 * three head rows. The order of the fields must agree with the spans the heads give afterwards.
 * The slot reports take their slot names from the caller, and the service-year report takes its
 * five decade captions.
 */
#include "summaries/SummaryReports.h"

#include "shared/BandedPrint.h"
#include "summaries/BigSortSummary.h"
#include "summaries/XishuSummary.h"

namespace qorva::ledger {

using namespace qorva::report;

namespace {

// A summary's frame: title, company, the date label at the right, the footer for hand entries.
Report frame(const QString &title, const QString &command, int width, const QString &unit, const QString &dateCaption)
{
    // Positions are x, y and width in twips. The date caption ends at width − 4400 + 1100 = width
    // − 3300, exactly where the Labeldate field begins, so both stay anchored to the right edge.
    Report r = bandedReport(title, command, width, kDesignedMargins);
    r.pageHeader.labels << bandLabel({}, unit, 6200, 520, 3000)
                        << bandLabel({}, dateCaption, width - 4400, 520, 1100, Align::Right)
                        << bandLabel(QStringLiteral("Labeldate"), {}, width - 3300, 520, 1600);
    // The department entry sits at the left, the maker's entry at half width.
    r.reportFooter.labels << bandLabel({}, QStringLiteral("制表部门："), 300, 150, 1400)
                          << bandLabel({}, QStringLiteral("制    表："), width / 2, 150, 1400);
    r.headRowHeight = 300;
    r.headPoints = 8;
    r.rowPoints = 8;
    return r;
}

// `count` figure columns sharing what is left of `width` after the name column.
void addFigures(Report &r, const QStringList &fields, const QList<QString> &formats, int width, int nameWidth)
{
    // Integer division leaves the remainder unused. Example: the service-year print gives (19335 −
    // 1700) / 32 = 551 twips each, with 3 left over. `fields` must not be empty.
    const int each = (width - nameWidth) / int(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        r.columns << bandColumn(fields.at(i), {}, each, Align::Right, formats.value(i));
}

HeadCell head(const QString &text, int first, int last, int row, int rowSpan = 1, bool vertical = false)
{
    // The arguments are the text, the first and last column index, the head row, the rows spanned
    // and whether the text runs vertically.
    return HeadCell{text, first, last, row, rowSpan, vertical, {}};
}

HeadCell corner(const QStringList &parts, int rows)
{
    // Sits at column 0 over `rows` head rows and carries its captions as separate parts instead of
    // one text.
    HeadCell h{QString(), 0, 0, 0, rows, false, parts};
    return h;
}

} // namespace

Report serviceYearReport(const QStringList &bandHeads)
{
    // 5 bands × 3 kinds × 2 figures make 30 columns; the two totals bring it to 32. Band b covers
    // indices 1 + 6b to 6 + 6b, and the totals sit at 31 and 32.
    const int width = 19335;
    Report r = frame(QStringLiteral("全  厂  设  备  役  龄  汇  总  表"), QStringLiteral("decserviceyear"), width,
                     QStringLiteral("原值单位： 万元"), QStringLiteral("汇总日期："));
    r.rowPoints = r.headPoints = 7; // 32 figure columns: "100.00" fits its column
    r.columns << bandColumn(QStringLiteral("Sort"), {}, 1700);
    QStringList fields;
    QList<QString> formats;
    // These match kBandPrefixes, giving names such as "sixty_main_value" that must agree with
    // serviceyear's columns.
    static const char *const prefixes[5] = {"fifty", "sixty", "seventy", "eighty", "ninty"};
    for (const char *p : prefixes)
        for (const char *k : {"sum", "main", "import"})
            for (const char *f : {"number", "value"}) {
                fields << QStringLiteral("%1_%2_%3").arg(QLatin1String(p), QLatin1String(k), QLatin1String(f));
                // Values print with two decimals; counts take no format.
                formats << (QLatin1String(f) == QLatin1String("value") ? QStringLiteral("0.00") : QString());
            }
    fields << QStringLiteral("total_number") << QStringLiteral("total_value");
    formats << QString() << QStringLiteral("0.00");
    addFigures(r, fields, formats, width, 1700);
    r.heads << corner({QStringLiteral("役龄"), QStringLiteral("数量"), QStringLiteral("类别")}, 3);
    // Example: b = 2 gives first = 13. The band caption spans 13..18 on row 0, the three kinds
    // take the pairs 13–14, 15–16 and 17–18 on row 1, and row 2 holds count and value.
    for (int b = 0; b < 5; ++b) {
        const int first = 1 + b * 6;
        // With fewer than five captions given, the missing bands print an empty head.
        r.heads << head(bandHeads.value(b), first, first + 5, 0);
        const QString kinds[3] = {QStringLiteral("设 备 小 计"), QStringLiteral("其中主要设备"), QStringLiteral("其中进口设备")};
        for (int k = 0; k < 3; ++k) {
            r.heads << head(kinds[k], first + 2 * k, first + 2 * k + 1, 1) << head(QStringLiteral("台数"), first + 2 * k, first + 2 * k, 2)
                    << head(QStringLiteral("原 值"), first + 2 * k + 1, first + 2 * k + 1, 2);
        }
    }
    // The total caption spans head rows 0 and 1, since it has no kind row beneath it.
    r.heads << head(QStringLiteral("合    计"), 31, 32, 0, 2) << head(QStringLiteral("台数"), 31, 31, 2)
            << head(QStringLiteral("原 值"), 32, 32, 2);
    return r;
}

Report generalReport()
{
    // 12 value and count pairs, then 6 net values at 13..18, then 6 coefficients at 19..24: 24
    // figure columns.
    const int width = 18915;
    Report r = frame(QStringLiteral("全  厂  设  备  综  合  汇  总  表"), QStringLiteral("decgeneral"), width,
                     QStringLiteral("原值、净值单位： 元"), QStringLiteral("汇总日期："));
    r.columns << bandColumn(QStringLiteral("Sort"), {}, 1500);
    const QStringList subsets{QStringLiteral("sum"), QStringLiteral("main"), QStringLiteral("big"), QStringLiteral("precision"),
                              QStringLiteral("special"), QStringLiteral("import")};
    QStringList fields;
    QList<QString> formats;
    for (const QString &s : subsets) {
        fields << s + QStringLiteral("_value") << s + QStringLiteral("_number");
        formats << QStringLiteral("0.00") << QStringLiteral("0");
    }
    for (const QString &s : subsets) {
        fields << s + QStringLiteral("_purevalue");
        formats << QStringLiteral("0.00");
    }
    for (const QString &s : subsets) {
        // The overall coefficient field is new_xishu, without the "sum_" stem the others carry.
        fields << (s == QLatin1String("sum") ? QStringLiteral("new_xishu") : s + QStringLiteral("_new_xishu"));
        formats << QStringLiteral("0.00");
    }
    addFigures(r, fields, formats, width, 1500);
    r.heads << corner({QStringLiteral("数量"), QStringLiteral("名称"), QStringLiteral("类别")}, 3);
    const QString names[6] = {QStringLiteral("设 备 小 计"), QStringLiteral("主 要 设 备"), QStringLiteral("大 型 设 备"),
                              QStringLiteral("精 密 设 备"), QStringLiteral("特 种 设 备"), QStringLiteral("进 口 设 备")};
    const QString shortNames[6] = {QStringLiteral("设备小计"), QStringLiteral("主要设备"), QStringLiteral("大型设备"),
                                   QStringLiteral("精密设备"), QStringLiteral("特种设备"), QStringLiteral("进口设备")};
    const QString tiny[6] = {QStringLiteral("新度系数"), QStringLiteral("主要"), QStringLiteral("大型"), QStringLiteral("精密"),
                             QStringLiteral("特种"), QStringLiteral("进口")};
    // The subtotal name spans rows 0–1 over 1–2, while "其中" spans the other five subsets, 3..12,
    // on row 0 only.
    r.heads << head(names[0], 1, 2, 0, 2) << head(QStringLiteral("其   中："), 3, 12, 0);
    for (int s = 0; s < 6; ++s) {
        const int c = 1 + 2 * s;
        // s = 0 is skipped because the subtotal head already fills row 1 over its columns.
        if (s > 0)
            r.heads << head(names[s], c, c + 1, 1);
        r.heads << head(QStringLiteral("原   值"), c, c, 2) << head(QStringLiteral("台数"), c + 1, c + 1, 2);
    }
    r.heads << head(shortNames[0], 13, 13, 0, 2) << head(QStringLiteral("其 中："), 14, 18, 0);
    for (int s = 0; s < 6; ++s) {
        if (s > 0)
            r.heads << head(shortNames[s], 13 + s, 13 + s, 1);
        r.heads << head(QStringLiteral("净    值"), 13 + s, 13 + s, 2);
    }
    // The overall coefficient spans all three head rows at 19; the five subsets take 20..24 below
    // a shared "其中".
    r.heads << head(QStringLiteral("新度\n系数"), 19, 19, 0, 3) << head(QStringLiteral("其中"), 20, 24, 0);
    for (int s = 1; s < 6; ++s)
        r.heads << head(tiny[s], 19 + s, 19 + s, 1) << head(QStringLiteral("新度\n系数"), 19 + s, 19 + s, 2);
    return r;
}

Report xishuReport(const QStringList &slotNames)
{
    const int width = 19500;
    Report r = frame(QStringLiteral("全  厂  设  备  复  杂  系  数  汇  总  表"), QStringLiteral("dexishu"), width, {},
                     QStringLiteral("汇总日期："));
    r.columns << bandColumn(QStringLiteral("department"), {}, 1500);
    QStringList fields;
    QList<QString> formats;
    // Slot k takes the pair 1 + 2k and 2 + 2k.
    for (int k = 0; k < kXishuSlots; ++k) {
        fields << QLatin1String(kXishuStems[k]) + QStringLiteral("_ji") << QLatin1String(kXishuStems[k]) + QStringLiteral("_dian");
        formats << QString() << QString();
    }
    // The heads below place these six at 23..28, which follow the slot pairs only with 11 slots,
    // the fixed row count of the xishu table.
    fields << QStringLiteral("heji_ji") << QStringLiteral("heji_ji_per") << QStringLiteral("heji_dian")
           << QStringLiteral("heji_dian_per") << QStringLiteral("qizhong_ji") << QStringLiteral("qizhong_dian");
    for (int i = 0; i < 6; ++i)
        formats << QString();
    addFigures(r, fields, formats, width, 1500);
    // The corner spans two rows because this print has only two head rows.
    r.heads << corner({QStringLiteral("类别"), QStringLiteral("复杂\n系数"), QStringLiteral("部门")}, 2);
    for (int k = 0; k < kXishuSlots; ++k) {
        const int c = 1 + 2 * k;
        r.heads << head(slotNames.value(k), c, c + 1, 0) << head(QStringLiteral("F 机"), c, c, 1)
                << head(QStringLiteral("F 电"), c + 1, c + 1, 1);
    }
    r.heads << head(QStringLiteral("合            计"), 23, 26, 0) << head(QStringLiteral("F 机"), 23, 23, 1)
            << head(QStringLiteral("占百分比"), 24, 24, 1) << head(QStringLiteral("F 电"), 25, 25, 1)
            << head(QStringLiteral("占百分比"), 26, 26, 1) << head(QStringLiteral("其中：主要设备"), 27, 28, 0)
            << head(QStringLiteral("F 机"), 27, 27, 1) << head(QStringLiteral("F 电"), 28, 28, 1);
    return r;
}

Report bigSortReport(const QStringList &slotNames)
{
    const int width = 19515;
    Report r = frame(QStringLiteral("全  厂  设  备  大  类  汇  总  表"), QStringLiteral("debigsort"), width, {},
                     QStringLiteral("汇总日期："));
    r.columns << bandColumn(QStringLiteral("department"), {}, 1440);
    // Nine class columns come first (3 classes × subtotal, own-made, bought, under the total head
    // 1..9); slot k then takes 10 + 3k to 12 + 3k, one per class.
    static const char *const classes[3] = {"main", "nomal", "nonproduce"};
    QStringList fields;
    for (const char *c : classes)
        for (const char *m : {"xiaoji", "zizhi", "waigou"})
            fields << QLatin1String(c) + u'_' + QLatin1String(m);
    for (int k = 0; k < kBigSortSlots; ++k)
        for (const char *c : classes)
            fields << QLatin1String(kBigSortStems[k]) + u'_' + QLatin1String(c);
    // Every figure prints as a whole number.
    addFigures(r, fields, QList<QString>(fields.size(), QStringLiteral("0")), width, 1440);
    // Head rows here are 330 tall instead of frame's 300.
    r.headRowHeight = 330;
    r.heads << corner({QStringLiteral("类别"), QStringLiteral("台数"), QStringLiteral("部门")}, 3)
            << head(QStringLiteral("合                计"), 1, 9, 0);
    const QString classNames[3] = {QStringLiteral("主    要"), QStringLiteral("一    般"), QStringLiteral("非  生  产")};
    const QString made[3] = {QStringLiteral("小计"), QStringLiteral("自制"), QStringLiteral("外购")};
    for (int c = 0; c < 3; ++c) {
        r.heads << head(classNames[c], 1 + 3 * c, 3 + 3 * c, 1);
        for (int m = 0; m < 3; ++m)
            r.heads << head(made[m], 1 + 3 * c + m, 1 + 3 * c + m, 2);
    }
    const QString vertical[3] = {QStringLiteral("主要"), QStringLiteral("一般"), QStringLiteral("非生产")};
    for (int k = 0; k < kBigSortSlots; ++k) {
        const int first = 10 + 3 * k;
        r.heads << head(slotNames.value(k), first, first + 2, 0);
        for (int c = 0; c < 3; ++c)
            r.heads << head(vertical[c], first + c, first + c, 1, 2, true);
    }
    return r;
}

Report monthlyAssetsReport()
{
    // The width check of this print keeps 20 twips more room than the others.
    const int width = 17320;
    Report r = frame(QStringLiteral("固定资产月报表"), QStringLiteral("gdzc_ybtj"), width, QStringLiteral("单位：元"),
                     QStringLiteral("制表日期："));
    r.columns << bandColumn(QStringLiteral("department"), {}, 2300);
    QStringList fields;
    for (const char *p : {"equ", "house", "sum"})
        for (const char *f : {"yz", "yzje", "jz"})
            fields << QLatin1String(p) + u'_' + QLatin1String(f);
    // With width − 20, the nine figures get (17300 − 2300) / 9 = 1666 twips each.
    addFigures(r, fields, QList<QString>(fields.size(), QStringLiteral("0.00")), width - 20, 2300);
    // The department caption spans both head rows at column 0; equipment, buildings and totals
    // take three columns each.
    r.heads << head(QStringLiteral("部门"), 0, 0, 0, 2) << head(QStringLiteral("设备汇总"), 1, 3, 0)
            << head(QStringLiteral("房屋汇总"), 4, 6, 0) << head(QStringLiteral("合  计  汇  总"), 7, 9, 0);
    const QString figures[2][3] = {{QStringLiteral("原值"), QStringLiteral("月折旧额"), QStringLiteral("净值")},
                                   {QStringLiteral("原  值"), QStringLiteral("月折旧额"), QStringLiteral("净  值")}};
    for (int p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            r.heads << head(figures[p == 2][f], 1 + 3 * p + f, 1 + 3 * p + f, 1);
    return r;
}

} // namespace qorva::ledger
