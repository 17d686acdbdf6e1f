/*
 * A frameless, fixed-size login dialog drawn over a background picture, with an editable id box, a
 * read-only name field filled from the id, a password and a date. load() fills the box and returns
 * false after a warning when the ids cannot be read. The id is looked up through m_rules when the
 * list is activated, when the box is left (through the event filter and a zero-delay timer) and on
 * OK, where LoginRules::logIn decides the outcome. m_lostFocusPending and m_ending keep the
 * deferred lookup from showing a message once a button has acted or the window is ending. A
 * successful login opens FormManage and closes this dialog, which deletes itself on close.
 */
#include "login/FormLogin.h"

#include "core/Clock.h"
#include "gui/FixedDialog.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "login/formMessage.h"
#include "start/FormManage.h"
#include "system/DialogLook.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace qorva::launcher {

namespace {
constexpr int kClosingPauseMs = 1000;
} // namespace

FormLogin::FormLogin(SubMain &app, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_app(app), m_rules(app)
{
    setObjectName(QStringLiteral("FormLogin"));
    // Closing the window also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    const QPixmap background = look::picture(QStringLiteral("login.png"));
    setFixedSize(400, 250);
    auto *picture = new QLabel(this);
    picture->setPixmap(background);
    // The picture covers the whole 400 by 250 area; it is created first, so later widgets draw
    // above it.
    picture->setGeometry(rect());

    // The caption is right-aligned in x 52 to 130 and the field spans x 140 to 340. The buddy lets
    // the caption hand focus to its field.
    auto row = [this](int y, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setGeometry(52, y, 78, 26);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setGeometry(140, y, 200, 26);
        label->setBuddy(field);
    };
    ComboID = new QComboBox(this);
    ComboID->setObjectName(QStringLiteral("ComboID"));
    ComboID->setEditable(true);
    // Typed ids are not added to the list.
    ComboID->setInsertPolicy(QComboBox::NoInsert);
    // The id stays as typed: the box neither completes nor matches its list in another letter
    // case ("system" is not "System"); the lookup itself ignores case.
    ComboID->completer()->setCaseSensitivity(Qt::CaseSensitive);
    row(80, QStringLiteral("用户编号"), ComboID);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setReadOnly(true);
    // The field is disabled, so it stays out of the tab chain; the tab order below skips it.
    txtUserName->setEnabled(false);
    row(112, QStringLiteral("用户名"), txtUserName);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    row(144, QStringLiteral("用户口令"), txtPassword);
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    DTPicker1->setCalendarPopup(true);
    row(176, QStringLiteral("日期"), DTPicker1);

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(140, 212, 94, 28);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(246, 212, 94, 28);
    setTabOrder(ComboID, txtPassword);
    setTabOrder(txtPassword, DTPicker1);
    setTabOrder(DTPicker1, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // activated fires only when an entry is chosen from the list, not while typing.
    connect(ComboID, qOverload<int>(&QComboBox::activated), this, &FormLogin::ComboID_Click);
    // The box has the focus (its entry passes it on to the box), so the box's focus-out is the
    // one that tells the id was left.
    ComboID->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &FormLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_lostFocusPending = false;
        close();
    });
    gui::centreOnScreen(this);
}

bool FormLogin::load()
{
    DbError e;
    // The ids are read first, and System is looked up only if that worked. Either error warns and
    // leaves the box unfilled.
    const QStringList ids = m_rules.ids(&e);
    std::optional<LoginRules::User> system;
    if (!e)
        system = m_rules.find(QStringLiteral("System"), &e);
    if (e) {
        msg::warning(this, systemErrorText(e));
        return false;
    }
    ComboID->addItems(ids);
    // The first entry is selected, then the text is set to System, so System is the id shown
    // whatever the list's order.
    ComboID->setCurrentIndex(0);
    ComboID->setEditText(QStringLiteral("System"));
    // The name is filled only when System exists and has a name.
    if (system && !system->name.isEmpty())
        txtUserName->setText(system->name);
    DTPicker1->setDate(Clock::today());
    return true;
}

void FormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Since the id defaults to System, the password field takes the focus.
    txtPassword->setFocus(Qt::ActiveWindowFocusReason);
}

void FormLogin::keyPressEvent(QKeyEvent *event)
{
    // Esc is the cancel button's key; the window has no other way to close.
    if (event->key() == Qt::Key_Escape) {
        // The click goes through the cancel handler, which also clears any pending focus-out
        // check.
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool FormLogin::eventFilter(QObject *watched, QEvent *event)
{
    // m_ending keeps a closing window from scheduling a lookup.
    if (watched == ComboID && leftForAnotherControl(event)) {
        // Opening the drop-down list or leaving the window is not leaving the box.
        // The check runs once the event is through; a button pressed meanwhile (确定 looks the
        // id up itself, 取消 ends the window) takes its place.
        if (!m_ending) {
            m_lostFocusPending = true;
            QTimer::singleShot(0, this, [this] {
                // std::exchange reads and clears the flag together, so the check runs at most once
                // and not at all if a button cleared it first.
                if (std::exchange(m_lostFocusPending, false))
                    ComboID_LostFocus();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormLogin::ComboID_Click()
{
    // An id from the list that is not found leaves the fields as they are, with no message.
    if (const auto user = m_rules.find(ComboID->currentText())) {
        txtUserName->setText(user->name);
        txtPassword->setFocus(Qt::OtherFocusReason);
    }
}

void FormLogin::ComboID_LostFocus()
{
    // Nothing is checked once the window is ending or hidden.
    if (m_ending || !isVisible())
        return;
    DbError e;
    const QString id = ComboID->currentText();
    if (const auto user = m_rules.find(id, &e)) {
        txtUserName->setText(user->name);
        txtPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A read error shows the system text; an id that is simply absent shows the unknown-id
    // message.
    msg::warning(this, e ? systemErrorText(e) : LoginRules::unknownIdMessage(id));
    look::focusEntry(this, QStringLiteral("ComboID"));
}

void FormLogin::cmdOK_Click()
{
    // Clearing the flag keeps a queued focus-out check from warning over OK's own result.
    m_lostFocusPending = false;
    const QString id = ComboID->currentText();
    switch (m_rules.logIn(id, txtPassword->text(), DTPicker1->date())) {
    case LoginRules::Result::UnknownId:
        msg::warning(this, m_rules.message());
        look::focusEntry(this, QStringLiteral("ComboID"));
        return;
    case LoginRules::Result::WrongPassword:
        msg::warning(this, m_rules.message());
        look::focusEntry(this, QStringLiteral("txtPassword"));
        return;
    case LoginRules::Result::NoRights:
        msg::warning(this, m_rules.message());
        return;
    case LoginRules::Result::Failed:
        msg::warning(this, systemErrorText(m_rules.error()));
        return;
    // The fourth wrong password ends the program through closeAfterMessage.
    case LoginRules::Result::Closing:
        closeAfterMessage();
        return;
    case LoginRules::Result::LoggedIn:
        break;
    }
    // logIn filled login_user_name in the session.
    txtUserName->setText(m_app.login_user_name);
    // m_ending is set before close so no deferred lookup runs while the window goes.
    m_ending = true;
    m_manage = new FormManage(m_app);
    m_manage->show();
    close();
}

// The fourth wrong password: the message is painted, stays a second, and the program ends.
void FormLogin::closeAfterMessage()
{
    m_ending = true;
    // The dialog is disabled so nothing can be pressed during the pause.
    setEnabled(false);
    auto *box = new formMessage(this);
    box->show();
    // repaint paints the message at once rather than at the next event-loop pass.
    box->repaint();
    // The timer is bound to this dialog; after 1000 ms it closes the message and then the dialog.
    QTimer::singleShot(kClosingPauseMs, this, [this, box] {
        box->close();
        close();
    });
}

} // namespace qorva::launcher
