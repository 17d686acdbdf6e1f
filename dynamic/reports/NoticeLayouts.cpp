// The layouts of the eleven notices: a title, a line of what the notice covers, a ruled table
// (grouped by department and machine where the rows come sorted so, with the items of each
// machine under it where the notice has a subreport), totals, signature lines and page numbers.
#include "reports/Notices.h"

#include <tuple>

namespace tarvel {

using namespace qorva::report;

namespace {

// Numbers rows from 1 in the order the query returned them: the row at index 0 prints as 1, the
// one at index 9 as 10.
QVariant serialNumber(const RowSet &, int row) { return row + 1; }
// Leaves the cell empty so that a ruled cell prints to be written in by hand, as in the signature
// and inspection-result columns.
QVariant blank(const RowSet &, int) { return {}; }

// Builds a column bound to a query field by name; the names used below follow the spelling of the
// matching SELECT, upper case where it selects BASEDATA.EQUIPMENTNO and lower case for the
// maintenance execution notice.
Column col(const QString &field, const QString &caption, int width, Align align = Align::Left,
           const QString &format = {})
{
    Column c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.align = align;
    c.format = format;
    return c;
}

// Builds a column whose value comes from fn, called with the whole row set and the row index,
// instead of from a field; name is stored as its field, and it is centred unless an alignment is
// given.
Column computed(const QString &name, const QString &caption, int width,
                std::function<QVariant(const RowSet &, int)> fn, Align align = Align::Center)
{
    Column c = col(name, caption, width, align);
    c.compute = std::move(fn);
    return c;
}

// Width between the margins on the paper of the report's current orientation, so it has to be read
// after orientation and margins are set, as frame does.
int bodyWidth(const Report &r)
{
    return paperWidthTwips(r.page.pageLayout()) - r.page.margins.left - r.page.margins.right;
}

// Title, the line of what the notice covers (left, middle and right), page numbers, signatures.
Report frame(const NoticeDocument &doc, bool landscape, const Label &left, const Label &middle, const Label &right,
             const QStringList &signatures)
{
    Report r;
    r.name = doc.caption;
    r.command = doc.design;
    // Portrait or landscape has to be chosen before bodyWidth is read below, since the body width
    // depends on it.
    r.page.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    r.page.margins = Margins{850, 850, 850, 700};
    const int w = bodyWidth(r);
    // Example: with a body 10000 wide, third is 3333, so the three cover labels start at 0, 3333
    // and 6666.
    const int third = w / 3;

    r.pageHeader.labels << placedLabel(QStringLiteral("Label_bt"), doc.caption, 0, 0, w, Align::Center, 16, true);
    for (const auto &[l, x, a] : {std::tuple{left, 0, Align::Left}, std::tuple{middle, third, Align::Center},
                                  std::tuple{right, 2 * third, Align::Right}}) {
        // The caller's label is copied so only its place and alignment are overridden; its name,
        // text and field are kept.
        Label placed = l;
        placed.x = x;
        placed.y = 620;
        // Every cover label gets w - 2*third, 3334 in that example, so the right one ends exactly
        // at the body's edge despite the rounding of third.
        placed.width = w - 2 * third;
        placed.align = a;
        r.pageHeader.labels << placed;
    }
    // Tall enough for the title at the top and the cover line at 620.
    r.pageHeader.height = 1080;

    setPageOfPagesFooter(r, w);

    // "编制：________" and the like across the width; the last one a date to be written in
    const int slot = w / int(signatures.size() + 1);
    // One slot per signature plus one for the date: with three signatures and a body 10000 wide,
    // slot is 2500 and the signatures start at 0, 2500 and 5000.
    for (int i = 0; i < signatures.size(); ++i) {
        const int x = i * slot;
        r.reportFooter.labels << placedLabel(QStringLiteral("Label_qz%1").arg(i + 1), signatures.at(i), x, 420, slot, Align::Left);
        // A writing line in each slot, from 1000 past its start to 250 before its end at height
        // 700; in the first slot of the example that is 1000 to 2250.
        r.reportFooter.rules << Rule{x + 1000, 700, x + slot - 250, 700, 0.5};
    }
    // The date takes what is left, from 7500 to the edge in the example; an empty signature list
    // would give it the whole width.
    r.reportFooter.labels << placedLabel(QStringLiteral("Label_qzrq"), QStringLiteral("日期：      年    月    日"),
                                   int(signatures.size()) * slot, 420, w - int(signatures.size()) * slot, Align::Right);
    r.reportFooter.height = 800;
    return r;
}

// A label showing a field's value after its caption; it is left at 0 with no width, so frame or
// groupByMachine must place it.
Label field(const QString &name, const QString &text, const QString &fieldName, const QString &format)
{
    Label l = placedLabel(name, text, 0, 0, 0, Align::Left);
    l.field = fieldName;
    l.format = format;
    return l;
}

// A fixed text with no field, likewise left at 0 with no width for its user to place.
Label text(const QString &name, const QString &t) { return placedLabel(name, t, 0, 0, 0, Align::Left); }

// Read from jhsj, the plan date every notice query selects from its _ml table, printed as year and
// month; the intactness and running-hours notices pass a shorter caption.
Label month(const QString &caption = QStringLiteral("计划月份："))
{
    return field(QStringLiteral("Label_yf"), caption, QStringLiteral("jhsj"), QStringLiteral("yyyy年M月"));
}

// Fixed at layout time from the chosen department, so it shows whatever the combo box held,
// including the all-departments entry.
Label department(const NoticeInputs &in) { return text(QStringLiteral("Label_bm"), QStringLiteral("部门：") + in.department); }

// Counts the rows' fieldName values; unit ends the total's caption, 台 for machines and 项 for
// checkpoints or lubrication points.
Total countOf(const QString &fieldName, const QString &unit)
{
    return Total{fieldName, Aggregate::Count, QStringLiteral("共0") + unit};
}

// A group per machine with its data, on rows sorted by machine. `departments`: the rows are
// sorted by department first, and when every department is printed each gets a group with a
// subtotal; otherwise the department stands in the machine's header.
void groupByMachine(Report &r, const NoticeInputs &in, const QString &countField, bool departments)
{
    // Read after frame has set the page, since the header labels below are sized from it.
    const int w = bodyWidth(r);
    // A department group is only added when departments are wanted and all of them are printed;
    // the checkpoint query then sorts by sybm first, and with one department it sorts by machine
    // only.
    if (departments && in.department == kAllDepartments) {
        Group dept;
        dept.field = QStringLiteral("sybm");
        Label l = field({}, QStringLiteral("使用部门："), QStringLiteral("sybm"), {});
        l.bold = true;
        dept.header << l;
        dept.totals << countOf(countField, QStringLiteral("项"));
        r.groups << dept;
    }
    Group machine;
    // The group breaks on EQUIPMENTNO, so the rows of a machine have to come together; the
    // checkpoint query orders by it.
    machine.field = QStringLiteral("EQUIPMENTNO");
    machine.repeatHeader = true;
    // caption, field and share of the width
    QList<std::tuple<QString, QString, int>> parts{{QStringLiteral("设备编号："), QStringLiteral("EQUIPMENTNO"), 4},
                                                   {QStringLiteral("设备名称："), QStringLiteral("EQUIPMENTNAME"), 6},
                                                   {QStringLiteral("型号："), QStringLiteral("MODEL"), 4},
                                                   {QStringLiteral("规格："), QStringLiteral("PATTERN"), 4}};
    // Without a department group the department goes into the machine header as a fifth part of
    // share 4, making 22 shares instead of 18.
    if (!departments)
        parts << std::tuple{QStringLiteral("使用部门："), QStringLiteral("sybm"), 4};
    int shares = 0;
    for (const auto &part : parts)
        shares += std::get<2>(part);
    int x = 0;
    for (const auto &[caption, fieldName, share] : parts) {
        Label l = field({}, caption, fieldName, {});
        l.x = x;
        // Each part gets its share of the width less 120, minus a 60 gap; with a body 10000 wide
        // and 18 shares, the number label at x 0 is 9880*4/18 = 2195 less 60, 2135 wide, and the
        // name starts at 2195 with 3293 - 60.
        l.width = (w - 120) * share / shares - 60;
        x += (w - 120) * share / shares;
        machine.header << l;
    }
    r.groups << machine;
    // The count over the whole notice is added in every case, after any department subtotals.
    r.totals << countOf(countField, QStringLiteral("项"));
}

// Serves both the level-one and level-two plan notices; the right cover label is blank and the
// total counts machines by their number.
Report maintenancePlan(const NoticeDocument &doc, const NoticeInputs &in)
{
    Report r = frame(doc, false, month(), department(in), text(QStringLiteral("Label_zt"), {}),
                     {QStringLiteral("编制："), QStringLiteral("审核："), QStringLiteral("接收人：")});
    r.columns << computed(QStringLiteral("xh"), QStringLiteral("序号"), 650, serialNumber)
              << col(QStringLiteral("EQUIPMENTNO"), QStringLiteral("设备编号"), 1150)
              << col(QStringLiteral("EQUIPMENTNAME"), QStringLiteral("设备名称"), 1650)
              << col(QStringLiteral("MODEL"), QStringLiteral("型号"), 1100)
              << col(QStringLiteral("PATTERN"), QStringLiteral("规格"), 1100)
              << col(QStringLiteral("sybm"), QStringLiteral("使用部门"), 1150)
              << col(QStringLiteral("sslb"), QStringLiteral("实施单位"), 1150)
              << col(QStringLiteral("jhbysj"), QStringLiteral("计划保养\n日期"), 1350, Align::Center, QStringLiteral("yyyy-MM-dd"))
              << computed(QStringLiteral("qz"), QStringLiteral("执行人\n签字"), 950, blank);
    r.totals << countOf(QStringLiteral("EQUIPMENTNO"), QStringLiteral("台"));
    return r;
}

Report maintenanceExecution(const NoticeDocument &doc, const NoticeInputs &in)
{
    // The right cover label repeats the chosen status, which the query also binds to byqk, so the
    // heading names the status of the rows shown.
    Report r = frame(doc, false, month(), department(in),
                     text(QStringLiteral("Label_zt"), QStringLiteral("实施情况：") + in.condition),
                     {QStringLiteral("检查人："), QStringLiteral("审核：")});
    r.columns << computed(QStringLiteral("xh"), QStringLiteral("序号"), 650, serialNumber)
              << col(QStringLiteral("equipmentno"), QStringLiteral("设备编号"), 1600)
              << col(QStringLiteral("equipmentname"), QStringLiteral("设备名称"), 2400)
              << col(QStringLiteral("model"), QStringLiteral("型号"), 1700)
              << col(QStringLiteral("jhbysj"), QStringLiteral("计划保养\n日期"), 1400, Align::Center, QStringLiteral("yyyy-MM-dd"))
              << col(QStringLiteral("byqk"), QStringLiteral("实施情况"), 1600, Align::Center);
    SubTable items;
    items.command = doc.subDesign;
    // Items are linked to a machine row by jhbh and sbnm, both selected by the main query, while
    // the item query returns every item of the plan.
    items.masterFields = items.childFields = QStringList{QStringLiteral("jhbh"), QStringLiteral("sbnm")};
    // 650 is the width of the serial column, so the items start under the machine's number column.
    items.indent = 650;
    items.title = QStringLiteral("保养\n项目");
    items.columns << col(QStringLiteral("xmbh"), QStringLiteral("项目编号"), 900, Align::Center)
                  << col(QStringLiteral("xmmc"), QStringLiteral("保养项目"), 1800)
                  << col(QStringLiteral("byyq"), QStringLiteral("保养要求"), 2700)
                  << col(QStringLiteral("zrz"), QStringLiteral("责任者"), 1000)
                  << col(QStringLiteral("bz"), QStringLiteral("备注"), 2000);
    r.subs << items;
    r.totals << countOf(QStringLiteral("equipmentno"), QStringLiteral("台"));
    return r;
}

// Spot inspection and condition monitoring, plan notices and execution reports.
Report checkpoints(const NoticeDocument &doc, const NoticeInputs &in, bool monitoring, bool execution)
{
    // The same layout serves spot inspection and condition monitoring; only this word changes in
    // the captions.
    const QString kind = monitoring ? QStringLiteral("检测") : QStringLiteral("检查");
    // An execution report shows the chosen status and has two signature lines; a plan has a blank
    // right label and three.
    Report r = frame(doc, false, month(), department(in),
                     text(QStringLiteral("Label_zt"), execution ? QStringLiteral("实施情况：") + in.condition : QString()),
                     execution ? QStringList{QStringLiteral("检查人："), QStringLiteral("审核：")}
                               : QStringList{QStringLiteral("编制："), QStringLiteral("审核："), QStringLiteral("接收人：")});
    r.columns << col(QStringLiteral("jcdbh"), kind + QStringLiteral("点\n编号"), 900, Align::Center)
              << col(QStringLiteral("jcdmc"), kind + QStringLiteral("点名称"), 2000)
              << col(QStringLiteral("jcyq"), kind + QStringLiteral("要求"), 2900)
              << col(QStringLiteral("jhjcsj"), QStringLiteral("计划") + kind + QStringLiteral("\n日期"), 1350, Align::Center,
                     QStringLiteral("yyyy-MM-dd"))
              << col(QStringLiteral("zrz"), QStringLiteral("责任者"), 1000);
    // Execution reports print the recorded notes from qk, which only their query selects; plans
    // leave a blank results column to be filled in by hand.
    if (execution)
        r.columns << col(QStringLiteral("qk"), QStringLiteral("情况说明"), 2200);
    else
        r.columns << computed(QStringLiteral("jcjg"), kind + QStringLiteral("结果"), 2200, blank);
    // Checkpoints are counted by name, per department when all departments are printed and over
    // the whole notice.
    groupByMachine(r, in, QStringLiteral("jcdmc"), true);
    return r;
}

// The rows come in no particular order; those of one machine come together and share a header.
Report lubricationPlan(const NoticeDocument &doc, const NoticeInputs &in)
{
    // Landscape for its eleven columns.
    Report r = frame(doc, true, month(), department(in), text(QStringLiteral("Label_zt"), {}),
                     {QStringLiteral("编制："), QStringLiteral("审核："), QStringLiteral("接收人：")});
    const QString date = QStringLiteral("yyyy-MM-dd");
    r.columns << col(QStringLiteral("rhdbh"), QStringLiteral("润滑点\n编号"), 800, Align::Center)
              << col(QStringLiteral("rhdmc"), QStringLiteral("润滑点名称"), 1800)
              << col(QStringLiteral("clmc"), QStringLiteral("润滑油名称"), 1700)
              << col(QStringLiteral("clph"), QStringLiteral("牌号"), 1200)
              << col(QStringLiteral("dw"), QStringLiteral("计量\n单位"), 700, Align::Center)
              << col(QStringLiteral("rhclde"), QStringLiteral("定量"), 800, Align::Right, QStringLiteral("0.00"))
              << col(QStringLiteral("rhlx"), QStringLiteral("润滑方式"), 1400)
              << col(QStringLiteral("scjcsj"), QStringLiteral("上次润滑\n日期"), 1250, Align::Center, date)
              << col(QStringLiteral("jhjcsj"), QStringLiteral("计划润滑\n日期"), 1250, Align::Center, date)
              << col(QStringLiteral("zrz"), QStringLiteral("责任者"), 1000)
              << computed(QStringLiteral("qz"), QStringLiteral("执行人\n签字"), 1100, blank);
    // No department group here: the department is shown in each machine's header instead.
    groupByMachine(r, in, QStringLiteral("rhdmc"), false);
    return r;
}

// Derives the state from two yes/no fields: wh = 是 gives 完好; otherwise zt = 是 gives 带病运转, and
// anything else, including an empty value, gives 停机待修.
QVariant machineState(const RowSet &rows, int row)
{
    if (rows.value(row, QStringLiteral("wh")).toString() == QStringLiteral("是"))
        return QStringLiteral("完好");
    return rows.value(row, QStringLiteral("zt")).toString() == QStringLiteral("是") ? QStringLiteral("带病运转")
                                                                                  : QStringLiteral("停机待修");
}

Report intactness(const NoticeDocument &doc, const NoticeInputs &in)
{
    // Only the option text 是 names intact machines; 否, or no option chosen, labels the notice
    // 不完好设备, and the query binds the same text to whqk_mx.wh.
    const QString kind = in.condition == QStringLiteral("是") ? QStringLiteral("完好设备") : QStringLiteral("不完好设备");
    Report r = frame(doc, false, month(QStringLiteral("月份：")), department(in),
                     text(QStringLiteral("Label_zt"), QStringLiteral("类别：") + kind),
                     {QStringLiteral("评定人："), QStringLiteral("审核：")});
    r.columns << computed(QStringLiteral("xh"), QStringLiteral("序号"), 650, serialNumber)
              << col(QStringLiteral("EQUIPMENTNO"), QStringLiteral("设备编号"), 1300)
              << col(QStringLiteral("EQUIPMENTNAME"), QStringLiteral("设备名称"), 1900)
              << col(QStringLiteral("MODEL"), QStringLiteral("型号"), 1300)
              << col(QStringLiteral("sybm"), QStringLiteral("使用部门"), 1400)
              << computed(QStringLiteral("sbzk"), QStringLiteral("设备状况"), 1100, machineState)
              << col(QStringLiteral("bz"), QStringLiteral("情况说明"), 2700);
    SubTable items;
    items.command = doc.subDesign;
    // Linked on jhbh and sbnm as in the maintenance execution notice; the item query returns every
    // item of the plan.
    items.masterFields = items.childFields = QStringList{QStringLiteral("jhbh"), QStringLiteral("sbnm")};
    items.indent = 650;
    items.title = QStringLiteral("完好\n项目");
    items.columns << col(QStringLiteral("xmbh"), QStringLiteral("项目编号"), 900, Align::Center)
                  << col(QStringLiteral("xmmc"), QStringLiteral("完好项目"), 2000)
                  << col(QStringLiteral("whbz"), QStringLiteral("完好标准"), 3000)
                  << col(QStringLiteral("wh"), QStringLiteral("是否\n完好"), 700, Align::Center)
                  << col(QStringLiteral("fs"), QStringLiteral("分数"), 700, Align::Right)
                  << col(QStringLiteral("bz"), QStringLiteral("备注"), 1800);
    r.subs << items;
    r.totals << countOf(QStringLiteral("EQUIPMENTNO"), QStringLiteral("台"));
    return r;
}

// Running hours per machine or per department: the hours under one heading, the indicators
// under another, and the hours totalled.
Report runningHours(const NoticeDocument &doc, const NoticeInputs &in, bool perMachine)
{
    // Per department, the department label is present but blank, since each row names its own
    // department.
    Report r = frame(doc, true, month(QStringLiteral("月份：")),
                     perMachine ? department(in) : text(QStringLiteral("Label_bm"), {}), text(QStringLiteral("Label_zt"), {}),
                     {QStringLiteral("制表："), QStringLiteral("审核：")});
    r.rowPoints = r.headPoints = 9;
    if (perMachine) {
        r.columns << col(QStringLiteral("EQUIPMENTNO"), QStringLiteral("设备编号"), 1000)
                  << col(QStringLiteral("EQUIPMENTNAME"), QStringLiteral("设备名称"), 1300)
                  << col(QStringLiteral("MODEL"), QStringLiteral("型号"), 900);
    }
    r.columns << col(QStringLiteral("sybm"), QStringLiteral("使用部门"), perMachine ? 1050 : 2000);
    // Index of the first figure column: 4 per machine (number, name, model, department) and 1 per
    // department; the heading spans below are counted from it.
    const int firstFigure = int(r.columns.size());
    const QString hours = QStringLiteral("0.00");
    const QString rate = QStringLiteral("0.00%");
    r.columns << col(QStringLiteral("jhts"), QStringLiteral("计划工作\n台时"), 880, Align::Right, hours)
              << col(QStringLiteral("zdts"), QStringLiteral("制度工作\n台时"), 880, Align::Right, hours)
              << col(QStringLiteral("sdts"), QStringLiteral("实际开动\n台时"), 880, Align::Right, hours)
              << col(QStringLiteral("gztj"), QStringLiteral("故障停机\n时间"), 880, Align::Right, hours)
              << col(QStringLiteral("sgtj"), QStringLiteral("事故停机\n时间"), 880, Align::Right, hours)
              << col(QStringLiteral("sgcs"), QStringLiteral("事故\n次数"), 560, Align::Right, QStringLiteral("0"))
              << col(QStringLiteral("sbklyl"), QStringLiteral("设备可\n利用率"), 860, Align::Right, rate)
              << col(QStringLiteral("sblyl"), QStringLiteral("设备\n利用率"), 860, Align::Right, rate)
              << col(QStringLiteral("sbyxlyl"), QStringLiteral("设备有效\n利用率"), 860, Align::Right, rate)
              << col(QStringLiteral("sgpl"), QStringLiteral("事故\n频率"), 700, Align::Right, QStringLiteral("0.00"))
              << col(QStringLiteral("gzpl"), QStringLiteral("故障\n频率"), 700, Align::Right, QStringLiteral("0.00"))
              << col(QStringLiteral("gztjl"), QStringLiteral("故障\n停机率"), 780, Align::Right, rate)
              << col(QStringLiteral("bz"), QStringLiteral("备注"), perMachine ? 900 : 1800);

    // two heading rows: the figures under "台时（小时）" and "考核指标", the rest spanning both
    for (int c = 0; c < firstFigure; ++c)
        r.heads << HeadCell{r.columns.at(c).caption, c, c, 0, 2, false, {}};
    // Per machine, 台时（小时） spans columns 4 to 8 (the five hour figures) on the first heading row,
    // the accident count at 9 spans both rows, 考核指标 spans 10 to 15 (the six rates and
    // frequencies), and the remark at 16 spans both rows.
    r.heads << HeadCell{QStringLiteral("台时（小时）"), firstFigure, firstFigure + 4, 0, 1, false, {}}
            << HeadCell{r.columns.at(firstFigure + 5).caption, firstFigure + 5, firstFigure + 5, 0, 2, false, {}}
            << HeadCell{QStringLiteral("考核指标"), firstFigure + 6, firstFigure + 11, 0, 1, false, {}}
            << HeadCell{r.columns.last().caption, firstFigure + 12, firstFigure + 12, 0, 2, false, {}};
    // Second heading row: each figure under its group heading, skipping the accident count, whose
    // cell already spans both rows.
    for (int c = firstFigure; c < firstFigure + 12; ++c) {
        if (c != firstFigure + 5)
            r.heads << HeadCell{r.columns.at(c).caption, c, c, 1, 1, false, {}};
    }
    // Only the hours and the accident count are summed; the rates, frequencies and remarks get no
    // total.
    for (const char *f : {"jhts", "zdts", "sdts", "gztj", "sgtj", "sgcs"})
        r.totals << Total{QLatin1String(f), Aggregate::Sum, {}};
    return r;
}

} // namespace

// Chooses the layout by the document's tag, the same tags as the document table; an unknown tag
// returns a default-constructed Report.
Report noticeDesign(const NoticeDocument &doc, const NoticeInputs &in)
{
    const QString &t = doc.tag;
    Report r;
    if (t == QLatin1String("form_byjh1_pgd") || t == QLatin1String("form_byjh2_pgd"))
        r = maintenancePlan(doc, in);
    else if (t == QLatin1String("form_byss2_print"))
        r = maintenanceExecution(doc, in);
    else if (t == QLatin1String("form_djss_print") || t == QLatin1String("form_ztjcss_print"))
        r = checkpoints(doc, in, t == QLatin1String("form_ztjcss_print"), true);
    else if (t == QLatin1String("form_djjh") || t == QLatin1String("form_ztjcjh"))
        r = checkpoints(doc, in, t == QLatin1String("form_ztjcjh"), false);
    else if (t == QLatin1String("form_rhjh"))
        r = lubricationPlan(doc, in);
    else if (t == QLatin1String("form_whqk_print"))
        r = intactness(doc, in);
    else if (t == QLatin1String("form_tsqk_sb") || t == QLatin1String("form_tsqk_bm"))
        r = runningHours(doc, in, t == QLatin1String("form_tsqk_sb"));
    return r;
}

} // namespace tarvel
