/*
 * Builds the new repair plan dialog and writes the plan on confirm. The two constructors set the
 * machine key and number, either from the shared repair_plan_request() or from a RecordPlanSource,
 * then build() lays out the controls and load() fills in the machine's facts and presets the
 * dates. The annual and monthly buttons switch which picker shows the period. confirm() gathers
 * the fields into a RepairPlanInput and calls createRepairPlan, then either accepts with the new
 * plan number or warns, refocusing the sheet or closing when the record changed.
 */
#include "repairs/gui/Form_wxjh.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "gui/ByteLimitGuard.h"
#include "gui/MessageBox.h"
#include "repairs/core/MachineFacts.h"
#include "repairs/core/Messages.h"
#include "repairs/core/NewRepairPlan.h"
#include "repairs/core/RepairPlanRequest.h"
#include "repairs/gui/Placement.h"
#include "shell/Submain.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

using namespace qorva;

namespace tarvel {

Form_wxjh::Form_wxjh(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_wxjh"));
    // The key is read from the request but left there; only the number is cleared. A null
    // m_equipmentNo later tells load() to take the number read from the machine.
    m_sbnm = repair_plan_request().sbnm;
    // taken once: an opener that does not set it leaves none of an earlier opener's
    m_equipmentNo = std::exchange(repair_plan_request().equipmentNo, QString());
    build(QStringLiteral("新建维修计划"));
    load();
}

// From a record, the object name, key and number all come from the record, not from the request.
Form_wxjh::Form_wxjh(const RecordPlanSource &record, QWidget *owner) : QDialog(owner), m_fromRecord(true), m_record(record)
{
    setObjectName(record.formName);
    m_sbnm = record.sbnm;
    m_equipmentNo = record.equipmentNo;
    build(QStringLiteral("添加设备维修计划"));
    load();
}

void Form_wxjh::build(const QString &caption)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);

    auto *machine = new QGroupBox(QStringLiteral("设备信息"), this);
    auto *mg = new QGridLayout(machine);
    const char *labels[] = {"设备编号", "设备名称", "型    号", "使用部门"};
    // i / 2 picks the row and (i % 2) * 2 the label column, so the four fields fill two rows of
    // label and box pairs: i = 3 goes to row 1, label column 2, box column 3.
    for (int i = 0; i < 4; ++i) {
        m_machine[i] = new QLineEdit(machine);
        m_machine[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        m_machine[i]->setReadOnly(true);
        m_machine[i]->setFocusPolicy(Qt::ClickFocus); // Tab passes the machine's facts by
        m_machine[i]->setMinimumWidth(150);
        mg->addWidget(new QLabel(QString::fromUtf8(labels[i]), machine), i / 2, (i % 2) * 2);
        mg->addWidget(m_machine[i], i / 2, (i % 2) * 2 + 1);
    }

    m_sheet = new QLineEdit(this);
    m_sheet->setObjectName(QStringLiteral("Text2"));
    ByteLimitGuard::attach(m_sheet, 4);
    m_annual = new QRadioButton(QStringLiteral("年度维修计划"), this);
    m_annual->setObjectName(QStringLiteral("Option1"));
    m_monthly = new QRadioButton(QStringLiteral("月度维修计划"), this);
    m_monthly->setObjectName(QStringLiteral("Option2"));
    m_annual->setChecked(true);
    m_periodLabel = new QLabel(QStringLiteral("计划年度"), this);
    m_periodLabel->setObjectName(QStringLiteral("Label_nd"));
    auto picker = [this](const char *name, const char *format) {
        auto *p = new QDateEdit(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setDisplayFormat(QString::fromLatin1(format));
        p->setCalendarPopup(true);
        return p;
    };
    m_year = picker("DTPicker1", "yyyy");
    // The year picker alone has no calendar popup, though the lambda turns one on for every
    // picker.
    m_year->setCalendarPopup(false);
    m_month = picker("DTPicker2", "yyyy.MM");
    m_date = picker("DTPicker3", "yyyy.MM.dd");
    auto *period = new QWidget(this);
    // The year and month pickers share one cell. The stack starts on the year picker, the first
    // added, which matches the annual button checked above.
    auto *stack = new QStackedLayout(period);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_year);
    stack->addWidget(m_month);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("计划单编号"), this), 0, 0);
    form->addWidget(m_sheet, 0, 1);
    form->addWidget(m_annual, 1, 0, 1, 2);
    form->addWidget(m_monthly, 1, 2, 1, 2);
    form->addWidget(m_periodLabel, 2, 0);
    form->addWidget(period, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("计划维修日期"), this), 2, 2);
    form->addWidget(m_date, 2, 3);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确  定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取  消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &Form_wxjh::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(machine);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the annual button's toggled is connected. Both buttons share this parent and so exclude
    // each other: checking monthly unchecks annual, which fires this with false.
    connect(m_annual, &QRadioButton::toggled, this, [this, stack](bool annual) {
        stack->setCurrentWidget(annual ? static_cast<QWidget *>(m_year) : m_month);
        chooseKind(annual);
    });
    m_sheet->setFocus(); // the first field to fill in
}

void Form_wxjh::load()
{
    DbError err;
    const std::optional<MachineFacts> m = readMachine(shared_connection(), m_sbnm, &err);
    // A key the opener read may name another machine now: its facts are not shown, and the plan
    // is not written for it.
    if (m && (m_equipmentNo.isNull() || m->no.compare(m_equipmentNo, Qt::CaseInsensitive) == 0)) {
        const QString values[] = {m->no, m->name, m->model, m->depart};
        for (int i = 0; i < 4; ++i)
            m_machine[i]->setText(values[i]);
        if (m_equipmentNo.isNull())
            m_equipmentNo = m->no;
    }
    // The dates start at the day today_text() gives, falling back to the clock's date when that
    // text does not parse.
    QDate start = parseDate(today_text());
    if (!start.isValid())
        start = Clock::today();
    m_year->setDate(start);
    m_month->setDate(start);
    m_date->setDate(start);
    // The read error is shown only after the dates are set, so the dialog is complete behind the
    // warning.
    if (err)
        msg::warning(this, unknownErrorText(err));
}

void Form_wxjh::chooseKind(bool annual)
{
    m_periodLabel->setText(annual ? QStringLiteral("计划年度") : QStringLiteral("计划年月"));
    (annual ? m_year : m_month)->setFocus();
}

void Form_wxjh::confirm()
{
    RepairPlanInput in;
    // The period text follows the kind: "yyyy" from the year picker or "yyyy.MM" from the month
    // picker, and the other picker is ignored.
    in.kind = m_annual->isChecked() ? RepairPlanKind::Annual : RepairPlanKind::Monthly;
    in.period = in.kind == RepairPlanKind::Annual ? m_year->date().toString(QStringLiteral("yyyy"))
                                                  : m_month->date().toString(QStringLiteral("yyyy.MM"));
    in.date = m_date->date().toString(QStringLiteral("yyyy.MM.dd"));
    in.sheet = m_sheet->text();
    in.sbnm = m_sbnm;
    // Without a record there is no origin (0 and an empty day), and the source text is taken from
    // the request at confirm time, not at construction.
    in.jhny = m_fromRecord ? m_record.jhny : repair_plan_request().jhny;
    in.origin = m_fromRecord ? m_record.nm : 0;
    in.originDay = m_fromRecord ? m_record.fsrq : QString();
    in.equipmentNo = m_equipmentNo;
    const RepairPlanResult r = createRepairPlan(shared_connection(), in);
    if (r.status != RepairPlanResult::Status::Created) {
        msg::warning(this, r.message());
        // Sheet errors leave the dialog open for another number; the record cases close it with
        // recordChanged() true.
        if (r.status == RepairPlanResult::Status::SheetEmpty || r.status == RepairPlanResult::Status::SheetTaken)
            m_sheet->setFocus();
        // Nothing the user can change makes a plan of a record planned or deleted meanwhile.
        if (r.status == RepairPlanResult::Status::RecordPlanned || r.error.isRowGone()) {
            m_recordChanged = true;
            reject();
        }
        return;
    }
    // m_created stays 0 on every failure path above.
    m_created = r.jhdnm;
    accept();
}

} // namespace tarvel
