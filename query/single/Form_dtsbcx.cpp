/*
 * Builds the query window: a tab control whose first page holds the sort box, the filter buttons
 * and the machine grid, followed by one MachinePageView per further page caption. showList reads
 * m_list and shows it in the grid through GridModel. Choosing a tab lays that page out and reads
 * it for currentKey. Pages are placed by hand when a resize reaches the event filter. Form_Load is
 * a separate step after construction that reads the first list.
 */
#include "single/Form_dtsbcx.h"

#include "core/MachinePages.h"
#include "core/Submain.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shared/GridColumns.h"
#include "single/ConditionBinding.h"
#include "single/MachinePageViews.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using namespace qorva;

namespace quillet {

namespace {

// Widths are in twips; showColumns turns them into the grid's column widths.
const QList<GridColumn> kListColumns{{"设备编号", "equipmentno", "", 1095},
                                     {"设备名称", "equipmentname", "", 1515},
                                     {"型号", "model", "", 1515},
                                     {"规格", "pattern", "", 1515},
                                     {"使用部门", "depart", "", 1515}};

QFrame *separator(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

Form_dtsbcx::Form_dtsbcx(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_dtsbcx"));
    setWindowTitle(QStringLiteral("设备查询"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *listPage = new QWidget(SSTab1);
    buildListPage(listPage);
    // The first caption names the list page, and every later caption gets its own machine page.
    SSTab1->addTab(listPage, machinePageCaptions().first());
    for (const QString &caption : machinePageCaptions().mid(1)) {
        auto *page = new MachinePageView(caption, SSTab1);
        m_pages << page;
        SSTab1->addTab(page, caption);
    }
    // Filters every page, so each page's resize reaches eventFilter.
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->widget(i)->installEventFilter(this);
    // On a tab change, the page is laid out first, then read for the current machine.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        layout_tab();
        retrieve_tab();
    });
}

void Form_dtsbcx::buildListPage(QWidget *page)
{
    auto *label = new QLabel(QStringLiteral("排序："), page);
    label->setGeometry(8, 16, 44, 24);
    Combo1 = new QComboBox(page);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(52, 16, 130, 24);
    Command_filter = new QPushButton(QStringLiteral("筛选设备"), page);
    Command_filter->setObjectName(QStringLiteral("Command_filter"));
    Command_filter->setGeometry(200, 14, 90, 28);
    Command_all = new QPushButton(QStringLiteral("取消筛选"), page);
    Command_all->setObjectName(QStringLiteral("Command_all"));
    Command_all->setGeometry(300, 14, 90, 28);
    Line1 = separator(page, QStringLiteral("Line1"));
    Line2 = separator(page, QStringLiteral("Line2"));
    DataGrid_sblb = new QTableView(page);
    setupGrid(DataGrid_sblb, QStringLiteral("DataGrid_sblb"));
    m_listView = new GridModel(this);
    m_listView->setSourceModel(&m_list);
    DataGrid_sblb->setModel(m_listView);
    connect(DataGrid_sblb->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { apply_sort(); });
    connect(Command_filter, &QPushButton::clicked, this, [this] { Command_filter_Click(); });
    connect(Command_all, &QPushButton::clicked, this, [this] { Command_all_Click(); });
}

void Form_dtsbcx::Form_Load()
{
    Combo1->clear();
    Combo1->addItems(sortCaptions());
    // No entry is chosen, and m_sort is reset with it, so the first read uses no order.
    Combo1->setCurrentIndex(-1);
    is_condition = {};
    m_sort = MachineSort::None;
    retrieve_sblb();
}

void Form_dtsbcx::focusFirstField() { Combo1->setFocus(); }

MachinePageView *Form_dtsbcx::page(const QString &caption) const
{
    for (MachinePageView *p : m_pages) {
        if (p->caption() == caption)
            return p;
    }
    return nullptr;
}

void Form_dtsbcx::showList(MachineSort sort)
{
    BusyCursor busy;
    // On an error, m_sort and the grid's columns keep their previous state.
    if (DbError e = m_list.reload(shared_connection(), machineListSource(is_condition, sort))) {
        msg::warning(this, e.text);
        return;
    }
    // The order is remembered only after a successful read, for retrieve_sblb's fallback.
    m_sort = sort;
    showColumns(DataGrid_sblb, m_listView, m_list.fieldNames(), kListColumns);
    // The first row becomes current, on the equipmentno column. The proxy maps columns one to one,
    // so the source's field index also serves the view.
    if (m_list.rowCount() > 0)
        DataGrid_sblb->setCurrentIndex(m_listView->index(0, m_list.fieldIndex(QStringLiteral("equipmentno"))));
}

// An entry chosen in the sort box wins; otherwise the list uses the last order that was read.
void Form_dtsbcx::retrieve_sblb()
{
    // The order chosen survives every reload.
    showList(sortOfCaption(Combo1->currentText()).value_or(m_sort));
}

void Form_dtsbcx::apply_sort()
{
    const std::optional<MachineSort> sort = sortOfCaption(Combo1->currentText());
    if (sort)
        showList(*sort);
}

// When there is no valid current index, row 0 is used. A null equipmentid gives -1, just as an
// empty list does.
qint64 Form_dtsbcx::currentKey() const
{
    const QModelIndex current = DataGrid_sblb->currentIndex();
    if (m_list.rowCount() == 0)
        return -1;
    const int row = current.isValid() ? current.row() : 0;
    const QVariant id = m_list.value(row, QStringLiteral("equipmentid"));
    return id.isNull() ? -1 : id.toLongLong();
}

void Form_dtsbcx::currentRowChanged()
{
    const QModelIndex current = DataGrid_sblb->currentIndex();
    // With an empty list or no current row, the window keeps its previous title.
    if (m_list.rowCount() == 0 || !current.isValid())
        return;
    const int r = current.row();
    setWindowTitle(machineCaption(m_list.value(r, QStringLiteral("equipmentno")),
                                  m_list.value(r, QStringLiteral("equipmentname")), m_list.value(r, QStringLiteral("model"))));
}

void Form_dtsbcx::retrieve_tab()
{
    // The list page is not a MachinePageView, so choosing it reads nothing.
    auto *p = qobject_cast<MachinePageView *>(SSTab1->currentWidget());
    if (!p)
        return;
    BusyCursor busy;
    // The page gets -1 when the list is empty.
    if (DbError e = p->retrieve(shared_connection(), currentKey()))
        msg::warning(this, e.text);
}

void Form_dtsbcx::layoutListPage()
{
    QWidget *page = SSTab1->widget(0);
    // At 15 twips to a pixel, 280/15 is 18 and 250/15 is 16 (integer division). The grid is
    // therefore 26 px narrower than the page and at least 40 px high.
    const int width = page->width() - 280 / 15 - 8;
    Line1->setGeometry(8, 4, width, 4);
    Line2->setGeometry(8, 48, width, 4);
    DataGrid_sblb->setGeometry(8, 56, width, std::max(40, page->height() - 56 - 250 / 15));
}

void Form_dtsbcx::layout_tab()
{
    QWidget *page = SSTab1->currentWidget();
    // Pages smaller than 2500/15 = 166 px in either direction are not laid out.
    if (!page || page->width() < 2500 / 15 || page->height() < 2500 / 15)
        return;
    if (SSTab1->currentIndex() == 0)
        layoutListPage();
    else if (auto *p = qobject_cast<MachinePageView *>(page))
        p->layout_tab(page->size() + QSize(0, SSTab1->tabBar()->height()), SSTab1->tabBar()->height());
}

void Form_dtsbcx::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The tab control always fills the whole form.
    SSTab1->setGeometry(rect());
}

bool Form_dtsbcx::eventFilter(QObject *watched, QEvent *e)
{
    // A page gets its size from the tab control only when it is laid out: place its controls then.
    if (e->type() == QEvent::Resize && watched == SSTab1->currentWidget())
        layout_tab();
    return QWidget::eventFilter(watched, e);
}

void Form_dtsbcx::Command_filter_Click()
{
    // The tag is set before the picker opens, so answerFind will accept its conditions.
    caller_tag() = QStringLiteral("form_dtsbcx");
    // window() is the top-level main window, because this form sits inside an MDI sub-window.
    showConditionPicker(window());
}

void Form_dtsbcx::Command_all_Click()
{
    // The filter is cleared, then the list is read again in the current order.
    is_condition = {};
    retrieve_sblb();
}

void Form_dtsbcx::closeEvent(QCloseEvent *e)
{
    // An open picker is rejected before this window goes.
    closeConditionPicker();
    QWidget::closeEvent(e);
}

} // namespace quillet
