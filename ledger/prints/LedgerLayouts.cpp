/*
 * Builds the banded layouts of the ledger prints from three helpers. layout() makes the page
 * header, setColumns() the ruled columns and their heading cells, and footerLine() the report
 * footer's captions and figure labels, while it collects the FooterSum entries the print later
 * fills from the rows it reads. The public functions differ in columns, widths and footer lines.
 * Columns are not stretched, so in each layout the column widths add up to the report width.
 * Figure labels are created with empty text; the sums and the footer rules find them by name.
 */
#include "prints/LedgerLayouts.h"

#include "shared/BandedPrint.h"

namespace qorva::ledger {

using namespace qorva::report;

namespace {

// Font sizes, in points, of the title, the column heads and the footer lines.
constexpr double kTitlePoints = 15.75;
constexpr double kHeadPoints = 10.5;
constexpr double kFooterPoints = 10.5;

// A column and its heading: one text over both heading rows, or a sub-heading under a group.
struct Col {
    // Field and format are read as Latin-1; the caption and the group are read as UTF-8.
    const char *field;
    const char *caption; // '\n' between the two lines
    int width;
    Align align;
    const char *format;
    const char *group = nullptr; // the heading over this and its neighbours of the same group
};

// The ruled table of a layout: columns, their heads (two heading rows when any group is there).
void setColumns(Report &r, std::initializer_list<Col> cols)
{
    // When any column is grouped, every ungrouped head spans both heading rows so that the two
    // rows line up.
    bool grouped = false;
    for (const Col &c : cols)
        grouped = grouped || c.group;
    int i = 0;
    int groupStart = -1;
    const char *open = nullptr;
    // Emits the group's heading on the first row, over columns groupStart to last; does nothing
    // when no group is open.
    auto closeGroup = [&](int last) {
        if (open)
            r.heads << HeadCell{QString::fromUtf8(open), groupStart, last, 0, 1, false, {}};
        open = nullptr;
    };
    for (const Col &c : cols) {
        // A group closes at a column that has no group or a different group text; qstrcmp compares
        // text, so equal texts from different literals still join. Example: in drReportDepart,
        // columns 4 to 7 share "设  备  生  产  单  位" and get one heading over columns 4 to 7 with
        // each caption under it on row 1, while the ungrouped "型    号" at column 2 spans rows 0
        // and 1.
        if (!c.group || !open || qstrcmp(c.group, open) != 0) {
            closeGroup(i - 1);
            if (c.group) {
                open = c.group;
                groupStart = i;
            }
        }
        const QString caption = QString::fromUtf8(c.caption);
        r.columns << bandColumn(QString::fromLatin1(c.field), caption, c.width, c.align, QString::fromLatin1(c.format));
        if (c.group)
            r.heads << HeadCell{caption, i, i, 1, 1, false, {}};
        else
            r.heads << HeadCell{caption, i, i, 0, grouped ? 2 : 1, false, {}};
        ++i;
    }
    // Closes a group that runs to the last column.
    closeGroup(i - 1);
}

// The page header of the ledger and depreciation layouts: the title across the width, under it
// the company, the department (ledger layouts), the period, the page number and the date.
Report layout(const QString &title, int width, bool departments)
{
    Report r;
    r.name = title;
    r.command = QStringLiteral("decReport");
    r.width = width;
    r.stretchColumns = false;
    r.page.usePrinterPaper = true;
    r.page.margins = kDesignedMargins;
    r.headPoints = kHeadPoints;
    r.rowPoints = 9;
    r.rowHeight = 445;
    r.headRowHeight = 330;
    // The second header line, below the title.
    const int y = 560;
    // Labdanwei is 4400 wide unless the report is narrow: at width 8655 it gets 8655 − 5700 =
    // 2955.
    r.pageHeader.labels << bandLabel(QStringLiteral("Labelbt"), title, 0, 0, width, Align::Center, kTitlePoints, true)
                        << bandLabel(QStringLiteral("Labdanwei"), QStringLiteral("单位名称"), 0, y, std::min(4400, width - 5700),
                                     Align::Left, 9);
    if (departments) {
        r.pageHeader.labels << bandLabel(QStringLiteral("LabelBumen"), QStringLiteral("使用部门："), 4500, y, 1000, Align::Left, 9)
                            << bandLabel(QStringLiteral("LabelDepart"), QString(), 5500, y, 3300, Align::Left, 9)
                            << bandLabel(QStringLiteral("LabelNiandu"), QString(), 8900, y, 3600, Align::Center, 9);
    }
    // The page number, the date caption and Labeldate are placed from the right edge. Labeldate
    // starts at width − 3100 and is 3100 wide, so it ends at the edge; at width 19275 the page
    // label starts at 13675.
    Label page = bandLabel(QStringLiteral("LabPage"), QStringLiteral("第%p页"), width - 5600, y, 1400, Align::Center, 9);
    page.pageNumbers = true;
    r.pageHeader.labels << page << bandLabel({}, QStringLiteral("制表日期："), width - 4200, y, 1100, Align::Right, 9)
                        << bandLabel(QStringLiteral("Labeldate"), QString(), width - 3100, y, 3100, Align::Left, 9);
    r.pageHeader.height = 950;
    return r;
}

// A footer line of captions and figures: each figure's label right of its caption.
struct Item {
    const char *caption;
    const char *label; // the figure's label; nullptr for a caption alone
    int x;             // where the caption begins
    // 0 draws no caption, and the figure then starts at x.
    int captionWidth;
    int figureWidth;
    Align align = Align::Left;
};

void footerLine(LedgerLayout &l, int y, std::initializer_list<Item> items, std::initializer_list<FooterSum> sums = {})
{
    for (const Item &it : items) {
        if (it.captionWidth > 0)
            l.report.reportFooter.labels << bandLabel({}, QString::fromUtf8(it.caption), it.x, y, it.captionWidth, Align::Left,
                                                      kFooterPoints);
        // The figure label starts where its caption ends. Example: "百分比 =" at 0 with a 1600
        // caption and a 900 right-aligned figure fills 1600 to 2500, where the "%" caption begins.
        if (it.label)
            l.report.reportFooter.labels << bandLabel(QString::fromLatin1(it.label), QString(), it.x + it.captionWidth, y,
                                                      it.figureWidth, it.align, kFooterPoints);
    }
    // The sums are kept apart from the labels; a figure label without a FooterSum, such as
    // Labelbfb or Labelzhejiu, gets its text from the footer rules or the depreciation period.
    l.sums << sums;
}

FooterSum sum(const char *label, const char *field, const char *format)
{
    return FooterSum{QString::fromLatin1(label), QString::fromLatin1(field), QString::fromLatin1(format)};
}

// The first footer line: the heading and the depreciation period.
void footerHeading(LedgerLayout &l, const char *heading, int periodX)
{
    // Heading and period share the line at y 100; the heading is a caption alone, and Labelzhejiu
    // follows its caption at periodX + 1600.
    footerLine(l, 100, {{heading, nullptr, 0, 3000, 0}, {"折旧计算日期：", "Labelzhejiu", periodX, 1600, 2000}});
}

} // namespace

QStringList LedgerLayout::fields() const
{
    // The detail columns in order; the print selects these fields first.
    QStringList out;
    for (const Column &c : report.columns)
        out << c.field;
    return out;
}

LedgerLayout drReportDepart()
{
    LedgerLayout l{layout(QStringLiteral("台帐打印"), 19275, true), {}};
    // The widths add up to 19275, the layout's width.
    setColumns(l.report, {
        {"EQUIPMENTNO", "设 备\n编 号", 1000, Align::Center, ""},
        {"EQUIPMENTNAME", "设    备\n名    称", 1700, Align::Left, ""},
        {"MODEL", "型    号", 1400, Align::Left, ""},
        {"PATTERN", "规    格", 1400, Align::Left, ""},
        {"PRODUCEDDATE", "生产年月", 1000, Align::Center, "", "设  备  生  产  单  位"},
        {"PRODUCEDNATIONALITY", "国  别", 700, Align::Left, "", "设  备  生  产  单  位"},
        {"PRODUCEDWORKS", "生 产 厂 名", 1800, Align::Left, "", "设  备  生  产  单  位"},
        {"PRODUCEDSN", "出 厂 编 号", 1200, Align::Left, "", "设  备  生  产  单  位"},
        {"INSTALLEDDATE", "安 装\n年 月", 800, Align::Center, ""},
        {"DATEFROM", "始 用\n年 月", 800, Align::Center, ""},
        {"MACHINEQUOTIETY", "机械", 600, Align::Right, "0.0", "复杂系数"},
        {"ELECTRICQUOTIETY", "电气", 600, Align::Right, "0.0", "复杂系数"},
        {"ELECTROMOTORNUMBER", "台", 500, Align::Right, "0", "电动机"},
        {"TOTALPOWER", "KW", 900, Align::Right, "0.000", "电动机"},
        {"VALUE", "原   值\n（元）", 1400, Align::Right, "0.00"},
        {"depart", "使    用\n部    门", 1975, Align::Left, ""},
        {"SORT", "类\n别", 500, Align::Left, ""},
        {"LABEL", "标\n识", 500, Align::Left, ""},
        {"CHARACTER", "特\n征", 500, Align::Left, ""},
    });
    footerHeading(l, "**** 总计 ****", 14500);
    // SumDepreciated, SumPure and SumMonth sum fields that are not columns of this layout; the
    // print reads those fields for their sums alone.
    footerLine(l, 500,
               {{"设备台数总计 =", "SumCount", 0, 1600, 1100}, {"设备原值总计 =", "SumValue", 2900, 1600, 1900},
                {"设备累计折旧总计 =", "SumDepreciated", 6600, 2000, 1900}, {"F 机 =", "SumMachine", 10700, 800, 1200},
                {"电动机总台数 =", "SumMotors", 13000, 1600, 1200}},
               {sum("SumCount", "", "0"), sum("SumValue", "VALUE", "0.00"), sum("SumDepreciated", "DEPRECIATEDVALUE", "0.00"),
                sum("SumMachine", "MACHINEQUOTIETY", "0.0"), sum("SumMotors", "ELECTROMOTORNUMBER", "0")});
    // Labelbfb has no FooterSum; the footer rules fill it.
    footerLine(l, 900,
               {{"百分比 =", "Labelbfb", 0, 1600, 900, Align::Right}, {"%", nullptr, 2500, 300, 0},
                {"设备净值总计 =", "SumPure", 2900, 1600, 1900}, {"设备本月折旧总计 =", "SumMonth", 6600, 2000, 1900},
                {"F 电 =", "SumElectric", 10700, 800, 1200}, {"KW =", "SumPower", 13000, 1600, 1200}},
               {sum("SumPure", "PUREVALUE", "0.00"), sum("SumMonth", "MONTHDEPRECIATIONVALUE", "0.00"),
                sum("SumElectric", "ELECTRICQUOTIETY", "0.0"), sum("SumPower", "TOTALPOWER", "0.000")});
    // A height of 1350 holds the three footer lines at 100, 500 and 900.
    l.report.reportFooter.height = 1350;
    return l;
}

LedgerLayout drReportFubiao()
{
    LedgerLayout l{layout(QStringLiteral("台帐打印"), 19305, true), {}};
    // The widths add up to 19305.
    setColumns(l.report, {
        {"EQUIPMENTNO", "设 备\n编 号", 1000, Align::Center, ""},
        {"EQUIPMENTNAME", "设    备\n名    称", 1800, Align::Left, ""},
        {"MODEL", "型    号", 1300, Align::Left, ""},
        {"PATTERN", "规    格", 1300, Align::Left, ""},
        {"LIFESPAN", "耐用\n年限", 600, Align::Right, "0"},
        {"DEPRECIATEDVALUE", "已折旧额\n（元）", 1300, Align::Right, "0.00"},
        {"PUREVALUE", "净   值\n（元）", 1300, Align::Right, "0.00"},
        {"MONTHDEPRECIATIONRATE", "月折旧率", 1000, Align::Right, "0.000000"},
        {"MONTHDEPRECIATIONVALUE", "月折旧额\n（元）", 1100, Align::Right, "0.00"},
        {"SEALEDTOTAL", "累计\n封存", 600, Align::Right, "0"},
        {"SEALEDNOW", "当前\n封存", 600, Align::Right, "0"},
        {"NEWQUOTIETY", "新度\n系数", 700, Align::Right, "0.00"},
        {"MAINMOTORNUMBER", "台", 500, Align::Right, "0", "主电动机"},
        {"MAINMOTORPOWER", "KW", 900, Align::Right, "0.000", "主电动机"},
        {"SORT", "类\n别", 500, Align::Left, ""},
        {"LABEL", "标\n识", 500, Align::Left, ""},
        {"CHARACTER", "特\n征", 500, Align::Left, ""},
        {"OUTLINESIZE", "外形尺寸", 1300, Align::Left, ""},
        {"WEIGHT", "重量\n（Kg）", 1000, Align::Right, "0.000"},
        {"REMARK", "备注", 1505, Align::Left, ""},
    });
    footerHeading(l, "**** 总计 ****", 14500);
    // SumValue sums VALUE, which this layout does not show. Labelxishu, like Labelbfb, has no
    // FooterSum and is filled by the appendix footer rule.
    footerLine(l, 500,
               {{"设备台数总计 =", "SumCount", 0, 1600, 1100}, {"设备原值总计 =", "SumValue", 2900, 1600, 1900},
                {"设备累计折旧总计 =", "SumDepreciated", 6600, 2000, 1900}, {"主电动机总台数 =", "SumMotors", 10700, 1800, 1100},
                {"新度系数总计 =", "Labelxishu", 13800, 1600, 1500}},
               {sum("SumCount", "", "0"), sum("SumValue", "VALUE", "0.00"), sum("SumDepreciated", "DEPRECIATEDVALUE", "0.00"),
                sum("SumMotors", "MAINMOTORNUMBER", "0")});
    footerLine(l, 900,
               {{"百分比 =", "Labelbfb", 0, 1600, 900, Align::Right}, {"%", nullptr, 2500, 300, 0},
                {"设备净值总计 =", "SumPure", 2900, 1600, 1900}, {"设备本月折旧总计 =", "SumMonth", 6600, 2000, 1900},
                {"KW =", "SumPower", 10700, 1800, 1100}},
               {sum("SumPure", "PUREVALUE", "0.00"), sum("SumMonth", "MONTHDEPRECIATIONVALUE", "0.00"),
                sum("SumPower", "MAINMOTORPOWER", "0.000")});
    l.report.reportFooter.height = 1350;
    return l;
}

LedgerLayout drReportHouse()
{
    LedgerLayout l{layout(QStringLiteral("台帐打印"), 19275, true), {}};
    // The department labels stand there empty and a few twips wide.
    for (const char *name : {"LabelBumen", "LabelDepart"}) {
        // layout() was called with departments, so both labels exist; LabelNiandu keeps its text
        // and width.
        Label *label = l.report.label(QString::fromLatin1(name));
        label->text.clear();
        label->width = 15;
    }
    // The building columns reuse the machine fields under other heads, such as MODEL as structure
    // and PATTERN as area; the widths add up to 19275.
    setColumns(l.report, {
        {"EQUIPMENTNO", "房 屋\n编 号", 1100, Align::Left, ""},
        {"EQUIPMENTNAME", "房    屋\n名    称", 2000, Align::Left, ""},
        {"MODEL", "结    构", 1400, Align::Left, ""},
        {"PATTERN", "建筑面积\n(平方米)", 1200, Align::Right, ""},
        {"PRODUCEDWORKS", "建 筑 单 位", 2000, Align::Left, "", "房屋建筑参数"},
        {"LIFESPAN", "耐用年限", 1000, Align::Center, "0", "房屋建筑参数"}, // the heading on one line
        {"VALUE", "原值(元)", 1500, Align::Right, "0.00", "房屋建筑参数"},
        {"INSTALLEDDATE", "安 装\n年 月", 900, Align::Center, ""},
        {"DATEFROM", "始 用\n年 月", 900, Align::Center, ""},
        {"MONTHDEPRECIATIONRATE", "月折旧率", 1100, Align::Right, "0.000000"},
        {"MONTHDEPRECIATIONVALUE", "月折旧额\n（元）", 1300, Align::Right, "0.00"},
        {"PUREVALUE", "净  值\n（元）", 1500, Align::Right, "0.00"},
        {"depart", "使    用\n部    门", 2000, Align::Left, ""},
        {"REMARK", "备注", 1375, Align::Left, ""},
    });
    footerHeading(l, "**** 总计 ****", 14500);
    // There are two footer lines only and no percentage, so the footer is 950 high.
    footerLine(l, 500,
               {{"房屋座数总计 =", "SumCount", 0, 1600, 1100}, {"月折旧额 =", "SumMonth", 2900, 1300, 1900},
                {"房屋原值总计 =", "SumValue", 6300, 1600, 1900}, {"房屋净值总计 =", "SumPure", 10000, 1600, 1900}},
               {sum("SumCount", "", "0"), sum("SumMonth", "MONTHDEPRECIATIONVALUE", "0.00"), sum("SumValue", "VALUE", "0.00"),
                sum("SumPure", "PUREVALUE", "0.00")});
    l.report.reportFooter.height = 950;
    return l;
}

namespace {

// A figure of the depreciation layouts besides value: its column and its footer subtotal.
struct DepreciationFigure {
    const char *field;
    const char *head;
    const char *caption; // of the subtotal
    // The label names both the footer label and its FooterSum; captionWidth sizes the caption so
    // that the figure follows it.
    const char *label;
    int captionWidth;
};

// The two depreciation layouts: number, name, model, value and two figures of their own.
LedgerLayout depreciationLayout(const QString &title, int width, int modelWidth, const DepreciationFigure &a,
                                const DepreciationFigure &b)
{
    // Without departments the header has no LabelBumen, LabelDepart or LabelNiandu.
    LedgerLayout l{layout(title, width, false), {}};
    // Rows are printed in 10.5 points instead of 9.
    l.report.rowPoints = 10.5;
    // The model column takes what is left of the width: with 1655, the widths give 7000 + 1655 =
    // 8655.
    setColumns(l.report, {
        {"EQUIPMENTNO", "设  备\n编  号", 1300, Align::Center, ""},
        {"EQUIPMENTNAME", "设      备\n名      称", 2000, Align::Left, ""},
        {"MODEL", "型    号", modelWidth, Align::Left, ""},
        {"VALUE", "原  值\n（元）", 1200, Align::Right, "0.00"},
        {a.field, a.head, 1200, Align::Right, "0.00"},
        {b.field, b.head, 1300, Align::Right, "0.00"},
    });
    // The second item of each footer line starts at 4400.
    const int half = 4400;
    footerHeading(l, "**** 小计 ****", half);
    footerLine(l, 500, {{"设备台数小计 =", "SumCount", 0, 1600, 1200}, {"设备原值小计 =", "SumValue", half, 1600, 2200}},
               {sum("SumCount", "", "0"), sum("SumValue", "VALUE", "0.00")});
    // Worked for dryuanshi: the net value figure spans 1600 to 4200, leaving 200 before 4400. The
    // initial depreciation figure is 8655 − 4400 − 2100 = 2155 wide, from 6500 to the right edge.
    footerLine(l, 900,
               {{a.caption, a.label, 0, a.captionWidth, half - a.captionWidth - 200},
                {b.caption, b.label, half, b.captionWidth, width - half - b.captionWidth}},
               {sum(a.label, a.field, "0.00"), sum(b.label, b.field, "0.00")});
    l.report.reportFooter.height = 1350;
    return l;
}

} // namespace

LedgerLayout dryuanshi()
{
    return depreciationLayout(QStringLiteral("全厂设备初始折旧额"), 8655, 1655,
                              {"PUREVALUE", "净  值\n（元）", "设备净值小计 =", "SumPure", 1600},
                              {"nextljzj", "初始折旧额\n（元）", "设备初始折旧额小计 =", "SumInitial", 2100});
}

LedgerLayout drbenyue()
{
    // Both figure captions are 2000 wide, so each figure starts 2000 after its item: the month's
    // figure is 8670 − 4400 − 2000 = 2270 wide and ends at the right edge.
    return depreciationLayout(QStringLiteral("全厂设备月折旧额"), 8670, 1670,
                              {"DEPRECIATEDVALUE", "已折旧额\n（元）", "设备已折旧额小计 =", "SumDepreciated", 2000},
                              {"MONTHDEPRECIATIONVALUE", "月折旧额\n（元）", "设备月折旧额小计 =", "SumMonth", 2000});
}

} // namespace qorva::ledger
