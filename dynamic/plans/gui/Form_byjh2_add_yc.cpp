/*
 * Asks for a start and an end date and makes a forecast for the kind named by the caller tag, read
 * again at "确  定". The forecast is generated with today's date as the day it is made; a refusal or
 * an error is reported with the dialog left open, and on success the new forecast is added as
 * newest to the opener's list before the dialog closes.
 */
#include "plans/gui/Form_byjh2_add_yc.h"

#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "openers/OpenerLookup.h"
#include "plans/gui/DialogParts.h"
#include "openers/PlanWindows.h"
#include "plans/core/Forecast.h"
#include "plans/gui/PlanLists.h"
#include "shell/Submain.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

QDateEdit *datePicker(QWidget *parent, const QString &name, const QDate &date)
{
    auto *picker = new QDateEdit(date, parent);
    picker->setObjectName(name);
    // The calendar popup and the ISO display format both apply to the two pickers.
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}

} // namespace

Form_byjh2_add_yc::Form_byjh2_add_yc(QWidget *owner)
    : QDialog(owner, kFixedDialog)
{
    setObjectName(QStringLiteral("Form_byjh2_add_yc"));
    const ForecastKind *kind = forecastKindOfTag(caller_tag());
    setWindowTitle(kind ? kind->caption.toString() : QStringLiteral("新建预测性保养计划"));

    const QDate today = Clock::today();
    // Both dates start at today, so an unchanged dialog asks for a one-day period.
    DTPicker1 = datePicker(this, QStringLiteral("DTPicker1"), today);
    DTPicker2 = datePicker(this, QStringLiteral("DTPicker2"), today);

    auto *layout = new QVBoxLayout(this);
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("起始时间："), this), 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("结束时间："), this), 0, 1);
    dates->addWidget(DTPicker1, 1, 0);
    dates->addWidget(DTPicker2, 1, 1);
    layout->addLayout(dates);
    QPushButton *ok = addOkCancel(this, layout);
    connect(ok, &QPushButton::clicked, this, &Form_byjh2_add_yc::Command1_Click);
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void Form_byjh2_add_yc::Command1_Click()
{
    const QString tag = caller_tag();
    const ForecastKind *kind = forecastKindOfTag(tag);
    // A tag that names no forecast kind does nothing, and the dialog stays open.
    if (!kind)
        return;
    const QDate start = DTPicker1->date();
    const QDate end = DTPicker2->date();
    const QDate today = Clock::today();
    GenerateResult r;
    {
        BusyCursor busy;
        // Today is passed as the day the forecast is made, the date printReport later reads from
        // the header as jhsj.
        r = generateForecast(shared_connection(), *kind, start, end, today);
    }
    if (r.outcome == GenerateOutcome::Refused) {
        // The refusal text is shared by all forecast kinds, unlike the per-kind text of month
        // plans.
        msg::information(this, kForecastRangeRefusal.toString(), msg::kTitleInfo);
        return;
    }
    if (!r.done()) {
        msg::warning(this, r.error.text);
        return;
    }
    // The entry text is built from start, end and today's date; its data is the new forecast
    // number that ForecastForm reads back as il_id.
    addNewestEntry(findOpenerAs<PlanListWindow>(this, tag), forecastEntryText(start, end, today), r.jhbh, r.dates);
    accept();
}

} // namespace tarvel
