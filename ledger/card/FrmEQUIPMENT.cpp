/*
 * Runs the single-machine card for one machine key, m_id. load reads the lists and a record list
 * restricted to that machine, and the buttons move the card between browse and edit by switching
 * toolbar actions. Edit remembers the number and depreciation, update saves and reads the list for
 * m_id again, and undo returns to the remembered row. m_number holds the machine's number as last
 * read, and readAgain drops any machine whose number differs from it.
 */
#include "card/FrmEQUIPMENT.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shared/Session.h"

#include <QVBoxLayout>

namespace qorva::ledger {

FrmEQUIPMENT::FrmEQUIPMENT(Session &session, qint64 txtsbbh, QWidget *owner)
    : EquipmentCard(session, owner, CardToolbar::Layout::SingleMachine, QStringLiteral("FrmEQUIPMENT")), m_id(txtsbbh)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 0, 4, 4);
    lay->addWidget(toolbar());
    lay->addWidget(fields());
}

bool FrmEQUIPMENT::load()
{
    // BusyCursor keeps the wait cursor until load returns.
    BusyCursor busy;
    CardToolbar *tb = toolbar();
    loadCard(m_id);
    // With no matching machine the card stays empty, and among the visible buttons only close
    // stays usable.
    if (tablerecord.hasCurrent()) {
        show_record();
        // Kept for readAgain's same-machine check.
        m_number = machineNumber();
    } else {
        clear_card();
        tb->enable({"edit", "delete", "fujian"}, false);
    }
    tb->enable({"update", "undo"}, false);
    setMode(Mode::Browse);
    return true;
}

void FrmEQUIPMENT::onButton(const QString &key)
{
    if (key == QLatin1String("edit"))
        edit_click();
    else if (key == QLatin1String("update"))
        update_click();
    else if (key == QLatin1String("undo"))
        undo_click();
    else if (key == QLatin1String("delete"))
        delete_click();
    else if (key == QLatin1String("fujian"))
        showAttachments();
    else if (key == QLatin1String("close"))
        close();
}

void FrmEQUIPMENT::edit_click()
{
    if (!tablerecord.hasCurrent()) {
        msg::warning(this, QStringLiteral("记录集为空或当前记录号不确定，请在刷新后重试或添加！"));
        return;
    }
    // This runs before setMode, because undo and the depreciation check need the values shown when
    // the edit began.
    rememberOnBegin(true);
    CardToolbar *tb = toolbar();
    // While editing, only update, undo and close stay usable among the visible buttons.
    tb->enable({"first", "prior", "next", "last", "add", "edit", "delete", "find", "copy", "fujian"}, false);
    tb->enable({"update", "undo"}, true);
    setMode(Mode::Edit);
}

void FrmEQUIPMENT::update_click()
{
    // saveCard shows its own warnings. A failed save leaves the card in edit mode with the user's
    // input.
    if (card_mode() != Mode::Edit || !saveCard(false, true))
        return;
    // Read after saveCard, whose edit path shows the stored row again, so a renumbered machine
    // still matches in readAgain.
    m_number = machineNumber();
    if (DbError e = tablerecord.load(session().equipment(), m_id))
        msg::warning(this, e.text);
    CardToolbar *tb = toolbar();
    tb->enable({"first", "prior", "next", "last", "edit", "add", "delete", "find", "copy", "fujian", "refresh"}, true);
    tb->enable({"update", "undo", "paste"}, false);
    setMode(Mode::Browse);
}

void FrmEQUIPMENT::undo_click()
{
    CardToolbar *tb = toolbar();
    // Browse locks the fields before the stored row is shown again, which drops the typed input.
    setMode(Mode::Browse);
    if (tablerecord.hasCurrent()) {
        moveToRemembered();
        show_record();
        tb->enable({"edit", "delete", "fujian"}, true);
        tb->enable({"update", "undo"}, false);
    } else {
        clear_card();
        tb->enable({"edit", "delete", "fujian", "update", "undo"}, false);
    }
}

void FrmEQUIPMENT::readAgain()
{
    setMode(Mode::Browse);
    if (DbError e = tablerecord.load(session().equipment(), m_id))
        msg::warning(this, e.text);
    // A machine that another program renumbered, or that took the key of the one deleted, is not
    // the machine this card was opened for.
    if (tablerecord.hasCurrent() && tablerecord.numberAt(tablerecord.current()).compare(m_number, Qt::CaseInsensitive) != 0)
        tablerecord.setCurrent(-1);
    CardToolbar *tb = toolbar();
    if (tablerecord.hasCurrent()) {
        show_record();
    } else {
        clear_card();
        // With m_read emptied, machineNumber reads empty while nothing is shown.
        m_read.clear();
    }
    // Edit, delete and attachments follow whether a machine is left. Update and undo go off either
    // way.
    tb->enable({"edit", "delete", "fujian"}, tablerecord.hasCurrent());
    tb->enable({"update", "undo"}, false);
}

void FrmEQUIPMENT::delete_click()
{
    // deleteCurrent asks first, shows any guard message or error itself, and returns No in each of
    // those cases.
    if (deleteCurrent() != Deleted::Yes)
        return;
    // The deleted row leaves the list and the card is emptied. Only close then stays usable among
    // the visible buttons.
    tablerecord.removeCurrent();
    clear_card();
    toolbar()->enable({"edit", "delete", "update", "undo", "fujian"}, false);
}

} // namespace qorva::ledger
