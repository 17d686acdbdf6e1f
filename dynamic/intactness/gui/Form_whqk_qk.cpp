/*
 * Shows and edits one machine of the month window: its verdict, its state when not intact, its
 * remark and its list of intactness items. The constructor reads the month window's current
 * machine, then the item rows, then the month's criteria. That order is needed because retrieve_bz
 * decides from the item rows whether criteria apply. Item edits run through Form_whqk_define into
 * save_qk. Extracting or deleting items and auto_calc write at once and set m_wrote, so that
 * reject still has the month window reload. Command1_Click stores the verdict against m_read, the
 * values read, with conflicts settled; if the machine's row is gone, machineGone reloads the month
 * window and makes this window read-only.
 */
#include "intactness/gui/Form_whqk_qk.h"

#include "gui/Modal.h"
#include "intactness/gui/Form_whqk.h"
#include "intactness/gui/Form_whqk_define.h"
#include "plans/gui/DialogParts.h"
#include "plans/gui/WindowParts.h"
#include "shared/GridRows.h"
#include "shell/Submain.h"

#include "core/QueryRowsModel.h"
#include "gui/ByteLimitGuard.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace qorva;

namespace tarvel {

namespace {

// Every question defaults to No, so pressing Enter declines.
bool ask(QWidget *parent, const QString &text) { return msg::askYesNo(parent, text, msg::kTitleInfo, QMessageBox::No); }

// A line of the criteria: fixed texts around the labels that show the thresholds.
QWidget *criteriaLine(QWidget *parent, const char *number, const char *middle, const char *end, QLabel *first,
                      QLabel *second)
{
    auto *line = new QWidget(parent);
    auto *h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QString::fromUtf8(number), line));
    h->addWidget(new QLabel(QStringLiteral("主项"), line));
    for (QLabel *l : {first, second}) {
        l->setMinimumWidth(30);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #000080;"));
    }
    h->addWidget(first);
    h->addWidget(new QLabel(QString::fromUtf8(middle), line));
    h->addWidget(second);
    h->addWidget(new QLabel(QString::fromUtf8(end), line));
    h->addStretch();
    return line;
}

// QString::number uses its default format, so 85.0 shows as "85" and 2.5 as "2.5".
QString shown(double value) { return QString::number(value); }

} // namespace

Form_whqk_qk::Form_whqk_qk(Form_whqk *owner) : QDialog(owner, kFixedDialog), m_owner(owner)
{
    setObjectName(QStringLiteral("Form_whqk_qk"));
    setWindowTitle(QStringLiteral("设备完好情况"));
    // Set before build, which calls setReadOnly at its end when the flag is on.
    m_readOnly = !owner->newestShown();
    build();
    retrieve_sb();
    retrieve_qk();
    retrieve_bz();
}

Form_whqk_qk::~Form_whqk_qk() = default;

void Form_whqk_qk::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QGridLayout;
    const HeadingLabels h = addMachineHeading(this, heading, 0);
    // The order here matches the texts in retrieve_sb and the list headingTexts gives to
    // Form_whqk_define.
    m_heading[0] = h.no;
    m_heading[1] = h.name;
    m_heading[2] = h.model;
    m_heading[3] = h.pattern;
    m_heading[4] = h.department;
    layout->addLayout(heading);

    Frame1 = namedFrame(this, "Frame1", QStringLiteral("是否完好"));
    auto *verdict = new QHBoxLayout(Frame1);
    Option1 = new QRadioButton(QStringLiteral("完好"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("不完好"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label_wh = namedLabel(Frame1, "Label_wh");
    Label_wh->setText(QStringLiteral("完好"));
    Label_bwh = namedLabel(Frame1, "Label_bwh");
    Label_bwh->setText(QStringLiteral("不完好"));
    for (QLabel *l : {Label_wh, Label_bwh}) {
        l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
        // Both labels stay hidden until followVerdict shows one while method 1 is on.
        l->hide();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2, Label_wh, Label_bwh})
        verdict->addWidget(w);
    verdict->addStretch();
    Frame2 = namedFrame(this, "Frame2", QStringLiteral("不完好状态"));
    auto *state = new QHBoxLayout(Frame2);
    Option3 = new QRadioButton(QStringLiteral("带病运转"), Frame2);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("停机待修"), Frame2);
    Option4->setObjectName(QStringLiteral("Option4"));
    state->addWidget(Option3);
    state->addWidget(Option4);
    state->addStretch();
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame1, 1);
    frames->addWidget(Frame2, 1);
    layout->addLayout(frames);

    auto *remark = new QHBoxLayout;
    remark->addWidget(new QLabel(QStringLiteral("情况说明："), this));
    Text_bz = new QLineEdit(this);
    Text_bz->setObjectName(QStringLiteral("Text_bz"));
    // The guard is kept so that retrieve_sb can hand it each remark it loads.
    m_remarkGuard = ByteLimitGuard::attach(Text_bz, 50, {QStringLiteral("输入内容长度不能超过50个字符！")});
    remark->addWidget(Text_bz, 1);
    layout->addLayout(remark);

    Command_edit = namedButton(this, "Command_edit", "修  改");
    Command_edit->setToolTip(QStringLiteral("修改完好项目情况"));
    Command_gain = namedButton(this, "Command_gain", "提取项目");
    Command_gain->setToolTip(QStringLiteral("提取或补充当前设备的完好项目列表"));
    Command_delete = namedButton(this, "Command_delete", "删除项目");
    Command_delete->setToolTip(QStringLiteral("删除当前设备的完好项目列表"));
    auto *itemButtons = new QHBoxLayout;
    itemButtons->addWidget(new QLabel(QStringLiteral("完好项目情况"), this));
    itemButtons->addStretch();
    for (QPushButton *b : {Command_edit, Command_gain, Command_delete})
        itemButtons->addWidget(b);
    layout->addLayout(itemButtons);

    Adodc_qk = new QueryRowsModel(this);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(Adodc_qk);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->setDefaultSectionSize(22);
    DataGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DataGrid1, 1);

    Label_zxs = namedLabel(this, "Label_zxs");
    Label_fxs = namedLabel(this, "Label_fxs");
    Label_zxs1 = namedLabel(this, "Label_zxs1");
    Label_fs = namedLabel(this, "Label_fs");
    m_line1 = criteriaLine(this, "1、", "项不完好，或辅项", "项不完好，设备为不完好", Label_zxs, Label_fxs);
    m_line2 = criteriaLine(this, "2、", "项不合格，或总分小于", "分，设备为不完好", Label_zxs1, Label_fs);
    layout->addWidget(m_line1);
    layout->addWidget(m_line2);

    Command1 = namedButton(this, "Command1", "确  定");
    auto *cancel = namedButton(this, "Command2", "取  消");
    layout->addLayout(buttonRow({Command1, cancel}));
    resize(820, 600);

    // clicked comes from the user alone (a click, the space bar, an arrow key among the options)
    connect(Option1, &QRadioButton::clicked, this, [this] {
        m_whPicked = true;
        chooseVerdict(true);
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        m_whPicked = true;
        chooseVerdict(false);
    });
    for (QRadioButton *state : {Option3, Option4})
        connect(state, &QRadioButton::clicked, this, [this] { m_ztPicked = true; });
    connect(Command_edit, &QPushButton::clicked, this, &Form_whqk_qk::Command_edit_Click);
    connect(DataGrid1, &QTableView::doubleClicked, this, &Form_whqk_qk::Command_edit_Click);
    connect(Command_gain, &QPushButton::clicked, this, &Form_whqk_qk::Command_gain_Click);
    connect(Command_delete, &QPushButton::clicked, this, &Form_whqk_qk::Command_delete_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_whqk_qk::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Applied last, once every widget it touches exists.
    if (m_readOnly)
        setReadOnly();
}

void Form_whqk_qk::setReadOnly()
{
    m_readOnly = true;
    // Disabling the frames disables all four radio buttons. The remark is made read-only, not
    // disabled, so its text stays readable.
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Frame2, Command_edit, Command_gain, Command_delete, Command1})
        w->setEnabled(false);
    Text_bz->setReadOnly(true);
}

void Form_whqk_qk::retrieve_sb()
{
    il_jhbh = m_owner->il_id;
    il_dates = m_owner->il_dates;
    const MonthMachine m = m_owner->currentMachine();
    il_sbnm = m.sbnm;
    il_mainId = m.mainId;
    is_sbbh = m.sbbh;
    const QString texts[] = {m.sbbh, m.sbmc, m.sbxh, m.sbgg, m.sybm};
    for (int i = 0; i < 5; ++i)
        m_heading[i]->setText(texts[i]);
    Text_bz->setText(m.bz);
    // The loaded remark is handed to the guard as its starting text.
    m_remarkGuard->accept(m.bz);
    m_openedWh = m.wh;
    m_openedZt = m.zt;
    // m_read holds the row as read. Command1_Click settles conflicts against it and falls back on
    // it for values the user did not choose.
    m_read.clear();
    m_read.set(QStringLiteral("wh"), m.wh);
    m_read.set(QStringLiteral("zt"), m.zt);
    m_read.set(QStringLiteral("bz"), m.bz);
    (m.zt == QStringLiteral("是") ? Option3 : Option4)->setChecked(true);
    chooseVerdict(m.wh != QStringLiteral("否"));
    // Taken after the programmatic checks above, which send no clicked signal. The picked flags
    // are then cleared, so a new read starts with nothing counted as changed.
    m_shownIntact = Option1->isChecked();
    m_shownRunning = Option3->isChecked();
    m_whPicked = false;
    m_ztPicked = false;
}

void Form_whqk_qk::retrieve_qk()
{
    // Selects the item rows of machine il_sbnm in month il_jhbh.
    const SqlStatement s = itemRowsSelect(il_jhbh, il_sbnm);
    if (DbError e = Adodc_qk->reload(shared_connection(), s.sql, s.binds))
        msg::warning(this, e.text);
    const struct {
        const char *field;
        const char *caption;
    } columns[] = {{"xmbh", "编号"}, {"xmmc", "项目名称"}, {"whbz", "完好标准"}, {"zx", "是否为主项"},
                   {"wh", "是否完好"}, {"fs", "分数"},     {"bz", "备注"}};
    for (const auto &c : columns)
        Adodc_qk->setCaption(QString::fromLatin1(c.field), QString::fromUtf8(c.caption));
    // main_id stays in the model although hidden: currentItem and save_qk find items by it.
    DataGrid1->setColumnHidden(Adodc_qk->fieldIndex(QStringLiteral("main_id")), true);
    // With no rows there is no current row, and currentItem returns a default Item.
    if (Adodc_qk->rowCount() > 0)
        setCurrentGridRow(DataGrid1, 0);
}

void Form_whqk_qk::retrieve_bz()
{
    Criteria c;
    // Criteria are read only when the machine has items. Without items the thresholds are blank,
    // both methods are off and the verdict is chosen by hand.
    const bool items = Adodc_qk->rowCount() > 0;
    if (items) {
        DbError err;
        c = readMonthCriteria(shared_connection(), il_jhbh, il_sbnm, &err);
        if (err)
            msg::warning(this, err.text);
    }
    Frame1->setTitle(items ? QStringLiteral("是否完好(自动计算)") : QStringLiteral("是否完好"));
    // For example, with items and ifChoose set, method 1 is on: followVerdict hides Option1 and
    // Option2 and shows the matching label instead.
    m_method1 = items && c.ifChoose;
    m_method2 = items && c.ifChoose1;
    Label_zxs->setText(items ? shown(c.zxs) : QString());
    Label_fxs->setText(items ? shown(c.fxs) : QString());
    Label_zxs1->setText(items ? shown(c.zxs1) : QString());
    Label_fs->setText(items ? shown(c.fs) : QString());
    m_line1->setEnabled(m_method1);
    m_line2->setEnabled(m_method2);
    followVerdict();
}

void Form_whqk_qk::chooseVerdict(bool intact)
{
    (intact ? Option1 : Option2)->setChecked(true);
    // The state can be chosen only for a machine that is not intact, and only in a window that can
    // be changed.
    Frame2->setEnabled(!intact && !m_readOnly);
    followVerdict();
}

void Form_whqk_qk::followVerdict()
{
    // With method 1 on the verdict is computed: its label stands where the choices are.
    Option1->setVisible(!m_method1);
    Option2->setVisible(!m_method1);
    Label_wh->setVisible(m_method1 && Option1->isChecked());
    Label_bwh->setVisible(m_method1 && Option2->isChecked());
}

void Form_whqk_qk::auto_calc()
{
    const CalcResult r = autoCalc(shared_connection(), monthRow());
    if (r.error) {
        msg::warning(this, r.error.text);
        if (r.error.isRowGone())
            machineGone();
        return;
    }
    // When autoCalc gives no verdict, the shown verdict and the flags stay as they were.
    if (r.intact) {
        m_wrote = true;
        // m_read is updated so that a later Command1_Click settles against what the row holds now,
        // not what it held at opening.
        m_read.set(QStringLiteral("wh"), *r.intact ? QStringLiteral("是") : QStringLiteral("否")); // stored by this window
        chooseVerdict(*r.intact);
        m_shownIntact = *r.intact; // shown as stored now
        // The computed verdict is not the user's choice, so Command1_Click stores it only if the
        // user changes it again.
        m_whPicked = false;
    }
}

void Form_whqk_qk::machineGone()
{
    // The month window reloads its rows first; the window then stays open for reading only.
    m_owner->rowsReadAgain(is_sbbh);
    m_wrote = false; // the month window has read its rows already
    setReadOnly();
}

MonthRowRead Form_whqk_qk::monthRow() const { return MonthRowRead{il_jhbh, il_dates, il_sbnm, is_sbbh, il_mainId}; }

RowSnapshot Form_whqk_qk::itemSnapshot(int row) const
{
    RowSnapshot read;
    for (const char *field : {"wh", "bz", "fs"})
        read.set(QLatin1String(field), Adodc_qk->value(row, QLatin1String(field)));
    return read;
}

bool Form_whqk_qk::save_qk(const ItemRead &item, const ItemResult &result, bool *gone)
{
    if (gone)
        *gone = false;
    const int column = Adodc_qk->fieldIndex(QStringLiteral("main_id"));
    RowSnapshot read;
    // Every row is checked without stopping early, so with duplicate keys the last match is used.
    // With no match, read stays empty.
    for (int r = 0; r < Adodc_qk->rowCount(); ++r) {
        if (Adodc_qk->value(r, column).toInt() == item.mainId)
            read = itemSnapshot(r);
    }
    // saveSettling receives the row as read, so the store can report the fields changed since then
    // as conflicts.
    const gui::SettledSave saved = gui::saveSettling(this, read, [&](QList<FieldConflict> *conflicts) {
        return saveItemResult(shared_connection(), monthRow(), item, read, result, conflicts);
    });
    if (saved.error)
        msg::warning(this, saved.error.text);
    if (saved.error.isRowGone()) {
        // The item is no longer in the file: the list shows what it holds.
        if (gone)
            *gone = true;
        const int row = currentGridRow(DataGrid1);
        retrieve_qk();
        // Clamped to the shorter list: row 4 of a list now 3 rows long becomes row 2; an empty
        // list gives -1.
        setCurrentGridRow(DataGrid1, std::min(row, Adodc_qk->rowCount() - 1));
        return false;
    }
    if (!saved.saved())
        return false;
    m_wrote = true;
    const int row = currentGridRow(DataGrid1);
    retrieve_qk();
    // The grid is put back on the same row index after the reload.
    setCurrentGridRow(DataGrid1, row);
    return true;
}

Form_whqk_qk::Item Form_whqk_qk::currentItem() const
{
    const int r = currentGridRow(DataGrid1);
    // Any row outside the model, including no current row, gives a default Item.
    if (r < 0 || r >= Adodc_qk->rowCount())
        return {};
    auto text = [&](const char *field) { return Adodc_qk->value(r, QString::fromLatin1(field)).toString(); };
    return Item{Adodc_qk->value(r, QStringLiteral("main_id")).toInt(), text("xmbh"), text("xmmc"), text("wh"), text("bz"),
                Adodc_qk->value(r, QStringLiteral("fs")).toDouble(), itemSnapshot(r), il_sbnm};
}

QStringList Form_whqk_qk::headingTexts() const
{
    QStringList out;
    for (QLabel *l : m_heading)
        out << l->text();
    return out;
}

void Form_whqk_qk::Command_edit_Click()
{
    // Editing needs a changeable window, at least one row and a current item with a valid key.
    if (m_readOnly || Adodc_qk->rowCount() == 0 || currentItem().mainId < 0)
        return;
    qorva::gui::Modal dialog(new Form_whqk_define(this));
    dialog->exec();
}

void Form_whqk_qk::Command_gain_Click()
{
    if (!ask(this, QStringLiteral("是否提取或更新当前设备的完好项目列表？")))
        return;
    const ExtractResult r = extractItems(shared_connection(), monthRow());
    if (r.noDefinition) {
        msg::information(this, QStringLiteral("本设备尚无完好项目定义！"), msg::kTitleInfo);
        return;
    }
    if (r.error) {
        msg::warning(this, r.error.text);
        if (r.error.isRowGone())
            machineGone();
        return;
    }
    // The criteria just copied are shown first, and the verdict is computed from them.
    m_wrote = true;
    // retrieve_qk must come first, because retrieve_bz checks the reloaded row count. auto_calc
    // then uses the criteria just shown.
    retrieve_qk();
    retrieve_bz();
    auto_calc();
}

void Form_whqk_qk::Command_delete_Click()
{
    // With no items there is nothing to delete, so no question is asked.
    if (Adodc_qk->rowCount() == 0)
        return;
    if (!ask(this, QStringLiteral("是否删除当前设备的完好项目列表？")))
        return;
    if (DbError e = deleteItems(shared_connection(), monthRow())) {
        msg::warning(this, e.text);
        if (e.isRowGone())
            machineGone();
        return;
    }
    m_wrote = true;
    // With the rows gone, retrieve_bz blanks the criteria and turns both methods off; the shown
    // verdict stays as chosen.
    retrieve_qk();
    retrieve_bz();
}

void Form_whqk_qk::Command1_Click()
{
    MachineVerdict v;
    v.wh = Option1->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
    v.zt = Option3->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
    v.bz = Text_bz->text();
    // a choice left as shown keeps what is stored; a choice clicked is the user's
    v.whChosen = m_whPicked || Option1->isChecked() != m_shownIntact;
    v.ztChosen = m_ztPicked || Option3->isChecked() != m_shownRunning;
    // A machine made not intact is listed by its state: a state the window could not show (Null or
    // another text, shown as 停机待修) is stored as the user saw it.
    if (v.whChosen && !Option1->isChecked() && m_openedZt != QStringLiteral("是") && m_openedZt != QStringLiteral("否"))
        v.ztChosen = true;
    const gui::SettledSave saved = gui::saveSettling(this, m_read, [&](QList<FieldConflict> *conflicts) {
        return saveMachineVerdict(shared_connection(), monthRow(), m_read, v, conflicts);
    });
    if (saved.error)
        msg::warning(this, saved.error.text);
    if (saved.error.isRowGone())
        return machineGone();
    if (!saved.saved())
        return;
    // The verdict and state the row holds now: the user's, or the stored ones the user took. The
    // month window looks for the machine on its tab only while they are those it was opened with.
    const auto stored = [&](const QString &column, const QString &mine, bool chosen) {
        // A value the user chose and kept through settling is used; otherwise the value in m_read
        // is used.
        return chosen && !m_read.givesUp(column, mine) ? mine : m_read.value(column).toString();
    };
    const QString wh = stored(QStringLiteral("wh"), v.wh, v.whChosen);
    const QString zt = stored(QStringLiteral("zt"), v.zt, v.ztChosen);
    // True when the verdict changed, or when the machine is still not intact and its state
    // changed. For example, wh "否" with zt opened as "是" and stored as "否" moves the machine to
    // the 停机待修 tab.
    m_owner->afterMachineStored(wh != m_openedWh || (wh == QStringLiteral("否") && zt != m_openedZt), is_sbbh);
    accept();
}

} // namespace tarvel

namespace tarvel {

void Form_whqk_qk::reject()
{
    // A verdict computed here is stored already: the month window shows it.
    if (m_wrote)
        m_owner->afterMachineStored(false, is_sbbh);
    QDialog::reject();
}

} // namespace tarvel
