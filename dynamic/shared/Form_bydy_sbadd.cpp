/*
 * Lists candidate machines for the window named by the caller tag and adds the ticked ones: as
 * starting definition rows for definition windows, or into the shown plan or month for plan
 * windows. The constructor resolves the tag into m_tag, takes the maintenance level from Form_bydy
 * for its two lists, and calls get_list. get_list builds the candidate query from the tag, the
 * option, the condition and, for plan tags, the opener's plan. Command1_Click routes to
 * addToDefinitionWindow or addToPlan. Each writes first and only afterwards updates the opener's
 * widgets. On a row-gone error each rereads the candidates, and machines still listed with the
 * same number keep their ticks.
 */
#include "shared/Form_bydy_sbadd.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "openers/DefinitionWindow.h"
#include "openers/MachineList.h"
#include "openers/OpenerLookup.h"
#include "openers/PlanWindows.h"
#include "shared/ConditionPicker.h"
#include "shared/DefinitionAdd.h"
#include "shared/FixedDialog.h"
#include "shared/Form_byjh2_sj.h"
#include "shared/NewestMonth.h"
#include "shared/PlanAdd.h"
#include "shell/Submain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QHash>
#include <QVBoxLayout>

using namespace qorva;

namespace tarvel {

namespace {

// Auto-default is off, so a focused button does not become the dialog's default button for Enter.
QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The buttons of a definition window's list that an add switches on, with its toolbar's "edit".
QStringList listButtons(MachineListId which)
{
    // For example: "edit", then the list's entry buttons, then that list's "Command_all" button as
    // listButton names it.
    return QStringList{QStringLiteral("edit")} + listEntryButtons(which)
        + QStringList{listButton(QStringLiteral("Command_all"), which)};
}

} // namespace

Form_bydy_sbadd::Form_bydy_sbadd(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_bydy_sbadd"));
    setWindowTitle(QStringLiteral("添加设备"));

    auto *layout = new QHBoxLayout(this);
    List1 = new MachineList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumSize(330, 360);
    layout->addWidget(List1, 1);

    auto *side = new QVBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("设备选择"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QVBoxLayout(Frame2);
    QPushButton *filter = button(Frame2, "Command_filter", "筛选设备");
    QPushButton *all = button(Frame2, "Command_all", "取消筛选");
    QPushButton *sel = button(Frame2, "Command_sel", "全部选中");
    QPushButton *none = button(Frame2, "Command_none", "全部不选");
    for (QPushButton *b : {filter, all, sel, none})
        f2->addWidget(b);
    side->addWidget(Frame2);

    Frame1 = new QGroupBox(QStringLiteral("列表选择"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QVBoxLayout(Frame1);
    Option_dongtai = new QRadioButton(QStringLiteral("可动态管理设备"), Frame1);
    Option_dongtai->setObjectName(QStringLiteral("Option_dongtai"));
    // Because Option_dongtai starts on, the first get_list runs with allMachines false.
    Option_dongtai->setChecked(true);
    Option_all = new QRadioButton(QStringLiteral("所有设备"), Frame1);
    Option_all->setObjectName(QStringLiteral("Option_all"));
    f1->addWidget(Option_dongtai);
    f1->addWidget(Option_all);
    side->addWidget(Frame1);
    side->addStretch();
    QPushButton *ok = button(this, "Command1", "确  定");
    QPushButton *cancel = button(this, "Command_cancel", "取  消");
    side->addWidget(ok);
    side->addWidget(cancel);
    layout->addLayout(side);

    connect(filter, &QPushButton::clicked, this, &Form_bydy_sbadd::Command_filter_Click);
    connect(all, &QPushButton::clicked, this, &Form_bydy_sbadd::Command_all_Click);
    connect(sel, &QPushButton::clicked, this, &Form_bydy_sbadd::Command_sel_Click);
    connect(none, &QPushButton::clicked, this, &Form_bydy_sbadd::Command_none_Click);
    connect(Option_dongtai, &QRadioButton::clicked, this, &Form_bydy_sbadd::Option_Click);
    connect(Option_all, &QRadioButton::clicked, this, &Form_bydy_sbadd::Option_Click);
    connect(ok, &QPushButton::clicked, this, &Form_bydy_sbadd::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    makeFixedDialog(this);

    // Load: the tag, the level of the maintenance window, the date and no condition.
    is_string = caller_tag();
    // addTagOf can give no tag. m_tag then stays empty, the list stays empty, and every action
    // reports wrongTag.
    m_tag = addTagOf(is_string);
    // is_string1 is read only for the two Form_bydy lists; for every other tag it stays empty.
    if (m_tag == AddTag::BydyList1 || m_tag == AddTag::BydyList2) {
        if (auto *bydy = findOpenerAs<DefinitionWindow>(this, openerNameOf(*m_tag)))
            is_string1 = bydy->is_string;
    }
    // idt_date defaults to today. Form_byjh2_sj overwrites it when the user confirms a day.
    idt_date = Clock::today();
    is_condition = {};
    get_list();
}

void Form_bydy_sbadd::wrongTag()
{
    msg::show(this, QStringLiteral("选择错误！"), programTitle(), msg::Icon::None);
}

// Returns null when there is no tag or when findOpener finds nothing under the parent.
QWidget *Form_bydy_sbadd::opener() const { return m_tag ? findOpener(parentWidget(), openerNameOf(*m_tag)) : nullptr; }

// Returns -1 when the opener is missing or is not a PlanNumberHolder; openerPlanDates returns an
// empty list in the same case.
qint32 Form_bydy_sbadd::openerPlan() const
{
    const auto *plan = dynamic_cast<PlanNumberHolder *>(opener());
    return plan ? plan->il_id : -1;
}

QStringList Form_bydy_sbadd::openerPlanDates() const
{
    const auto *plan = dynamic_cast<PlanNumberHolder *>(opener());
    return plan ? plan->il_dates : QStringList();
}

void Form_bydy_sbadd::init_list(const MachineRows &rows, MachineList *alist) { fillMachineList(alist, rows); }

void Form_bydy_sbadd::get_list()
{
    BusyCursor busy;
    // The list is emptied first, so a wrong tag or a failed read leaves it empty.
    fillMachineList(List1, MachineRows{});
    if (!m_tag) {
        wrongTag();
        return;
    }
    CandidateRequest request{*m_tag, is_string1, Option_all->isChecked(), is_condition, -1};
    // For plan tags the option frame is disabled and allMachines is forced false. Only Byjh1,
    // Byjh2 and Tsqk keep the plan in il_id and il_dates; addToPlan later reads them for those
    // tags.
    if (isPlanTag(*m_tag)) {
        Frame1->setEnabled(false);
        request.allMachines = false;
        request.plan = openerPlan();
        if (*m_tag == AddTag::Byjh1 || *m_tag == AddTag::Byjh2 || *m_tag == AddTag::Tsqk) {
            il_id = request.plan;
            il_dates = openerPlanDates();
        }
    }
    const QSqlDatabase db = shared_connection();
    DbError err;
    // When candidateStatement gives no statement and sets no error, the list is simply left empty.
    const std::optional<SqlStatement> s = candidateStatement(db, request, &err);
    MachineRows rows;
    if (s) {
        QSqlQuery q = sql::run(db, s->sql, s->binds, &err);
        if (!err)
            rows = readMachineRows(q);
    }
    if (err) {
        msg::warning(this, err.text);
        return;
    }
    init_list(rows, List1);
}

void Form_bydy_sbadd::Command_filter_Click()
{
    // The shared caller tag names this dialog while the condition picker is open.
    caller_tag() = QStringLiteral("form_bydy_sbadd");
    showConditionPicker(this);
}

void Form_bydy_sbadd::Command_all_Click()
{
    // Clearing the condition keeps the chosen option; the list is rebuilt from both.
    is_condition = {};
    get_list();
}

void Form_bydy_sbadd::Command_sel_Click() { List1->entries()->setAllTicked(true); }

void Form_bydy_sbadd::Command_none_Click() { List1->entries()->setAllTicked(false); }

void Form_bydy_sbadd::Option_Click()
{
    // For plan tags the options do not apply (their frame is disabled), so a click only reports a
    // wrong choice.
    if (!m_tag || isPlanTag(*m_tag)) {
        wrongTag();
        return;
    }
    get_list();
}

void Form_bydy_sbadd::Command1_Click()
{
    if (!m_tag) {
        wrongTag();
        return;
    }
    // The machines as the list shows them: the writes check that each is still the machine listed.
    const MachineRows machines = tickedMachineRows(List1);
    // With nothing ticked the dialog closes as accepted and writes nothing.
    if (machines.isEmpty()) {
        accept();
        return;
    }
    if (isPlanTag(*m_tag))
        addToPlan(*m_tag, machines);
    else
        addToDefinitionWindow(*m_tag, machines);
}

void Form_bydy_sbadd::addToDefinitionWindow(AddTag tag, const MachineRows &machines)
{
    QWidget *window = opener();
    auto *target = dynamic_cast<DefinitionWindow *>(window);
    if (!target) {
        wrongTag();
        return;
    }
    // Only BydyList2 targets List2; every other definition tag targets List1.
    const MachineListId which = tag == AddTag::BydyList2 ? MachineListId::List2 : MachineListId::List1;
    MachineList *list = target->machineList(which);
    auto click = [&] {
        if (which == MachineListId::List2)
            target->List2_Click();
        else
            target->List1_Click();
    };
    DbError err;
    {
        BusyCursor busy;
        // The rows are written in one transaction with is_string1 as the level and no hooks. The
        // opener is touched only after this call returns without error.
        err = addDefinitionStarts(shared_connection(), tag, is_string1, machines, Clock::today());
        if (!err) {
            // The opener shows the machines once they are written, not while the transaction is
            // open: showing them reads and may tell of an error.
            target->ib_listselect = false;
            // ib_listselect is off while the entries are appended, then back on, and the list's
            // click handler runs once after all of them.
            for (const MachineRow &machine : machines)
                appendMachineEntry(list, machine, true);
            target->ib_listselect = true;
            click();
            // The list buttons are enabled only when the list holds entries.
            if (list->count() > 0)
                setNamedEnabled(window, listButtons(which), true);
        }
    }
    // On an error the dialog stays open. A row-gone error rebuilds the candidate list first.
    if (err) {
        msg::warning(this, err.text);
        // A machine another program deleted or renumbered meanwhile: the candidates are read
        // again, the others keep their ticks.
        if (err.isRowGone())
            readAgainKeepingTicks();
        return;
    }
    accept();
}

void Form_bydy_sbadd::readAgainKeepingTicks()
{
    // Keeps each ticked machine's key and the number it was listed with.
    QHash<qint32, QString> ticked; // key -> number as listed
    for (const MachineRow &m : tickedMachineRows(List1))
        ticked.insert(m.id, m.no);
    // get_list reuses is_condition and the chosen option, so the same filter is applied again.
    get_list();
    // A machine listed again with another number (renumbered meanwhile) is not ticked unseen.
    MachineListModel *entries = List1->entries();
    for (int i = 0; i < entries->count(); ++i) {
        const auto it = ticked.constFind(entries->key(i));
        // Numbers compare case-insensitively. For example, key 17 ticked as "A-01" and relisted as
        // "a-01" is ticked again, but relisted as "A-02" it is left unticked.
        if (it != ticked.cend() && it->compare(entries->machine(i).no, Qt::CaseInsensitive) == 0)
            entries->setTicked(i, true);
    }
}

void Form_bydy_sbadd::reportNoDepartment(const QList<qint32> &keys)
{
    // simplified() collapses each entry's runs of whitespace before the lines are joined.
    QStringList lines = entryTexts(List1, keys);
    for (QString &line : lines)
        line = line.simplified();
    msg::warning(this, QStringLiteral("以下设备没有使用部门，不能添加到计划中：\n") + lines.join(QLatin1Char('\n')));
}

void Form_bydy_sbadd::addToPlan(AddTag tag, const MachineRows &machines)
{
    QWidget *window = opener();
    const QSqlDatabase db = shared_connection();
    // The plan starts at -1 and the other inputs start empty until a branch fills them.
    PlanAddInput input{tag, -1, {}, {}, {}};
    PlanAddResult result;
    // Command1_Click never calls this with an empty list, so last() is valid. The opener seeks to
    // this key after it reloads.
    const qint32 lastKey = machines.last().id;

    if (tag == AddTag::Byjh1 || tag == AddTag::Byjh2) {
        auto *plan = dynamic_cast<MaintenancePlanWindow *>(window);
        // The caller tag is set to the plan window's tag because Form_byjh2_sj reads it in its
        // constructor to find that plan's month.
        caller_tag() = callerTagOf(tag);
        {
            // When the user confirms, Form_byjh2_sj writes the chosen day into idt_date, which the
            // add reads below.
            qorva::gui::Modal day(new Form_byjh2_sj(this));
            day->exec();
            if (!day)
                return;
        }
        // These maintenance plans use the plan and dates get_list stored, not values read from the
        // window now.
        input.plan = il_id;
        input.dates = il_dates;
        input.plannedDate = idt_date;
        {
            BusyCursor busy;
            result = tarvel::addToPlan(db, input, machines);
            // When the opener is not a MaintenancePlanWindow, the rows are still written but
            // nothing is refreshed.
            if (result.committed && plan) {
                plan->retrieve_jhmx(input.plan);
                plan->Adodc_jh_find(lastKey);
            }
        }
    } else if (tag == AddTag::Djjh || tag == AddTag::Ztjcjh || tag == AddTag::Rhjh) {
        auto *plan = dynamic_cast<PointPlanWindow *>(window);
        if (!plan) {
            wrongTag();
            return;
        }
        input.plan = plan->il_id;
        input.dates = plan->il_dates;
        DbError dateErr;
        // An invalid date stops the add. The warning shows the database error if there is one,
        // otherwise the fixed message.
        input.plannedDate = pointPlanDate(db, tag, input.plan, Clock::today(), &dateErr);
        if (!input.plannedDate.isValid()) {
            msg::warning(this, dateErr ? dateErr.text : QStringLiteral("找不到计划的日期！"));
            return;
        }
        MachineList *list = plan->machineList();
        // byKey lets the rows that were actually added (result.added) be listed with their full
        // data.
        QHash<qint32, MachineRow> byKey; // as the opener's list receives them
        for (const MachineRow &m : machines)
            byKey.insert(m.id, m);
        BusyCursor busy;
        result = tarvel::addToPlan(db, input, machines);
        // The opener lists the machines once they are written, not while the transaction is open.
        plan->ib_listselect = false;
        if (result.committed) {
            // Only keys in result.added are listed, so machines that were not added, such as those
            // reported without a department, never appear.
            for (const qint32 key : std::as_const(result.added))
                appendMachineEntry(list, byKey.value(key), true);
        }
        plan->ib_listselect = true;
        // The count label, the click handler and the command and print buttons are updated only
        // when the list is non-empty after a commit.
        if (result.committed && list->count() > 0) {
            if (QLabel *count = plan->countLabel())
                count->setText(QString::number(list->count()));
            plan->List1_Click();
            plan->cmd_enabled(true);
            plan->print_enabled(true);
        }
    } else if (tag == AddTag::Whqk) {
        auto *month = dynamic_cast<IntactnessMonthWindow *>(window);
        if (!month) {
            wrongTag();
            return;
        }
        input.plan = month->il_id;
        input.dates = month->il_dates;
        // The month window's current tab caption goes into the add input.
        input.tabCaption = month->currentTabCaption();
        BusyCursor busy;
        result = tarvel::addToPlan(db, input, machines);
        if (result.committed) {
            month->retrieve_whmx(input.plan);
            month->Adodc_jh_find(lastKey);
        }
    } else {
        // Every remaining plan tag, Tsqk among them, is handled as a running-hours month window. A
        // null window only skips the refresh.
        auto *month = dynamic_cast<HoursMonthWindow *>(window);
        input.plan = il_id;
        input.dates = il_dates;
        BusyCursor busy;
        result = tarvel::addToPlan(db, input, machines);
        if (result.committed && month) {
            month->Adodc_sb_requery();
            month->Adodc_sb_find(lastKey);
        }
    }

    if (result.error) {
        msg::warning(this, result.error.text);
        if (result.error.isRowGone()) {
            // A month no longer the one listed: the opener reads its months again, and the picker,
            // which adds to no other month, closes.
            if (checkMonthAsRead(db, planHeaderTable(tag), input.plan, input.dates)) {
                if (auto *months = dynamic_cast<PlanListWindow *>(window))
                    months->rowsGone();
                reject();
                return;
            }
            // A machine another program deleted or renumbered meanwhile: the candidates are read
            // again, the others keep their ticks.
            readAgainKeepingTicks();
        }
        return;
    }
    // Machines without a department are reported before the dialog closes. Without a commit the
    // dialog stays open.
    if (!result.noDepartment.isEmpty())
        reportNoDepartment(result.noDepartment);
    if (result.committed)
        accept();
}

} // namespace tarvel
