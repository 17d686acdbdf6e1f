/*
 * A dialog lists the condition items of one repair order and lets the user add, edit and delete
 * them, each through a modal item dialog opened in the matching mode. After an accepted dialog the
 * items are read again and the name the dialog returns becomes current. When the dialog instead
 * closed because its row had gone, afterGone checks whether the order itself still exists: if it
 * does not, the dialog closes with orderGone set; otherwise the items are reread. Edit and delete
 * are enabled only while there are items, and that is checked again on each window activation and
 * after each item dialog.
 */
#include "repairs/gui/FormWxdJSZK.h"

#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "repairs/gui/FormWxdjszkEdit.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

// The items model is created in the initializer, so it exists before listGrid attaches the grid to
// it.
FormWxdJSZK::FormWxdJSZK(const OrderKey &order, QWidget *owner)
    : QDialog(owner), m_order(order),
      m_items(newItemRowsModel(this))
{
    setObjectName(QStringLiteral("FormWxdJSZK"));
    setWindowTitle(QStringLiteral("设备维修前（后）技术状况"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);

    m_grid = listGrid(QStringLiteral("DataGrid1"), m_items, this);
    m_grid->setMinimumSize(620, 300);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto *add = new QPushButton(QStringLiteral("新增"), this);
    add->setObjectName(QStringLiteral("cmdaddnew"));
    m_edit = new QPushButton(QStringLiteral("修改"), this);
    m_edit->setObjectName(QStringLiteral("cmdedit"));
    m_delete = new QPushButton(QStringLiteral("删除"), this);
    m_delete->setObjectName(QStringLiteral("cmddelete"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {add, m_edit, m_delete}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(add, &QPushButton::clicked, this, &FormWxdJSZK::addItem);
    connect(m_edit, &QPushButton::clicked, this, &FormWxdJSZK::editItem);
    connect(m_delete, &QPushButton::clicked, this, &FormWxdJSZK::deleteItem);
    // An empty name selects row 0, unless some item's name is empty.
    requery(QString());
    setButtons();
}

const ConditionItem *FormWxdJSZK::currentItem() const { return m_items->row(m_grid->selectionModel()->currentIndex().row()); }

// The rows are set even when the read reports an error, and the warning comes afterwards. When
// several items have the name, the last one wins. With no match, or a null `name`, row 0 is kept.
void FormWxdJSZK::requery(const QString &name)
{
    DbError err;
    m_items->setRows(readConditionItems(shared_connection(), m_order.wxdnm, &err));
    int row = 0;
    for (int i = 0; i < m_items->rows().size(); ++i) {
        if (m_items->rows().at(i).xmmc == name)
            row = i;
    }
    if (m_items->rowCount() > 0)
        m_grid->setCurrentIndex(m_items->index(row, 0));
    if (err)
        msg::warning(this, err.text);
}

void FormWxdJSZK::setButtons()
{
    const bool rows = m_items->rowCount() > 0;
    m_edit->setEnabled(rows);
    m_delete->setEnabled(rows);
}

void FormWxdJSZK::afterGone(const QString &current)
{
    // Only a row-gone answer closes the dialog; any other result falls through to rereading the
    // items.
    if (m_order.rowKey().stillThere(shared_connection()).isRowGone()) {
        m_orderGone = true;
        reject();
        return;
    }
    requery(current);
    setButtons();
}

bool FormWxdJSZK::event(QEvent *e)
{
    // Activation re-checks the button states each time the dialog becomes active.
    if (e->type() == QEvent::WindowActivate)
        setButtons();
    return QDialog::event(e);
}

void FormWxdJSZK::addItem()
{
    WindowHourglass hourglass(this);
    qorva::gui::Modal dialog(new FormWxdjszkEdit(FormWxdjszkEdit::Mode::Add, m_order, {}, {}, this));
    // An accepted dialog rereads and selects its result. A dialog that closed because its row was
    // gone goes through afterGone instead.
    if (dialog->exec() == QDialog::Accepted)
        requery(dialog->resultName());
    else if (dialog && dialog->rowGone())
        afterGone(QString());
    if (dialog)
        setButtons(); // as when the list becomes active again
}

void FormWxdJSZK::editItem()
{
    const ConditionItem *item = currentItem();
    if (!item)
        return;
    WindowHourglass hourglass(this);
    qorva::gui::Modal dialog(new FormWxdjszkEdit(FormWxdjszkEdit::Mode::Edit, m_order, *item, {}, this));
    if (dialog->exec() == QDialog::Accepted)
        requery(dialog->resultName());
    else if (dialog && dialog->rowGone())
        afterGone(dialog->resultName());
    if (dialog)
        setButtons(); // as when the list becomes active again
}

void FormWxdJSZK::deleteItem()
{
    const ConditionItem *item = currentItem();
    if (!item)
        return;
    // The neighbour's name (the row below, else the row above, else empty) is passed to the delete
    // dialog, which can hand it back as the item to select.
    const int row = m_grid->selectionModel()->currentIndex().row();
    const ConditionItem *after = m_items->row(row + 1) ? m_items->row(row + 1) : m_items->row(row - 1);
    WindowHourglass hourglass(this);
    qorva::gui::Modal dialog(
        new FormWxdjszkEdit(FormWxdjszkEdit::Mode::Delete, m_order, *item, after ? after->xmmc : QString(), this));
    if (dialog->exec() == QDialog::Accepted)
        requery(dialog->resultName());
    else if (dialog && dialog->rowGone())
        afterGone(dialog->resultName());
    if (dialog)
        setButtons();
}

} // namespace tarvel
