/*
 * Builds the "设备查询" tab and reads it back as a FindInput. The constructor lays out the department
 * list, three byte-limited boxes, the eight code lists in three framed groups, the exclusion list
 * and five buttons. Of the buttons, only "清  空" is connected here, plus Enter in the boxes.
 * fillLists must run before input() or excluded() give anything useful: it refills every list
 * behind a leading empty entry and keeps m_exclusions in step, row by row, with lstExclude.
 * input() trims the texts and turns each code choice into its first character.
 */
#include "search/FindConditionPage.h"

#include "gui/ByteLimitGuard.h"
#include "picker/PickerLists.h"
#include "shared/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// A combo box with an object name, showing up to 20 rows at once. Uniform item sizes are set only
// when the popup view really is a QListView; qobject_cast gives null for any other view, and that
// view is left as it is.
QComboBox *choiceList(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMaxVisibleItems(20);
    if (auto *view = qobject_cast<QListView *>(c->view()))
        view->setUniformItemSizes(true);
    return c;
}

// The byte limit is passed to ByteLimitGuard unchanged: 10 for the number, 16 for the name and 7
// for the start month.
QLineEdit *limitedBox(QWidget *parent, const QString &name, int maxBytes)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    ByteLimitGuard::attach(e, maxBytes); // a change past the limit puts the text before it back
    return e;
}

// Creates N lists named prefix plus position. For example, prefix "cboSort" with N = 3 gives
// cboSort1, cboSort2 and cboSort3. The lists are written into the caller's array, so this call is
// what sets the page's cboSort, cboLabel and cboChar members. Each list is sized for six
// characters, whatever its entries hold.
template <std::size_t N>
QGroupBox *codeFrame(QWidget *parent, const QString &caption, const QString &prefix, std::array<QComboBox *, N> &lists)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *lay = new QHBoxLayout(frame);
    lay->setContentsMargins(4, 2, 4, 4);
    for (std::size_t i = 0; i < N; ++i) {
        lists[i] = choiceList(frame, prefix + QString::number(i + 1));
        lists[i]->setMinimumContentsLength(6);
        lists[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lay->addWidget(lists[i]);
    }
    return frame;
}

// An empty entry, or one of blanks, gives an empty string, and FindInput takes that as no
// condition for that position.
QString firstCharacter(const QComboBox *c) { return c->currentText().trimmed().left(1); }

} // namespace

FindConditionPage::FindConditionPage(QWidget *parent) : QWidget(parent)
{
    // The department list is sized for 14 characters, so long display names fit without the box
    // growing from its contents.
    cboDepart = choiceList(this, QStringLiteral("cboDepart"));
    cboDepart->setMinimumContentsLength(14);
    cboDepart->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtNumber = limitedBox(this, QStringLiteral("txtNumber"), 10);
    txtName = limitedBox(this, QStringLiteral("txtName"), 16);
    txtDateFrom = limitedBox(this, QStringLiteral("txtDateFrom"), 7);

    auto *boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("使用部门"), this), 0, 0);
    boxes->addWidget(cboDepart, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("设备编号"), this), 0, 2);
    boxes->addWidget(txtNumber, 0, 3);
    boxes->addWidget(new QLabel(QStringLiteral("设备名称"), this), 1, 0);
    boxes->addWidget(txtName, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("始用年月"), this), 1, 2);
    boxes->addWidget(txtDateFrom, 1, 3);

    auto *codes = new QHBoxLayout;
    codes->addWidget(codeFrame(this, QStringLiteral("类别"), QStringLiteral("cboSort"), cboSort));
    codes->addWidget(codeFrame(this, QStringLiteral("标识"), QStringLiteral("cboLabel"), cboLabel));
    codes->addWidget(codeFrame(this, QStringLiteral("特征"), QStringLiteral("cboChar"), cboChar));

    auto *left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addLayout(codes);
    left->addStretch();

    lstExclude = new QListWidget(this);
    lstExclude->setObjectName(QStringLiteral("lstExclude"));
    lstExclude->setUniformItemSizes(true);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("选择不包含的项目："), this));
    right->addWidget(lstExclude, 1);

    cmdFind = makeButton(this, QStringLiteral("cmdFind"), QStringLiteral("查  找"));
    cmdClear = makeButton(this, QStringLiteral("cmdClear"), QStringLiteral("清  空"));
    cmdFree = makeButton(this, QStringLiteral("cmdFree"), QStringLiteral("自由查询"));
    cmdPrint = makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("打  印"));
    cmdExport = makeButton(this, QStringLiteral("cmdExport"), QStringLiteral("导  出"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdFind, cmdClear, cmdFree, cmdPrint, cmdExport})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *lay = new QHBoxLayout(this);
    lay->addLayout(left, 3);
    lay->addLayout(right, 2);
    lay->addLayout(buttons);

    // Enter in a box triggers a click on cmdFind, so it reaches whatever handler the owner has
    // connected to that button.
    connect(cmdClear, &QPushButton::clicked, this, &FindConditionPage::clear);
    // Enter in a box searches
    for (QLineEdit *box : {txtNumber, txtName, txtDateFrom})
        connect(box, &QLineEdit::returnPressed, cmdFind, &QPushButton::click);
}

// Fills the lists in order: departments, then code positions, then exclusions. The first failure
// returns at once, and the lists after it keep their old entries. Every list is cleared before it
// is filled, so calling this again replaces the entries rather than adding to them.
DbError FindConditionPage::fillLists(const QSqlDatabase &db)
{
    DbError e;
    cboDepart->clear();
    // A single blank goes first and is chosen. input() trims it to an empty text, so choosing it
    // sets no department condition.
    cboDepart->addItem(QStringLiteral(" "));
    cboDepart->addItems(picker::departmentNames(db, &e));
    cboDepart->setCurrentIndex(0);
    if (e)
        return e;

    // Entries are placed by their index in this array: three SORT positions, then three LABEL
    // positions, then two CHARACTER positions. picker::codeListIndex must address this exact
    // order.
    std::array<QComboBox *, 8> lists{cboSort[0], cboSort[1], cboSort[2], cboLabel[0],
                                     cboLabel[1], cboLabel[2], cboChar[0], cboChar[1]};
    for (QComboBox *c : lists) {
        c->clear();
        c->addItem(QString());
    }
    // Each code entry lands in exactly one list, in the order codeEntries returns the entries.
    for (const picker::CodeEntry &entry : picker::codeEntries(db, &e))
        lists[std::size_t(picker::codeListIndex(entry))]->addItem(entry.text());
    if (e)
        return e;

    lstExclude->clear();
    m_exclusions.clear();
    // m_exclusions is rebuilt next to the rows, so row i of lstExclude and m_exclusions[i] always
    // describe the same entry; excluded() depends on this.
    for (const picker::CodeEntry &entry : picker::exclusionEntries(db, &e)) {
        auto *item = new QListWidgetItem(entry.text(), lstExclude);
        // The flags leave out ItemIsEditable, so an entry can be ticked but its text cannot be
        // changed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_exclusions << picker::Exclusion{picker::codeColumnOfItem(entry.item), entry.codeNo.trimmed(), entry.code};
    }
    if (lstExclude->count() > 0)
        lstExclude->setCurrentRow(0);
    return e;
}

FindInput FindConditionPage::input() const
{
    FindInput in;
    // Only the display name is read here; departNumber and withSubDepartments keep their defaults
    // until the window fills them.
    in.depart = cboDepart->currentText().trimmed();
    in.number = txtNumber->text().trimmed();
    in.name = txtName->text().trimmed();
    in.dateFrom = txtDateFrom->text().trimmed();
    for (std::size_t i = 0; i < 3; ++i) {
        in.sort[i] = firstCharacter(cboSort[i]);
        in.label[i] = firstCharacter(cboLabel[i]);
    }
    for (std::size_t i = 0; i < 2; ++i)
        in.character[i] = firstCharacter(cboChar[i]);
    in.excluded = excluded();
    return in;
}

QList<picker::Exclusion> FindConditionPage::excluded() const
{
    QList<picker::Exclusion> out;
    // The loop stops at the shorter of the two lists, so it never indexes past either of them.
    for (int i = 0; i < lstExclude->count() && i < m_exclusions.size(); ++i) {
        if (lstExclude->item(i)->checkState() == Qt::Checked)
            out << m_exclusions.at(i);
    }
    return out;
}

// Index 0 is the empty entry that fillLists put first in every list, so choosing it clears that
// position.
void FindConditionPage::clear()
{
    txtNumber->clear();
    txtName->clear();
    for (QComboBox *c : {cboSort[0], cboSort[1], cboSort[2], cboLabel[0], cboLabel[1], cboLabel[2], cboChar[0], cboChar[1]})
        c->setCurrentIndex(0);
    cboDepart->setCurrentIndex(0);
}

} // namespace qorva::ledger
