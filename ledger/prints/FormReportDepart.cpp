/*
 * Lets the user pick the department for a per-workshop print and hands it back to the FormReport
 * that owns it. load clears the report's cmdOK and lists the department names, and the list's
 * current entry is mirrored into the read-only Text1. 确 定 writes cmdOK as true and Text1's text
 * into the report before accepting. Any other way of closing leaves cmdOK false, which FormReport
 * reads as cancelled.
 */
#include "prints/FormReportDepart.h"

#include "gui/MessageBox.h"
#include "prints/FormReport.h"
#include "prints/LedgerPrintRules.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

// OwnerAndOwn is passed to the base dialog for its status handling, where FormReport passes no
// mode and PlaceholderWindow passes Own or None.
FormReportDepart::FormReportDepart(FormReport &report) : LedgerDialog(&report, Status::OwnerAndOwn), m_report(report)
{
    setObjectName(QStringLiteral("FormReportDepart"));
    setWindowTitle(QStringLiteral("各车间分台帐汇总打印"));
    setPlacement(Place::CentreOnScreen);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setUniformItemSizes(true);
    List1->setMinimumSize(260, 260);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    QPushButton *ok = makeDefaultButton(this, QStringLiteral("cmdOK"), QStringLiteral("确 定"));
    QPushButton *cancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("取 消"));
    // Text1 is read-only and changes only through this connection, so the name handed over is a
    // list entry or, when the list is empty, empty text.
    connect(List1, &QListWidget::currentTextChanged, Text1, &QLineEdit::setText);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_report.cmdOK = true;
        m_report.txtdepart = Text1->text();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("部门名称："), this));
    name->addWidget(Text1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addLayout(name);
    layout->addLayout(centredRow({ok, cancel}));
    setFocusProxy(List1);
}

bool FormReportDepart::load()
{
    // Cleared before anything else, so a print that reaches this dialog cannot reuse a
    // confirmation from an earlier one.
    m_report.cmdOK = false;
    DbError e;
    List1->addItems(departmentNames(m_report.session().equipment(), &e));
    if (e)
        msg::warning(this, e.text);
    // Selecting the first row also fills Text1 through the connection above.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    return true;
}

} // namespace qorva::ledger
