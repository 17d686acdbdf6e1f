/*
 * Builds the equipment card window as two tabs and drives it from toolbar button keys. The first
 * tab holds the single-machine card with its toolbar and fields; the second is a read-only grid of
 * all machines. tablerecord holds the machines and the current position, and show_record puts the
 * current one on the card. The grid's model is requeried after a load, save, delete and refresh so
 * the list tab follows the file. Add and edit go through beginInput, which turns the toolbar over
 * to save and undo. Every way back to browsing resets the mode and the button states, and tab
 * changes carry the current machine between card and grid.
 */
#include "card/FrmEQUIPMENT_new.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "card/FrmEqufind.h"
#include "card/MachineListModel.h"
#include "gui/Modal.h"
#include "shared/Session.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qorva::ledger {

FrmEQUIPMENT_new::FrmEQUIPMENT_new(Session &session, QWidget *owner)
    : EquipmentCard(session, owner, CardToolbar::Layout::Ledger, QStringLiteral("FrmEQUIPMENT_new"))
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto *cardTab = new QWidget;
    auto *cardLayout = new QVBoxLayout(cardTab);
    cardLayout->setContentsMargins(2, 2, 2, 2);
    cardLayout->addWidget(toolbar());
    cardLayout->addWidget(fields());
    cardLayout->addStretch();
    m_tabs->addTab(cardTab, QStringLiteral("单台设备"));

    m_list = new MachineListModel(this);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setModel(m_list);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultSectionSize(96);
    m_tabs->addTab(m_grid, QStringLiteral("设备列表"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &FrmEQUIPMENT_new::tabChanged);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m_tabs);
}

FrmEQUIPMENT_new::~FrmEQUIPMENT_new() = default;

bool FrmEQUIPMENT_new::load()
{
    BusyCursor busy;
    CardToolbar *tb = toolbar();
    // The list is read only when the card loaded, so a failed load leaves the grid tab unfilled
    // while the card still opens in browse mode.
    if (loadCard(std::nullopt)) {
        m_list->requery(session().equipment());
        for (int c = 0; c < m_list->columnCount(); ++c)
            m_grid->setColumnHidden(c, MachineListModel::isHiddenColumn(c));
    }
    if (!tablerecord.isEmpty()) {
        show_record();
        tb->enable({"first", "prior"}, false);
    } else {
        clear_card();
        // With no machines only add, among these buttons, stays usable.
        tb->enable({"first", "prior", "next", "last", "edit", "delete", "find", "copy", "fujian", "refresh"}, false);
    }
    tb->enable({"update", "undo", "paste"}, false);
    setMode(Mode::Browse);
    return true;
}

// Each toolbar key maps to one handler; the four move keys share move(), and an unknown key does
// nothing.
void FrmEQUIPMENT_new::onButton(const QString &key)
{
    if (key == QLatin1String("first") || key == QLatin1String("prior") || key == QLatin1String("next")
        || key == QLatin1String("last"))
        move(key);
    else if (key == QLatin1String("add"))
        add_click();
    else if (key == QLatin1String("edit"))
        edit_click();
    else if (key == QLatin1String("delete"))
        delete_click();
    else if (key == QLatin1String("undo"))
        undo_click();
    else if (key == QLatin1String("update"))
        update_click();
    else if (key == QLatin1String("refresh"))
        refresh_click();
    else if (key == QLatin1String("copy"))
        copy_click();
    else if (key == QLatin1String("paste"))
        paste_click();
    else if (key == QLatin1String("fujian"))
        showAttachments();
    else if (key == QLatin1String("find"))
        find_click();
    else if (key == QLatin1String("close"))
        close();
}

// Worked case with three machines at index 0: prior takes the front branch and stays at 0; next
// goes to 1, next again to 2; a third next finds 3 > 2 and takes the end branch, turning next and
// last off.
void FrmEQUIPMENT_new::move(const QString &key)
{
    // On an empty list a move changes neither the position nor the buttons.
    if (tablerecord.isEmpty())
        return;
    BusyCursor busy;
    CardToolbar *tb = toolbar();
    const int last = tablerecord.count() - 1;
    const int at = tablerecord.current();
    // At either end the buttons of that end go off, even when the list has one machine.
    auto toEnd = [&](bool front) {
        tablerecord.setCurrent(front ? 0 : last);
        tb->enable({"first", "prior"}, !front);
        tb->enable({"next", "last"}, front);
    };
    if (key == QLatin1String("first") || (key == QLatin1String("prior") && at - 1 < 0)) {
        toEnd(true);
    } else if (key == QLatin1String("last") || (key == QLatin1String("next") && at + 1 > last)) {
        toEnd(false);
    } else {
        tablerecord.setCurrent(key == QLatin1String("next") ? at + 1 : at - 1);
        applyPosition();
    }
    // A move leaves adding or editing without saving: what was typed is dropped.
    setMode(Mode::Browse);
    show_record();
    tb->enable({"edit", "add", "delete", "find", "copy", "fujian"}, true);
    tb->enable({"update", "undo", "paste"}, false);
}

void FrmEQUIPMENT_new::add_click()
{
    BusyCursor busy;
    rememberOnBegin(false);
    beginInput(Mode::Add);
    clear_card();
    fields()->focusOn(F_EQUIPMENTNO, false);
}

// Paste goes on only when the card clipboard holds a row; a clipboard read error is shown but
// input still begins.
void FrmEQUIPMENT_new::beginInput(Mode mode)
{
    setMode(mode);
    CardToolbar *tb = toolbar();
    tb->enable({"update", "undo"}, true);
    tb->enable({"add", "edit", "delete", "find", "copy", "fujian"}, false);
    DbError e;
    tb->enable({"paste"}, m_store.clipboardHasRow(&e));
    if (e)
        msg::warning(this, cardErrorText(e));
}

void FrmEQUIPMENT_new::edit_click()
{
    // Without a current machine, editing is refused and the list is read again, so a retry works
    // on fresh data.
    if (!tablerecord.hasCurrent()) {
        msg::warning(this, QStringLiteral("记录集为空或当前记录号不确定，请在刷新后重试或添加！"));
        refresh_click();
        return;
    }
    rememberOnBegin(true);
    beginInput(Mode::Edit);
}

void FrmEQUIPMENT_new::update_click()
{
    // The mode is noted before saving, because after the save it decides whether the added machine
    // is shown again.
    const bool adding = card_mode() == Mode::Add;
    // In browse mode, or when saveCard fails, the card stays as it is and the list is not reread.
    if (card_mode() == Mode::Browse || !saveCard(true, false))
        return;
    BusyCursor busy;
    // The saved machine becomes the current one, at its place in number order.
    if (DbError e = tablerecord.load(session().equipment()))
        msg::warning(this, cardErrorText(e));
    tablerecord.setCurrent(tablerecord.indexOfId(m_savedId));
    // A machine added is read as the file holds it, so a later 修改 compares with that.
    if (adding)
        show_record();
    CardToolbar *tb = toolbar();
    tb->enable({"first", "prior", "next", "last", "edit", "add", "delete", "find", "copy", "fujian", "refresh"}, true);
    tb->enable({"update", "undo", "paste"}, false);
    setMode(Mode::Browse);
    // The grid tab is refreshed last, once the card is back in browse mode.
    m_list->requery(session().equipment());
}

void FrmEQUIPMENT_new::delete_click()
{
    // Only a confirmed delete changes the list or the grid; any other result leaves everything
    // untouched.
    if (deleteCurrent() != Deleted::Yes)
        return;
    tablerecord.removeCurrent();
    CardToolbar *tb = toolbar();
    if (tablerecord.isEmpty()) {
        // The last machine is gone: its state history, value additions and the departments go
        // too, unless another program has added a machine meanwhile.
        if (DbError e = m_store.clearAfterLastMachine())
            msg::warning(this, e.text);
        clear_card();
        tb->enable({"first", "prior", "next", "last", "edit", "delete", "undo", "update", "refresh", "copy", "paste",
                    "fujian", "find"},
                   false);
        tb->enable({"add"}, true);
    } else {
        // When the removal leaves no current row, the card goes to the new last machine: with four
        // machines, deleting index 3 leaves three, and index 2 becomes current.
        if (!tablerecord.hasCurrent())
            tablerecord.setCurrent(tablerecord.count() - 1);
        show_record();
        applyPosition();
    }
    m_list->requery(session().equipment());
}

// Typed values are dropped by returning to browse mode and showing the stored record again; with
// an empty list only add remains usable.
void FrmEQUIPMENT_new::undo_click()
{
    CardToolbar *tb = toolbar();
    setMode(Mode::Browse);
    if (!tablerecord.isEmpty()) {
        moveToRemembered();
        show_record();
        applyPosition();
        tb->enable({"edit", "delete", "find", "copy", "fujian", "refresh", "add"}, true);
        tb->enable({"paste", "undo", "update"}, false);
    } else {
        clear_card();
        tb->enable({"add"}, true);
        tb->enable({"first", "prior", "next", "last", "edit", "delete", "find", "copy", "paste", "fujian", "refresh",
                    "undo", "update"},
                   false);
    }
}

void FrmEQUIPMENT_new::copy_click()
{
    // The values copied are those on the card, typed or stored; a failure is only reported.
    if (DbError e = m_store.copyToClipboard(fields()->values()))
        msg::warning(this, e.text);
}

// Fills the card from the clipboard row without saving: no row does nothing, a read error is shown
// and nothing is filled.
void FrmEQUIPMENT_new::paste_click()
{
    DbError e;
    const std::optional<ClipboardRow> row = m_store.readClipboard(&e);
    if (e) {
        msg::warning(this, e.text);
        return;
    }
    if (!row)
        return;
    CardFields *f = fields();
    for (int i = 0; i < kCardFieldCount; ++i)
        f->setFieldText(i, row->text.at(i).toString());
    f->setDepartment(row->department.toString());
    // stored is indexed by int(ci.which), so its order (sort, label, character) must match the
    // numeric values of which.
    const QVariant stored[] = {row->sort, row->label, row->character};
    for (const CodeStringInfo &ci : kCodeStrings) {
        // A code string that does not decode is skipped quietly, its boxes left as they were; the
        // other strings still fill.
        const std::optional<QStringList> boxes = m_codes.decodeQuietly(ci.which, stored[int(ci.which)]);
        if (!boxes)
            continue;
        for (int p = 0; p < ci.length; ++p)
            f->setPosition(ci.firstBox + p, boxes->at(p));
    }
}

// Rereads the list and stays on the machine that was current, found by its key; if it is gone, or
// none was current, the first machine is shown.
void FrmEQUIPMENT_new::refresh_click()
{
    BusyCursor busy;
    const bool hadCurrent = tablerecord.hasCurrent();
    const qint64 remembered = tablerecord.currentId();
    if (DbError e = tablerecord.load(session().equipment()))
        msg::warning(this, cardErrorText(e));
    m_list->requery(session().equipment());
    CardToolbar *tb = toolbar();
    setMode(Mode::Browse);
    if (tablerecord.isEmpty()) {
        clear_card();
        tb->enable({"add"}, true);
        tb->enable({"first", "prior", "next", "last", "edit", "delete", "find", "fujian", "update", "undo"}, false);
        return;
    }
    const int row = hadCurrent ? tablerecord.indexOfId(remembered) : -1;
    tablerecord.setCurrent(row >= 0 ? row : 0);
    show_record();
    const int at = tablerecord.current();
    const int last = tablerecord.count() - 1;
    tb->enable({"first", "prior"}, at != 0);
    // With one machine at is 0 and last is 0, so first and prior go off while next and last stay
    // on.
    tb->enable({"next", "last"}, at == 0 || at != last);
    tb->enable({"edit", "delete", "find", "fujian", "add"}, true);
    tb->enable({"update", "undo"}, false);
}

void FrmEQUIPMENT_new::find_click()
{
    // The tag tells the search which card opened it; on a match the search moves this card's
    // tablerecord itself.
    session().caller_tag = objectName();
    gui::Modal dlg(new FrmEqufind(session(), *this));
    dlg->exec();
    if (dlg)
        show_record();
}

void FrmEQUIPMENT_new::tabChanged(int index)
{
    // m_shownTab is the tab last accepted, because currentChanged reports only the new index.
    const int from = m_shownTab;
    if (index == from)
        return;
    if (card_mode() != Mode::Browse) {
        // Leaving the card while adding or editing is refused; the typed values stay.
        m_tabs->blockSignals(true);
        m_tabs->setCurrentIndex(from);
        m_tabs->blockSignals(false);
        msg::warning(this, QStringLiteral("要进行该项操作，请先保存当前记录，或者取消当前操作！"), kProgramTitle);
        return;
    }
    BusyCursor busy;
    m_shownTab = index;
    if (tablerecord.isEmpty())
        return;
    if (index == 0) {
        const QModelIndex current = m_grid->currentIndex();
        // The grid's selected row is mapped by machine key to its place in tablerecord; with no
        // selection or an unknown key the first machine is shown.
        const int row = current.isValid() ? tablerecord.indexOfId(m_list->idAt(current.row())) : -1;
        tablerecord.setCurrent(row >= 0 ? row : 0);
        show_record();
        toolbar()->enable({"first", "prior", "next", "last"}, true);
    } else {
        // The grid selects the card's machine, or its first row when the key is not in the list,
        // and centres it.
        int row = m_list->rowOfId(tablerecord.currentId());
        if (row < 0)
            row = 0;
        m_grid->setCurrentIndex(m_list->index(row, 1));
        m_grid->scrollTo(m_list->index(row, 1), QAbstractItemView::PositionAtCenter);
    }
}

} // namespace qorva::ledger
