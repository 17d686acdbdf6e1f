/*
 * Builds the dispatch-sheet dialog for the plan the owning window has chosen. The constructor
 * copies the plan number, fills Combo2 with the departments of that plan's rows, and connects the
 * three buttons. Printing passes the view's sheet tag to the report viewer and opens it. Saving
 * reads the works name, the plan's month end and the dispatch rows of the chosen department, then
 * writes a workbook. Print and save both do nothing while Combo2 is empty, which is the case for a
 * plan without rows.
 */
#include "maintenance/gui/Form_byjh_pgd.h"

#include "core/Clock.h"
#include "core/FileGuard.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "maintenance/core/DispatchSheet.h"
#include "maintenance/gui/Form_byjh.h"
#include "plans/core/PlanRows.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/WindowParts.h"
#include "report/PageSettings.h"
#include "reports/ReportPrinter.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

Form_byjh_pgd::Form_byjh_pgd(Form_byjh *owner) : QDialog(owner, kFixedDialog), m_view(owner->view())
{
    setObjectName(m_view.sheetForm.toString());
    setWindowTitle(m_view.sheetCaption.toString());
    // The plan number is taken once here; a later change of plan in the owner window does not
    // reach this dialog.
    il_id = owner->il_id;

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("部    门："), this));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setMinimumWidth(200);
    row->addWidget(Combo2, 1);
    QPushButton *print = namedButton(this, "Command_print", "打  印");
    QPushButton *setup = namedButton(this, "Command_printset", "打印机设置");
    QPushButton *save = namedButton(this, "Command_save", "另  存");
    auto *buttons = buttonRow({print, setup, save});
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &Form_byjh_pgd::Command_print_Click);
    connect(setup, &QPushButton::clicked, this, &Form_byjh_pgd::Command_printset_Click);
    connect(save, &QPushButton::clicked, this, &Form_byjh_pgd::Command_save_Click);

    // "全部" and the departments of the plan's rows, "全部" chosen; nothing for a plan without rows.
    DbError err;
    const QStringList departments = dispatchDepartments(shared_connection(), owner->kind(), il_id, &err);
    addDepartmentChoices(this, Combo2, departments, err);
    // The width is never less than 360 pixels, however short the department names are.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void Form_byjh_pgd::Command_print_Click()
{
    if (Combo2->currentText().isEmpty())
        return;
    // The preview window learns which report to show from the shared caller tag, so the tag must
    // be set before showWindow.
    caller_tag() = m_view.sheetTag.toString();
    showWindow(QStringLiteral("Form_print_preview"), this);
}

void Form_byjh_pgd::Command_printset_Click() { printing::printerSetup(reportPrinter(), this, QStringLiteral("打印机设置")); }

void Form_byjh_pgd::Command_save_Click()
{
    if (Combo2->currentText().isEmpty())
        return;
    const QString title = m_view.sheetTitle.toString();
    // The suggested name is built from the sheet title and today's date and placed in the user's
    // home directory.
    const QString path = filedlg::saveFileName(this, QStringLiteral("另存为"),
                                               QDir::home().filePath(dispatchFileName(title, Clock::today())), kWorkbookFilter);
    if (path.isEmpty())
        return;
    // A data file of the suite is refused before anything is read.
    if (files::isGuarded(path))
        return msg::warning(this, files::kDataFileRefused);
    const QSqlDatabase db = shared_connection();
    QString error;
    {
        BusyCursor busy;
        const CareKind &kind = careKind(m_view.care);
        DbError err;
        // The chosen department heads the sheet and also filters the rows read below; the plant
        // and the month are filled in afterwards.
        DispatchHeading heading{{}, title, {}, Combo2->currentText(), m_view.plannedCaption.toString()};
        heading.plant = report::readWorksName(db, &err);
        // Each read runs only while no earlier read has failed, so the first error's text is what
        // gets reported.
        if (!err)
            heading.month = readMonthEnd(db, kind, il_id, &err);
        QList<DispatchRow> rows;
        if (!err)
            rows = readDispatchRows(db, kind, il_id, heading.department, &err);
        // A read error is shown in place of writing; otherwise the workbook writer's result is
        // used, which is empty on success.
        error = err ? err.text : writeDispatchWorkbook(path, heading, rows);
    }
    if (!error.isEmpty())
        msg::warning(this, error);
}

} // namespace tarvel
