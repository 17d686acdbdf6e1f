/*
 * Builds and runs the "设备查询" dialog, which has two tab pages. The combined page holds eight code
 * lists, a department list, three text entries and a check list of excluded items. On the free
 * page, field, operator and value rows are joined with "并 且" or "或" into m_free and shown in
 * text_tj. The constructor builds the widgets first, then load() fills them from the database; "查
 * 找" builds the condition of the page shown, keeps it in m_condition and passes it to the handler,
 * while "清  空" resets only the page shown.
 */
#include "Form_find_sb.h"

#include "ValueBox.h"

#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qorva;
using namespace qorva::picker;

namespace {

// First entry of every code list and of the department list; index 0 stands for no choice, which
// combinedInput() reads as an empty value.
const QString kNone = QStringLiteral("<无>");

QComboBox *dropDown(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without this, a push button in a dialog can become the default button that Enter presses
    // while the user types in an entry.
    b->setAutoDefault(false);
    return b;
}

} // namespace

Form_find_sb::Form_find_sb(const QSqlDatabase &db, QWidget *owner, FindHandler onFind)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_db(db),
      m_onFind(std::move(onFind))
{
    setObjectName(QStringLiteral("Form_find_sb"));
    setWindowTitle(QStringLiteral("设备查询"));
    buildWindow();
    load();
}

void Form_find_sb::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);

    // Page "组合条件查询"
    auto *combined = new QWidget(SSTab1);
    auto *cgrid = new QGridLayout(combined);
    const char *frames[3] = {"类别", "标识", "特征"};
    const char *names[3] = {"Combo4", "Combo5", "Combo6"};
    int list = 0;
    auto *codes = new QHBoxLayout;
    // Three frames of drop-downs: sort and label get three positions each and character two, so
    // m_codeLists fills indices 0-2, 3-5 and 6-7 in that order, the layout combinedInput() reads
    // back; each frame's stretch equals its count of positions.
    for (int f = 0; f < 3; ++f) {
        auto *box = new QGroupBox(QString::fromUtf8(frames[f]), combined);
        auto *bl = new QHBoxLayout(box);
        const int positions = f == 2 ? 2 : 3;
        for (int p = 0; p < positions; ++p) {
            QComboBox *c = dropDown(box, QStringLiteral("%1(%2)").arg(QLatin1String(names[f])).arg(p));
            c->setMinimumContentsLength(3);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            bl->addWidget(c);
            m_codeLists[list++] = c;
        }
        codes->addWidget(box, positions);
    }
    cgrid->addLayout(codes, 0, 0, 1, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("选择不包含的项目："), combined));
    List3 = new QListWidget(combined);
    List3->setObjectName(QStringLiteral("List3"));
    left->addWidget(List3);
    cgrid->addLayout(left, 1, 0);

    auto *right = new QGridLayout;
    const char *captions[3] = {"设备编号", "设备名称", "始用年月"};
    for (int i = 0; i < 3; ++i) {
        right->addWidget(new QLabel(QString::fromUtf8(captions[i]), combined), i, 0);
        Text2[i] = new QLineEdit(combined);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        right->addWidget(Text2[i], i, 1);
    }
    right->addWidget(new QLabel(QStringLiteral("使用部门"), combined), 3, 0);
    Combo3 = dropDown(combined, QStringLiteral("Combo3"));
    right->addWidget(Combo3, 3, 1);
    right->setRowStretch(4, 1);
    cgrid->addLayout(right, 1, 1);
    cgrid->setColumnStretch(0, 1);
    cgrid->setColumnStretch(1, 1);
    SSTab1->addTab(combined, QStringLiteral("组合条件查询"));

    // Page "自由条件查询"
    auto *freePage = new QWidget(SSTab1);
    auto *fgrid = new QGridLayout(freePage);
    fgrid->addWidget(new QLabel(QStringLiteral("字段"), freePage), 0, 0);
    fgrid->addWidget(new QLabel(QStringLiteral("运算符"), freePage), 0, 1);
    fgrid->addWidget(new QLabel(QStringLiteral("值"), freePage), 0, 2);
    Combo1 = dropDown(freePage, QStringLiteral("Combo1"));
    Combo2 = dropDown(freePage, QStringLiteral("Combo2"));
    Combo7 = new qorva::picker::ValueBox(QStringLiteral("Combo7"), freePage);
    fgrid->addWidget(Combo1, 1, 0);
    fgrid->addWidget(Combo2, 1, 1);
    fgrid->addWidget(Combo7, 1, 2);
    fgrid->setColumnStretch(2, 1);
    auto *andOr = new QHBoxLayout;
    andOr->addStretch();
    cmdAnd = button(freePage, QStringLiteral("cmdAnd"), QStringLiteral("并 且"));
    cmdOr = button(freePage, QStringLiteral("cmdOr"), QStringLiteral("或"));
    andOr->addWidget(cmdAnd);
    andOr->addWidget(cmdOr);
    fgrid->addLayout(andOr, 2, 0, 1, 3);
    text_tj = new QPlainTextEdit(freePage);
    text_tj->setObjectName(QStringLiteral("text_tj"));
    text_tj->setReadOnly(true);
    text_tj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fgrid->addWidget(text_tj, 3, 0, 1, 3);
    SSTab1->addTab(freePage, QStringLiteral("自由条件查询"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdFind1 = button(this, QStringLiteral("cmdFind1"), QStringLiteral("查  找"));
    cmdClear1 = button(this, QStringLiteral("cmdClear1"), QStringLiteral("清  空"));
    buttons->addWidget(cmdFind1);
    buttons->addWidget(cmdClear1);
    outer->addLayout(buttons);

    // activated is emitted only when the user picks an entry, not on setCurrentIndex, so load()
    // calls Combo1_Click() itself.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    connect(cmdAnd, &QPushButton::clicked, this, [this] { cmdAnd_Click(); });
    connect(cmdOr, &QPushButton::clicked, this, [this] { cmdOr_Click(); });
    connect(cmdClear1, &QPushButton::clicked, this, [this] { cmdClear1_Click(); });
    connect(cmdFind1, &QPushButton::clicked, this, [this] { cmdFind1_Click(); });

    resize(480, 360);
}

void Form_find_sb::showEvent(QShowEvent *e)
{
    // Fixes the window at the size it has when shown, so the user cannot resize it.
    setFixedSize(size());
    QDialog::showEvent(e);
}

void Form_find_sb::load()
{
    // The same err goes to each read and is checked once at the end, so at most one warning is
    // shown, after all lists are filled.
    BusyCursor busy;
    DbError err;
    Combo3->addItem(kNone);
    const QStringList departs = departmentNames(m_db, &err);
    Combo3->addItems(departs);
    Combo3->setCurrentIndex(0);

    for (QComboBox *c : m_codeLists)
        c->addItem(kNone);
    const QList<CodeEntry> codes = codeEntries(m_db, &err);
    // codeListIndex() chooses which of the eight lists the entry joins; entries follow the <无>
    // entry added above.
    for (const CodeEntry &e : codes)
        m_codeLists[codeListIndex(e)]->addItem(e.text());
    for (QComboBox *c : m_codeLists)
        c->setCurrentIndex(0);

    for (const CodeEntry &e : exclusionEntries(m_db, &err)) {
        auto *item = new QListWidgetItem(e.text(), List3);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Appended in the same order as the List3 items, so item i of List3 maps to
        // m_exclusions[i] in combinedInput().
        m_exclusions.append({codeColumnOfItem(e.item), e.codeNo, e.code});
    }

    for (const Field &f : freeFields())
        Combo1->addItem(f.caption);
    Combo1->setCurrentIndex(0);
    // Combo2 is still empty here, so this only gives Combo7 the value source of the first field;
    // the operator list is filled on the next line.
    Combo1_Click();
    Combo2->addItems(operatorCaptions());
    Combo2->setCurrentIndex(0);
    if (err)
        msg::warning(this, err.text);
}

void Form_find_sb::Combo1_Click()
{
    const int field = Combo1->currentIndex();
    if (field < 0)
        return;
    // Text fields get the pattern captions 6 and 7 appended, but only while the list holds just
    // the number operators, so choosing text fields twice adds them once.
    if (freeFields().at(field).kind == FieldKind::Text) {
        if (Combo2->count() == kNumberOperatorCount) {
            Combo2->addItem(operatorCaptions().at(6));
            Combo2->addItem(operatorCaptions().at(7));
        }
    } else if (Combo2->count() == kOperatorCount) {
        // Removes 7 before 6: removing 6 first would shift 7 down to 6 and leave removeItem(7)
        // with no item. The choice goes back to the first operator even when a pattern was not
        // chosen.
        Combo2->removeItem(7);
        Combo2->removeItem(6);
        Combo2->setCurrentIndex(0);
    }
    // Combo7 gets a function that reads the distinct values of the chosen field's column; a read
    // error shows a warning, and whatever list came back is still returned.
    Combo7->offer([this, field] {
        DbError err;
        const QStringList values = distinctValues(m_db, field, &err);
        if (err)
            msg::warning(this, err.text);
        return values;
    });
}

std::optional<Term> Form_find_sb::currentTerm() const
{
    // makeTerm() sees the value as typed or picked; when it gives nothing, the and/or buttons add
    // nothing and show no message.
    return makeTerm(Combo1->currentIndex(), Combo2->currentIndex(), Combo7->currentText());
}

void Form_find_sb::cmdAnd_Click()
{
    const std::optional<Term> t = currentTerm();
    if (!t)
        return;
    m_free.addAnd(*t);
    text_tj->setPlainText(m_free.display());
}

void Form_find_sb::cmdOr_Click()
{
    const std::optional<Term> t = currentTerm();
    if (!t)
        return;
    m_free.addOr(*t);
    text_tj->setPlainText(m_free.display());
}

void Form_find_sb::cmdClear1_Click()
{
    // Index 0 is the combined page: every list goes back to <无> and all exclusions are unchecked.
    // On the free page the built condition and the value text go, while field and operator stay.
    if (SSTab1->currentIndex() == 0) {
        for (QComboBox *c : m_codeLists)
            c->setCurrentIndex(0);
        Combo3->setCurrentIndex(0);
        for (QLineEdit *e : Text2)
            e->clear();
        for (int i = 0; i < List3->count(); ++i)
            List3->item(i)->setCheckState(Qt::Unchecked);
    } else {
        m_free.clear();
        text_tj->clear();
        Combo7->setEditText(QString());
    }
}

CombinedInput Form_find_sb::combinedInput() const
{
    CombinedInput in;
    auto code = [&](int list) {
        const QComboBox *c = m_codeLists[list];
        // Index 0 (<无>) or -1 (nothing chosen) gives an empty code; otherwise only the first
        // character of the entry's text is used.
        return c->currentIndex() <= 0 ? QString() : c->currentText().left(1);
    };
    for (int p = 0; p < 3; ++p) {
        in.sort[p] = code(p);
        in.label[p] = code(3 + p);
    }
    in.character[0] = code(6);
    in.character[1] = code(7);
    in.number = Text2[0]->text();
    in.name = Text2[1]->text();
    in.dateFrom = Text2[2]->text();
    if (Combo3->currentIndex() > 0)
        in.depart = Combo3->currentText();
    // Relies on List3 and m_exclusions having the same order and length, as load() builds them.
    for (int i = 0; i < List3->count(); ++i) {
        if (List3->item(i)->checkState() == Qt::Checked)
            in.excluded.append(m_exclusions.at(i));
    }
    return in;
}

std::optional<SqlCondition> Form_find_sb::buildCondition()
{
    QString error;
    std::optional<SqlCondition> c;
    // The free page passes both the built rows and the current choices; freeSearchCondition() uses
    // the current row only when nothing has been built.
    if (SSTab1->currentIndex() == 0)
        c = combinedCondition(combinedInput(), &error);
    else
        c = freeSearchCondition(m_free, currentTerm(), &error);
    if (!c)
        msg::warning(this, error);
    return c;
}

void Form_find_sb::cmdFind1_Click()
{
    const std::optional<SqlCondition> c = buildCondition();
    if (!c)
        return;
    // Stored before the handler runs, so the handler can also read it through condition() on the
    // dialog it receives.
    m_condition = *c;
    if (m_onFind)
        m_onFind(*this, m_condition);
}
