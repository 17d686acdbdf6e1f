/*
 * Builds the main-item summary window and runs it. The controls are month boxes, a department
 * combo or an all-departments tick, three frames of code-character combos each with a grouping
 * tick, and a list of codes to leave out. codeChosen and groupTicked keep the per-field code
 * patterns in m_choice. run() copies m_choice together with the other controls into a
 * MainItemChoice, calls runMainItemSummary and shows the display rows of the returned kind.
 * print() and printReport() then build the report for that last kind, and done() empties the
 * result table. load() fills the combos and the candidate list, and run() relies on List3's rows
 * matching m_candidates one for one.
 */
#include "summaries/FrmHuizong.h"

#include "card/CardColumns.h"
#include "card/EntryFilter.h"
#include "card/EntryRules.h"
#include "core/Database.h"
#include "gui/BusyCursor.h"
#include "gui/InputBox.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "shared/BandedPrint.h"
#include "shared/Controls.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// Per code field (0, 1, 2): the frame caption, the Combo2 index of its first box and its box
// count. Boxes 0–2 belong to field 0, 3–5 to field 1 and 6–7 to field 2, and a field with nothing
// chosen has one '?' per box.
const QString kFrameWords[3] = {QStringLiteral("类别："), QStringLiteral("标识："), QStringLiteral("特征：")};
const int kFirstBox[3] = {0, 3, 6};
const int kBoxes[3] = {3, 3, 2};
const QString kEmptyPatterns[3] = {QStringLiteral("???"), QStringLiteral("???"), QStringLiteral("??")};

} // namespace

FrmHuizong::FrmHuizong(Session &session, QWidget *owner)
    : LedgerDialog(owner), m_session(session), m_model(new RowsModel({}, this))
{
    setObjectName(QStringLiteral("FrmHuizong"));
    setWindowTitle(QStringLiteral("设备汇总查询"));
    setPlacement(Place::OnMainWindow, 700);

    auto *conditions = new QGroupBox(QStringLiteral("汇总条件"), this);
    auto *grid = new QGridLayout(conditions);
    Text1 = new QLineEdit(conditions);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(conditions);
    Text2->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *t : {Text1, Text2}) {
        t->setMaxLength(7);
        // Seven characters fit a month such as "2023.07", and the width leaves room for that
        // sample text plus the frame.
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 16);
        EntryFilter::attach(t, FieldKind::Month, 7);
        // The window filters these boxes' events so that leaving one checks and normalises its
        // month.
        t->installEventFilter(this);
    }
    Combo1 = new QComboBox(conditions);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumContentsLength(14);
    Check1 = new QCheckBox(QStringLiteral("按部门分类"), conditions);
    Check1->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(new QLabel(QStringLiteral("起始始用日期"), conditions), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("终止始用日期"), conditions), 0, 2);
    grid->addWidget(Text2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("使用部门"), conditions), 0, 4);
    grid->addWidget(Combo1, 0, 5);
    grid->addWidget(Check1, 0, 6);

    auto *codes = new QHBoxLayout;
    for (int f = 0; f < 3; ++f) {
        m_frames[f] = new QGroupBox(kFrameWords[f], conditions);
        m_frames[f]->setObjectName(QStringLiteral("Frame%1").arg(f + 2));
        auto *box = new QGridLayout(m_frames[f]);
        for (int i = 0; i < kBoxes[f]; ++i) {
            const int b = kFirstBox[f] + i;
            Combo2[b] = new QComboBox(m_frames[f]);
            Combo2[b]->setObjectName(QStringLiteral("Combo2(%1)").arg(b));
            Combo2[b]->setMinimumContentsLength(6);
            Combo2[b]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->addWidget(Combo2[b], 0, i);
            // activated is emitted only for a choice the user makes, so the setCurrentIndex(-1)
            // resets in load() and groupTicked() do not call codeChosen.
            connect(Combo2[b], &QComboBox::activated, this, [this, b] { codeChosen(b); });
        }
        m_groupBoxes[f] = new QCheckBox(QStringLiteral("分类"), m_frames[f]);
        m_groupBoxes[f]->setObjectName(QStringLiteral("Check%1").arg(f + 2));
        box->addWidget(m_groupBoxes[f], 1, 0, 1, kBoxes[f]);
        // toggled also fires on programmatic changes, which is why groupTicked and codeChosen
        // block these boxes' signals while unticking them.
        connect(m_groupBoxes[f], &QCheckBox::toggled, this, [this, f](bool on) { groupTicked(f, on); });
        codes->addWidget(m_frames[f]);
    }
    List3 = new QListWidget(conditions);
    List3->setObjectName(QStringLiteral("List3"));
    List3->setFixedHeight(96);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("选择不包含的项目："), conditions));
    left->addWidget(List3);
    codes->addLayout(left, 1);
    grid->addLayout(codes, 1, 0, 1, 8);

    Command1 = new QPushButton(QStringLiteral("汇总 &O"), conditions);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true); // Enter in any control runs the summary
    cmdPrint = makeButton(conditions, QStringLiteral("cmdPrint"), QStringLiteral("打印 &P"));
    grid->addWidget(Command1, 0, 7);
    grid->addWidget(cmdPrint, 2, 7);

    DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"), m_model);
    DBGrid1->setMinimumSize(1000, 300);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(conditions);
    lay->addWidget(DBGrid1, 1);

    // Ctrl+O runs the summary from anywhere in the window, in addition to the button's Alt+O
    // mnemonic.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this, [this] { run(); });
    connect(Command1, &QPushButton::clicked, this, &FrmHuizong::run);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmHuizong::print);
    connect(Check1, &QCheckBox::toggled, this, &FrmHuizong::departmentTicked);
    connect(Combo1, &QComboBox::activated, this, &FrmHuizong::departmentChosen);
}

// Each read runs only if the earlier ones succeeded. After an error, one message reports it, but
// the window still opens with whatever was filled, because load() returns true.
bool FrmHuizong::load()
{
    BusyCursor busy;
    DbError e;
    const QList<QVariantList> deps = sql::readRows(
        m_session.equipment(), QStringLiteral("SELECT Depart, Number FROM department WHERE Number <> 'X@#' ORDER BY Number"), {}, &e);
    for (const QVariantList &d : deps)
        if (!d.at(0).isNull())
            Combo1->addItem(d.at(0).toString(), d.at(1));
    // No department starts chosen, so a run covers machines regardless of department until the
    // user picks one.
    Combo1->setCurrentIndex(-1);
    if (!e)
        m_entries = codeEntryLists(m_session.equipment(), &e);
    for (int b = 0; b < 8 && !e; ++b) {
        // value(b) yields an empty list when fewer than eight entry lists were read, and that box
        // stays empty.
        for (const CodeEntry &c : m_entries.value(b))
            Combo2[b]->addItem(c.text);
        Combo2[b]->setCurrentIndex(-1);
    }
    if (!e)
        m_candidates = leftOutCandidates(m_session.equipment(), &e);
    for (const Candidate &c : m_candidates) {
        auto *item = new QListWidgetItem(c.text, List3);
        // Rows are added in m_candidates order and nothing reorders them, so row i is candidate i
        // when run() collects the ticked codes.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    List3->setCurrentRow(0);
    if (e)
        msg::information(this, QStringLiteral("未预料的错误：") + QString::number(e.code) + QStringLiteral("  ") + e.text);
    Text1->setFocus();
    return true;
}

// Ticking "all departments" clears any single department chosen.
void FrmHuizong::departmentTicked(bool on)
{
    if (on)
        Combo1->setCurrentIndex(-1);
}

// Choosing a single department unticks "all departments", so at most one of the two is set.
void FrmHuizong::departmentChosen(int index)
{
    if (index >= 0)
        Check1->setChecked(false);
}

// Grouping by one field's entries excludes code characters: every combo is cleared, and every
// frame's caption and pattern return to the empty state. The other grouping ticks are cleared with
// signals blocked so their handlers do not run. Unticking does nothing.
void FrmHuizong::groupTicked(int field, bool on)
{
    if (!on)
        return;
    for (int b = 0; b < 8; ++b)
        Combo2[b]->setCurrentIndex(-1);
    for (int f = 0; f < 3; ++f) {
        m_frames[f]->setTitle(kFrameWords[f]);
        m_choice.patterns[f] = kEmptyPatterns[f];
        if (f != field) {
            const QSignalBlocker block(m_groupBoxes[f]);
            m_groupBoxes[f]->setChecked(false);
        }
    }
}

// Choosing a code excludes grouping, so every grouping tick is cleared. The caption and pattern
// are rebuilt for the chosen box's field only, from the first character of each of its boxes. For
// example, field 1 with boxes "Y…", none and "G…" gives the caption "标识：Y G" and the pattern
// "Y?G"; the other fields keep their patterns.
void FrmHuizong::codeChosen(int box)
{
    for (QCheckBox *c : m_groupBoxes) {
        const QSignalBlocker block(c);
        c->setChecked(false);
    }
    const int field = box < 3 ? 0 : box < 6 ? 1 : 2;
    QString caption = kFrameWords[field], pattern;
    for (int i = 0; i < kBoxes[field]; ++i) {
        const QComboBox *c = Combo2[kFirstBox[field] + i];
        const QString code = c->currentIndex() >= 0 ? c->currentText().left(1) : QString();
        caption += code.isEmpty() ? QStringLiteral(" ") : code;
        pattern += code.isEmpty() ? QStringLiteral("?") : code;
    }
    m_frames[field]->setTitle(caption);
    m_choice.patterns[field] = pattern;
}

bool FrmHuizong::eventFilter(QObject *o, QEvent *e)
{
    // A month box is left when the focus goes to another control of the window; not when the
    // window itself loses the focus (it closes, or another window comes up) or a popup opens.
    if ((o == Text1 || o == Text2) && leftForAnotherControl(e))
        monthLeft(static_cast<QLineEdit *>(o));
    // The result of monthLeft is not used here, and the base filter still sees every event.
    return LedgerDialog::eventFilter(o, e);
}

bool FrmHuizong::monthLeft(QLineEdit *box)
{
    // checkMonth yields the month in its normal form, or nothing when the text is not a valid
    // month.
    const std::optional<QString> month = checkMonth(box->text());
    if (month) {
        // The text is rewritten only when normalising changed it.
        if (*month != box->text())
            box->setText(*month);
        return true;
    }
    msg::warning(this, kMonthFormatMessage);
    // The zero-delay timer lets the focus change already under way finish first, then gives the
    // focus back to the bad box.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
}

void FrmHuizong::run()
{
    // Text1 is checked first, so a bad start month stops the run with a single warning.
    if (!monthLeft(Text1) || !monthLeft(Text2))
        return;
    using D = MainItemChoice::Departments;
    // A copy is used so the patterns stored in m_choice stay as the combos show them.
    MainItemChoice c = m_choice;
    c.departments = D::None;
    if (Check1->isChecked()) {
        c.departments = D::All;
    } else if (Combo1->currentIndex() >= 0) {
        c.department = Combo1->currentText();
        c.departmentNumber = Combo1->currentData().toString();
        c.departments = D::One;
        // A two-character number marks a first-level department. Cancel abandons the run, and No
        // keeps the department alone (D::One).
        if (c.departmentNumber.size() == 2) {
            const msg::Button answer = msg::show(
                this, QStringLiteral("本次查询条件中所包含的使用部门属于一级部门，查询结果是否也包含其子部门？"), msg::kTitleOperation,
                msg::Icon::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::Cancel)
                return;
            if (answer == QMessageBox::Yes)
                c.departments = D::OneWithSubDepartments; // by the department's number, not its name
        }
    }
    c.firstMonth = Text1->text();
    c.lastMonth = Text2->text();
    c.leftOut.clear();
    // The index i pairs List3's row with its candidate, as laid out in load().
    for (int i = 0; i < m_candidates.size(); ++i)
        if (List3->item(i)->checkState() == Qt::Checked)
            c.leftOut << m_candidates.at(i).code;
    c.groupedCode = -1;
    c.groups.clear();
    // Grouping uses the ticked field's entries from all its boxes concatenated; for field 2 those
    // are lists 6 and 7. groupedCode -1 means no grouping.
    for (int f = 0; f < 3; ++f)
        if (m_groupBoxes[f]->isChecked()) {
            c.groupedCode = f;
            for (int i = 0; i < kBoxes[f]; ++i)
                c.groups += m_entries.value(kFirstBox[f] + i);
        }

    BusyCursor busy;
    DbError e;
    const int kind = runMainItemSummary(m_session.equipment(), c, &e);
    if (e) {
        msg::information(this, QStringLiteral("未预料的错误：") + QString::number(e.code) + QStringLiteral("  ") + e.text);
        return;
    }
    // The kind and the department mode change only after a successful run, so print() keeps using
    // the last good result otherwise.
    m_kind = kind;
    m_allDepartments = c.departments == D::All;
    QStringList headers;
    // Kinds 1 and 2 lead with a department column, and kinds 2 and 3 with the grouped code's
    // column. first counts these leading columns, and the nine formats apply from it onward; for
    // kind 2, first is 2 and the formats fall on columns 2–10.
    if (kind == 1 || kind == 2)
        headers << QStringLiteral("使用部门");
    if (kind == 2 || kind == 3)
        headers << codeEntryCaption(c.groupedCode);
    const int first = int(headers.size());
    headers += mainItemMeasureCaptions();
    m_model->setHeaders(headers);
    const QString formats[9] = {QStringLiteral("0"), QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00"), QStringLiteral("0.00"),
                                QStringLiteral("#,##0.00"), QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0"),
                                QStringLiteral("0.000")};
    for (int i = 0; i < 9; ++i)
        m_model->setFormat(first + i, formats[i]);
    m_model->setRows(sql::readRows(m_session.equipment(), mainItemDisplay(kind, m_allDepartments), {}, &e));
    DBGrid1->resizeColumnsToContents();
    if (e)
        msg::information(this, QStringLiteral("未预料的错误：") + QString::number(e.code) + QStringLiteral("  ") + e.text);
}

QHash<QString, QString> FrmHuizong::printLabels(const QString &title) const
{
    // The title is trimmed and the report date is the session's work date; the month labels carry
    // the boxes' texts.
    QHash<QString, QString> l{{QStringLiteral("Labelbiaotou"), title.trimmed()},
                              {QStringLiteral("Labeldate"), m_session.work_date},
                              {QStringLiteral("Labeldate1"), Text1->text().trimmed()},
                              {QStringLiteral("Labeldate2"), Text2->text().trimmed()}};
    return l;
}

report::Report FrmHuizong::printReport(const QString &title, DbError *err) const
{
    report::Report r = mainItemReport(m_kind);
    // The three month labels show only when at least one month box holds text.
    const bool months = !Text1->text().trimmed().isEmpty() || !Text2->text().trimmed().isEmpty();
    for (const char *name : {"Labeldate1", "Label4", "Labeldate2"})
        r.setLabelVisible(QString::fromLatin1(name), months);
    // The report is filled without a preview, and the fill's error is passed to the caller when
    // err is given.
    const DbError e = fillBandedReport(m_session.equipment(), r, {mainItemDisplay(m_kind, m_allDepartments), {}}, printLabels(title));
    if (err)
        *err = e;
    return r;
}

void FrmHuizong::print()
{
    // m_kind stays 0 until a run succeeds, so there is nothing to print before then.
    if (m_kind == 0)
        return;
    const QString title = inputBox(this, QStringLiteral("请输入统计报表的表头，默认为“汇 总”！"), QStringLiteral("报表表头设置"),
                                   QStringLiteral("汇 总"));
    // An empty title, whether from cancelling or from clearing the text, stops the print.
    if (title.isEmpty())
        return;
    report::Report r = mainItemReport(m_kind);
    const bool months = !Text1->text().trimmed().isEmpty() || !Text2->text().trimmed().isEmpty();
    for (const char *name : {"Labeldate1", "Label4", "Labeldate2"})
        r.setLabelVisible(QString::fromLatin1(name), months);
    showBandedReport(this, m_session.equipment(), r, {mainItemDisplay(m_kind, m_allDepartments), {}}, printLabels(title));
}

void FrmHuizong::done(int r)
{
    emptyMainItemResults(m_session.equipment()); // the table holds this window's last run only
    LedgerDialog::done(r);
}

} // namespace qorva::ledger
