/*
 * Shows one window of daily work: a tab control with one grid per kind of work and, for the custom
 * period only, two date pickers and a check button above it. Form_Load sets the period from
 * is_string and reads the current page. Switching tabs or pressing the button rereads the current
 * page into one shared row model. The rows are seen through one column proxy, and only the current
 * page's grid holds it. The grid's place is recomputed when the current page or the window is
 * resized.
 */
#include "daily/Form_rcgz.h"

#include "core/Clock.h"
#include "core/Submain.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shared/GridColumns.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace qorva;

namespace quillet {

namespace {

// Display format for the planned-date columns, passed to the grid proxy's value formatting.
constexpr const char *kDay = "yyyy年M月d日";

struct DailyGrid {
    const char *name;
    QList<GridColumn> columns;
};

const QList<DailyGrid> &dailyGrids()
{
    // Entry i gives the grid object name and the columns for tab page i, so this list follows the
    // order of dailyPageCaptions; the last number of each column is its least width in twips.
    static const QList<DailyGrid> grids{
        {"DataGrid_by1",
         {{"设备编号", "equipmentno", "", 870}, {"设备名称", "equipmentname", "", 1515}, {"型号", "model", "", 1515},
          {"使用部门", "sybm", "", 1515}, {"计划保养时间", "jhbysj", kDay, 1515}}},
        {"DataGrid_by2",
         {{"设备编号", "equipmentno", "", 870}, {"设备名称", "equipmentname", "", 1515}, {"型号", "model", "", 1515},
          {"使用部门", "sybm", "", 1515}, {"计划保养时间", "jhbysj", kDay, 1515}, {"实施情况", "byqk", "", 1515}}},
        {"DataGrid_dj",
         {{"设备编号", "equipmentno", "", 810}, {"设备名称", "equipmentname", "", 1530}, {"型号", "model", "", 1515},
          {"使用部门", "sybm", "", 1515}, {"检查点名称", "jcdmc", "", 1515}, {"计划检查时间", "jhjcsj", kDay, 1515},
          {"检查情况", "jcqk", "", 1515}}},
        {"DataGrid_ztjc",
         {{"设备编号", "equipmentno", "", 810}, {"设备名称", "equipmentname", "", 1530}, {"型号", "model", "", 1515},
          {"使用部门", "sybm", "", 1515}, {"检测点名称", "jcdmc", "", 1515}, {"计划检测时间", "jhjcsj", kDay, 1515},
          {"检测情况", "jcqk", "", 1515}}},
        {"DataGrid_rh",
         {{"设备编号", "equipmentno", "", 810}, {"设备名称", "equipmentname", "", 1530}, {"型号", "model", "", 1515},
          {"使用部门", "sybm", "", 1515}, {"润滑点名称", "rhdmc", "", 1515}, {"计划润滑时间", "jhjcsj", kDay, 1515},
          {"润滑情况", "jcqk", "", 1515}}},
        {"DataGrid_wx",
         {{"设备编号", "equipmentno", "", 780}, {"设备名称", "equipmentname", "", 1515}, {"型号", "model", "", 1515},
          {"维修类别", "wxnb", "", 1425}, {"实施部门", "ssbm", "", 1515}, {"计划维修时间", "jhrq", "", 1545}}},
    };
    return grids;
}

QDateEdit *datePicker(QWidget *parent, const QString &name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

} // namespace

Form_rcgz::Form_rcgz(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_rcgz"));
    setWindowTitle(QStringLiteral("日常工作检查"));
    label1 = new QLabel(QStringLiteral("起始时间："), this);
    label1->setObjectName(QStringLiteral("label1"));
    DTPicker1 = datePicker(this, QStringLiteral("DTPicker1"));
    Label2 = new QLabel(QStringLiteral("结束时间："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DTPicker2 = datePicker(this, QStringLiteral("DTPicker2"));
    Command_retrieve = new QPushButton(QStringLiteral("检  查"), this);
    Command_retrieve->setObjectName(QStringLiteral("Command_retrieve"));
    label1->setGeometry(8, 10, 70, 22);
    DTPicker1->setGeometry(78, 8, 120, 24);
    Label2->setGeometry(216, 10, 70, 22);
    DTPicker2->setGeometry(286, 8, 120, 24);
    Command_retrieve->setGeometry(424, 6, 80, 28);
    connect(Command_retrieve, &QPushButton::clicked, this, [this] { Command_retrieve_Click(); });

    m_view = new GridModel(this);
    m_view->setSourceModel(&m_rows);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    for (int i = 0; i < dailyPageCaptions().size(); ++i) {
        auto *page = new QWidget(SSTab1);
        auto *grid = new QTableView(page);
        setupGrid(grid, QString::fromLatin1(dailyGrids().at(i).name));
        m_grids << grid;
        SSTab1->addTab(page, dailyPageCaptions().at(i));
    }
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->widget(i)->installEventFilter(this);
    // Layout runs first, so the newly current page's grid has its place before the rows arrive.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        layout_grid();
        retrieve_tab();
    });
}

void Form_rcgz::Form_Load()
{
    DTPicker1->setDate(Clock::today());
    DTPicker2->setDate(Clock::today());
    const QString word = periodWord(is_string);
    setWindowTitle(QStringLiteral("日常工作检查") + (word.isEmpty() ? QString() : QStringLiteral("——") + word));
    // The period is fixed here, once. Later days go unnoticed until the window loads again, except
    // in the custom window, whose button sets the period anew.
    m_period = set_period(is_string, Clock::today(), m_period);
    const bool custom = is_string == QStringLiteral("custom");
    for (QWidget *w : QList<QWidget *>{label1, DTPicker1, Label2, DTPicker2, Command_retrieve})
        w->setVisible(custom);
    retrieve_tab();
}

void Form_rcgz::focusFirstField()
{
    if (is_string == QStringLiteral("custom"))
        DTPicker1->setFocus();
    else
        SSTab1->setFocus();
}

void Form_rcgz::retrieve_tab()
{
    const int page = SSTab1->currentIndex();
    const std::optional<PagedSource> source = dailyPageSource(dailyPageCaptions().value(page), m_period);
    // A page with no source leaves the grids as they are and shows no message.
    if (!source)
        return;
    BusyCursor busy;
    // On a failed reload the message is shown and no grid is rebound.
    if (DbError e = m_rows.reload(shared_connection(), *source)) {
        msg::warning(this, e.text);
        return;
    }
    // Every other page's grid lets go of the shared proxy, so only the page on view shows rows.
    for (QTableView *g : m_grids) {
        if (g != m_grids.at(page))
            g->setModel(nullptr);
    }
    showColumns(m_grids.at(page), m_view, m_rows.fieldNames(), dailyGrids().at(page).columns);
}

void Form_rcgz::Command_retrieve_Click()
{
    m_period = {DTPicker1->date(), DTPicker2->date()};
    retrieve_tab();
}

void Form_rcgz::layout_grid()
{
    QWidget *page = SSTab1->currentWidget();
    QTableView *grid = m_grids.value(SSTab1->currentIndex());
    if (!page || !grid)
        return;
    // The grid at 100, 400 twips within the tab control and 100 twips above its bottom; the
    // page begins below the tab strip.
    const int strip = SSTab1->height() - page->height();
    // Twips become pixels at 15 to a pixel. With a tab control 400 high and a page 370 high, strip
    // is 30 and top is max(0, 26 - 30) = 0. The grid is then 364 high, 6 in from the left and 13
    // narrower than the page.
    const int top = std::max(0, 400 / 15 - strip);
    grid->setGeometry(100 / 15, top, page->width() - 200 / 15, SSTab1->height() - 100 / 15 - strip - top);
}

void Form_rcgz::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (is_string == QStringLiteral("custom")) {
        // The custom window keeps 40 pixels (600 twips) above the tabs for the date pickers; a
        // window no taller than that keeps the tabs at their old height.
        const int top = 600 / 15;
        SSTab1->setGeometry(0, top, width(), height() > top ? height() - top : SSTab1->height());
    } else {
        SSTab1->setGeometry(rect());
    }
}

bool Form_rcgz::eventFilter(QObject *watched, QEvent *e)
{
    // A page gets its size from the tab control only when it is laid out: place its grid then.
    if (e->type() == QEvent::Resize && watched == SSTab1->currentWidget() && SSTab1->width() >= 1000 / 15
        && SSTab1->height() >= 1000 / 15)
        layout_grid();
    return QWidget::eventFilter(watched, e);
}

} // namespace quillet
