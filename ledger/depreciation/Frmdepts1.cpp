/*
 * Drives the window for a machine's value additions, its one-time charge to cost and the
 * correction of its accumulated depreciation, all written through m_additions. Choosing a machine
 * in List1 fills the money boxes, reads its additions into m_rows and enables the charge and
 * correction buttons. The first tab then either browses m_rows, with m_current as the shown row,
 * or edits a new or existing addition until it is saved. Every save path reports errors through
 * saveFailed, which relists the machines when the row has gone. Printing asks Frmzzdialog for one
 * machine or a range of months and fills the band report built by additionReport.
 */
#include "depreciation/Frmdepts1.h"

#include "core/Gbk.h"
#include "core/Numbers.h"
#include "gui/BusyCursor.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "card/CardStore.h"
#include "card/EntryFilter.h"
#include "depreciation/Frmzzdialog.h"
#include "shared/Controls.h"
#include "shared/BandedPrint.h"
#include "shared/EntryListModel.h"
#include "shared/FindEquipment.h"
#include "shared/PickerBox.h"
#include "shared/Rounding.h"
#include "shared/Session.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace qorva::ledger {

using namespace qorva::report;

namespace {

QLineEdit *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Each amount box is attached as a decimal field with two places.
    EntryFilter::attach(box, FieldKind::Decimal, 2);
    return box;
}

QString dotMonth(const QDate &d) { return d.toString(QStringLiteral("yyyy.MM")); }

// The month a month text "yyyy.mm" names: its first four characters and those after the fifth.
QDate monthOf(const QString &text) { return QDate(text.left(4).toInt(), text.mid(5).toInt(), 1); }

} // namespace

Report additionReport()
{
    // The six column widths below add up to exactly 9700, the width passed here, so a change to
    // one width has to be balanced elsewhere.
    Report r = bandedReport(QStringLiteral("设备增值情况打印"), QStringLiteral("deczengzhi"), 9700,
                            Margins{900, 850, 900, 850});
    r.columns << bandColumn(QStringLiteral("EQUIPMENTNO"), QStringLiteral("设  备\n编  号"), 1200)
              << bandColumn(QStringLiteral("EQUIPMENTNAME"), QStringLiteral("设    备\n名    称"), 1800)
              << bandColumn(QStringLiteral("MODEL"), QStringLiteral("型    号"), 1500)
              << bandColumn(QStringLiteral("adddate"), QStringLiteral("增 值\n年 月"), 1000)
              << bandColumn(QStringLiteral("addvalue"), QStringLiteral("本次增值\n（元）"), 1400, Align::Right,
                            QStringLiteral("0.00"))
              << bandColumn(QStringLiteral("equipmentmemo"), QStringLiteral("增  值  原  因"), 2800);
    // Labeldate has no text of its own; print fills it from the session's work_date.
    r.reportFooter.labels << bandLabel({}, QStringLiteral("制表日期："), 6500, 150, 1000)
                          << bandLabel(QStringLiteral("Labeldate"), {}, 7500, 150, 2200);
    return r;
}

Frmdepts1::Frmdepts1(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_additions(session.equipment()), m_list(new EntryListModel(false, this))
{
    setObjectName(QStringLiteral("Frmdepts1"));
    setWindowTitle(QStringLiteral("设备增值及一次打入成本"));
    setPlacement(Place::OnMainWindow, 700);

    List1 = makeEntryView(this, QStringLiteral("List1"), m_list);
    List1->setMinimumSize(300, 360);

    auto *state = new QGroupBox(QStringLiteral("设备状态"), this);
    auto *stateLay = new QGridLayout(state);
    const char *captions[4] = {"设备编号", "设备名称", "设备原值", "累计折旧"};
    const char *names[4] = {"txtEquipmentNo", "txtEquipmentName", "txtValue", "txtDepreciated"};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QLineEdit(state);
        m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        m_boxes[i]->setReadOnly(true);
        // The four state boxes form a two-by-two grid, each box to the right of its caption.
        stateLay->addWidget(new QLabel(QString::fromUtf8(captions[i]), state), i / 2, (i % 2) * 2);
        stateLay->addWidget(m_boxes[i], i / 2, (i % 2) * 2 + 1);
    }

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *addTab = new QWidget(SSTab1);
    m_month = new PickerBox(QStringLiteral("txtdate"), QStringLiteral("DTPicker1"), QStringLiteral("yyyy.MM"), dotMonth, true,
                            addTab);
    txtaddvalue = amountBox(addTab, "txtaddvalue");
    txtmemo = makeMemo(addTab, QStringLiteral("txtmemo"), 70);
    Labtongji = new QLabel(addTab);
    Labtongji->setObjectName(QStringLiteral("Labtongji"));
    cmdAdd = makeButton(addTab, QStringLiteral("cmdAdd"), QStringLiteral("增 值"));
    cmdEdit = makeButton(addTab, QStringLiteral("cmdEdit"), QStringLiteral("修 改"));
    cmdSave = makeButton(addTab, QStringLiteral("cmdSave"), QStringLiteral("保 存"));
    cmdPrint = makeButton(addTab, QStringLiteral("cmdPrint"), QStringLiteral("打 印"));
    cmdFirst = makeButton(addTab, QStringLiteral("cmdFirst"), QStringLiteral("最 前"));
    cmdPrev = makeButton(addTab, QStringLiteral("cmdPrev"), QStringLiteral("上 一"));
    cmdNext = makeButton(addTab, QStringLiteral("cmdNext"), QStringLiteral("下 一"));
    cmdLast = makeButton(addTab, QStringLiteral("cmdLast"), QStringLiteral("最 后"));
    auto *addLay = new QGridLayout(addTab);
    addLay->addWidget(new QLabel(QStringLiteral("增值日期"), addTab), 0, 0);
    addLay->addWidget(m_month, 0, 1);
    addLay->addWidget(new QLabel(QStringLiteral("本次增值"), addTab), 0, 2);
    addLay->addWidget(txtaddvalue, 0, 3);
    addLay->addWidget(new QLabel(QStringLiteral("增值原因："), addTab), 1, 0, Qt::AlignTop);
    addLay->addWidget(txtmemo, 1, 1, 1, 3);
    addLay->addWidget(Labtongji, 2, 0, 1, 4);
    auto *row1 = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdSave, cmdPrint})
        row1->addWidget(b);
    for (QPushButton *b : {cmdFirst, cmdPrev, cmdNext, cmdLast})
        row2->addWidget(b);
    addLay->addLayout(row1, 3, 0, 1, 4);
    addLay->addLayout(row2, 4, 0, 1, 4);

    auto *chargeTab = new QWidget(SSTab1);
    cmdCharge = makeButton(chargeTab, QStringLiteral("cmdCharge"), QStringLiteral("确  定"));
    auto *chargeLay = new QVBoxLayout(chargeTab);
    chargeLay->addStretch();
    chargeLay->addWidget(cmdCharge, 0, Qt::AlignCenter);
    chargeLay->addStretch();

    auto *depTab = new QWidget(SSTab1);
    txtaddzhejiu = amountBox(depTab, "txtaddzhejiu");
    // The correction box starts at "0" and is never refilled from the machine's stored value.
    txtaddzhejiu->setText(QStringLiteral("0"));
    cmdSaveZhejiu = makeButton(depTab, QStringLiteral("cmdSaveZhejiu"), QStringLiteral("保  存"));
    auto *depLay = new QGridLayout(depTab);
    depLay->addWidget(new QLabel(QStringLiteral("修改后累计折旧"), depTab), 0, 0);
    depLay->addWidget(txtaddzhejiu, 0, 1);
    depLay->addWidget(cmdSaveZhejiu, 1, 1, Qt::AlignRight);
    depLay->setRowStretch(2, 1);

    SSTab1->addTab(addTab, QStringLiteral("设备增值"));
    SSTab1->addTab(chargeTab, QStringLiteral("一次打入成本"));
    SSTab1->addTab(depTab, QStringLiteral("修改累计折旧"));

    const FindFrame find = makeFindFrame(this, QString());
    find.frame->setFlat(true);
    txtToFind = find.txtToFind;
    cmdFind = find.cmdFind;
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("请输入需要查找的设备编号："), this));
    findRow->addWidget(find.frame, 1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0, 3, 1);
    grid->addWidget(state, 0, 1);
    grid->addWidget(SSTab1, 1, 1);
    grid->addLayout(findRow, 2, 1);

    // Selecting a row, including load's selection of row 0, is what chooses a machine.
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this, &Frmdepts1::chooseMachine);
    // An amount typed is the user's, even when it ends at the amount shown ("0" for none).
    connect(txtaddvalue, &QLineEdit::textEdited, this, [this] { m_amountTyped = true; });
    connect(cmdFind, &QPushButton::clicked, this, &Frmdepts1::cmdFind_Click);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { startAddition(false); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { startAddition(true); });
    connect(cmdSave, &QPushButton::clicked, this, &Frmdepts1::saveAddition);
    connect(cmdPrint, &QPushButton::clicked, this, &Frmdepts1::print);
    connect(cmdCharge, &QPushButton::clicked, this, &Frmdepts1::chargeAtOnce);
    connect(cmdSaveZhejiu, &QPushButton::clicked, this, &Frmdepts1::saveDepreciation);
    connect(cmdFirst, &QPushButton::clicked, this, [this] { showAddition(0, Step::First); });
    // With no additions this asks for row -1, which showAddition ignores.
    connect(cmdLast, &QPushButton::clicked, this, [this] { showAddition(int(m_rows.size()) - 1, Step::Last); });
    // Prev and Next clamp to the ends of m_rows, so repeated clicks stay on the first or last row.
    connect(cmdPrev, &QPushButton::clicked, this, [this] { showAddition(std::max(0, m_current - 1), Step::Prev); });
    connect(cmdNext, &QPushButton::clicked, this,
            [this] { showAddition(std::min(int(m_rows.size()) - 1, m_current + 1), Step::Next); });
}

Frmdepts1::~Frmdepts1() = default;

void Frmdepts1::showError(const DbError &e) { msg::warning(this, e.text); }

bool Frmdepts1::load()
{
    BusyCursor busy;
    // Every action stays disabled until a machine is chosen; chooseMachine and setBrowsing turn
    // the buttons back on.
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdSave, cmdPrint, cmdFirst, cmdPrev, cmdNext, cmdLast, cmdCharge, cmdSaveZhejiu})
        b->setEnabled(false);
    txtaddvalue->setReadOnly(true);
    txtmemo->setReadOnly(true);
    m_month->box()->setEnabled(false);
    DbError e;
    listMachines(&e);
    // An empty list also disables finding, since there is no row to jump to.
    if (m_list->count() == 0)
        cmdFind->setEnabled(false);
    else
        List1->setCurrentIndex(m_list->index(0));
    if (e)
        showError(e);
    return true;
}

void Frmdepts1::listMachines(DbError *err)
{
    // The whole plant: the keys now, the entries as they are shown.
    m_list->setKeys(m_additions.offeredKeys(err), [this](const QList<qint64> &keys, DbError *e) {
        QList<EntryListModel::Entry> entries;
        for (const OfferedMachine &m : m_additions.offered(keys, e))
            entries << EntryListModel::Entry{m.id, gbkPadRight(m.no, 13) + m.name, false, m.no};
        return entries;
    });
}

void Frmdepts1::saveFailed(const DbError &e)
{
    showError(e);
    // Only a vanished row triggers relisting; any other error leaves the window as it is.
    if (!e.isRowGone())
        return;
    const qint64 machine = m_machine;
    DbError x;
    listMachines(&x);
    // Clearing the key lets chooseMachine reload the machine even when the same key is selected
    // again.
    m_machine = 0; // chosen again as the file holds it
    const int row = m_list->rowOfKey(machine);
    // The machine is selected again if it is still listed, otherwise the first row; with an empty
    // list the window is cleared and every action disabled.
    if (row >= 0 || m_list->count() > 0) {
        List1->setCurrentIndex(m_list->index(std::max(row, 0)));
    } else {
        m_rows.clear();
        m_current = -1;
        for (QLineEdit *b : m_boxes)
            b->clear();
        for (QPushButton *b : {cmdAdd, cmdEdit, cmdSave, cmdPrint, cmdFirst, cmdPrev, cmdNext, cmdLast, cmdCharge, cmdSaveZhejiu})
            b->setEnabled(false);
        cmdFind->setEnabled(false);
    }
    if (x)
        showError(x);
}

OfferedMachine Frmdepts1::offeredMachine(qint64 id) const
{
    // The null error pointer means a failed read simply gives an empty OfferedMachine.
    const QList<OfferedMachine> one = m_additions.offered(QList<qint64>{id}, nullptr);
    return one.isEmpty() ? OfferedMachine{} : one.first();
}

void Frmdepts1::showMoney(bool rounded)
{
    const OfferedMachine m = offeredMachine(m_machine);
    DbError e;
    const std::optional<MachineMoney> money = m_additions.money(m_machine, &e);
    // With no money read for the machine, all four boxes are cleared, number and name included.
    if (!money) {
        for (QLineEdit *b : m_boxes)
            b->clear();
    } else {
        // Choosing a machine shows the values rounded to 2 places; after a save they are shown as
        // stored.
        const double value = rounded ? round_to_digits(money->value, 2) : money->value;
        const double depreciated = rounded ? round_to_digits(money->depreciated, 2) : money->depreciated;
        m_boxes[0]->setText(m.no);
        m_boxes[1]->setText(m.name);
        m_boxes[2]->setText(plainNumberText(value));
        m_boxes[3]->setText(plainNumberText(depreciated));
    }
    if (e)
        showError(e);
}

void Frmdepts1::chooseMachine()
{
    const QModelIndex i = List1->currentIndex();
    // Reselecting the current machine does nothing, so its browse position and any edit in
    // progress are kept.
    if (!i.isValid() || m_list->keyAt(i.row()) == m_machine)
        return;
    m_machine = m_list->keyAt(i.row());
    m_machineNo = m_list->numberAt(i.row());
    showMoney(true);
    DbError e;
    m_rows = m_additions.additions(m_machine, &e);
    // The first addition is shown for a newly chosen machine, and setBrowsing clamps this if there
    // is none.
    m_current = 0;
    cmdCharge->setEnabled(true);
    cmdSaveZhejiu->setEnabled(true);
    setBrowsing(Step::First);
    if (e)
        showError(e);
}

// The browse state of the additions tab for the chosen machine, on the current addition.
void Frmdepts1::setBrowsing(Step step)
{
    Labtongji->setText(QStringLiteral("该设备共经历了 ") + QString::number(m_rows.size()) + QStringLiteral(" 次增值！"));
    cmdAdd->setEnabled(true);
    cmdPrint->setEnabled(true);
    cmdSave->setEnabled(false);
    if (m_rows.isEmpty()) {
        // With no additions the browse row is -1, and the fields show an empty month, no memo and
        // an amount of "0".
        m_current = -1;
        m_month->setText({});
        txtmemo->clear();
        txtaddvalue->setText(QStringLiteral("0"));
        cmdEdit->setEnabled(false);
        for (QPushButton *b : {cmdFirst, cmdPrev, cmdNext, cmdLast})
            b->setEnabled(false);
    } else {
        cmdEdit->setEnabled(true);
        // m_current may lie beyond the end after a reread; clamping keeps it on a valid row.
        showAddition(std::clamp(m_current, 0, int(m_rows.size()) - 1), step);
    }
    m_month->box()->setEnabled(false);
    m_month->showBox();
    txtaddvalue->setReadOnly(true);
    txtmemo->setReadOnly(true);
}

void Frmdepts1::showAddition(int row, Step step)
{
    // Out-of-range rows are ignored, such as -1 from cmdLast with no additions; the fields and
    // buttons then stay as they were.
    if (row < 0 || row >= m_rows.size())
        return;
    const Addition &a = m_rows.at(row);
    m_month->setText(a.month);
    txtaddvalue->setText(a.amount.isNull() ? QStringLiteral("0") : plainNumberText(a.amount));
    txtmemo->setPlainText(a.memo);
    m_current = row;

    // On the first row going back is off, on the last going on; a single addition counts as the
    // first after "上 一" and as the last after "下 一".
    const bool first = row == 0;
    const bool last = row == int(m_rows.size()) - 1;
    bool back = true;
    bool on = true;
    // Example with three rows: Next from row 0 to row 1 enables all four buttons, Next to row 2
    // disables going on, and Prev back to row 0 disables going back. First and Last only disable
    // their own side, and Any leaves all four enabled.
    switch (step) {
    case Step::First:
        back = false;
        break;
    case Step::Last:
        on = false;
        break;
    case Step::Prev:
        back = !first;
        on = first || !last;
        break;
    case Step::Next:
        on = !last;
        back = last || !first;
        break;
    case Step::Any:
        break;
    }
    cmdFirst->setEnabled(back);
    cmdPrev->setEnabled(back);
    cmdNext->setEnabled(on);
    cmdLast->setEnabled(on);
}

void Frmdepts1::startAddition(bool editing)
{
    m_editing = editing;
    m_amountTyped = false;
    m_month->box()->setEnabled(true);
    if (editing) {
        // monthOf reads the shown text, so "2003.09" sets the picker to 2003-09-01. clearPicked
        // makes picked() true later only if the user picks a month.
        m_month->setDate(monthOf(m_month->text()));
        m_month->clearPicked();
        // m_read is the addition as it was when editing began; the correction is checked against
        // it.
        m_read = m_current >= 0 ? ValueAdditions::snapshot(m_rows.at(m_current)) : RowSnapshot();
        // The shown month, amount and memo are kept so that saving can tell which fields the user
        // changed.
        m_shownMonth = m_month->text();
        m_shownAmount = txtaddvalue->text();
        m_shownMemo = txtmemo->toPlainText();
    } else {
        const QString &w = m_session.work_date;
        // A new addition defaults to the work date's month: the year from its first four
        // characters and the month from the two after the fifth.
        m_month->setDate(QDate(w.left(4).toInt(), w.mid(5, 2).toInt(), 1));
        m_month->setText(dotMonth(m_month->date()));
        txtaddvalue->setText(QStringLiteral("0"));
        txtmemo->clear();
    }
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    cmdSave->setEnabled(true);
    for (QPushButton *b : {cmdPrint, cmdFirst, cmdPrev, cmdNext, cmdLast})
        b->setEnabled(false);
    txtaddvalue->setReadOnly(false);
    txtmemo->setReadOnly(false);
    if (!editing) {
        txtaddvalue->setFocus();
        txtaddvalue->selectAll();
    }
}

void Frmdepts1::saveAddition()
{
    // A stored amount left as shown is not checked again (nor written); one typed in is, even
    // when it ends at the amount shown.
    const bool correcting = m_editing && m_current >= 0;
    // A new addition always checks its amount. A correction checks it only when it was typed or
    // its text differs from what was shown.
    const bool amountTyped = !correcting || m_amountTyped || txtaddvalue->text() != m_shownAmount;
    // The 0.0 given for an untyped amount is never written: the amount is only set on the
    // correction when amountTyped is true.
    const std::optional<double> amount = amountTyped ? typedAmount(txtaddvalue->text()) : std::optional<double>(0.0);
    if (!amount) {
        msg::warning(this, num::outOfRange(QStringLiteral("本次增值")));
        txtaddvalue->setFocus();
        return;
    }
    qint64 saved = 0;
    DbError e;
    if (correcting) {
        // Only what the user changed is written: another window may correct the same addition.
        saved = m_rows.at(m_current).rowid;
        ValueAdditions::Correction change;
        // The month is the user's only when picked: leaving the picker rewrites a stored month
        // in its own form, or shows a month of its own for one it cannot read.
        if (m_month->picked())
            change.month = m_month->text();
        // Fields left unset on `change` are not written, so the stored values stay.
        if (amountTyped)
            change.amount = *amount;
        if (txtmemo->toPlainText() != m_shownMemo)
            change.memo = txtmemo->toPlainText();
        // The correction is compared against m_read and reports field conflicts, which
        // saveSettling settles with the user.
        const gui::SettledSave settled = gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
            return m_additions.correctAddition(m_machine, m_machineNo, saved, m_read, change, conflicts);
        });
        if (settled.error)
            saveFailed(settled.error);
        // When nothing was saved the window stays in editing, with the user's input still in
        // place.
        if (!settled.saved())
            return;
    } else if ((e = m_additions.saveAddition(m_machine, m_machineNo, m_month->text(), *amount, txtmemo->toPlainText(),
                                             &saved))) {
        saveFailed(e);
        return;
    }
    // The additions are reread after any save; e now carries only this read's error.
    m_rows = m_additions.additions(m_machine, &e);
    // If the saved rowid is not found, m_current keeps its value and setBrowsing clamps it.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).rowid == saved)
            m_current = r; // the saved addition stays the one shown
    }
    setBrowsing(Step::Any);
    // The money boxes are refreshed unrounded, because the save may have changed the value.
    showMoney(false);
    if (e)
        showError(e);
}

void Frmdepts1::chargeAtOnce()
{
    DbError e;
    // A false result with no error is taken to mean that the depreciation parameters are not set.
    if (!m_additions.chargeAtOnce(m_machine, m_machineNo, &e) && !e) {
        msg::warning(this, QStringLiteral("请先进行折旧参数设置！"));
        return;
    }
    if (e) {
        saveFailed(e);
        return;
    }
    showMoney(false);
}

void Frmdepts1::saveDepreciation()
{
    const std::optional<double> depreciated = typedAmount(txtaddzhejiu->text());
    if (!depreciated) {
        msg::warning(this, num::outOfRange(QStringLiteral("修改后累计折旧")));
        txtaddzhejiu->setFocus();
        return;
    }
    // The typed accumulated depreciation replaces the stored one; the money boxes are then
    // refreshed.
    if (const DbError e = m_additions.correctDepreciation(m_machine, m_machineNo, *depreciated)) {
        saveFailed(e);
        return;
    }
    showMoney(false);
}

void Frmdepts1::cmdFind_Click()
{
    const std::optional<qint64> id = findEquipment(
        txtToFind, [this](const QString &text, DbError *err) { return m_additions.find(text, err); },
        FindMessages{QStringLiteral("所查设备编号不能为空！"), QStringLiteral("查无此设备编号的记录！")});
    if (id) {
        const int row = m_list->rowOfKey(*id);
        // A machine that is found but is not in the list gives row -1 and leaves the selection
        // unchanged.
        if (row >= 0)
            List1->setCurrentIndex(m_list->index(row));
    }
}

void Frmdepts1::print()
{
    // The dialog is created once and kept after an accepted print, so the months it holds are
    // offered again next time.
    if (!m_dialog)
        m_dialog = std::make_unique<Frmzzdialog>(*this);
    const bool has = !m_rows.isEmpty();
    m_dialog->Option1->setText(QStringLiteral("打印当前设备增值情况") + QStringLiteral("（") + offeredMachine(m_machine).no
                               + QStringLiteral("）"));
    m_dialog->Option1->setEnabled(has);
    (has ? m_dialog->Option1 : m_dialog->Option2)->setChecked(true);
    // ifyes1 is cleared before the dialog opens and read after it closes to decide whether to
    // print.
    ifyes1 = false;
    const QPointer<Frmzzdialog> shown = m_dialog.get();
    m_dialog->exec();
    if (!shown)
        return; // this window went while the dialog was open, and the dialog with it
    if (!ifyes1) {
        m_dialog.reset(); // closed: its months go with it
        return;
    }
    // The single-machine option prints only m_machine's additions; otherwise the additions between
    // the dialog's start and end months are printed.
    const SqlStatement rows = m_dialog->Option1->isChecked()
                                  ? machineAdditionsStatement(m_machine)
                                  : additionsInMonthsStatement(m_dialog->txtStart->text(), m_dialog->txtEnd->text());
    Report r = additionReport();
    showBandedReport(this, m_session.equipment(), r, rows, {{QStringLiteral("Labeldate"), m_session.work_date}});
}

} // namespace qorva::ledger
