#include "intactness/gui/Form_sz_tz.h"

#include "intactness/core/LedgerStore.h"
#include "plans/gui/WindowParts.h"
#include "shared/InputBox.h"

#include "core/Gbk.h"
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

using namespace qorva;

namespace tarvel {

namespace {

constexpr int kColumnRole = Qt::UserRole;
constexpr int kPositionRole = Qt::UserRole + 1;
constexpr int kCodeRole = Qt::UserRole + 2;

const QString kUnknownNumber = QStringLiteral("无法识别的编号");

QComboBox *codeBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(150);
    return box;
}

void setBoxText(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

} // namespace

Form_sz_tz::Form_sz_tz(const QSqlDatabase &db, QWidget *owner) : QDialog(owner), m_db(db)
{
    setObjectName(QStringLiteral("Form_sz_tz"));
    setWindowTitle(QStringLiteral("设备完好台帐设置"));
    build();
    fillLists();
}

void Form_sz_tz::build()
{
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMinimumWidth(200);

    auto frame = [this](const char *name, const QString &caption, QComboBox **boxes, int count, const char *boxName) {
        QGroupBox *f = namedFrame(this, name, caption);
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

    auto button = [this](const char *name, const char *caption) { return namedButton(this, name, caption); };
    QPushButton *add = button("cmdAddReport", "新建台帐");
    cmdRename = button("cmdRename", "重 命 名");
    cmdDeleteReport = button("cmdDeleteReport", "删除台帐");
    QPushButton *clear = button("cmdClear", "清  空");
    QPushButton *save = button("cmdSave", "保  存");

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
    layout->addLayout(left);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    for (int level = 0; level < 2; ++level)
        connect(Combo3[level], &QComboBox::currentTextChanged, this, [this, level] { categoryChanged(level); });
    connect(add, &QPushButton::clicked, this, &Form_sz_tz::cmdAddReport_Click);
    connect(cmdRename, &QPushButton::clicked, this, &Form_sz_tz::cmdRename_Click);
    connect(cmdDeleteReport, &QPushButton::clicked, this, &Form_sz_tz::cmdDeleteReport_Click);
    connect(clear, &QPushButton::clicked, this, &Form_sz_tz::cmdClear_Click);
    connect(save, &QPushButton::clicked, this, &Form_sz_tz::cmdSave_Click);
}

void Form_sz_tz::showError(const QString &text) { msg::warning(this, text, msg::kTitleOperation); }

void Form_sz_tz::fillLists()
{
    DbError err;
    for (const CodeEntry &c : readLeftOutCodes(m_db, &err)) {
        auto *item = new QListWidgetItem(c.text, List2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kColumnRole, codeColumn(c.item));
        item->setData(kPositionRole, c.position);
        item->setData(kCodeRole, c.code);
    }
    if (err)
        return showError(err.text);
    if (List2->count() > 0)
        List2->setCurrentRow(0);
    for (const CodeEntry &c : readCodes(m_db, &err)) {
        QComboBox *box = nullptr;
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
    for (QComboBox *box : {Combo4[0], Combo4[1], Combo4[2], Combo5[0], Combo5[1], Combo5[2], Combo6[0], Combo6[1]})
        setBoxText(box, QString());
    {
        const QSignalBlocker quiet(Combo3[0]);
        Combo3[0]->addItems(categoryEntries(m_db, 1, QString(), &err));
        setBoxText(Combo3[0], QString());
    }
    if (err)
        return showError(err.text);
    const QStringList ledgers = ledgerNames(m_db, false, &err);
    if (err)
        return showError(err.text);
    List1->addItems(ledgers);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    updateButtons();
}

QStringList Form_sz_tz::names() const
{
    QStringList out;
    for (int i = 0; i < List1->count(); ++i)
        out << List1->item(i)->text();
    return out;
}

void Form_sz_tz::List1_Click()
{
    if (QListWidgetItem *item = List1->currentItem())
        showLedger(item->text());
    updateButtons();
}

void Form_sz_tz::updateButtons()
{
    const bool changeable = List1->currentItem() && !isProtectedLedger(m_current);
    cmdRename->setEnabled(changeable);
    cmdDeleteReport->setEnabled(changeable);
}

void Form_sz_tz::showCodes(QComboBox *const *boxes, int count, const QString &pattern)
{
    for (int p = 0; p < count; ++p) {
        const QString c = pattern.mid(p, 1);
        if (c.isEmpty() || c == QLatin1String("_")) {
            setBoxText(boxes[p], QString());
            continue;
        }
        DbError err;
        setBoxText(boxes[p], codeText(m_db, c, p + 1, &err));
        if (err)
            showError(err.text);
    }
}

void Form_sz_tz::categoryChanged(int level)
{
    // A level's text fills the list of the next level and empties the levels below.
    const QString text = Combo3[level]->currentText();
    for (int below = level + 1; below < 3; ++below) {
        const QSignalBlocker quiet(Combo3[below]);
        Combo3[below]->clear();
        setBoxText(Combo3[below], QString());
    }
    if (!text.isEmpty()) {
        DbError err;
        const QSignalBlocker quiet(Combo3[level + 1]);
        Combo3[level + 1]->addItems(categoryEntries(m_db, level + 2, text.left(level + 1), &err));
        setBoxText(Combo3[level + 1], QString());
        if (err)
            showError(err.text);
    }
}

void Form_sz_tz::showCategory(const QString &number)
{
    setBoxText(Combo3[0], QString());
    bool missing = false;
    for (int level = 0; level < number.size() && level < 3; ++level) {
        QString text;
        if (!missing) {
            DbError err;
            text = categoryEntry(m_db, number.left(level + 1), &err);
            if (err)
                showError(err.text);
            missing = text.isEmpty();
        }
        if (missing) {
            // The deeper levels' lists go with their unknown parent; the first level keeps its list.
            const QSignalBlocker quiet(Combo3[level]);
            if (level > 0)
                Combo3[level]->clear();
            setBoxText(Combo3[level], kUnknownNumber);
            continue;
        }
        setBoxText(Combo3[level], text);
    }
}

void Form_sz_tz::showLedger(const QString &name)
{
    m_current = name;
    DbError err;
    const LedgerColumns c = readLedger(m_db, name, &err).value_or(LedgerColumns{});
    if (err)
        return showError(err.text);
    showCodes(Combo4, 3, c.sort);
    showCodes(Combo5, 3, c.label);
    showCodes(Combo6, 2, c.character);
    showCategory(c.number);
    const QList<LeftOutCode> leftOut = parseLeftOut(c.dongtai);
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
}

LedgerChoices Form_sz_tz::choices() const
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
        if (item->checkState() == Qt::Checked)
            ch.leftOut << LeftOutCode{item->data(kColumnRole).toString(), item->data(kPositionRole).toInt(),
                                      item->data(kCodeRole).toString()};
    }
    return ch;
}

void Form_sz_tz::cmdSave_Click()
{
    if (m_current.isEmpty() && !List1->currentItem())
        return;
    if (DbError e = saveLedger(m_db, m_current, buildLedger(choices())))
        showError(e.text);
}

void Form_sz_tz::cmdAddReport_Click()
{
    const QStringList existing = names();
    QString name = inputBox(this, QStringLiteral("请输入台帐名："), QStringLiteral("新建台帐"), proposedLedgerName(existing));
    while (!name.isEmpty()) {
        if (!fitsBytes(name, kLedgerNameBytes))
            name = inputBox(this, QStringLiteral("台帐“%1”的长度太大，请重新输入：").arg(name), QStringLiteral("重命名"), name);
        else if (ledgerNameTaken(existing, name))
            name = inputBox(this, QStringLiteral("台帐“%1”已经存在，请重新输入：").arg(name), QStringLiteral("重命名"), name);
        else
            break;
    }
    if (name.isEmpty())
        return;
    if (DbError e = addLedger(m_db, name))
        return showError(e.text);
    List1->addItem(name);
    List1->setCurrentRow(List1->count() - 1);
}

void Form_sz_tz::cmdRename_Click()
{
    QListWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    if (isProtectedLedger(m_current)) {
        msg::warning(this, QStringLiteral("该台帐不允许被重命名！"), msg::kTitleOperation);
        return;
    }
    QStringList others = names();
    others.removeAt(List1->currentRow());
    QString name = inputBox(this, QStringLiteral("请输入新的台帐名："), QStringLiteral("重命名"), m_current);
    while (true) {
        if (name.isEmpty() || name == m_current) // another letter case is a new name
            return;
        if (!fitsBytes(name, kLedgerNameBytes))
            name = inputBox(this, QStringLiteral("台帐“%1”的长度太大，请重新输入：").arg(name), QStringLiteral("重命名"), name);
        else if (ledgerNameTaken(others, name))
            name = inputBox(this, QStringLiteral("台帐 “%1” 已经存在，请重新输入：").arg(name), QStringLiteral("重命名"), name);
        else
            break;
    }
    if (DbError e = renameLedger(m_db, m_current, name))
        return showError(e.text);
    m_current = name;
    item->setText(name);
}

void Form_sz_tz::cmdDeleteReport_Click()
{
    const int row = List1->currentRow();
    if (row < 0 || isProtectedLedger(m_current))
        return;
    if (!msg::askWarning(this, QStringLiteral("确实要删除该台帐吗？"), msg::kTitleOperation))
        return;
    if (DbError e = deleteLedger(m_db, m_current))
        return showError(e.text);
    {
        const QSignalBlocker quiet(List1);
        delete List1->takeItem(row);
    }
    if (List1->count() == 0) {
        m_current.clear();
        updateButtons();
        return;
    }
    List1->setCurrentRow(qMin(row, List1->count() - 1));
    List1_Click();
}

void Form_sz_tz::cmdClear_Click()
{
    for (QComboBox *box : {Combo4[0], Combo4[1], Combo4[2], Combo5[0], Combo5[1], Combo5[2], Combo6[0], Combo6[1]})
        setBoxText(box, QString());
    setBoxText(Combo3[0], QString());
    for (int i = 0; i < List2->count(); ++i)
        List2->item(i)->setCheckState(Qt::Unchecked);
    if (List2->count() > 0)
        List2->setCurrentRow(0);
}

} // namespace tarvel
