/*
 * Builds the plan print chooser. planPrintChoice looks the caller tag up in a fixed table, and the
 * dialog built for that choice lists the departments of the plan's rows. It adds status options
 * only when the choice names a status column. The department list is filled at construction and
 * again on each status click. Printing sets the caller tag to the choice's tag and opens the
 * report viewer with this dialog as owner.
 */
#include "plans/gui/PlanPrintDialog.h"

#include "gui/Modal.h"
#include "gui/Printing.h"
#include "plans/core/CareKind.h"
#include "plans/core/PlanRows.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/WindowParts.h"
#include "reports/Notices.h"
#include "reports/ReportPrinter.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using namespace qorva;

namespace tarvel {

namespace {

// All four entries share the form name and have an empty status, so none of them gets status
// options.
constexpr PrintChoice kPlanPrints[] = {
    {u"form_djjh", u"Form_djjh_print", u"点检计划打印", u"djjh_mx", u"", false},
    {u"form_ztjcjh", u"Form_djjh_print", u"状态检测计划打印", u"ztjcjh_mx", u"", false},
    {u"form_rhjh", u"Form_djjh_print", u"润滑计划打印", u"rhjh_mx", u"", false},
    {u"form_tsqk_sb", u"Form_djjh_print", u"设备台时打印", u"ts_qk_mx", u"", false},
};

// Index i is the caption of Option(i+1) and the status chosenStatus returns; index 2 is Option3.
constexpr QStringView kStatuses[] = {kNotDone, kDone, kDoneWithProblem};

} // namespace

const PrintChoice *planPrintChoice(QStringView tag)
{
    const auto it = std::find_if(std::begin(kPlanPrints), std::end(kPlanPrints), [tag](const PrintChoice &c) { return c.tag == tag; });
    return it == std::end(kPlanPrints) ? nullptr : it;
}

void showPlanPrintChooser(QWidget *owner)
{
    // A null choice still opens the dialog, with the default object name and caption and an empty
    // department list.
    qorva::gui::Modal dialog(new PlanPrintDialog(planPrintChoice(caller_tag()), owner));
    dialog->exec();
}

PlanPrintDialog::PlanPrintDialog(const PrintChoice *choice, QWidget *owner)
    : QDialog(owner, kFixedDialog),
      m_choice(choice)
{
    setObjectName(choice ? choice->formName.toString() : QStringLiteral("Form_djjh_print"));
    setWindowTitle(choice ? choice->caption.toString() : QStringLiteral("点检计划打印"));
    // Only an owner that is a PlanNumberHolder passes its plan number on.
    if (const auto *opener = dynamic_cast<const PlanNumberHolder *>(owner))
        il_id = opener->il_id;

    auto *layout = new QVBoxLayout(this);
    if (choice && !choice->status.isEmpty()) {
        QGroupBox *frame = namedFrame(this, "Frame1", QStringLiteral("类别"));
        auto *options = new QHBoxLayout(frame);
        for (int i = 0; i < 3; ++i) {
            Option[i] = new QRadioButton(kStatuses[i].toString(), frame);
            Option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
            options->addWidget(Option[i]);
            connect(Option[i], &QRadioButton::clicked, this, &PlanPrintDialog::fillDepartments);
        }
        // setChecked emits no clicked, so the department list is filled once, by the call below,
        // with this status.
        Option[2]->setChecked(true);
        layout->addWidget(frame);
    }
    Combo1 = addDepartmentRow(this, layout);
    QPushButton *print = namedButton(this, "Command1", "打  印");
    QPushButton *setup = namedButton(this, "Command_printset", "打印机设置");
    auto *buttons = buttonRow({print, setup});
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &PlanPrintDialog::Command1_Click);
    connect(setup, &QPushButton::clicked, this, &PlanPrintDialog::Command_printset_Click);
    // Runs only after Combo1 exists and the default option is checked, both of which it reads.
    fillDepartments();
    // The dialog is at least 320 pixels wide and otherwise as small as its contents.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

QString PlanPrintDialog::chosenStatus() const
{
    for (int i = 0; i < 3; ++i) {
        // Option[i] is null when no options were built, and the status is then empty.
        if (Option[i] && Option[i]->isChecked())
            return kStatuses[i].toString();
    }
    return {};
}

void PlanPrintDialog::fillDepartments()
{
    // The list is cleared before the choice is checked, so without a choice it stays empty and
    // printing does nothing.
    Combo1->clear();
    if (!m_choice)
        return;
    DbError err;
    const QStringList departments = readRowDepartments(shared_connection(), m_choice->rows, il_id, m_choice->status,
                                                       chosenStatus(), m_choice->descending, &err);
    // The read error goes to the helper along with the list, so a failed read is handled there.
    addDepartmentChoices(this, Combo1, departments, err);
}

void PlanPrintDialog::Command1_Click()
{
    // An empty department text means nothing is listed or chosen, so no print is started.
    if (!m_choice || Combo1->currentText().isEmpty())
        return;
    // The tag is set right before the viewer opens because the viewer reads it and other windows
    // overwrite it when they open their dialogs.
    caller_tag() = m_choice->tag.toString();
    showWindow(QStringLiteral("Form_print_preview"), this);
}

void PlanPrintDialog::Command_printset_Click() { printing::printerSetup(reportPrinter(), this, QStringLiteral("打印机设置")); }

} // namespace tarvel
