/*
 * Shared dialog helpers of the administration windows: fixed sizing and centring, OK/Cancel
 * buttons, focus on an entry, showing an Outcome, and loading launcher pictures.
 */
#include "system/DialogLook.h"

#include "gui/FixedDialog.h"
#include "gui/MessageBox.h"
#include "session/SubMain.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qorva::launcher::look {

void fixedDialog(QDialog *d, int minWidth, int minHeight)
{
    gui::setFixedDialogFlags(d);
    d->setModal(true);
    // Sizing is fixed only when the dialog has a layout.
    if (d->layout())
        d->layout()->setSizeConstraint(QLayout::SetFixedSize);
    gui::fixSizeToContents(d, QSize(minWidth, minHeight));
    // The dialog is centred after it is sized, so centring uses its final size.
    gui::centreOnScreen(d);
}

std::pair<QPushButton *, QPushButton *> addOkCancel(QHBoxLayout *row, QWidget *parent, const QString &okName,
                                                    const QString &cancelName, const QString &okCaption,
                                                    const QString &cancelCaption)
{
    auto *ok = new QPushButton(okCaption, parent);
    ok->setObjectName(okName);
    ok->setDefault(true);
    auto *cancel = new QPushButton(cancelCaption, parent);
    cancel->setObjectName(cancelName);
    cancel->setAutoDefault(false);
    // The stretch pushes both buttons to the right end of the row.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel};
}

std::pair<QPushButton *, QPushButton *> addOkCancel(QDialogButtonBox *box, const QString &cancelName)
{
    // Because of the accept and reject roles, the box's accepted and rejected signals fire from
    // these buttons.
    QPushButton *ok = box->addButton(kOk, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = box->addButton(kCancel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(cancelName);
    box->setCenterButtons(true);
    return {ok, cancel};
}

void focusEntry(QWidget *window, const QString &objectName)
{
    QWidget *entry = window->findChild<QWidget *>(objectName);
    // An unknown name changes nothing.
    if (!entry)
        return;
    entry->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(entry))
        line->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(entry); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(entry))
        text->selectAll();
}

void showRefusal(QWidget *window, const Outcome &o)
{
    msg::warning(window, o.refusal);
    if (!o.focus.isEmpty())
        focusEntry(window, o.focus);
}

bool showOutcome(QWidget *window, const Outcome &o, bool numbered)
{
    // A refusal comes before a database error, so an Outcome with both shows only the refusal.
    if (!o.refusal.isEmpty()) {
        showRefusal(window, o);
        return false;
    }
    if (o.error) {
        msg::warning(window, numbered ? numberedErrorText(o.error) : systemErrorText(o.error));
        return false;
    }
    return true;
}

// A missing resource gives a null pixmap; FormManage falls back to a fixed size in that case.
QPixmap picture(const QString &name) { return QPixmap(QStringLiteral(":/launcher/") + name); }

} // namespace qorva::launcher::look
