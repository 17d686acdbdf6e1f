/*
 * Builds one machine page of the single-machine query as a Qt widget. The constructor chooses by
 * caption which entry boxes, asset fields and framed grids to create, and binds each box and grid
 * to one of three QueryRowsModel sources by index. retrieve() reloads those sources from the
 * statements machinePageStatements returns for the caption and machine key, then showSources()
 * puts row 0 of each source into the boxes and sets up each grid's columns. layout_tab() positions
 * the fields strip, frames and grids from twip constants converted to pixels, so it has to run
 * after construction and again whenever the tab control changes size. addFrame appends to
 * m_frames, m_grids and m_gridSpecs together, so index i refers to the same frame, grid and spec
 * in all three lists.
 */
#include "single/MachinePageViews.h"

#include "core/Database.h"
#include "core/MachinePages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace qorva;

namespace quillet {

namespace {

// Formats for date columns: kDay is used for day-level dates in the upkeep, check and lubrication
// grids, and kMonth for month-level dates in the intactness and hours grids.
constexpr const char *kDay = "yyyy年M月d日";
constexpr const char *kMonth = "yyyy年MM月";

// Converts twips to pixels at a fixed 15 twips per pixel, truncating: 135 gives 9 and 265 gives
// 17. Any value under 15 gives 0.
int px(int twips) { return twips / 15; }

// The margins of the framed pages, in twips.
constexpr int kMarginLeft = 135;
constexpr int kMarginRight = 265;
constexpr int kMarginBottom = 135;

// Each GridColumn lists a header, a field of the grid's source, a format (kDay, kMonth, a number
// pattern or empty) and a width. showSources passes the list stored for a grid to showColumns
// together with that source's field names.
const QList<GridColumn> kItems{{"项目编号", "xmbh", "", 795}, {"项目名称", "xmmc", "", 1620},
                               {"保养要求", "byyq", "", 4875}, {"责任人", "zrz", "", 825}};

// Used by the first-level upkeep page, which shows only the planned date and type. The
// second-level page uses kRecords2, which adds the actual date and the condition; the constructor
// chooses between them by caption.
const QList<GridColumn> kRecords1{{"保养时间", "jhbysj", kDay, 1515}, {"实施类别", "sslb", "", 1515}};

const QList<GridColumn> kRecords2{{"计划保养时间", "jhbysj", kDay, 1515},
                                  {"实施类别", "sslb", "", 1515},
                                  {"实际保养时间", "sjbysj", kDay, 1560},
                                  {"保养情况", "byqk", "", 1515}};

const QList<GridColumn> kCheckpoints{{"检查点编号", "jcdbh", "", 945}, {"检查点名称", "jcdmc", "", 1485},
                                     {"检查周期", "jczq", "", 795},   {"单位", "dw", "", 435},
                                     {"检查要求", "jcyq", "", 4560},  {"责任人", "zrz", "", 1515}};

const QList<GridColumn> kChecks{{"检查点编号", "jcdbh", "", 975},     {"检查点名称", "jcdmc", "", 1515},
                                {"计划检查日期", "jhjcsj", kDay, 1260}, {"实际检查日期", "sjjcsj", kDay, 1245},
                                {"检查结果", "jcqk", "", 1515},        {"检查情况", "qk", "", 5250}};

const QList<GridColumn> kMonitorPoints{{"检测点编号", "jcdbh", "", 945}, {"检测点名称", "jcdmc", "", 1485},
                                       {"检测周期", "jczq", "", 795},   {"单位", "dw", "", 435},
                                       {"检测要求", "jcyq", "", 2985},  {"检测手段", "jcsd", "", 2085},
                                       {"责任人", "zrz", "", 1020}};

const QList<GridColumn> kMonitorings{{"检测点编号", "jcdbh", "", 975},     {"检测点名称", "jcdmc", "", 1515},
                                     {"计划检测日期", "jhjcsj", kDay, 1260}, {"实际检测日期", "sjjcsj", kDay, 1245},
                                     {"检测结果", "jcqk", "", 1515},        {"检测情况", "qk", "", 5250}};

const QList<GridColumn> kCriteria{{"项目编号", "xmbh", "", 825}, {"项目名称", "xmmc", "", 1725},
                                  {"完好标准", "whbz", "", 3975}};

const QList<GridColumn> kIntactness{{"日期", "jhsj", kMonth, 1515}, {"是否完好", "wh", "", 825}, {"备注", "bz", "", 4875}};

const QList<GridColumn> kPoints{{"润滑点编号", "rhdbh", "", 945}, {"润滑点名称", "rhdmc", "", 1485},
                                {"润滑材料名称", "rhclmc", "", 1275}, {"牌号", "rhclph", "", 810},
                                {"材料定额", "rhclde", "", 885},   {"润滑类型", "rhlx", "", 1200},
                                {"润滑周期", "rhzq", "", 825},     {"单位", "dw", "", 450},
                                {"责任人", "zrz", "", 930}};

const QList<GridColumn> kLubrications{{"润滑点编号", "rhdbh", "", 975},      {"润滑点名称", "rhdmc", "", 1515},
                                      {"润滑材料名称", "rhclmc", "", 1260},  {"牌号", "rhclph", "", 780},
                                      {"计划润滑日期", "jhjcsj", kDay, 1365}, {"实际润滑日期", "sjjcsj", kDay, 1320},
                                      {"实施人", "ssr", "", 720},           {"润滑结果", "jcqk", "", 855},
                                      {"具体情况", "qk", "", 5010}};

// The three rate columns carry the "0.00%" pattern as their format. The other numeric columns here
// have an empty format.
const QList<GridColumn> kHours{{"统计时间", "jhsj", kMonth, 1005}, {"计划台时", "jhts", "", 780},
                               {"制度台时", "zdts", "", 795},      {"实动台时", "sdts", "", 780},
                               {"故障停机", "gztj", "", 795},      {"事故停机", "sgtj", "", 795},
                               {"事故次数", "sgcs", "", 795},      {"设备可利用率", "sbklyl", "0.00%", 1230},
                               {"设备利用率", "sblyl", "0.00%", 1275}, {"设备有效利用率", "sbyxlyl", "0.00%", 1365},
                               {"事故频率", "sgpl", "", 1515},     {"故障频率", "gzpl", "", 1515},
                               {"故障停机率", "gztjl", "", 1515},  {"备注", "bz", "", 5715}};

// Builds the column list shared by the accident and fault frames. Only the date, type and loss
// headers differ, so both grids name the same fields of their own sources (0 and 1).
QList<GridColumn> events(const char *date, const char *type, const char *loss)
{
    return {{date, "fsrq", "", 1530},      {type, "sgnx", "", 1515},      {"责任人", "zrr", "", 1005},
            {"停机台时", "tjts", "0", 825}, {"停机损失", "tjss", "0.00", 960}, {"维修工时", "wxgs", "0", 780},
            {"维修费用", "wxfy", "0.00", 1260}, {loss, "sgss", "0.00", 1335}};
}

// The asset record: label and field of `basedata`, in the order of the page.
const std::pair<const char *, const char *> kAssetFields[] = {
    {"设备编号", "EQUIPMENTNO"},          {"设备名称", "EQUIPMENTNAME"},
    {"型号", "MODEL"},                    {"规格", "PATTERN"},
    {"生产年月", "PRODUCEDDATE"},         {"生产国别", "PRODUCEDNATIONALITY"},
    {"生产厂名", "PRODUCEDWORKS"},        {"生产编号", "PRODUCEDSN"},
    {"安装年月", "INSTALLEDDATE"},        {"始用年月", "DATEFROM"},
    {"F 机", "MACHINEQUOTIETY"},          {"F 电", "ELECTRICQUOTIETY"},
    {"电动机台数", "ELECTROMOTORNUMBER"}, {"电动机总功率(KW)", "TOTALPOWER"},
    {"原值(元)", "VALUE"},                {"耐用年限", "LIFESPAN"},
    {"已折旧额(元)", "DEPRECIATEDVALUE"}, {"封存年月", "SEALEDDATE"},
    {"主电动机台数", "MAINMOTORNUMBER"},  {"主电动机总功率(KW)", "MAINMOTORPOWER"},
    {"外形尺寸", "OUTLINESIZE"},          {"重量(Kg)", "WEIGHT"},
    {"月折旧额(元)", "MONTHDEPRECIATIONVALUE"}, {"净值(元)", "PUREVALUE"},
    {"初始折旧额(元)", "nextljzj"},       {"月折旧率", "MONTHDEPRECIATIONRATE"},
    {"当前封存", "SEALEDNOW"},            {"曾经封存", "SEALEDONCE"},
    {"累计封存", "SEALEDTOTAL"},          {"新度系数", "NEWQUOTIETY"},
    {"残值率", "canzhi"},                 {"备注", "REMARK"},
};

// Names each box "Text_" plus its field. A locked box is made read-only, given the window colour
// as its background and NoFocus, so keyboard focus passes over it.
QLineEdit *makeBox(QWidget *parent, const QString &field, bool locked)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text_") + field);
    if (locked) {
        box->setReadOnly(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        box->setPalette(p);
        box->setFocusPolicy(Qt::NoFocus);
    }
    return box;
}

// Null gives an empty text. A double that is whole and below 1e15 in magnitude is printed as an
// integer (3.0 gives "3"); any other double uses 15 significant digits (0.1 gives "0.1"). The
// bound keeps the qint64 cast exact, and NaN or infinity fail the test and take the 'g' branch.
// Values of other types use toString.
QString valueText(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    return v.toString();
}

} // namespace

// All three sources are created before anything else, because addFrame and addFields bind widgets
// to m_sources by index. A caption that matches no branch leaves the page with no fields and no
// frames, and layout_tab then returns early.
MachinePageView::MachinePageView(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
{
    for (auto &s : m_sources)
        s = new QueryRowsModel(this);
    // Converts UTF-8 literal pairs for addFields.
    const auto pair = [](const char *label, const char *field) {
        return std::pair<QString, QString>{QString::fromUtf8(label), QString::fromUtf8(field)};
    };
    if (caption == QStringLiteral("资产情况")) {
        buildAsset();
    } else if (caption == QStringLiteral("一级保养") || caption == QStringLiteral("二级保养")) {
        // The two upkeep pages share their frames. Their grid object names differ by the (0) or
        // (1) suffix, and their record columns differ by kRecords1 or kRecords2.
        const bool first = caption == QStringLiteral("一级保养");
        // m_frameTop is in twips from the tab control's top. Pages with a fields row above the
        // frames use 1500 or 1200; pages without one use 750.
        m_frameTop = 1500;
        // pair("", "dw") places an unlabelled unit box directly after the cycle box. All six boxes
        // read row 0 of source 0 and are locked.
        addFields({pair("保养周期", "byzq"), pair("", "dw"), pair("最后保养日期", "rq"), pair("计划保养费用", "jhsy"),
                   pair("计划保养工时", "jhgs"), pair("计划停机天数", "jhtj")},
                  0, true);
        // Items come from source 1 and records from source 2, so this page needs three statements
        // from retrieve to fill every part.
        addFrame(QStringLiteral("Frame_byxm"), QStringLiteral("保养项目"),
                 QStringLiteral("DataGrid_by_byxm(%1)").arg(first ? 0 : 1), 1, kItems);
        addFrame(QStringLiteral("Frame_byjl"), QStringLiteral("保养记录"),
                 QStringLiteral("DataGrid_by_jl(%1)").arg(first ? 0 : 1), 2, first ? kRecords1 : kRecords2);
    } else if (caption == QStringLiteral("设备点检")) {
        m_frameTop = 750;
        // On the two-frame pages without fields, the project grid reads source 0 and the record
        // grid reads source 1.
        addFrame(QStringLiteral("Frame_djxm"), QStringLiteral("点检项目"), QStringLiteral("DataGrid_djxm(0)"), 0, kCheckpoints);
        addFrame(QStringLiteral("Frame_djqk"), QStringLiteral("点检记录"), QStringLiteral("DataGrid_djqk(0)"), 1, kChecks);
    } else if (caption == QStringLiteral("状态检测")) {
        m_frameTop = 750;
        addFrame(QStringLiteral("Frame_djxm"), QStringLiteral("状态检测项目"), QStringLiteral("DataGrid_djxm(1)"), 0,
                 kMonitorPoints);
        addFrame(QStringLiteral("Frame_djqk"), QStringLiteral("状态检测记录"), QStringLiteral("DataGrid_djqk(1)"), 1,
                 kMonitorings);
    } else if (caption == QStringLiteral("设备完好")) {
        m_frameTop = 750;
        addFrame(QStringLiteral("Frame_whbz"), QStringLiteral("完好标准"), QStringLiteral("DataGrid_whbz"), 0, kCriteria);
        addFrame(QStringLiteral("Frame_whqk"), QStringLiteral("完好情况"), QStringLiteral("DataGrid_whqk"), 1, kIntactness);
    } else if (caption == QStringLiteral("设备润滑")) {
        m_frameTop = 750;
        addFrame(QStringLiteral("Frame_djxm"), QStringLiteral("润滑点"), QStringLiteral("DataGrid_djxm(2)"), 0, kPoints);
        addFrame(QStringLiteral("Frame_djqk"), QStringLiteral("润滑记录"), QStringLiteral("DataGrid_djqk(2)"), 1, kLubrications);
    } else if (caption == QStringLiteral("设备台时")) {
        m_frameTop = 1200;
        // The two hours boxes read source 0, while the hours grid below reads source 1.
        addFields({pair("计划工作台时：", "jhts"), pair("制度工作台时：", "zdts")}, 0, true);
        addFrame(QStringLiteral("Frame_tsqk"), QStringLiteral("设备台时情况"), QStringLiteral("DataGrid_tsqk"), 1, kHours);
    } else if (caption == QStringLiteral("事故与故障")) {
        m_frameTop = 750;
        // Accidents are bound to source 0 and faults to source 1, each with the same field names.
        addFrame(QStringLiteral("Frame_sg"), QStringLiteral("事故"), QStringLiteral("DataGrid_sg"), 0,
                 events("事故发生日期", "事故类型", "事故损失"));
        addFrame(QStringLiteral("Frame_gz"), QStringLiteral("故障"), QStringLiteral("DataGrid_gz"), 1,
                 events("故障发生日期", "故障类型", "故障损失"));
    }
}

// The GridModel is parented to the table view and wraps one of the shared sources, so two frames
// could show the same source. Appending to the three lists in step lets layout_tab and showSources
// pair frame i, grid i and spec i.
void MachinePageView::addFrame(const QString &frameName, const QString &title, const QString &gridName, int source,
                               const QList<GridColumn> &columns)
{
    auto *frame = new QGroupBox(title, this);
    frame->setObjectName(frameName);
    auto *grid = new QTableView(frame);
    setupGrid(grid, gridName);
    auto *view = new GridModel(grid);
    view->setSourceModel(m_sources.at(source));
    grid->setModel(view);
    m_frames << frame;
    m_grids << grid;
    m_gridSpecs << Grid{source, columns};
}

void MachinePageView::addFields(const QList<std::pair<QString, QString>> &labelsAndFields, int source, bool locked)
{
    m_fieldsArea = new QWidget(this);
    auto *row = new QGridLayout(m_fieldsArea);
    row->setContentsMargins(px(kMarginLeft), 8, 8, 0);
    int column = 0;
    int line = 0;
    for (const auto &[label, field] : labelsAndFields) {
        if (!label.isEmpty()) {
            if (column >= 9) {
                column = 0;
                ++line;
            }
            row->addWidget(new QLabel(label, m_fieldsArea), line, column++);
        }
        QLineEdit *box = makeBox(m_fieldsArea, field, locked);
        // The unit box is held to 40 px; every other box is held to 110 px.
        box->setMaximumWidth(field == QStringLiteral("dw") ? 40 : 110);
        row->addWidget(box, line, column++);
        m_fields << Field{box, source, field};
        if (field == QStringLiteral("jhtj"))
            row->addWidget(new QLabel(QStringLiteral("天"), m_fieldsArea), line, column++);
    }
    // Stretching the first unused column pushes all boxes to the left edge.
    row->setColumnStretch(column, 1);
}

// Lays out the 32 kAssetFields entries three per row, each as a label at column col*2 and a box at
// col*2+1, so they fill rows 0 to 10. All of them read source 0 and remain editable.
void MachinePageView::buildAsset()
{
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("Frame_asset"));
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(px(kMarginLeft), 12, 12, 12);
    grid->setHorizontalSpacing(8);
    int i = 0;
    const auto place = [&](const QString &label, const QString &field, int source, int row, int col) {
        grid->addWidget(new QLabel(label, area), row, col * 2);
        QLineEdit *box = makeBox(area, field, false);
        box->setMinimumWidth(150);
        grid->addWidget(box, row, col * 2 + 1);
        m_fields << Field{box, source, field};
    };
    for (const auto &[label, field] : kAssetFields) {
        place(QString::fromUtf8(label), QString::fromUtf8(field), 0, i / 3, i % 3);
        ++i;
    }
    // (i + 2) / 3 rounds i / 3 up to give the first free row: 32 fields give 11, and 30 fields
    // would give 10.
    const int next = (i + 2) / 3;
    // The department is the only asset box that reads source 1. It shares its row with the code
    // group, which spans grid columns 2 to 5.
    place(QStringLiteral("使用部门"), QStringLiteral("DEPART"), 1, next, 0);
    auto *codes = new QGroupBox(area);
    codes->setObjectName(QStringLiteral("Frame_code"));
    auto *codeRow = new QGridLayout(codes);
    // The three code boxes read source 0 like the asset fields, but are narrowed to 60 px inside
    // their own group box.
    const char *codeFields[3][2] = {{"类别", "SORT"}, {"标识", "LABEL"}, {"特征", "CHARACTER"}};
    for (int c = 0; c < 3; ++c) {
        codeRow->addWidget(new QLabel(QString::fromUtf8(codeFields[c][0]), codes), 0, c * 2);
        QLineEdit *box = makeBox(codes, QString::fromUtf8(codeFields[c][1]), false);
        box->setMaximumWidth(60);
        codeRow->addWidget(box, 0, c * 2 + 1);
        m_fields << Field{box, 0, QString::fromUtf8(codeFields[c][1])};
    }
    grid->addWidget(codes, next, 2, 1, 4);
    // The stretch on the row and the column after the content keeps the fields packed at the
    // top-left. The height 40 + (next + 1) * 30 is 400 for 32 fields, and adjustSize may then
    // change it.
    grid->setRowStretch(next + 1, 1);
    grid->setColumnStretch(6, 1);
    area->setGeometry(0, 0, 900, 40 + (next + 1) * 30);
    area->adjustSize();
}

// Compares names ignoring letter case and returns the first box registered under that name, in the
// order the boxes were created, or nullptr if none matches.
QLineEdit *MachinePageView::field(const QString &name) const
{
    for (const Field &f : m_fields) {
        if (f.field.compare(name, Qt::CaseInsensitive) == 0)
            return f.box;
    }
    return nullptr;
}

// Statement i is loaded into source i. Extra statements are ignored, and sources with no statement
// keep their rows. The first error stops the loop, so later sources are not reloaded. showSources
// runs on both paths, so boxes and grids always reflect what the sources currently hold.
DbError MachinePageView::retrieve(const QSqlDatabase &db, qint64 key)
{
    const QList<SqlStatement> statements = machinePageStatements(m_caption, key);
    for (int i = 0; i < statements.size() && i < int(m_sources.size()); ++i) {
        if (DbError e = m_sources.at(i)->reload(db, statements.at(i).sql, statements.at(i).binds)) {
            showSources();
            return e;
        }
    }
    showSources();
    return {};
}

void MachinePageView::showSources()
{
    // The static_cast relies on addFrame having set a GridModel on every grid. Each grid's columns
    // are matched against the field names of the source its spec names.
    for (int g = 0; g < m_grids.size(); ++g)
        showColumns(m_grids.at(g), static_cast<GridModel *>(m_grids.at(g)->model()),
                    m_sources.at(m_gridSpecs.at(g).source)->fieldNames(), m_gridSpecs.at(g).columns);
    // Each box shows row 0 of its source, with the cursor moved to 0 so that long text shows its
    // start. Double, LongLong and Int values are aligned right; every other type, including null,
    // is aligned left.
    for (const Field &f : m_fields) {
        const QueryRowsModel *s = m_sources.at(f.source);
        f.box->setText(valueText(s->value(0, f.field)));
        f.box->setCursorPosition(0);
        const int type = s->value(0, f.field).typeId();
        const bool number = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
        f.box->setAlignment(number ? Qt::AlignRight : Qt::AlignLeft);
    }
}

// m_frameTop is measured from the tab control's top, so stripHeight is subtracted to get page
// coordinates. The fields area gets px(m_frameTop) - stripHeight, and never less than 0. Example:
// 750 twips gives 50 px, so with a 20 px strip the frames start at y = 30.
void MachinePageView::layout_tab(const QSize &tab, int stripHeight)
{
    if (m_fieldsArea)
        m_fieldsArea->setGeometry(0, 0, tab.width(), std::max(0, px(m_frameTop) - stripHeight));
    if (m_frames.isEmpty())
        return;
    const int left = px(kMarginLeft);
    const int width = tab.width() - px(kMarginLeft) - px(kMarginRight);
    const int top = px(m_frameTop);
    if (m_frames.size() == 1) {
        m_frames.first()->setGeometry(left, top - stripHeight, width, tab.height() - top - px(kMarginBottom));
    } else {
        // Two frames split the space below top, less the bottom margin, and the gap is px(40) = 2.
        // Example: tab height 600 and top 50 give (600 - 50 - 9) / 2 - 1 = 269, so frame 0 spans y
        // 30 to 299 and frame 1 starts at 301.
        const int height = (tab.height() - top - px(kMarginBottom)) / 2 - px(20);
        m_frames.at(0)->setGeometry(left, top - stripHeight, width, height);
        m_frames.at(1)->setGeometry(left, top - stripHeight + height + px(40), width, height);
    }
    // Each grid is inset in its frame by px(100) = 6 on the left and px(200) + 4 = 17 at the top,
    // and is px(200) = 13 narrower and px(300) + 4 = 24 shorter than the frame.
    for (int i = 0; i < m_frames.size(); ++i) {
        const QRect f = m_frames.at(i)->geometry();
        m_grids.at(i)->setGeometry(px(100), px(200) + 4, f.width() - px(200), f.height() - px(300) - 4);
    }
}

} // namespace quillet
