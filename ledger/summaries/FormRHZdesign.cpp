/*
 * Builds the summary-settings dialog: four radio buttons pick a summary kind, a stack of four
 * lists holds each kind's category items, a checklist holds the left-out codes, and three
 * cascading combo boxes build an item's condition term by term. load fills every list once, then
 * choose switches the shown kind and reads that kind's ticks and the current item's condition.
 * Each read keeps snapshots of what was shown (m_leftOutRead, m_itemRead and the m_shown fields),
 * and save passes them with the edits to DefinitionStore, which writes only when the file still
 * matches them. Rename, delete and save fall back to itemGone when another program changed the
 * item meanwhile.
 */
#include "summaries/FormRHZdesign.h"

#include "core/Database.h"
#include "core/Gbk.h"
#include "gui/BusyCursor.h"
#include "gui/InputBox.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "shared/Controls.h"
#include "shared/Session.h"
#include "summaries/DefinitionStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qorva::ledger {

namespace {

// kKinds[i] is the kind behind radio button i and behind list i of the stack.
const SummaryKind kKinds[4] = {SummaryKind::General, SummaryKind::ServiceYear, SummaryKind::BigSort, SummaryKind::Xishu};
// An item's rowid as the list read it: with its name, it names the row the window shows.
constexpr int kRowidRole = Qt::UserRole;

// An item without the role gives 0, which itemKey treats as having no rowid.
qint64 rowidOf(const QListWidgetItem *item) { return item->data(kRowidRole).toLongLong(); }

// An entry of a category-number list: the number, "、" and its name when it has one.
QString numberEntry(const QString &number, const QString &name)
{
    return name.isEmpty() ? number : number + QStringLiteral("、") + name;
}

} // namespace

FormRHZdesign::FormRHZdesign(Session &session, QWidget *owner) : LedgerDialog(owner), m_session(session)
{
    setObjectName(QStringLiteral("FormRHZdesign"));
    setWindowTitle(QStringLiteral("汇总设置"));
    setPlacement(Place::OnMainWindow, 800);

    auto *kinds = new QGroupBox(QStringLiteral("汇总项"), this);
    auto *kindRow = new QHBoxLayout(kinds);
    const char *captions[4] = {"综合汇总", "役龄汇总", "大类汇总", "复杂系数汇总"};
    for (int i = 0; i < 4; ++i) {
        m_options[i] = new QRadioButton(QString::fromUtf8(captions[i]), kinds);
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        kindRow->addWidget(m_options[i]);
        // Only the button switched on reacts, so a change of kind calls choose once although two
        // buttons toggle.
        connect(m_options[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                choose(kKinds[i]);
        });
    }

    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setMinimumSize(230, 300);

    auto *items = new QGroupBox(QStringLiteral("汇总类别项的设置"), this);
    m_listStack = new QStackedWidget(items);
    for (int i = 0; i < 4; ++i) {
        m_lists[i] = new QListWidget(m_listStack);
        m_lists[i]->setObjectName(QStringLiteral("List1(%1)").arg(i));
        m_listStack->addWidget(m_lists[i]);
        // Row changes in the hidden lists are ignored; only the chosen kind's list refreshes the
        // shown item.
        connect(m_lists[i], &QListWidget::currentRowChanged, this, [this, i] {
            if (kKinds[i] == m_kind)
                showItem();
        });
    }
    m_listStack->setMinimumSize(200, 220);
    cmdNew = makeButton(items, QStringLiteral("cmdNew"), QStringLiteral("新 建"));
    cmdRename = makeButton(items, QStringLiteral("cmdRename"), QStringLiteral("重命名"));
    cmdDelete = makeButton(items, QStringLiteral("cmdDelete"), QStringLiteral("删 除"));
    auto *numbers = new QGroupBox(QStringLiteral("类别编号"), items);
    auto *numberRow = new QHBoxLayout(numbers);
    for (int i = 0; i < 3; ++i) {
        Combo3[i] = new QComboBox(numbers);
        Combo3[i]->setObjectName(QStringLiteral("Combo3(%1)").arg(i));
        Combo3[i]->setMinimumContentsLength(8);
        Combo3[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        numberRow->addWidget(Combo3[i]);
        connect(Combo3[i], &QComboBox::currentIndexChanged, this, [this, i] { cascade(i); });
    }
    txt2 = new QPlainTextEdit(items);
    txt2->setObjectName(QStringLiteral("txt2"));
    txt2->setReadOnly(true);
    txt2->setFixedHeight(80);
    QPushButton *clear = makeButton(items, QStringLiteral("cmdClear"), QStringLiteral("清 空"));
    QPushButton *orButton = makeButton(items, QStringLiteral("cmdOr"), QStringLiteral("或"));

    auto *itemGrid = new QGridLayout(items);
    itemGrid->addWidget(m_listStack, 0, 0, 4, 1);
    itemGrid->addWidget(cmdNew, 0, 1);
    itemGrid->addWidget(cmdRename, 1, 1);
    itemGrid->addWidget(cmdDelete, 2, 1);
    itemGrid->addWidget(numbers, 4, 0, 1, 2);
    itemGrid->addWidget(txt2, 5, 0, 2, 1);
    itemGrid->addWidget(orButton, 5, 1);
    itemGrid->addWidget(clear, 6, 1);

    QPushButton *saveButton = makeButton(this, QStringLiteral("cmdSave"), QStringLiteral("保 存 &S"));
    auto *close = new QPushButton(QStringLiteral("关 闭 &U"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true); // Enter and Esc close the window

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("该项汇总中不包含的项目："), this));
    left->addWidget(List2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(close);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(items, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(kinds);
    lay->addLayout(body);
    lay->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, &FormRHZdesign::newItem);
    connect(cmdRename, &QPushButton::clicked, this, &FormRHZdesign::renameItem);
    connect(cmdDelete, &QPushButton::clicked, this, &FormRHZdesign::deleteItem);
    connect(orButton, &QPushButton::clicked, this, &FormRHZdesign::addTerm);
    connect(clear, &QPushButton::clicked, this, &FormRHZdesign::clearCondition);
    connect(saveButton, &QPushButton::clicked, this, &FormRHZdesign::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// A code of 0 is shown as -1, so the message never reads 0.
void FormRHZdesign::fail(const DbError &e)
{
    // A row another program deleted is said in words; other errors by their number.
    msg::warning(this, e.isRowGone() ? e.text : QString::number(e.code ? e.code : -1));
}

// Always returns true; read errors are only shown. Checking the first option at the end fires its
// toggled signal, which calls choose and reads the first kind's ticks and item.
bool FormRHZdesign::load()
{
    BusyCursor busy;
    DbError e;
    m_candidates = leftOutCandidates(m_session.equipment(), &e);
    for (const Candidate &c : m_candidates) {
        // Row i of List2 stands for m_candidates[i]; ticked and show_excluded_items depend on this
        // shared order.
        auto *item = new QListWidgetItem(c.text, List2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    List2->setCurrentRow(0);
    if (!e) {
        const QList<QVariantList> rows = sql::readRows(
            m_session.equipment(), QStringLiteral("SELECT nbbh, nbmc FROM jcsj_nbk WHERE length(nbbh) = 1 ORDER BY nbbh"), {}, &e);
        // Signals are blocked so filling does not call cascade; the leading empty entry means no
        // number chosen.
        Combo3[0]->blockSignals(true);
        Combo3[0]->addItem(QString());
        for (const QVariantList &r : rows)
            Combo3[0]->addItem(numberEntry(r.at(0).toString(), r.at(1).toString()));
        Combo3[0]->blockSignals(false);
    }
    for (SummaryKind k : kKinds)
        fillCategories(k);
    if (e)
        fail(e);
    m_options[0]->setChecked(true); // shows the general summary's first item and its ticks
    m_options[0]->setFocus();
    return true;
}

// Rebuilds one kind's list with each item's rowid in kRowidRole, making the item named select
// current, otherwise the first; signals stay blocked, so showItem is not called from here and
// callers call it when they need it.
void FormRHZdesign::fillCategories(SummaryKind kind, const QString &select)
{
    DbError e;
    const QList<CategoryItem> items = readCategories(m_session.equipment(), kind, &e);
    QListWidget *l = list(kind);
    l->blockSignals(true);
    l->clear();
    int current = items.isEmpty() ? -1 : 0;
    for (int i = 0; i < items.size(); ++i) {
        auto *entry = new QListWidgetItem(items.at(i).leibie, l);
        entry->setData(kRowidRole, items.at(i).rowid);
        // A null select, the default, never picks an item.
        if (!select.isNull() && items.at(i).leibie == select)
            current = i;
    }
    l->setCurrentRow(current);
    l->blockSignals(false);
    if (e)
        fail(e);
}

void FormRHZdesign::choose(SummaryKind kind)
{
    m_kind = kind;
    m_listStack->setCurrentWidget(list(kind));
    // New and delete are enabled only for kinds whose table has no fixed number of rows; the
    // others can only be renamed.
    const bool free = summaryTables(kind).fixedRows == 0;
    cmdNew->setEnabled(free);
    cmdDelete->setEnabled(free);
    // A list with items but no current row gets its first row, so an item is always shown when
    // there is one.
    if (list(kind)->count() > 0 && list(kind)->currentRow() < 0)
        list(kind)->setCurrentRow(0);
    showItem();
    show_excluded_items(summaryTables(kind).leftOut);
}

// Clears every tick, then ticks each candidate whose code appears in the column's stored text;
// stored codes without a candidate are dropped. It then rereads the row as a snapshot and records
// the ticks as shown, the two things save compares the user's ticks against.
void FormRHZdesign::show_excluded_items(const QString &column)
{
    for (int i = 0; i < List2->count(); ++i)
        List2->item(i)->setCheckState(Qt::Unchecked);
    DbError e;
    // The column is one of the fixed names of summaryTables().
    const QString stored =
        sql::scalar(m_session.equipment(), QStringLiteral("SELECT %1 FROM shezhi_bbaohan ORDER BY rowid LIMIT 1").arg(column), {}, &e)
            .toString();
    for (const LeftOutCode &c : parseLeftOut(stored)) {
        for (int i = 0; i < m_candidates.size(); ++i)
            if (m_candidates.at(i).code == c) {
                List2->item(i)->setCheckState(Qt::Checked);
                // Each stored code ticks at most the first candidate with that code.
                break;
            }
    }
    if (!e)
        m_leftOutRead = DefinitionStore(m_session.equipment()).readLeftOutRow(m_kind, &e);
    // Taken even after an error, so m_shownLeftOut always matches the ticks on screen.
    m_shownLeftOut = ticked();
    if (e)
        fail(e);
}

QList<LeftOutCode> FormRHZdesign::ticked() const
{
    QList<LeftOutCode> out;
    for (int i = 0; i < m_candidates.size(); ++i)
        if (List2->item(i)->checkState() == Qt::Checked)
            out << m_candidates.at(i).code;
    return out;
}

// Clears condition, text and snapshots first, so with no current item nothing stale is left to
// save against; otherwise lbhz goes into m_condition and lbxianshi into txt2, both recorded as
// shown.
void FormRHZdesign::showItem()
{
    QListWidgetItem *current = list(m_kind)->currentItem();
    m_condition.clear();
    txt2->clear();
    m_itemRead.clear();
    m_shownCondition.clear();
    m_shownDisplay.clear();
    if (!current)
        return;
    DbError e;
    m_itemRead = DefinitionStore(m_session.equipment()).readItem(m_kind, current->text(), &e);
    m_condition = m_itemRead.value(QStringLiteral("lbhz")).toString();
    txt2->setPlainText(m_itemRead.value(QStringLiteral("lbxianshi")).toString());
    m_shownCondition = m_condition;
    m_shownDisplay = txt2->toPlainText();
    if (e)
        fail(e);
}

// A choice at level 0 or 1 empties every lower level and, unless it is the empty entry, fills the
// next level with numbers one character longer that begin with the chosen one: an entry for number
// 3 at level 0 queries length 2 starting with 3, and one for 31 at level 1 queries length 3
// starting with 31.
void FormRHZdesign::cascade(int level)
{
    if (level == 2)
        return;
    const QString text = Combo3[level]->currentText();
    for (int l = level + 1; l < 3; ++l) {
        // Blocked so that clearing a lower level does not cascade again from it.
        Combo3[l]->blockSignals(true);
        Combo3[l]->clear();
        Combo3[l]->blockSignals(false);
    }
    if (text.isEmpty())
        return;
    const int n = level + 1; // the next level's numbers begin with this many characters of this one
    DbError e;
    const QList<QVariantList> rows = sql::readRows(
        m_session.equipment(),
        QStringLiteral("SELECT nbbh, nbmc FROM jcsj_nbk WHERE length(nbbh) = ? AND substr(nbbh, 1, ?) = ? COLLATE NOCASE ORDER BY nbbh"),
        {n + 1, n, text.left(n)}, &e);
    QComboBox *next = Combo3[level + 1];
    next->blockSignals(true);
    next->addItem(QString());
    for (const QVariantList &r : rows)
        next->addItem(numberEntry(r.at(0).toString(), r.at(1).toString()));
    next->blockSignals(false);
    if (e)
        fail(e);
}

// Takes the deepest level chosen with every level above it chosen, cut to that level's number
// length of 3, 2 or 1 characters. The shown text and m_condition grow in step, each term joined by
// " Or ".
void FormRHZdesign::addTerm()
{
    QString prefix;
    if (!Combo3[2]->currentText().isEmpty() && !Combo3[1]->currentText().isEmpty() && !Combo3[0]->currentText().isEmpty())
        prefix = Combo3[2]->currentText().left(3);
    else if (!Combo3[1]->currentText().isEmpty() && !Combo3[0]->currentText().isEmpty())
        prefix = Combo3[1]->currentText().left(2);
    else if (!Combo3[0]->currentText().isEmpty())
        prefix = Combo3[0]->currentText().left(1);
    if (prefix.isEmpty())
        return; // no category number chosen: nothing to add
    const QString display = categoryDisplay({prefix});
    const QString term = categoryText({prefix});
    if (!txt2->toPlainText().isEmpty()) {
        txt2->setPlainText(txt2->toPlainText() + QStringLiteral(" Or ") + display);
        m_condition += QStringLiteral(" Or ") + term;
    } else {
        txt2->setPlainText(display);
        m_condition = term;
    }
}

void FormRHZdesign::clearCondition()
{
    txt2->clear();
    m_condition.clear();
}

// Asks again until the answer is empty, equals keep (both returned as empty, meaning no change),
// or fits kCategoryNameBytes in GBK bytes; a too long answer is offered again as the proposal.
QString FormRHZdesign::askName(const QString &prompt, const QString &title, const QString &proposal, const QString &keep)
{
    QString p = prompt, t = title, answer = proposal;
    for (;;) {
        answer = inputBox(this, p, t, answer);
        if (answer.isEmpty() || (!keep.isNull() && answer == keep))
            return {};
        if (gbkLength(answer) > kCategoryNameBytes) {
            p = QStringLiteral("类别项“") + answer + QStringLiteral("”的长度太大，请重新输入：");
            t = QStringLiteral("重命名");
            continue;
        }
        return answer;
    }
}

// Proposes a free name, then asks until add reports anything but Exists, each repeat naming the
// taken answer. A failed proposal ends without asking, and any error is shown instead of
// refreshing the list.
void FormRHZdesign::newItem()
{
    DefinitionStore store(m_session.equipment());
    DbError e;
    QString answer = store.proposeName(m_kind, &e);
    QString prompt = QStringLiteral("请输入类别项："), title = QStringLiteral("新建类别项");
    while (!e) {
        answer = askName(prompt, title, answer);
        if (answer.isEmpty())
            return;
        if (store.add(m_kind, answer, &e) != DefinitionStore::Outcome::Exists)
            break;
        prompt = QStringLiteral("类别项“") + answer + QStringLiteral("”已经存在，请重新输入：");
        title = QStringLiteral("重命名");
    }
    if (e)
        return fail(e);
    // Signals are blocked while the list is filled, so the new item's empty condition is shown
    // explicitly.
    fillCategories(m_kind, answer);
    showItem();
}

void FormRHZdesign::renameItem()
{
    QListWidgetItem *current = list(m_kind)->currentItem();
    if (!current)
        return;
    const QString old = current->text();
    DefinitionStore store(m_session.equipment());
    DbError e;
    QString answer = old;
    QString prompt = QStringLiteral("请输入新的类别项："), title = QStringLiteral("重命名");
    DefinitionStore::Outcome out = DefinitionStore::Outcome::Done;
    for (;;) {
        answer = askName(prompt, title, answer, old);
        if (answer.isEmpty())
            return;
        // The list item's rowid makes the rename reach only the row read while it still holds the
        // old name.
        out = store.rename(m_kind, old, answer, &e, rowidOf(current));
        if (e || out != DefinitionStore::Outcome::Exists)
            break;
        prompt = QStringLiteral("类别项“") + answer + QStringLiteral("”已经存在，请重新输入：");
    }
    if (e)
        return fail(e);
    if (out == DefinitionStore::Outcome::Missing)
        return itemGone(); // another program renamed or deleted the item meanwhile
    // Fixed-row kinds keep their list order, so only the text changes; other kinds are refilled
    // from the table with the renamed item selected.
    if (summaryTables(m_kind).fixedRows) {
        current->setText(answer); // the slots keep their order
    } else {
        fillCategories(m_kind, answer);
        showItem();
    }
}

void FormRHZdesign::deleteItem()
{
    QListWidget *l = list(m_kind);
    QListWidgetItem *current = l->currentItem();
    if (!current || !msg::askWarning(this, QStringLiteral("确实要删除该类别项吗？")))
        return;
    const int row = l->currentRow();
    const DbError e = DefinitionStore(m_session.equipment()).remove(m_kind, current->text(), rowidOf(current));
    if (e.isRowGone())
        return itemGone(); // renamed or deleted meanwhile: the list shows what the file holds
    if (e)
        return fail(e);
    l->blockSignals(true);
    delete l->takeItem(row);
    // The next item moves into the removed one's place, the new last is chosen when the last was
    // removed, and an emptied list selects nothing: with 5 items, deleting row 4 leaves 4 and
    // selects row 3.
    l->setCurrentRow(l->count() == 0 ? -1 : qMin(row, l->count() - 1));
    l->blockSignals(false);
    showItem();
}

// Reports the gone row, refills the list from the file and keeps the same position clamped into
// range: row 5 in a list refilled with 3 items becomes row 2, and a list with no selection gets
// row 0.
void FormRHZdesign::itemGone()
{
    fail(DbError::rowGone());
    QListWidget *l = list(m_kind);
    const int row = l->currentRow();
    fillCategories(m_kind);
    {
        // The item at the place of the one read is shown.
        const QSignalBlocker quiet(l);
        l->setCurrentRow(l->count() == 0 ? -1 : qBound(0, row, l->count() - 1));
    }
    showItem();
}

void FormRHZdesign::save()
{
    QListWidgetItem *current = list(m_kind)->currentItem();
    if (!current) {
        msg::warning(this, kNoCategorySelected);
        return;
    }
    const DefinitionStore store(m_session.equipment());
    DefinitionStore::Outcome out = DefinitionStore::Outcome::Done;
    // Loops so that after a conflict answer the edits, rebuilt from the screen each pass, are
    // saved again against the settled snapshots.
    for (;;) {
        const DefinitionStore::Edit edit{ticked(),           m_shownLeftOut,   m_leftOutRead,  current->text(),
                                         m_condition,        txt2->toPlainText(), m_shownCondition, m_shownDisplay,
                                         m_itemRead,         rowidOf(current)};
        QList<FieldConflict> conflicts;
        DbError e;
        out = store.save(m_kind, edit, &conflicts, &e);
        if (e.isRowGone()) {
            // The left-out codes' row read is gone: the ticks show what the file holds, the item's
            // condition stays on screen for the next save.
            fail(e);
            show_excluded_items(summaryTables(m_kind).leftOut);
            return;
        }
        if (e)
            return fail(e);
        if (conflicts.isEmpty())
            break;
        // Another window changed what the user changed here: one question, the answer settled in
        // what the window read of both rows.
        const gui::ConflictAnswer answer = gui::askEditConflicts(this, conflicts);
        if (answer == gui::ConflictAnswer::Cancel)
            return;
        const bool takeStored = answer == gui::ConflictAnswer::TakeStored;
        // Both snapshots are settled with the same list, as the one answer covers both rows.
        m_leftOutRead.settle(conflicts, takeStored);
        m_itemRead.settle(conflicts, takeStored);
    }
    if (out == DefinitionStore::Outcome::Missing)
        return itemGone(); // the ticks stay on screen for the next save
    // The definition as stored now, with what others changed.
    show_excluded_items(summaryTables(m_kind).leftOut);
    showItem();
}

} // namespace qorva::ledger
