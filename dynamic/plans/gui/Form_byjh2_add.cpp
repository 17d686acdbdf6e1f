/*
 * Asks for a year, a month and a remark and makes that month's plan for the kind named by the
 * caller tag. Each number box is paired with an up-down control that keeps its value in range and
 * writes each step into the box. At "确  定" the kind is looked up again, the month is generated
 * with today's date, a refusal or an error is reported with the dialog left open, and on success
 * the new month is added as newest to the opener's list before the dialog closes.
 */
#include "plans/gui/Form_byjh2_add.h"

#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "openers/OpenerLookup.h"
#include "plans/gui/DialogParts.h"
#include "openers/PlanWindows.h"
#include "plans/core/Generator.h"
#include "plans/gui/PlanLists.h"
#include "shared/Form_byjh2_sj.h"
#include "shell/Submain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// A number box with its up-down control, stepping within [minimum, maximum].
QLineEdit *numberBox(QWidget *parent, const QString &name, UpDownControl *upDown, int value, int minimum, int maximum)
{
    auto *box = new QLineEdit(QString::number(value), parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(56);
    // The range is kept by the up-down control; the box is only its display.
    upDown->setRange(minimum, maximum);
    upDown->setBuddy(box);
    // A step replaces the box text with the stepped value, counted from the control's value rather
    // than from the box's text.
    QObject::connect(upDown, &UpDownControl::step, box,
                     [box, upDown](int delta) { box->setText(QString::number(upDown->stepped(upDown->value(), delta))); });
    return box;
}

} // namespace

Form_byjh2_add::Form_byjh2_add(QWidget *owner)
    : QDialog(owner, kFixedDialog)
{
    setObjectName(QStringLiteral("Form_byjh2_add"));
    const CareKind *kind = careKindOfPlanTag(caller_tag());
    // A tag that names no care kind gets the generic caption, and "确  定" then does nothing.
    setWindowTitle(kind ? kind->generatorCaption.toString() : QStringLiteral("新建保养计划"));

    const QDate today = Clock::today();
    UpDown_year = new UpDownControl(this);
    UpDown_year->setObjectName(QStringLiteral("UpDown_year"));
    UpDown_month = new UpDownControl(this);
    UpDown_month->setObjectName(QStringLiteral("UpDown_month"));
    // Years are limited to 1980–2079 and months to 1–12, both starting at today's.
    Text_year = numberBox(this, QStringLiteral("Text_year"), UpDown_year, today.year(), 1980, 2079);
    Text_month = numberBox(this, QStringLiteral("Text_month"), UpDown_month, today.month(), 1, 12);
    Text_bz = new QPlainTextEdit(this);
    Text_bz->setObjectName(QStringLiteral("Text_bz"));
    Text_bz->setFixedHeight(72);

    auto *layout = new QVBoxLayout(this);
    auto *date = new QHBoxLayout;
    date->addStretch();
    date->addWidget(Text_year);
    date->addWidget(UpDown_year);
    date->addWidget(new QLabel(QStringLiteral("年"), this));
    date->addSpacing(16);
    date->addWidget(Text_month);
    date->addWidget(UpDown_month);
    date->addWidget(new QLabel(QStringLiteral("月"), this));
    date->addStretch();
    layout->addLayout(date);
    layout->addWidget(new QLabel(QStringLiteral("备注："), this));
    layout->addWidget(Text_bz);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_byjh2_add::Command1_Click);
    // The dialog keeps its natural size but is never narrower than 300.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

void Form_byjh2_add::Command1_Click()
{
    // The tag is read again here rather than kept from the constructor.
    const QString tag = caller_tag();
    const CareKind *kind = careKindOfPlanTag(tag);
    if (!kind)
        return;
    // Year and month come from the up-down controls' values, not from the boxes' text.
    const int year = UpDown_year->value();
    const int month = UpDown_month->value();
    GenerateResult r;
    {
        BusyCursor busy;
        r = generateMonth(shared_connection(), *kind, year, month, Text_bz->toPlainText(), Clock::today());
    }
    // A refused month shows the kind's own refusal text, and the dialog stays open for another
    // choice.
    if (r.outcome == GenerateOutcome::Refused) {
        msg::information(this, kind->laterMonthRefusal.toString(), msg::kTitleInfo);
        return;
    }
    if (!r.done()) {
        msg::warning(this, r.error.text);
        return;
    }
    // The opener is found by the same tag; the entry carries the new plan number and its dates as
    // the list's data.
    addNewestEntry(findOpenerAs<PlanListWindow>(this, tag), monthEntryText(year, month), r.jhbh, r.dates);
    accept();
}

} // namespace tarvel
