/*
 * Edits one schedule field, or all of them, for the ticked machines of Form_bydy's schedule list.
 * The constructor builds a grid of four digit-only line edits, a unit combo and a date editor, all
 * disabled. prepare() turns the caller tag into m_field and enables only the widgets of that
 * field. changed() enables save only after a user edit; m_presetting hides the dialog's own
 * presets from it. save() checks the input, writes it for the ticked machines under a busy cursor,
 * and hands the machines reported gone to showSaved.
 */
#include "maintenance/gui/Form_bydy_define1.h"

#include "maintenance/gui/Level.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvel {

using namespace qorva;

Form_bydy_define1::Form_bydy_define1(const QSqlDatabase &db, QWidget *owner)
    : TickedMachinesDialog(db, owner, QStringLiteral("form_bydy"), QStringLiteral("Form_bydy_define1"),
                           QStringLiteral("设备保养明细"))
{
    // The level comes from the owner, the same way Form_bydy_define gets it, so both dialogs write
    // the same level's rows.
    is_string = levelOfOpener(owner);
    QGridLayout *g = grid();
    // Each call adds a label in column 0 and its line edit in column 1 of the given row, stored at
    // m_text[n] for n from 1 to 4; slot 0 stays null.
    auto entry = [&](int n, const QString &label, int row) {
        auto *l = new QLabel(label, this);
        m_text[n] = new QLineEdit(this);
        m_text[n]->setObjectName(QStringLiteral("Text%1").arg(n));
        digitsOnly(m_text[n], n == 2);
        // Every text change reaches changed(), which enables save only when no preset is running
        // and a field was chosen.
        connect(m_text[n], &QLineEdit::textChanged, this, &Form_bydy_define1::changed);
        l->setBuddy(m_text[n]);
        g->addWidget(l, row, 0, Qt::AlignRight);
        g->addWidget(m_text[n], row, 1);
    };
    entry(1, QStringLiteral("保养周期"), 0);
    // The unit is chosen from the list only: the plans count months and years, nothing else.
    m_unit = new QComboBox(this);
    m_unit->setObjectName(QStringLiteral("Combo1"));
    m_unit->addItems(maintenanceUnits());
    connect(m_unit, &QComboBox::currentIndexChanged, this, &Form_bydy_define1::changed);
    g->addWidget(m_unit, 0, 2);
    auto *dateLabel = new QLabel(QStringLiteral("最后保养日期"), this);
    m_date = new QDateEdit(Clock::today(), this);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    connect(m_date, &QDateEdit::dateChanged, this, &Form_bydy_define1::changed);
    g->addWidget(dateLabel, 1, 0, Qt::AlignRight);
    g->addWidget(m_date, 1, 1);
    entry(2, QStringLiteral("计划保养费用"), 2);
    entry(3, QStringLiteral("计划停机天数"), 3);
    g->addWidget(new QLabel(QStringLiteral("天"), this), 3, 2);
    entry(4, QStringLiteral("计划保养工时"), 4);

    // Everything starts disabled. prepare() enables only the widgets of the chosen field, so if
    // the tag matches no field, every input stays off.
    for (QWidget *w : {static_cast<QWidget *>(m_text[1]), static_cast<QWidget *>(m_text[2]),
                       static_cast<QWidget *>(m_text[3]), static_cast<QWidget *>(m_text[4]),
                       static_cast<QWidget *>(m_unit), static_cast<QWidget *>(m_date)})
        w->setEnabled(false);
    finishLayout();
}

void Form_bydy_define1::prepare()
{
    // An unknown tag gives an empty m_field: wrongChoice() is called, and changed() and save()
    // then do nothing.
    m_field = scheduleFieldForTag(caller_tag());
    if (!m_field) {
        wrongChoice();
        return;
    }
    // Presetting the unit and the date is not a change of the user's.
    m_presetting = true;
    switch (*m_field) {
    case ScheduleField::Cycle:
        m_text[1]->setEnabled(true);
        m_unit->setEnabled(true);
        m_unit->setCurrentIndex(0);
        m_text[1]->setFocus();
        break;
    case ScheduleField::LastDate:
        m_date->setEnabled(true);
        m_date->setDate(Clock::today());
        m_date->setFocus();
        break;
    case ScheduleField::Cost:
    case ScheduleField::Downtime:
    case ScheduleField::Hours: {
        // Picks the one edit for the field, e.g. Downtime gives m_text[3] and Hours gives
        // m_text[4].
        QLineEdit *e = m_text[*m_field == ScheduleField::Cost ? 2 : *m_field == ScheduleField::Downtime ? 3 : 4];
        e->setEnabled(true);
        e->setFocus();
        break;
    }
    // "新增" follows the adding of machines, so every input opens and unit and date get their
    // defaults.
    case ScheduleField::New:
        for (int n = 1; n <= 4; ++n)
            m_text[n]->setEnabled(true);
        m_unit->setEnabled(true);
        m_date->setEnabled(true);
        m_unit->setCurrentIndex(0);
        m_date->setDate(Clock::today());
        m_text[1]->setFocus();
        break;
    }
    m_presetting = false;
}

void Form_bydy_define1::changed()
{
    if (!m_presetting && m_field)
        m_save->setEnabled(true);
}

void Form_bydy_define1::save()
{
    if (!m_field)
        return;
    // All six values are passed whatever the field; the field goes along to checkScheduleInput and
    // applyScheduleInput.
    const ScheduleInput input{m_text[1]->text(), m_unit->currentText(), m_date->date(),
                              m_text[2]->text(), m_text[3]->text(),   m_text[4]->text()};
    // A non-empty refusal text means the input is rejected; it is shown and nothing is written.
    if (const QString refusal = checkScheduleInput(*m_field, input); !refusal.isEmpty()) {
        msg::information(this, refusal, msg::kTitleInfo);
        return;
    }
    QList<qint64> gone;
    DbError e;
    {
        const BusyCursor busy;
        // The block ends the busy cursor before any message box is shown.
        e = applyScheduleInput(m_db, is_string, *m_field, input, tickedMachines(), &gone);
    }
    if (e) {
        msg::warning(this, e.text, msg::kTitleOperation);
        gone.clear(); // rolled back: nothing written, every entry stays
    }
    // After a failure, gone is empty, so showSaved drops no machine.
    showSaved(gone);
}

} // namespace tarvel
