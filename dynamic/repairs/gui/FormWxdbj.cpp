/*
 * Lets the user pick the spare parts of one repair order from a catalogue, and add, change or
 * delete catalogue parts on the way. Catalogue changes go through FormWxdbjEdit and are written at
 * once, after which the catalogue is read again; choices change only m_selected, mirrored into
 * m_list, until confirm hands changeOrderParts both m_readParts (the order's parts as read) and
 * the ids chosen now. When a write finds a row gone, confirm checks whether the order itself
 * vanished, which closes the dialog with m_orderGone set, or only a part, whose choice is then
 * dropped. setCommands runs after each refill of either side so the buttons follow what is listed.
 */
#include "repairs/gui/FormWxdbj.h"

#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "repairs/gui/FormWxdbjEdit.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // No auto-default, so Enter in the dialog presses none of these buttons.
    b->setAutoDefault(false);
    return b;
}

} // namespace

FormWxdbj::FormWxdbj(const OrderKey &order, QWidget *owner)
    : QDialog(owner), m_order(order),
      m_catalogue(newPartRowsModel(this))
{
    setObjectName(QStringLiteral("FormWxdbj"));
    setWindowTitle(QStringLiteral("设备备件库"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);

    m_grid = listGrid(QStringLiteral("DataGrid1"), m_catalogue, this);
    m_grid->setMinimumSize(380, 300);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QPushButton *add = button("cmdadd", "新增", this);
    m_edit = button("cmdedit", "修改", this);
    m_delete = button("cmddelete", "删除", this);
    m_choose = button("cmd(0)", "->", this);
    m_choose->setToolTip(QStringLiteral("添加备件"));
    m_unchoose = button("cmd(1)", "<-", this);
    m_unchoose->setToolTip(QStringLiteral("移除选中备件"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setMinimumSize(220, 300);
    QPushButton *ok = button("cmdOK", "确定", this);
    QPushButton *cancel = button("cmdCancel", "取消", this);

    auto *catalogue = new QGridLayout;
    catalogue->addWidget(new QLabel(QStringLiteral("侯选备件："), this), 0, 0, 1, 3);
    catalogue->addWidget(m_grid, 1, 0, 1, 3);
    catalogue->addWidget(add, 2, 0);
    catalogue->addWidget(m_edit, 2, 1);
    catalogue->addWidget(m_delete, 2, 2);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_choose);
    middle->addWidget(m_unchoose);
    middle->addStretch();
    auto *chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("选中备件："), this));
    chosen->addWidget(m_list);
    auto *panes = new QHBoxLayout;
    panes->addLayout(catalogue);
    panes->addLayout(middle);
    panes->addLayout(chosen);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addLayout(bottom);

    connect(add, &QPushButton::clicked, this, &FormWxdbj::addPart);
    connect(m_edit, &QPushButton::clicked, this, &FormWxdbj::editPart);
    connect(m_delete, &QPushButton::clicked, this, &FormWxdbj::deletePart);
    connect(m_choose, &QPushButton::clicked, this, &FormWxdbj::choose);
    connect(m_unchoose, &QPushButton::clicked, this, &FormWxdbj::unchoose);
    connect(ok, &QPushButton::clicked, this, &FormWxdbj::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Catalogue first, then the chosen list: each calls setCommands, and the second call sees both
    // sides filled.
    requeryCatalogue(0);
    rebuildSelected();
}

const SparePart *FormWxdbj::currentPart() const
{
    return m_catalogue->row(m_grid->selectionModel()->currentIndex().row());
}

void FormWxdbj::requeryCatalogue(qint64 id)
{
    DbError err;
    m_catalogue->setRows(readCatalogue(shared_connection(), &err));
    // A part not found gives a negative row, which max turns into 0; with id 0 the first part
    // becomes current.
    const int row = std::max(0, m_catalogue->rowOf(id));
    if (m_catalogue->rowCount() > 0)
        m_grid->setCurrentIndex(m_catalogue->index(row, 0));
    setCommands();
    if (err)
        msg::warning(this, err.text);
}

void FormWxdbj::rebuildSelected()
{
    DbError err;
    m_selected.reset(readOrderParts(shared_connection(), m_order.wxdnm, &err));
    // m_readParts is the baseline confirm writes against; it changes only when the chosen list is
    // rebuilt from the file.
    m_readParts = m_selected.ids();
    fillList(m_selected.entries().isEmpty() ? -1 : 0);
    if (err)
        msg::warning(this, err.text);
}

void FormWxdbj::fillList(int selectRow)
{
    m_list->clear();
    for (const SelectedParts::Entry &e : m_selected.entries())
        m_list->addItem(e.text);
    // selectRow -1 leaves no entry current.
    m_list->setCurrentRow(selectRow);
    setCommands();
}

void FormWxdbj::setCommands()
{
    const bool parts = m_catalogue->rowCount() > 0;
    m_choose->setEnabled(parts);
    m_edit->setEnabled(parts);
    m_delete->setEnabled(parts);
    m_unchoose->setEnabled(!m_selected.entries().isEmpty());
}

void FormWxdbj::choose()
{
    const SparePart *p = currentPart();
    if (!p)
        return;
    // add gives a negative row for a part already chosen, and the list is left untouched.
    const int row = m_selected.add(*p);
    if (row < 0) {
        msg::warning(this, kPartChosenTwice);
        return;
    }
    fillList(row);
}

// remove gives the row to select afterwards, passed on unchanged to fillList.
void FormWxdbj::unchoose() { fillList(m_selected.remove(m_list->currentRow())); }

void FormWxdbj::confirm()
{
    const QSqlDatabase db = shared_connection();
    const DbError e = changeOrderParts(db, m_order, m_readParts, m_selected.ids());
    if (!e) {
        accept();
        return;
    }
    msg::warning(this, e.text);
    // Errors other than a row gone leave the dialog open with the choices as they are.
    if (!e.isRowGone())
        return;
    // A row gone could be the order or a chosen part; only the order gone closes the dialog.
    if (m_order.rowKey().stillThere(db).isRowGone()) {
        m_orderGone = true;
        reject();
        return;
    }
    // A part chosen was deleted meanwhile: it leaves the catalogue and the choice; the others stay.
    requeryCatalogue(currentPart() ? currentPart()->id : 0);
    keepListedChoices();
}

void FormWxdbj::keepListedChoices()
{
    QList<qint64> listed;
    for (const SparePart &p : m_catalogue->rows())
        listed << p.id;
    const QList<SelectedParts::Entry> entries = m_selected.entries();
    // Walks from the end so removing an entry does not shift those not yet checked: of entries 0,
    // 1 and 2 with 0 and 2 gone, 2 is removed before 0.
    for (int row = int(entries.size()) - 1; row >= 0; --row) {
        if (!listed.contains(entries.at(row).id))
            m_selected.remove(row);
    }
    fillList(m_selected.entries().isEmpty() ? -1 : 0);
}

void FormWxdbj::addPart()
{
    WindowHourglass hourglass(this);
    qorva::gui::Modal dialog(new FormWxdbjEdit(FormWxdbjEdit::Mode::Add, {}, 0, this));
    if (dialog->exec() == QDialog::Accepted)
        requeryCatalogue(dialog->resultPart());
}

void FormWxdbj::editPart()
{
    const SparePart *p = currentPart();
    if (!p)
        return;
    WindowHourglass hourglass(this);
    qorva::gui::Modal dialog(new FormWxdbjEdit(FormWxdbjEdit::Mode::Edit, *p, 0, this));
    if (dialog->exec() == QDialog::Accepted) {
        // The chosen list is rebuilt from the order's stored parts, so choices not yet confirmed
        // are replaced by them.
        rebuildSelected();
        requeryCatalogue(dialog->resultPart());
    } else if (dialog && dialog->rowGone()) {
        partGoneMeanwhile(dialog->resultPart());
    }
}

void FormWxdbj::deletePart()
{
    const SparePart *p = currentPart();
    if (!p)
        return;
    const int row = m_catalogue->rowOf(p->id);
    const SparePart *after = m_catalogue->row(row + 1) ? m_catalogue->row(row + 1) : m_catalogue->row(row - 1);
    WindowHourglass hourglass(this);
    qorva::gui::Modal dialog(new FormWxdbjEdit(FormWxdbjEdit::Mode::Delete, *p, after ? after->id : 0, this));
    if (dialog->exec() == QDialog::Accepted) {
        // resultPart is the neighbour chosen above, or 0 when the deleted part was the only one.
        requeryCatalogue(dialog->resultPart());
        rebuildSelected();
    } else if (dialog && dialog->rowGone()) {
        partGoneMeanwhile(dialog->resultPart());
    }
}

void FormWxdbj::partGoneMeanwhile(qint64 current)
{
    // Nothing was written: the catalogue shows what the file holds, and the user's choices not yet
    // confirmed stay for "确定", but for the part gone.
    requeryCatalogue(current);
    keepListedChoices();
}

} // namespace tarvel
