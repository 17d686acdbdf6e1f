/*
 * Builds the add, edit and delete dialog for one condition item of a repair order and writes the
 * user's choice on confirm. The constructor fills the name and the two state boxes from the item
 * except in Add mode, and makes them read-only for Delete. confirm() asks before a delete, or
 * builds the typed item and writes it, retrying while the write reports conflicts the user
 * settles. On success it sets the name to make current and accepts. When the write reports the row
 * gone, closeGone() marks the dialog so the caller reads the items again.
 */
#include "repairs/gui/FormWxdjszkEdit.h"

#include "gui/ByteLimitGuard.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "repairs/core/Messages.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace qorva;

namespace tarvel {

FormWxdjszkEdit::FormWxdjszkEdit(Mode mode, const OrderKey &order, const ConditionItem &item, const QString &following,
                                 QWidget *owner)
    : QDialog(owner), m_mode(mode), m_order(order), m_item(item), m_read(itemSnapshot(item)), m_following(following)
{
    // Both tables are indexed by int(mode), so their order must follow Mode: Add, Edit, Delete.
    static const char *const kNames[] = {"FormWxdjszkAdd", "FormWxdjszkEdit", "FormWxdjszkdelete"};
    static const char *const kCaptions[] = {"新增", "修改", "删除"};
    setObjectName(QString::fromLatin1(kNames[int(mode)]));
    setWindowTitle(QString::fromUtf8(kCaptions[int(mode)]));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1(0)"));
    ByteLimitGuard *nameGuard = ByteLimitGuard::attach(m_name, kItemNameBytes);
    const QString states[] = {item.state1, item.state2};
    for (int i = 0; i < 2; ++i) {
        m_states[i] = new QPlainTextEdit(this);
        m_states[i]->setObjectName(QStringLiteral("Text1(%1)").arg(1 + i));
        m_states[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_states[i]->setFixedSize(240, 150);
        ByteLimitGuard *guard = ByteLimitGuard::attach(m_states[i], kItemStateBytes);
        // Only Edit and Delete show the stored states. m_statesShown is taken after setPlainText,
        // so it holds the box's own form of the text, and confirm() compares against it rather
        // than against the stored state.
        if (mode != Mode::Add) {
            guard->accept(states[i]);
            m_states[i]->setPlainText(states[i]);
            m_statesShown[i] = m_states[i]->toPlainText();
        }
        m_states[i]->setReadOnly(mode == Mode::Delete);
    }
    if (mode != Mode::Add) {
        nameGuard->accept(item.xmmc);
        m_name->setText(item.xmmc);
    }
    m_name->setReadOnly(mode == Mode::Delete);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("项目名称"), this), 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("维修前技术状况："), this), 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("维修前后技术状况："), this), 1, 2);
    layout->addWidget(m_states[0], 2, 0, 1, 2);
    layout->addWidget(m_states[1], 2, 2);
    layout->addWidget(okCancelButtons(this, [this] { confirm(); }), 3, 0, 1, 3);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FormWxdjszkEdit::confirm()
{
    const QSqlDatabase db = shared_connection();
    if (m_mode == Mode::Delete) {
        // A refused question rejects the dialog, so the caller gets no result name.
        if (!msg::askWarning(this, kItemDeleteQuestion)) {
            reject();
            return;
        }
        // A failed delete keeps the dialog open unless the row is gone; on success the result is
        // the item given as following.
        if (DbError e = deleteConditionItem(db, m_order, m_item)) {
            msg::warning(this, unknownErrorText(e));
            if (e.isRowGone())
                closeGone();
            return;
        }
        m_result = m_following;
        accept();
        return;
    }
    // The boxes show the line ends of a stored state their own way: left as shown, it stays as read.
    const QString states[] = {m_states[0]->toPlainText(), m_states[1]->toPlainText()};
    // Example: if the first box still equals m_statesShown[0], the stored state1 is written
    // unchanged; any change sends the box's text instead.
    const ConditionItem typed{m_name->text(), states[0] == m_statesShown[0] ? m_item.state1 : states[0],
                              states[1] == m_statesShown[1] ? m_item.state2 : states[1]};
    ItemEditResult r;
    // Each pass writes again with m_read as settleConflicts left it; a false answer there leaves
    // the dialog open without writing.
    for (;;) {
        r = m_mode == Mode::Add ? addConditionItem(db, m_order, typed) : editConditionItem(db, m_order, m_read, typed);
        if (r.status != ItemEditResult::Status::Conflict)
            break;
        // Fields another program changed while the user edited them: the user decides.
        if (!gui::settleConflicts(this, m_read, r.conflicts))
            return;
    }
    if (r.status == ItemEditResult::Status::Done) {
        // the name the item has now: the stored one when the user took it
        m_result = m_read.givesUp(QStringLiteral("xmmc"), typed.xmmc) ? m_read.value(QStringLiteral("xmmc")).toString() : typed.xmmc;
        accept();
        return;
    }
    msg::warning(this, r.message());
    if (r.error.isRowGone()) {
        closeGone();
        return;
    }
    // Other failures keep the dialog open with the focus on the name.
    m_name->setFocus();
}

void FormWxdjszkEdit::closeGone()
{
    // Nothing the user can change brings the row back: the list reads the items again.
    m_rowGone = true;
    // After a delete the following item is the one to make current, otherwise the item's old name;
    // rejecting with m_rowGone set tells the caller to read the items again.
    m_result = m_mode == Mode::Delete ? m_following : m_item.xmmc;
    reject();
}

} // namespace tarvel
