/*
 * Asks for the year of an annual return and hands it back to the window that opened the dialog.
 * load fills an editable combo with the years that already have rows and clears the text. A key
 * filter limits typing to digits, and overlong edits are reverted to keep it within four. confirm
 * rejects an empty year, then sets the owner's Myniandu and OkCancel before accepting. load sets
 * OkCancel to false first, so a cancelled dialog leaves it false.
 */
#include "summaries/AnnualYearDialog.h"

#include "core/Gbk.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "shared/Session.h"
#include "summaries/AnnualReportWindow.h"
#include "summaries/AnnualReports.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// The year box takes digits and Backspace, pasted text too; Enter confirms.
DigitRule yearKeys()
{
    DigitRule r;
    r.notDigit.clear();
    r.tooLong.clear();
    r.judgesEnter = false;
    return r;
}

} // namespace

AnnualYearDialog::AnnualYearDialog(Session &session, AnnualReportWindow *owner, const QString &form)
    : LedgerDialog(owner, Status::OwnerAndOwn), m_session(session), m_owner(owner)
{
    setObjectName(form);
    setWindowTitle(QStringLiteral("编写年度报表"));
    setPlacement(Place::CentreOnOwner);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // NoInsert keeps a typed year out of the list of existing years.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    DigitFilter::attach(Combo1->lineEdit(), yearKeys());
    connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString &t) {
        // A fifth character puts the previous four back. That revert fires this signal again with
        // the short text, which is simply kept.
        if (gbkLength(t) > 4) {
            Combo1->setEditText(m_kept);
            return;
        }
        m_kept = t;
    });
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("请输入或者选择年度："), this));
    lay->addWidget(Combo1);
    lay->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &AnnualYearDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool AnnualYearDialog::load()
{
    // Reset before the dialog shows, so only confirm can turn it true.
    m_owner->OkCancel = false;
    DbError e;
    Combo1->addItems(returnYears(m_session.equipment(), m_owner->annualReturn(), &e));
    Combo1->setEditText(QString());
    Combo1->setFocus();
    // A failed year query shows only the error code, and the dialog still opens.
    if (e)
        msg::warning(this, QString::number(e.code));
    return true;
}

void AnnualYearDialog::confirm()
{
    const QString year = Combo1->currentText();
    if (year.isEmpty()) {
        msg::warning(this, QStringLiteral("“年度”不能为空！"));
        Combo1->setFocus();
        return;
    }
    // The owner's fields are written before accept, so they are set by the time the dialog closes.
    m_owner->Myniandu = year;
    m_owner->OkCancel = true;
    accept();
}

} // namespace qorva::ledger
