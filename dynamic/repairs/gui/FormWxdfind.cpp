/*
 * Searches stored repair orders by keywords and a spare part and shows them without changing
 * anything, on a list tab and a detail tab. find hands the keyword text and the chosen part's bh,
 * the item data of the part combo, to findSchemes and refills m_orders. The grid's currentChanged
 * signal drives showCurrent, which fills the nine boxes from the row and reads the scheme, the
 * parts and the condition items of the current order. The constructor loads the orders findSchemes
 * gives for empty conditions, then the catalogue, so the window opens with a list and its first
 * order shown.
 */
#include "repairs/gui/FormWxdfind.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "repairs/core/OrderRowsModel.h"
#include "repairs/core/SchemeQuery.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

FormWxdfind::FormWxdfind(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormWxdfind"));
    setWindowTitle(QStringLiteral("维修方案的查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    placeOnMainWindowWhenShown(this, 700);

    // the order in detail
    auto *detail = new QWidget(this);
    auto *dg = new QGridLayout(detail);
    // Nine boxes in three rows of three label and box pairs: row i / 3, label column (i % 3) * 2,
    // box in the next column; i = 4 (维修日期) lands in row 1, columns 2 and 3. Boxes 6 to 8 hold
    // numbers and are right-aligned.
    const char *labels[] = {"设备编号", "设备名称", "型    号", "使用部门", "维修日期", "维修人", "停机台时", "维修工时", "维修费用"};
    for (int i = 0; i < 9; ++i) {
        m_boxes[i] = new QLineEdit(detail);
        m_boxes[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        m_boxes[i]->setReadOnly(true);
        if (i >= 6)
            m_boxes[i]->setAlignment(Qt::AlignRight);
        dg->addWidget(new QLabel(QString::fromUtf8(labels[i]), detail), i / 3, (i % 3) * 2);
        dg->addWidget(m_boxes[i], i / 3, (i % 3) * 2 + 1);
    }
    m_keywordText = new QPlainTextEdit(detail);
    m_keywordText->setObjectName(QStringLiteral("Text1(9)"));
    m_keywordText->setReadOnly(true);
    // Two lines of text plus 12 pixels for the frame.
    m_keywordText->setFixedHeight(m_keywordText->fontMetrics().lineSpacing() * 2 + 12);
    m_scheme = new QPlainTextEdit(detail);
    m_scheme->setObjectName(QStringLiteral("Text1(10)"));
    m_scheme->setReadOnly(true);
    m_scheme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Heights that keep the whole window, buttons included, on a 768-pixel screen.
    m_scheme->setFixedHeight(m_scheme->fontMetrics().lineSpacing() * 6 + 12);
    dg->addWidget(new QLabel(QStringLiteral("维修内容的关键词"), detail), 3, 0);
    dg->addWidget(m_keywordText, 3, 1, 1, 5);
    dg->addWidget(new QLabel(QStringLiteral("维修方案："), detail), 4, 0);
    dg->addWidget(m_scheme, 4, 1, 1, 5);
    m_parts = newPartRowsModel(this);
    m_items = newItemRowsModel(this);
    auto *parts = new QGroupBox(QStringLiteral("更换的备件"), detail);
    auto *items = new QGroupBox(QStringLiteral("维修前（后）技术状况"), detail);
    // Each group box gets its grid, parented to the box, with equal stretched columns and one
    // fixed height.
    for (auto [box, grid] : {std::pair{parts, listGrid(QStringLiteral("DataGrid2"), m_parts, parts)},
                             std::pair{items, listGrid(QStringLiteral("DataGrid3"), m_items, items)}}) {
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->setFixedHeight(130);
        (new QVBoxLayout(box))->addWidget(grid);
    }
    auto *grids = new QHBoxLayout;
    grids->addWidget(parts, 2);
    grids->addWidget(items, 3);
    dg->addLayout(grids, 5, 0, 1, 6);

    // the orders found
    auto *list = new QWidget(this);
    m_orders = new OrderRowsModel(false, this);
    m_grid = listGrid(QStringLiteral("DataGrid1"), m_orders, list);
    (new QVBoxLayout(list))->addWidget(m_grid);
    // Connected before the loading below, so making a row current there already fills the detail.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &FormWxdfind::showCurrent);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(detail, QStringLiteral("维修单明细"));
    m_tabs->addTab(list, QStringLiteral("维修单列表"));

    // the conditions
    auto *conditions = new QGroupBox(QStringLiteral("查询条件"), this);
    auto *cg = new QGridLayout(conditions);
    m_keywords = new QLineEdit(conditions);
    m_keywords->setObjectName(QStringLiteral("txtgjc"));
    m_part = new QComboBox(conditions);
    m_part->setObjectName(QStringLiteral("Combo1"));
    auto *findButton = new QPushButton(QStringLiteral("查找"), conditions);
    findButton->setObjectName(QStringLiteral("Command1"));
    auto *clearButton = new QPushButton(QStringLiteral("清空"), conditions);
    clearButton->setObjectName(QStringLiteral("Command2"));
    cg->addWidget(new QLabel(QStringLiteral("维修内容的关键词（多个关键词之间用\",\"分隔）"), conditions), 0, 0, 1, 2);
    cg->addWidget(m_keywords, 1, 0, 1, 2);
    cg->addWidget(new QLabel(QStringLiteral("设备备件"), conditions), 2, 0);
    cg->addWidget(m_part, 2, 1);
    auto *cb = new QHBoxLayout;
    cb->addStretch();
    cb->addWidget(findButton);
    cb->addWidget(clearButton);
    cg->addLayout(cb, 3, 0, 1, 2);
    cg->setColumnStretch(1, 1);
    auto *closeButton = new QPushButton(QStringLiteral("关闭（&C）"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *b : {findButton, clearButton, closeButton})
        b->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(conditions, 1);
    bottom->addWidget(closeButton, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    setMinimumWidth(760);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(findButton, &QPushButton::clicked, this, &FormWxdfind::find);
    connect(m_keywords, &QLineEdit::returnPressed, this, &FormWxdfind::find); // Enter in the keywords searches
    connect(clearButton, &QPushButton::clicked, this, &FormWxdfind::clear);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // loading: every order, the catalogue after a blank entry
    const QSqlDatabase db = shared_connection();
    DbError err;
    m_orders->setRows(findSchemes(db, QString(), QString(), &err));
    // The blank entry at index 0 carries no item data; clear() returns the combo to it.
    m_part->addItem(QStringLiteral("  "));
    // The catalogue is read only when the orders were read without error; one warning covers both.
    if (!err) {
        for (const SparePart &p : readCatalogue(db, &err))
            m_part->addItem(SelectedParts::entryText(p), p.bh);
    }
    m_part->setCurrentIndex(0);
    if (m_orders->rowCount() > 0)
        m_grid->setCurrentIndex(m_orders->index(0, 0));
    if (err)
        msg::warning(this, err.text);
}

FormWxdfind::~FormWxdfind() = default;

const QList<OrderRow> &FormWxdfind::orders() const { return m_orders->rows(); }

const OrderRow *FormWxdfind::currentOrder() const { return m_orders->row(m_grid->selectionModel()->currentIndex().row()); }

void FormWxdfind::find()
{
    DbError err;
    QList<OrderRow> found;
    {
        // The busy cursor ends with the block, before any warning.
        BusyCursor busy;
        found = findSchemes(shared_connection(), m_keywords->text(), m_part->currentData().toString(), &err);
    }
    // A failed search keeps the list that was shown.
    if (err) {
        msg::warning(this, err.text);
        return;
    }
    m_orders->setRows(std::move(found));
    if (m_orders->rowCount() > 0)
        m_grid->setCurrentIndex(m_orders->index(0, 0));
    else
        showCurrent();
}

void FormWxdfind::clear()
{
    // Resets only the conditions; the list stays until the next find.
    m_keywords->clear();
    m_part->setCurrentIndex(0);
}

void FormWxdfind::showCurrent()
{
    const OrderRow *o = currentOrder();
    const QSqlDatabase db = shared_connection();
    DbError err;
    // With no current order every box and grid is emptied.
    if (!o) {
        for (QLineEdit *box : m_boxes)
            box->clear();
        m_keywordText->clear();
        m_scheme->clear();
        m_parts->setRows({});
        m_items->setRows({});
        return;
    }
    // A null number shows as an empty box.
    auto number = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    const QString values[] = {o->equipmentNo, o->equipmentName, o->model,        o->depart,    o->wxrq,
                              o->wxr,         number(o->tjts),  number(o->wxgs), number(o->wxfy)};
    for (int i = 0; i < 9; ++i)
        m_boxes[i]->setText(values[i]);
    m_keywordText->setPlainText(o->wxgjc);
    m_scheme->setPlainText(readScheme(db, o->wxdnm, &err));
    // Each read runs only when the one before succeeded, so a failure leaves the later grids
    // holding what they held before.
    if (!err)
        m_parts->setRows(readOrderParts(db, o->wxdnm, &err));
    if (!err)
        m_items->setRows(readConditionItems(db, o->wxdnm, &err));
    if (err)
        msg::warning(this, err.text);
}

} // namespace tarvel
