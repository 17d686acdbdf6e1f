/*
 * Runs the ledger-definition window of one kind: it lists the ledgers, shows the chosen ledger's
 * definition in the boxes, and writes changes back through LedgerBook. Selecting a row of List1
 * runs List1_Click, whose showLedger reads the row and fills the boxes. showLedger also records
 * the row as read (m_read) and the columns as the boxes then showed them (m_shown). 保存 rebuilds
 * the columns from the boxes and hands all three to saveChanges. Each List1 item carries the rowid
 * it was listed with, so rename, delete and save notice a ledger that another program renamed,
 * deleted or replaced, after which the list is read anew.
 */
#include "LedgerDesignPanel.h"

#include "core/Gbk.h"
#include "gui/EditConflicts.h"
#include "gui/InputBox.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qorva {

namespace {

// List2 items carry a left-out code's column, position and code under these roles, so showLedger
// can tick them and choices() can rebuild LeftOutCode values from the ticked ones.
constexpr int kColumnRole = Qt::UserRole;
constexpr int kPositionRole = Qt::UserRole + 1;
constexpr int kCodeRole = Qt::UserRole + 2;
// Sharing Qt::UserRole with kColumnRole causes no clash, because the two roles are set on items of
// different lists.
constexpr int kRowidRole = Qt::UserRole; // of a ledger of List1: its rowid as the list read it

QComboBox *codeBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    // NoInsert keeps a typed text out of the list, which lets onlyListEntries tell a typed text
    // from a list entry with findText.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(150);
    return box;
}

void setBoxText(QComboBox *box, const QString &text)
{
    // Dropping the current index first leaves no list entry selected, so currentText() is exactly
    // `text` afterwards.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so only the button chosen by setDefault (清空, when clearIsDefault is set)
    // can answer the Enter key.
    b->setAutoDefault(false);
    return b;
}

} // namespace

LedgerDesignPanel::LedgerDesignPanel(const QSqlDatabase &db, const LedgerDesignSetup &setup, QWidget *parent)
    : QWidget(parent), m_book(db, setup.kind), m_setup(setup)
{
    build();
    fillLists();
}

void LedgerDesignPanel::build()
{
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(200);

    auto frame = [this](const char *name, const QString &caption, QComboBox **boxes, int count, const char *boxName) {
        auto *f = new QGroupBox(caption, this);
        f->setObjectName(QString::fromLatin1(name));
        auto *v = new QVBoxLayout(f);
        for (int i = 0; i < count; ++i) {
            boxes[i] = codeBox(f, QStringLiteral("%1(%2)").arg(QLatin1String(boxName)).arg(i));
            v->addWidget(boxes[i]);
        }
        v->addStretch();
        return f;
    };
    auto *codes = new QGridLayout;
    codes->addWidget(frame("Frame_lb", QStringLiteral("类别"), Combo4, 3, "Combo4"), 0, 0);
    codes->addWidget(frame("Frame_bs", QStringLiteral("标识"), Combo5, 3, "Combo5"), 0, 1);
    codes->addWidget(frame("Frame_tz", QStringLiteral("特征"), Combo6, 2, "Combo6"), 1, 0);
    codes->addWidget(frame("Frame_nbbh", QStringLiteral("类别编号"), Combo3, 3, "Combo3"), 1, 1);

    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));

    QPushButton *add = button(this, "cmdAddReport", QStringLiteral("新建台帐"));
    cmdRename = button(this, "cmdRename", m_setup.renameCaption);
    cmdDeleteReport = button(this, "cmdDeleteReport", QStringLiteral("删除台帐"));
    QPushButton *clear = button(this, "cmdClear", m_setup.clearCaption);
    QPushButton *save = button(this, "cmdSave", m_setup.saveCaption);
    clear->setDefault(m_setup.clearIsDefault);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("台帐："), this));
    left->addWidget(List1, 1);
    auto *middle = new QVBoxLayout;
    middle->addLayout(codes);
    middle->addWidget(new QLabel(QStringLiteral("台帐中不包含的项目："), this));
    middle->addWidget(List2, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {add, cmdRename, cmdDeleteReport, clear, save})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // Only levels 1 and 2 of the category are connected, since level 3 has no level below it to
    // fill. Any change of List1's current row, including one made by setCurrentRow, shows that
    // row's ledger.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    for (int level = 0; level < 2; ++level)
        connect(Combo3[level], &QComboBox::currentTextChanged, this, [this, level] { categoryChanged(level); });
    connect(add, &QPushButton::clicked, this, &LedgerDesignPanel::cmdAddReport_Click);
    connect(cmdRename, &QPushButton::clicked, this, &LedgerDesignPanel::cmdRename_Click);
    connect(cmdDeleteReport, &QPushButton::clicked, this, &LedgerDesignPanel::cmdDeleteReport_Click);
    connect(clear, &QPushButton::clicked, this, &LedgerDesignPanel::cmdClear_Click);
    connect(save, &QPushButton::clicked, this, &LedgerDesignPanel::cmdSave_Click);
    setFocusProxy(List1);
}

void LedgerDesignPanel::showError(const QString &text) { msg::warning(window(), text, msg::kTitleOperation); }

void LedgerDesignPanel::fillLists()
{
    DbError err;
    for (const LedgerBook::Code &c : m_book.leftOutCodes(&err)) {
        auto *item = new QListWidgetItem(c.text, List2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kColumnRole, m_setup.kind.columnOfItem(c.item));
        item->setData(kPositionRole, c.position);
        item->setData(kCodeRole, c.code);
    }
    if (err)
        return showError(err.text);
    if (List2->count() > 0)
        List2->setCurrentRow(0);
    for (const LedgerBook::Code &c : m_book.codes(&err)) {
        QComboBox *box = nullptr;
        // A 类别 or 标识 code goes to the box of its position, clamped to 1..3. A 特征 code goes to the
        // first box when at position 1 and to the second box otherwise.
        if (c.item == QStringLiteral("类别"))
            box = Combo4[qBound(1, c.position, 3) - 1];
        else if (c.item == QStringLiteral("标识"))
            box = Combo5[qBound(1, c.position, 3) - 1];
        else
            box = Combo6[c.position == 1 ? 0 : 1];
        box->addItem(c.text);
    }
    if (err)
        return showError(err.text);
    // Adding items to an empty combo box makes its first item current, so every code box is
    // blanked after it is filled.
    for (QComboBox *box : {Combo4[0], Combo4[1], Combo4[2], Combo5[0], Combo5[1], Combo5[2], Combo6[0], Combo6[1]})
        setBoxText(box, QString());
    {
        // Signals are blocked while level 1 fills, so categoryChanged(0) does not run for the
        // entry that becomes current.
        const QSignalBlocker quiet(Combo3[0]);
        Combo3[0]->addItems(m_book.categoryEntries(1, QString(), &err));
        setBoxText(Combo3[0], QString());
    }
    if (err)
        return showError(err.text);
    // Runs last because showLedger ticks List2 items and fills the boxes, so those lists must
    // already exist.
    rereadLedgers(0);
}

void LedgerDesignPanel::rereadLedgers(int row)
{
    DbError err;
    const QList<LedgerBook::Entry> ledgers = m_book.entries(false, &err);
    if (err)
        return showError(err.text);
    {
        // Blocking List1's signals keeps List1_Click from running for each row while the list is
        // cleared and refilled.
        const QSignalBlocker quiet(List1);
        List1->clear();
        for (const LedgerBook::Entry &l : ledgers) {
            auto *item = new QListWidgetItem(l.name, List1);
            item->setData(kRowidRole, l.rowid);
        }
    }
    // The previous ledger is forgotten, so m_current and m_read hold only what showLedger sets
    // next; with an empty list they stay empty.
    m_current.clear();
    m_read.clear();
    // Row 5 asked for among 3 ledgers selects row 2; setting the row fires currentRowChanged,
    // which shows that ledger.
    if (List1->count() > 0)
        List1->setCurrentRow(qBound(0, row, List1->count() - 1)); // shows its ledger
    updateButtons();
}

void LedgerDesignPanel::ledgerGone()
{
    showError(kRowGoneText);
    rereadLedgers(List1->currentRow());
}

qint64 LedgerDesignPanel::currentRowid() const
{
    const QListWidgetItem *item = List1->currentItem();
    return item ? item->data(kRowidRole).toLongLong() : 0;
}

QStringList LedgerDesignPanel::names() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    return out;
}

void LedgerDesignPanel::List1_Click()
{
    if (QListWidgetItem *item = List1->currentItem()) {
        // A database error inside showLedger is reported there and still returns true, so only a
        // missing or replaced ledger makes the list be read again.
        if (!showLedger(item->text(), currentRowid()))
            return ledgerGone(); // the list shows what the file holds
    }
    updateButtons();
}

void LedgerDesignPanel::updateButtons()
{
    const bool changeable = List1->currentItem() && !m_setup.kind.isProtected(m_current);
    cmdRename->setEnabled(changeable);
    cmdDeleteReport->setEnabled(changeable);
}

void LedgerDesignPanel::showCodes(QComboBox *const *boxes, int count, const QString &item, const QString &pattern)
{
    for (int p = 0; p < count; ++p) {
        const QString c = pattern.mid(p, 1);
        // A position past the pattern's end, or one holding "_", shows a blank box. Any other
        // character is looked up as the code at that 1-based position.
        if (c.isEmpty() || c == QLatin1String("_")) {
            setBoxText(boxes[p], QString());
            continue;
        }
        DbError err;
        setBoxText(boxes[p], m_book.codeText(item, c, p + 1, &err));
        if (err)
            showError(err.text);
    }
}

void LedgerDesignPanel::categoryChanged(int level)
{
    // A level's text fills the list of the next level and empties the levels below.
    const QString text = Combo3[level]->currentText();
    for (int below = level + 1; below < 3; ++below) {
        // Signals are blocked while the lower levels are emptied, so clearing level 2 does not
        // itself run categoryChanged(1).
        const QSignalBlocker quiet(Combo3[below]);
        Combo3[below]->clear();
        setBoxText(Combo3[below], QString());
    }
    if (!text.isEmpty()) {
        DbError err;
        const QSignalBlocker quiet(Combo3[level + 1]);
        // The next level lists the categories under the first level+1 characters of this entry.
        // For example, "12、车床" at level 2 lists the level-3 categories under "12".
        Combo3[level + 1]->addItems(m_book.categoryEntries(level + 2, text.left(level + 1), &err));
        setBoxText(Combo3[level + 1], QString());
        if (err)
            showError(err.text);
    }
}

void LedgerDesignPanel::showCategory(const QString &number)
{
    setBoxText(Combo3[0], QString());
    categoryChanged(0); // the lower levels empty, even when level 1 was empty already
    // The first level whose category is missing and every deeper level of the number show the
    // unknown number; the lists below the first missing level are emptied, its own list stays.
    int missing = -1;
    for (int level = 0; level < number.size() && level < 3; ++level) {
        if (missing < 0) {
            DbError err;
            const QString text = m_book.categoryEntry(number.left(level + 1), &err);
            if (err)
                showError(err.text);
            if (!text.isEmpty()) {
                // The text is set with signals on, which runs categoryChanged for levels 1 and 2.
                // That fills the next level's list before the loop looks up that level.
                setBoxText(Combo3[level], text);
                continue;
            }
            missing = level;
        }
        // With signals blocked, kUnknownNumber never fills the lists below. Example: number "12",
        // where category "1" exists but "12" does not. Level 1 shows "1、…" and fills level 2's
        // list. Level 2 shows kUnknownNumber and keeps that list. The loop below then empties
        // level 3's list and text.
        const QSignalBlocker quiet(Combo3[level]);
        if (level > missing)
            Combo3[level]->clear();
        setBoxText(Combo3[level], kUnknownNumber);
    }
    for (int level = missing + 1; missing >= 0 && level < 3; ++level) {
        const QSignalBlocker quiet(Combo3[level]);
        Combo3[level]->clear();
        if (level >= number.size())
            setBoxText(Combo3[level], QString());
    }
}

bool LedgerDesignPanel::showLedger(const QString &name, qint64 rowid)
{
    DbError err;
    RowSnapshot row;
    const std::optional<LedgerColumns> read = m_book.read(name, &err, &row);
    if (err) {
        showError(err.text);
        return true;
    }
    // Gone meanwhile, or the name now names another ledger than the one listed.
    if (!read || (rowid && row.value(QStringLiteral("rowid")).toLongLong() != rowid))
        return false;
    m_current = name;
    m_read = row;
    const LedgerColumns &c = *read;
    showCodes(Combo4, 3, QStringLiteral("类别"), c.sort);
    showCodes(Combo5, 3, QStringLiteral("标识"), c.label);
    showCodes(Combo6, 2, QStringLiteral("特征"), c.character);
    showCategory(c.number);
    const QList<LeftOutCode> leftOut = parseLeftOut(c.dongtai, m_setup.kind);
    // Every tick is cleared first. Each left-out code then ticks the first List2 item with the
    // same column, position and code; a code that List2 does not offer stays unticked.
    for (int i = 0; i < List2->count(); ++i)
        List2->item(i)->setCheckState(Qt::Unchecked);
    for (const LeftOutCode &code : leftOut) {
        for (int i = 0; i < List2->count(); ++i) {
            QListWidgetItem *item = List2->item(i);
            if (item->data(kCodeRole).toString() == code.code && item->data(kPositionRole).toInt() == code.position
                && item->data(kColumnRole).toString() == code.column) {
                item->setCheckState(Qt::Checked);
                break;
            }
        }
    }
    // m_shown is built from the boxes as just filled rather than from the read columns. An
    // untouched box therefore compares equal at save time, even when it shows kUnknownCode, whose
    // first character is not the stored code.
    m_shown = buildLedger(choices(), m_setup.kind);
    return true;
}

LedgerChoices LedgerDesignPanel::choices() const
{
    LedgerChoices ch;
    for (int i = 0; i < 3; ++i) {
        ch.categories[i] = Combo3[i]->currentText();
        ch.sorts[i] = Combo4[i]->currentText();
        ch.labels[i] = Combo5[i]->currentText();
    }
    for (int i = 0; i < 2; ++i)
        ch.characters[i] = Combo6[i]->currentText();
    for (int i = 0; i < List2->count(); ++i) {
        const QListWidgetItem *item = List2->item(i);
        // List2's order becomes the order of the DONGTAI entries and of the left-out terms.
        if (item->checkState() == Qt::Checked)
            ch.leftOut << LeftOutCode{item->data(kColumnRole).toString(), item->data(kPositionRole).toInt(),
                                      item->data(kCodeRole).toString()};
    }
    return ch;
}

bool LedgerDesignPanel::onlyListEntries()
{
    if (!m_setup.listEntriesOnly)
        return true;
    const struct {
        QComboBox *const *boxes;
        int count;
        QString refusal;
    } groups[] = {
        {Combo4, 3, QStringLiteral("“类别”只能选择列表中的代码！")},
        {Combo5, 3, QStringLiteral("“标识”只能选择列表中的代码！")},
        {Combo6, 2, QStringLiteral("“特征”只能选择列表中的代码！")},
        {Combo3, 3, QStringLiteral("“类别编号”只能选择列表中的编号！")},
    };
    for (const auto &g : groups) {
        for (int i = 0; i < g.count; ++i) {
            QComboBox *box = g.boxes[i];
            const QString text = box->currentText();
            // An empty box passes, and a typed text passes only when it equals a list entry
            // exactly. The first box that fails is named and focused; boxes are checked 类别, 标识,
            // 特征, then 类别编号, each by position.
            if (text.isEmpty() || box->findText(text, Qt::MatchExactly) >= 0)
                continue;
            msg::warning(window(), g.refusal, msg::kTitleOperation);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void LedgerDesignPanel::cmdSave_Click()
{
    if (m_current.isEmpty() || !List1->currentItem() || !onlyListEntries())
        return;
    // These columns, set against m_shown, tell saveChanges which choices the user changed since
    // showLedger.
    const LedgerColumns columns = buildLedger(choices(), m_setup.kind);
    // Another window changed a choice the user changed here: the user decides.
    const gui::SettledSave saved = gui::saveSettling(window(), m_read, [&](QList<FieldConflict> *conflicts) {
        return m_book.saveChanges(m_current, m_read, m_shown, columns, conflicts);
    });
    if (saved.error.isRowGone())
        return ledgerGone();
    if (saved.error)
        return showError(saved.error.text);
    if (!saved.saved())
        return;
    // The definition as stored now, with what others changed.
    if (!showLedger(m_current, currentRowid()))
        ledgerGone();
}

void LedgerDesignPanel::cmdAddReport_Click()
{
    const QStringList existing = names();
    // An empty name ends the loop and adds nothing. Each refusal asks again with the refused name
    // as the default.
    QString name = inputBox(window(), QStringLiteral("请输入台帐名："), QStringLiteral("新建台帐"), proposedLedgerName(existing));
    const auto taken = [&] {
        name = inputBox(window(), QStringLiteral("台帐“%1”已经存在，请重新输入：").arg(name), QStringLiteral("重命名"), name);
    };
    while (!name.isEmpty()) {
        if (!fitsBytes(name, kLedgerNameBytes)) {
            name = inputBox(window(), QStringLiteral("台帐“%1”的长度太大，请重新输入：").arg(name), QStringLiteral("重命名"), name);
        } else if (ledgerNameTaken(existing, name)) {
            taken();
        } else {
            // the table decides: another program may have added the name since the list was read
            const DbError e = m_book.add(name);
            if (!e)
                break;
            if (!e.isUniqueViolation())
                return showError(e.text);
            taken();
        }
    }
    if (name.isEmpty())
        return;
    // The list read again, so that the new ledger is listed with its rowid.
    rereadLedgers(List1->count());
    // rereadLedgers was asked for one row past the old last, which it clamps to the new last. This
    // loop then selects the new ledger by name wherever the table order placed it.
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() == name)
            List1->setCurrentRow(i);
    }
}

void LedgerDesignPanel::cmdRename_Click()
{
    QListWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    if (m_setup.kind.isProtected(m_current)) {
        msg::warning(window(), QStringLiteral("该台帐不允许被重命名！"), msg::kTitleOperation);
        return;
    }
    // Leaving out the current row lets the ledger's own name in another letter case pass
    // ledgerNameTaken, which ignores case.
    QStringList others = names();
    others.removeAt(List1->currentRow());
    QString name = inputBox(window(), QStringLiteral("请输入新的台帐名："), QStringLiteral("重命名"), m_current);
    const auto taken = [&] {
        name = inputBox(window(), QStringLiteral("台帐 “%1” 已经存在，请重新输入：").arg(name), QStringLiteral("重命名"), name);
    };
    while (true) {
        // The same name ends without change; another letter case is a new name.
        if (name.isEmpty() || name == m_current)
            return;
        if (!fitsBytes(name, kLedgerNameBytes)) {
            name = inputBox(window(), QStringLiteral("台帐“%1”的长度太大，请重新输入：").arg(name), QStringLiteral("重命名"), name);
        } else if (ledgerNameTaken(others, name)) {
            taken();
        } else {
            // the table decides: another program may have given a ledger the name meanwhile
            const DbError e = m_book.rename(m_current, name, currentRowid());
            if (!e)
                break;
            if (e.isRowGone())
                return ledgerGone(); // renamed or deleted meanwhile: the list shows what the file holds
            if (!e.isUniqueViolation())
                return showError(e.text);
            taken();
        }
    }
    // The item keeps the rowid it was listed with; m_current follows the new name, so later saves
    // and deletes address it.
    m_current = name;
    item->setText(name);
}

void LedgerDesignPanel::cmdDeleteReport_Click()
{
    const int row = List1->currentRow();
    if (row < 0)
        return;
    if (m_setup.kind.isProtected(m_current)) {
        msg::warning(window(), QStringLiteral("该台帐不允许被删除！"), msg::kTitleOperation);
        return;
    }
    if (!msg::askWarning(window(), QStringLiteral("确实要删除该台帐吗？"), msg::kTitleOperation))
        return;
    // Passing the rowid makes remove refuse a ledger that is no longer the one listed and report
    // it as gone.
    if (DbError e = m_book.remove(m_current, currentRowid())) {
        if (e.isRowGone())
            return ledgerGone(); // renamed or deleted meanwhile: the list shows what the file holds
        return showError(e.text);
    }
    {
        // Signals are blocked so that List1_Click does not run for whichever row the removal makes
        // current.
        const QSignalBlocker quiet(List1);
        delete List1->takeItem(row);
    }
    if (List1->count() == 0) {
        m_current.clear();
        updateButtons();
        return;
    }
    // Deleting row 2 of 3 selects row 1. The row number may be unchanged after the removal, in
    // which case no signal fires, so List1_Click is called directly.
    List1->setCurrentRow(qMin(row, List1->count() - 1));
    List1_Click();
}

void LedgerDesignPanel::cmdClear_Click()
{
    // Clearing leaves m_current and m_shown as they were, so a following 保存 treats every choice
    // that was shown and is now blank as changed.
    for (QComboBox *box : {Combo4[0], Combo4[1], Combo4[2], Combo5[0], Combo5[1], Combo5[2], Combo6[0], Combo6[1]})
        setBoxText(box, QString());
    // Blanking level 1 runs categoryChanged(0) when its text changes, and that empties levels 2
    // and 3.
    setBoxText(Combo3[0], QString());
    for (int i = 0; i < List2->count(); ++i)
        List2->item(i)->setCheckState(Qt::Unchecked);
    if (m_setup.clearSelectsFirstLeftOut && List2->count() > 0)
        List2->setCurrentRow(0);
}

} // namespace qorva
