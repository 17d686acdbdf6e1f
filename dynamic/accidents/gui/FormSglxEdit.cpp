/*
 * Carries out one add, edit or delete of a type-list entry against the shared connection when "确
 * 定" is pressed. When the name is blank or duplicate, or the write fails, the dialog warns and
 * stays open. The entry and its snapshot are taken at construction; an edit passes that snapshot,
 * so changes another program made meanwhile come back as conflicts, which the user settles before
 * the write is retried. On success, or when the entry turns out to be gone, m_result holds the
 * name the list window makes current, and m_rowGone tells a gone entry apart from a plain cancel.
 */
#include "accidents/gui/FormSglxEdit.h"

#include "gui/ByteLimitGuard.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "repairs/core/Messages.h"
#include "repairs/gui/Placement.h"
#include "shell/Submain.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace qorva;

namespace tarvel {

FormSglxEdit::FormSglxEdit(const TypeListMember &member, Mode mode, const TypeEntry &entry, const QString &following,
                           QWidget *owner)
    : QDialog(owner), m_member(member), m_mode(mode), m_entry(entry), m_read(typeEntrySnapshot(entry)), m_following(following)
{
    // Indexed by the Mode value, so this order must match the enum's Add, Edit, Delete; e.g.
    // Delete gives form + "Delete".
    static const char *const kSuffix[] = {"Add", "Edit", "Delete"};
    setObjectName(member.form + QString::fromLatin1(kSuffix[int(mode)]));
    setWindowTitle(member.dialogCaption(int(mode)));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Text2"));
    m_memo->setFixedHeight(90);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确 定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取 消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdcancel"));
    connect(ok, &QPushButton::clicked, this, &FormSglxEdit::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(member.nameLabel, this), 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("备注："), this), 1, 0, Qt::AlignTop);
    layout->addWidget(m_memo, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setMinimumWidth(260);

    ByteLimitGuard *guard = ByteLimitGuard::attach(m_name, kTypeNameBytes);
    // Add leaves both boxes and m_memoShown empty, so an untouched remark compares equal and keeps
    // the empty remark of the blank entry.
    if (mode != Mode::Add) {
        // A longer name appended by a record window shows whole; typing is held to the limit.
        guard->accept(entry.name);
        m_name->setText(entry.name);
        m_memo->setPlainText(entry.memo);
        // Taken after setPlainText, so confirm compares against the box's own form of the text and
        // not the stored one.
        m_memoShown = m_memo->toPlainText();
    }
    if (mode == Mode::Delete) {
        m_name->setReadOnly(true);
        m_memo->setReadOnly(true);
    }
}

void FormSglxEdit::confirm()
{
    const QSqlDatabase db = shared_connection();
    if (m_mode == Mode::Delete) {
        // Declining the question closes the dialog as rejected; the user does not get another try
        // inside the dialog.
        if (!msg::askWarning(this, m_member.deleteQuestion())) {
            reject();
            return;
        }
        // A failed delete warns and stays open, except for an entry no longer the one read, which
        // closes the dialog flagged for a requery.
        if (DbError e = deleteTypeEntry(db, m_member.lxqf, m_entry)) {
            msg::warning(this, unknownErrorText(e));
            if (e.isRowGone())
                closeGone();
            return;
        }
        // After a delete, the neighbour chosen by the list window becomes current.
        m_result = m_following;
        accept();
        return;
    }
    // The box shows the line ends of a stored remark its own way: left as shown, it stays as read.
    const QString memo = m_memo->toPlainText() == m_memoShown ? m_entry.memo : m_memo->toPlainText();
    TypeEditResult r;
    // Each pass writes again against the current m_read; settleConflicts records the user's
    // choices there, and when the user abandons the settlement, confirm returns with the dialog
    // open and nothing written.
    for (;;) {
        r = m_mode == Mode::Add ? addTypeEntry(db, m_member.lxqf, m_name->text(), memo)
                                : editTypeEntry(db, m_member.lxqf, m_entry.xuhao, m_read, m_name->text(), memo);
        if (r.status != TypeEditResult::Status::Conflict)
            break;
        // Fields another program changed while the user edited them: the user decides.
        if (!gui::settleConflicts(this, m_read, r.conflicts))
            return;
    }
    switch (r.status) {
    case TypeEditResult::Status::Done:
        // the name the entry has now: the stored one when the user took it
        m_result = m_read.givesUp(QStringLiteral("lxmc"), m_name->text()) ? m_read.value(QStringLiteral("lxmc")).toString()
                                                                          : m_name->text();
        accept();
        return;
    case TypeEditResult::Status::EmptyName:
        msg::warning(this, m_member.emptyName());
        break;
    case TypeEditResult::Status::DuplicateName:
        msg::warning(this, m_member.duplicateName());
        break;
    case TypeEditResult::Status::Failed:
        msg::warning(this, unknownErrorText(r.error));
        // A gone entry closes the dialog; any other failure leaves it open for another try.
        if (r.error.isRowGone()) {
            closeGone();
            return;
        }
        break;
    case TypeEditResult::Status::Conflict:
        break; // settled in the loop
    }
    // Reached only after one of the warnings, so the user can correct the name and confirm again.
    m_name->setFocus();
}

void FormSglxEdit::closeGone()
{
    // Nothing the user can change brings the entry back: the list reads its entries again.
    m_rowGone = true;
    // A delete passes on the neighbour; an edit names the entry as read, so the list reselects it
    // if a row of that name still exists and otherwise falls back to the last row.
    m_result = m_mode == Mode::Delete ? m_following : m_entry.name;
    // The dialog closes as rejected, so the caller must check rowGone() to know that a requery is
    // due.
    reject();
}

} // namespace tarvel
