/*
 * Asks how a search print is made and hands the answers to the owner's ifTZ, ifZB, ifRX and
 * strtext. A print of the result offers ledger or free form, main table or appendix, and a title
 * shown only for the ledger form; a print of the picked list offers only the table and the title.
 * The choices of each kind are kept in one Kept for the program's run, restored when the dialog
 * opens and stored however it closes.
 */
#include "search/PrintChoiceDialog.h"

#include "gui/FixedDialog.h"
#include "search/FrmFind.h"
#include "shared/Controls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

// An exclusive pair of options in a frame without a caption.
QGroupBox *pair(QWidget *parent, QRadioButton *first, QRadioButton *second)
{
    // The radio buttons are moved into the frame and joined in a QButtonGroup, so exactly one of
    // the pair can be checked, apart from the other pair.
    auto *frame = new QGroupBox(parent);
    auto *group = new QButtonGroup(frame);
    auto *lay = new QHBoxLayout(frame);
    for (QRadioButton *o : {first, second}) {
        o->setParent(frame);
        group->addButton(o);
        lay->addWidget(o);
    }
    return frame;
}

} // namespace

PrintChoiceDialog::PrintChoiceDialog(FrmFind &owner, bool pickedList, Kept &kept)
    : LedgerDialog(&owner, Status::OwnerAndOwn), m_owner(owner), m_picked(pickedList), m_kept(kept)
{
    gui::setFixedDialogFlags(this);
    auto *lay = new QVBoxLayout(this);
    // The ledger or free pair is made only for the result; the later checks of optLedger tell the
    // two kinds apart by it.
    if (!pickedList) {
        optLedger = option(this, QStringLiteral("optLedger"), QStringLiteral("台帐形式打印"));
        optFree = option(this, QStringLiteral("optFree"), QStringLiteral("自由报表形式打印"));
        lay->addWidget(pair(this, optLedger, optFree));
    }
    optMain = option(this, QStringLiteral("optMain"), QStringLiteral("正表"));
    optAppendix = option(this, QStringLiteral("optAppendix"), QStringLiteral("附表"));
    lay->addWidget(pair(this, optMain, optAppendix));
    lblTitle = new QLabel(QStringLiteral("报表表头"), this);
    txtTitle = new QLineEdit(kept.title, this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setMinimumWidth(260);
    auto *title = new QHBoxLayout;
    title->addWidget(lblTitle);
    title->addWidget(txtTitle, 1);
    lay->addLayout(title);
    QPushButton *ok = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("确 定"));
    QPushButton *cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取 消"));
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);

    if (optLedger) {
        (kept.ledger ? optLedger : optFree)->setChecked(true);
        // The title is used only by the ledger form, so label and box follow that option; the call
        // below sets their first state. For the picked list they are always shown.
        auto showTitle = [this] {
            lblTitle->setVisible(optLedger->isChecked());
            txtTitle->setVisible(optLedger->isChecked());
        };
        connect(optLedger, &QRadioButton::toggled, this, showTitle);
        showTitle();
    }
    (kept.mainTable ? optMain : optAppendix)->setChecked(true);
    connect(ok, &QPushButton::clicked, this, &PrintChoiceDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // what was chosen and typed stays for the next print, however the dialog closes
    connect(this, &QDialog::finished, this, [this] {
        if (optLedger)
            m_kept.ledger = optLedger->isChecked();
        m_kept.mainTable = optMain->isChecked();
        m_kept.title = txtTitle->text();
    });
    // Cleared so any close but "确 定" leaves the owner's ifOK false.
    m_owner.ifOK = false;
    txtTitle->setFocus();
}

void PrintChoiceDialog::confirm()
{
    // Without the ledger option, as for the picked list, the print always counts as ledger form.
    m_owner.ifTZ = !optLedger || optLedger->isChecked();
    m_owner.ifZB = optMain->isChecked();
    m_owner.ifRX = m_picked;
    // The owner gets the title trimmed, while the kept title stays as typed.
    m_owner.strtext = txtTitle->text().trimmed();
    m_owner.ifOK = true;
    accept();
}

namespace {
PrintChoiceDialog::Kept &keptOfResult()
{
    // A function-local static: one Kept for the result made on first use and shared by every such
    // dialog for the rest of the run.
    static PrintChoiceDialog::Kept kept;
    return kept;
}
PrintChoiceDialog::Kept &keptOfPicked()
{
    static PrintChoiceDialog::Kept kept;
    return kept;
}
} // namespace

// The print of the result, with the ledger or free choice.
FrmFinddialog1::FrmFinddialog1(FrmFind &owner) : PrintChoiceDialog(owner, false, keptOfResult())
{
    setObjectName(QStringLiteral("FrmFinddialog1"));
    setWindowTitle(QStringLiteral("打印形式选择"));
    gui::fixSizeToContents(this);
}

// The print of the picked list, with ifRX set on confirm.
FrmFinddialog2::FrmFinddialog2(FrmFind &owner) : PrintChoiceDialog(owner, true, keptOfPicked())
{
    setObjectName(QStringLiteral("FrmFinddialog2"));
    setWindowTitle(QStringLiteral("任选设备打印"));
    gui::fixSizeToContents(this);
}

} // namespace qorva::ledger
