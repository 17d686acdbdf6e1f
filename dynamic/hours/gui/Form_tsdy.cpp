/*
 * A dialog that defines each machine's running hours, the planned (jhts) and system (zdts) working
 * hours. The left list shows the machines that have a definition, or the ones chosen by a
 * condition when ib_filter is set. Choosing an entry (List1_Click) reads the machine's heading
 * into the labels and its definition into the two boxes, and keeps the row read in m_read. Edit
 * locks the list and opens the boxes. Save parses only the boxes the user typed in, writes through
 * saveSettling, which reports field conflicts, and reads the list again when the row is gone.
 * m_filling mutes reactions to programmatic changes; ib_listselect turned off keeps bulk ticking
 * and deletion from re-reading the current machine.
 */
#include "hours/gui/Form_tsdy.h"

#include "definitions/gui/GoneMachines.h"

#include "gui/KeyFilter.h"
#include "definitions/gui/Toolbar.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "hours/core/HoursDefinitions.h"
#include "hours/gui/Form_tsdy_define_choose.h"
#include "hours/gui/HoursGrid.h"
#include "openers/MachineList.h"
#include "shared/ConditionPicker.h"
#include "shared/Form_wait.h"
#include "shared/SharedDialogs.h"
#include "shell/Submain.h"

#include <QAction>
#include <QSet>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

using namespace qorva;

namespace tarvel {

namespace {

// Asked by both cancel and exit, and only while save is enabled, that is, while edits are pending.
const QString kAskAbandon = QStringLiteral("是否放弃本次修改？");

// The list's buttons besides "增加设备": they follow whether the list has entries.
const QStringList kEntryButtons{QStringLiteral("Command_del"), QStringLiteral("Command_selall"),
                                QStringLiteral("Command_selnone"), QStringLiteral("Command_filter")};

// Paints `role` of `w` in `colour`, or back in the window's own colour for it.
void paint(QWidget *w, QPalette::ColorRole role, const std::optional<QColor> &colour)
{
    QPalette p = w->palette();
    // With no colour, the role takes the colour of the top-level window's palette, which undoes an
    // earlier paint.
    p.setColor(role, colour.value_or(w->window()->palette().color(role)));
    w->setPalette(p);
}

} // namespace

Form_tsdy::Form_tsdy(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName(QStringLiteral("Form_tsdy"));
    setWindowTitle(QStringLiteral("设备运行台时定义"));
    build();

    // Opening: the defined machines behind the wait box, then the first of them.
    ib_filter = false;
    // Must be true before the first List1_Click below, or that call returns at once.
    ib_listselect = true;
    {
        // The wait box lives only for this block, so it closes before the first machine is read.
        const WaitBox wait;
        refill();
    }
    // refill chose row 0 with m_filling set, which mutes currentRowChanged, so the first machine
    // is read here explicitly.
    if (List1->count() > 0)
        List1_Click();
    else
        clear_display(MachineListId::List1);
}

void Form_tsdy::build()
{
    const QHash<QString, QString> tips{{QStringLiteral("edit"), QStringLiteral("修改设备的台时定义")},
                                       {QStringLiteral("cancel"), QStringLiteral("返回台时定义的浏览状态")},
                                       {QStringLiteral("save"), QStringLiteral("保存台时定义")},
                                       {QStringLiteral("undo"), QStringLiteral("取消上次保存之后的修改")},
                                       {QStringLiteral("exit"), QStringLiteral("退出台时定义窗口")}};
    // m_actions is keyed by these button keys; toolbarClick and updateCommands look actions up by
    // the same keys.
    QToolBar *toolbar = makeToolbar(this,
                                    toolButtons({QStringLiteral("edit"), QStringLiteral("cancel"), QStringLiteral("save"),
                                                 QStringLiteral("undo"), QStringLiteral("exit")},
                                                tips),
                                    &m_actions, [this](const QString &key) { toolbarClick(key); });

    List1 = new MachineList(this);
    List1->setObjectName(QStringLiteral("List1"));
    // The fetcher captures its own copy of the database handle, so the list can read machines by
    // key without this window.
    List1->setFetcher([db = m_db](const QList<qint32> &keys) { return machinesOf(db, keys); });
    List1->setMinimumWidth(300);
    const struct {
        const char *name;
        const char *caption;
        void (Form_tsdy::*click)();
    } buttons[] = {
        {"Command_add", "增加设备", &Form_tsdy::Command_add_Click},
        {"Command_del", "删除设备", &Form_tsdy::Command_del_Click},
        {"Command_selall", "全部选中", &Form_tsdy::Command_selall_Click},
        {"Command_selnone", "全部不选", &Form_tsdy::Command_selnone_Click},
        {"Command_filter", "筛选设备", &Form_tsdy::Command_filter_Click},
        {"Command_all", "取消筛选", &Form_tsdy::Command_all_Click},
    };
    auto *listButtons = new QGridLayout;
    int at = 0;
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.click);
        m_buttons.insert(button->objectName(), button);
        // Three buttons per row: button `at` goes to row at/3, column at%3; for example, the fifth
        // button (at 4) goes to row 1, column 1.
        listButtons->addWidget(button, at / 3, at % 3);
        ++at;
    }
    auto *left = new QVBoxLayout;
    left->addWidget(List1, 1);
    left->addLayout(listButtons);

    auto *frame = new QGroupBox(QStringLiteral("设备运行台时"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(frame);
    auto label = [&](int row, const char *caption, const char *name) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0, Qt::AlignRight);
        auto *l = new QLabel(frame);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(200);
        g->addWidget(l, row, 1);
        return l;
    };
    Label_sbbh = label(0, "设备编号：", "Label_sbbh");
    Label_sbmc = label(1, "设备名称：", "Label_sbmc");
    Label_sbxh = label(2, "型    号：", "Label_sbxh");
    Label_sbgg = label(3, "规    格：", "Label_sbgg");
    Label_sybm = label(4, "使用部门：", "Label_sybm");
    auto box = [&](int row, const char *caption, const char *name, int figure) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), frame), row, 0, Qt::AlignRight);
        auto *e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        DigitFilter::attach(e);
        // textChanged also fires on setText, and edited filters that case out through m_filling.
        // textEdited fires only for the user's typing, so m_typed marks the boxes save must check.
        connect(e, &QLineEdit::textChanged, this, &Form_tsdy::edited);
        connect(e, &QLineEdit::textEdited, this, [this, figure] { m_typed[figure] = true; });
        g->addWidget(e, row, 1);
        return e;
    };
    Text_jhts = box(5, "计划工作台时：", "Text_jhts", 0);
    Text_zdts = box(6, "制度工作台时：", "Text_zdts", 1);
    g->setRowStretch(7, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(frame, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(toolbar);
    outer->addLayout(body, 1);
    resize(760, 480);

    // Row changes made while refill fills the list are ignored; whoever calls refill reads the
    // current machine afterwards.
    connect(List1, &MachineList::currentRowChanged, this, [this] {
        if (!m_filling)
            List1_Click();
    });
    // The boxes start read-only and painted as closed until edit opens them.
    setBoxesOpen(false);
}

void Form_tsdy::showError(const DbError &e) { msg::warning(this, e.text, msg::kTitleOperation); }

MachineList *Form_tsdy::machineList(MachineListId which)
{
    // Every list id maps to List1, the window's only list.
    Q_UNUSED(which);
    return List1;
}

void Form_tsdy::refill()
{
    DbError err;
    const MachineRows rows = definedMachines(m_db, &err);
    // The error is shown, but the list is still filled with whatever was read.
    if (err)
        showError(err);
    m_filling = true;
    init_list(rows, List1);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    m_filling = false;
    updateCommands();
}

void Form_tsdy::List1_Click()
{
    // Off during bulk ticking and deletion, so those changes do not read a machine again.
    if (!ib_listselect)
        return;
    if (List1->count() > 0 && List1->currentRow() < 0) {
        // The blocker stops setCurrentRow from re-entering this method through currentRowChanged.
        const QSignalBlocker quiet(List1);
        List1->setCurrentRow(0);
    }
    // An empty list yields a default MachineRow; retrieve_base and retrieve_tsdy then read
    // nothing, since they only read keys above 0.
    const MachineRow shown = List1->count() > 0 ? currentMachineRow(List1) : MachineRow{};
    il_sbnm = shown.id;
    is_sbbh = shown.no;
    retrieve_base(il_sbnm);
    retrieve_tsdy(il_sbnm);
    updateCommands();
}

void Form_tsdy::clear_display(MachineListId which)
{
    Q_UNUSED(which);
    il_sbnm = -1;
    is_sbbh.clear();
    retrieve_base(-1);
    retrieve_tsdy(-1);
    updateCommands();
}

void Form_tsdy::retrieve_base(qint32 al_prm)
{
    DbError err;
    // Keys of 0 or less, such as the -1 from clear_display, read nothing and blank the labels.
    const HoursMachineHeading h = al_prm > 0 ? readHoursHeading(m_db, al_prm, &err) : HoursMachineHeading{};
    if (err)
        showError(err);
    Label_sbbh->setText(h.no);
    Label_sbmc->setText(h.name);
    Label_sbxh->setText(h.model);
    Label_sbgg->setText(h.pattern);
    Label_sybm->setText(h.department);
}

void Form_tsdy::retrieve_tsdy(qint32 al_prm)
{
    DbError err;
    // m_read is emptied and then filled by readHoursDefinition with the row read, which is what
    // save compares against. With no machine it stays empty.
    m_read.clear();
    const std::optional<HoursDefinition> d = al_prm > 0 ? readHoursDefinition(m_db, al_prm, &err, &m_read) : std::nullopt;
    if (err)
        showError(err);
    m_filling = true;
    Text_jhts->setText(d ? figureText(d->jhts) : QString());
    Text_zdts->setText(d ? figureText(d->zdts) : QString());
    // m_shown keeps the text first shown, so save can tell an untouched box apart. The boxes now
    // match the table, so setPending(false) turns off save and undo.
    m_shown[0] = Text_jhts->text();
    m_shown[1] = Text_zdts->text();
    m_typed[0] = m_typed[1] = false;
    m_filling = false;
    setPending(false);
}

// ---------------------------------------------------------------------------------------------
// Editing.

void Form_tsdy::toolbarClick(const QString &key)
{
    // A key with no action, or with a disabled action, does nothing.
    if (!m_actions.value(key) || !m_actions.value(key)->isEnabled())
        return;
    if (key == QLatin1String("edit"))
        beginEdit();
    else if (key == QLatin1String("cancel"))
        endEdit();
    else if (key == QLatin1String("save"))
        save();
    else if (key == QLatin1String("undo"))
        undo();
    else if (key == QLatin1String("exit"))
        reject();
}

void Form_tsdy::beginEdit()
{
    // With two or more ticked machines, edit never opens the boxes. After a Yes it shows the
    // define-choose dialog modally for the group, and it returns either way.
    if (tickedKeys(List1).size() >= 2) {
        if (msg::askYesNo(this, QStringLiteral("此项操作将统一定义复选框中所选设备的台时定义，是否继续？"), msg::kTitleInfo,
                          QMessageBox::No)) {
            qorva::gui::Modal choose(new Form_tsdy_define_choose(m_db, this));
            choose->exec();
        }
        return;
    }
    // -1 means no machine is shown, so there is nothing to edit.
    if (il_sbnm < 0)
        return;
    m_editing = true;
    // The list is greyed and disabled so the current machine cannot change in the middle of an
    // edit.
    paint(List1, QPalette::Text, QColor(0x80, 0x80, 0x80));
    List1->setEnabled(false);
    setBoxesOpen(true);
    updateCommands();
    Text_jhts->setFocus();
}

void Form_tsdy::endEdit()
{
    // An enabled save means unsaved text; No keeps editing. Otherwise retrieve_tsdy drops the
    // typed text and shows the stored figures.
    if (m_actions.value(QStringLiteral("save"))->isEnabled() && !msg::askYesNo(this, kAskAbandon, msg::kTitleInfo, QMessageBox::No))
        return;
    retrieve_tsdy(il_sbnm);
    m_editing = false;
    paint(List1, QPalette::Text, std::nullopt);
    List1->setEnabled(true);
    setBoxesOpen(false);
    updateCommands();
}

void Form_tsdy::save()
{
    // A box still showing the figure read, untouched, is neither checked nor written: a figure the
    // box's key rule would not let one type (8.125) stays as it is. A box typed in is the user's.
    std::optional<double> figures[2];
    QLineEdit *const boxes[2] = {Text_jhts, Text_zdts};
    const QString captions[2] = {QStringLiteral("计划工作台时"), QStringLiteral("制度工作台时")};
    for (int i = 0; i < 2; ++i) {
        if (!m_typed[i] && boxes[i]->text() == m_shown[i])
            continue;
        QString refusal;
        // parseHoursFigure gives a whole number or a refusal text. The first refused box is
        // reported and focused, and nothing is written.
        const std::optional<qint64> value = parseHoursFigure(boxes[i]->text(), captions[i], &refusal);
        if (!value) {
            msg::information(this, refusal, msg::kTitleInfo);
            boxes[i]->setFocus();
            return;
        }
        figures[i] = double(*value);
    }
    // A box left untouched keeps its figure as nullopt in the call. saveSettling runs the write
    // with a conflict list and reports the outcome.
    const qorva::gui::SettledSave saved = qorva::gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
        return saveHoursDefinition(m_db, MachineRow{il_sbnm, is_sbbh, {}}, m_read, {figures[0], figures[1]}, conflicts);
    });
    if (saved.error)
        showError(saved.error);
    // When the row is gone, the error has already been shown and the whole display is read again.
    // A save that did not succeed for another reason leaves the typed text in place.
    if (saved.error.isRowGone())
        return readAgain();
    if (!saved.saved())
        return;
    // Reads the saved figures back, so m_read, m_shown and the boxes match the table and save and
    // undo switch off. The window stays in edit mode.
    retrieve_tsdy(il_sbnm);
}

void Form_tsdy::readAgain()
{
    // Leaves edit mode in the same way endEdit does, but without asking, since the row is gone.
    m_editing = false;
    paint(List1, QPalette::Text, std::nullopt);
    List1->setEnabled(true);
    setBoxesOpen(false);
    // The whole list shows the definitions the file holds, the machines still listed keeping their
    // ticks (the one gone, if still there, shows its number now, unticked, and stays current); a
    // list chosen by a condition keeps its machines, the one gone read again (a machine deleted
    // leaves it, one renumbered shows its number now, one without its definition shows none).
    if (!ib_filter) {
        // The machine that was gone is left out of the ticks, so if it returns after refill it
        // comes back unticked.
        const qint32 gone = il_sbnm;
        QSet<qint32> ticked;
        for (const qint32 key : tickedKeys(List1)) {
            if (key != gone)
                ticked.insert(key);
        }
        refill();
        // Blocked so that setCurrentRow does not read a machine; List1_Click below does that once,
        // after the ticks are restored.
        const QSignalBlocker quiet(List1);
        MachineListModel *entries = List1->entries();
        for (int i = 0; i < entries->count(); ++i) {
            if (ticked.contains(entries->key(i)))
                entries->setTicked(i, true);
            if (entries->key(i) == gone)
                List1->setCurrentRow(i);
        }
    } else if (il_sbnm > 0) {
        // In a filtered list only the current machine's entry is read again; the other entries
        // stay as they were.
        rereadMachineEntries(List1, {il_sbnm});
    }
    if (List1->count() > 0)
        List1_Click();
    else
        clear_display(MachineListId::List1);
    updateCommands();
}

void Form_tsdy::undo()
{
    retrieve_tsdy(il_sbnm);
    Text_jhts->setFocus();
}

void Form_tsdy::edited()
{
    // Only typing during an edit counts; fills and typing while browsing enable nothing.
    if (!m_filling && m_editing)
        setPending(true);
}

void Form_tsdy::setPending(bool on)
{
    // Save and undo are never enabled outside edit mode, whatever `on` is.
    for (const char *key : {"save", "undo"})
        m_actions.value(QLatin1String(key))->setEnabled(on && m_editing);
}

void Form_tsdy::setBoxesOpen(bool open)
{
    for (QLineEdit *box : {Text_jhts, Text_zdts}) {
        box->setReadOnly(!open);
        // Read-only boxes take the button colour; open boxes get their palette's colour back.
        paint(box, QPalette::Base, open ? std::nullopt : std::optional<QColor>(palette().color(QPalette::Button)));
    }
}

void Form_tsdy::reject()
{
    // The exit button ends up here, as Esc does through QDialog, so both ask before unsaved text
    // is dropped.
    if (m_actions.value(QStringLiteral("save"))->isEnabled() && !msg::askYesNo(this, kAskAbandon, msg::kTitleInfo, QMessageBox::No))
        return;
    QDialog::reject();
}

void Form_tsdy::updateCommands()
{
    const bool entries = List1->count() > 0;
    m_actions.value(QStringLiteral("edit"))->setEnabled(!m_editing && entries);
    m_actions.value(QStringLiteral("cancel"))->setEnabled(m_editing);
    if (!m_editing)
        setPending(false);
    m_buttons.value(QStringLiteral("Command_add"))->setEnabled(!m_editing);
    for (const QString &name : kEntryButtons)
        m_buttons.value(name)->setEnabled(!m_editing && entries);
    // Cancelling a filter stays possible even when the filtered list is empty, so an empty filter
    // result can be undone.
    m_buttons.value(QStringLiteral("Command_all"))->setEnabled(!m_editing && (entries || ib_filter));
}

// ---------------------------------------------------------------------------------------------
// The list's buttons.

void Form_tsdy::Command_selall_Click()
{
    // With ib_listselect off, any List1_Click triggered by ticking returns at once.
    ib_listselect = false;
    List1->entries()->setAllTicked(true);
    ib_listselect = true;
}

void Form_tsdy::Command_selnone_Click()
{
    ib_listselect = false;
    List1->entries()->setAllTicked(false);
    ib_listselect = true;
}

void Form_tsdy::Command_add_Click()
{
    // The picker ticks what it adds, so afterwards exactly the new machines are ticked.
    Command_selnone_Click();
    // Set before the shared add dialog opens, naming this window as its caller.
    caller_tag() = QStringLiteral("form_tsdy");
    showAddEquipment(this);
    updateCommands();
}

void Form_tsdy::Command_filter_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor); // the picker restores it when it has loaded
    caller_tag() = QStringLiteral("form_tsdy");
    showConditionPicker(this);
    updateCommands();
}

void Form_tsdy::Command_all_Click()
{
    // An unfiltered list has no filter to cancel.
    if (!ib_filter)
        return;
    ib_filter = false;
    {
        const BusyCursor busy;
        refill();
    }
    if (List1->count() > 0)
        List1_Click();
    else
        clear_display(MachineListId::List1);
}

void Form_tsdy::Command_del_Click()
{
    const MachineRows machines = tickedMachineRows(List1);
    if (machines.isEmpty()) {
        msg::information(this, QStringLiteral("请在复选框中选择所要删除的设备！"), msg::kTitleInfo);
        return;
    }
    if (!msg::askYesNo(this, QStringLiteral("此项操作将在台时定义中删除复选框中所选设备，是否继续？"), msg::kTitleInfo,
                       QMessageBox::No))
        return;
    QList<qint64> gone;
    // `gone` receives the keys of the machines no longer as listed, which are reported below.
    if (DbError e = deleteHoursDefinitions(m_db, machines, &gone)) {
        showError(e); // rolled back: every entry stays
        return;
    }
    ib_listselect = false;
    // The machines no longer as listed are said once and read again (unticked, or off the list).
    tellMachinesGone(this, List1, gone);
    // If removeTicked reports that the first entry was removed, or no row is current, row 0
    // becomes current. List1_Click then reads it, now that ib_listselect is back on.
    const bool firstRemoved = List1->entries()->removeTicked();
    if (List1->count() > 0 && (firstRemoved || List1->currentRow() < 0))
        List1->setCurrentRow(0);
    ib_listselect = true;
    if (List1->count() > 0)
        List1_Click();
    else
        clear_display(MachineListId::List1);
}

} // namespace tarvel
