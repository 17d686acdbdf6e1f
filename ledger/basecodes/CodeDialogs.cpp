/*
 * One dialog class serves the add, change and delete of item codes in a FormCode list, and its
 * mode picks the widgets. load fills the fields from the list's current row through m_rules.find,
 * which also fills the snapshot m_read, and starts watchEdits in change mode. cmdOK_Click deletes;
 * adds what is typed; or, for a change, takes the touched fields over the loaded row and saves
 * through saveChange. After a save it rereads the list with the saved code current.
 */
#include "basecodes/CodeDialogs.h"

#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "basecodes/FieldLimits.h"
#include "basecodes/FormCode.h"
#include "shared/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace qorva::ledger {

CodeDialog::CodeDialog(FormCode &list, Mode mode, const QString &form)
    : BaseCodeDialog(list, mode, form, QStringLiteral("项目代码")), m_rules(list.session().equipment())
{
    if (mode == Mode::Delete) {
        // The delete dialog shows the item as text, so a stored item the list lacks still shows;
        // m_item stays null in this mode.
        m_itemText = addLine(QStringLiteral("项目名称"), QStringLiteral("txtItem"), 0);
    } else {
        m_item = new QComboBox(m_frame);
        m_item->setObjectName(QStringLiteral("CombItem"));
        m_item->addItems(ItemCodes::items());
        // No item is chosen at first, so the position box stays empty until one is.
        m_item->setCurrentIndex(-1);
        addRow(QStringLiteral("项目名称"), m_item);
    }
    m_code = addLine(QStringLiteral("项目代码"), QStringLiteral("txtCode"), limits::kCode);
    m_explain = addLine(QStringLiteral("代码说明"), QStringLiteral("txtExplain"), limits::kExplain);
    // The add dialog holds one digit; the change dialog has no limit on it.
    m_codeNo = addLine(QStringLiteral("所属第几位码"), QStringLiteral("txtCodeNo"), mode == Mode::Add ? limits::kCodeNo : 0);
    KeyFilter::attach(m_codeNo, [this](QChar key) {
        // Each key is judged against the item chosen at that moment.
        return ItemCodes::positionKeyAllowed(chosenItem(), key) ? KeyVerdict::Take : KeyVerdict::Refuse;
    });
    connect(m_codeNo, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The clear fires textChanged again with empty text, which ends there.
        if (chosenItem().isEmpty() && !t.isEmpty())
            m_codeNo->clear(); // no position without an item
    });
    const char *const captions[] = {"是否不参与折旧", "是否可状态管理", "是否可动态管理", "是否不作为单台设备管理"};
    for (int i = 0; i < 4; ++i) {
        m_checks[i] = new QCheckBox(QString::fromUtf8(captions[i]), m_frame);
        m_checks[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        addWide(m_checks[i]);
    }
    if (mode == Mode::Delete) {
        // Casts give the initializer list a single element type.
        for (QWidget *w : {static_cast<QWidget *>(m_itemText), static_cast<QWidget *>(m_code),
                           static_cast<QWidget *>(m_explain), static_cast<QWidget *>(m_codeNo)})
            w->setEnabled(false);
        for (QCheckBox *c : m_checks)
            c->setEnabled(false);
    }
}

QString CodeDialog::chosenItem() const
{
    if (m_item)
        return m_item->currentIndex() < 0 ? QString() : m_item->currentText();
    return m_itemText->text();
}

bool CodeDialog::load()
{
    if (m_mode == Mode::Add)
        return true;
    DbError e;
    // Looks the row up again by the Item and code of the list's current row, filling m_read with
    // its stored columns.
    const std::optional<ItemCode> row = m_rules.find(m_list.currentValue(QStringLiteral("Item")).toString(),
                                                     m_list.currentValue(QStringLiteral("code")).toString(), &e, &m_read);
    if (e || !row) {
        // A row gone since the list read it is said, and the list shows what the file holds.
        showError(e ? e : DbError::rowGone());
        return false;
    }
    m_loaded = *row;
    if (m_item)
        m_item->setCurrentIndex(m_item->findText(row->item));
    else
        m_itemText->setText(row->item);
    m_code->setText(row->code);
    m_explain->setText(row->explain);
    m_codeNo->setText(row->codeNo);
    const bool flags[] = {row->ifzhejiu, row->ifhuizong, row->ifdongtai, row->ifdantai};
    for (int i = 0; i < 4; ++i)
        m_checks[i]->setChecked(flags[i]);
    // Only change mode creates this state with m_item non-null, so disabling it here is reached in
    // that mode alone.
    if (m_mode == Mode::Edit && row->ifdelete) {
        // A delivered code keeps its item, character and position.
        m_item->setEnabled(false);
        m_code->setEnabled(false);
        m_codeNo->setEnabled(false);
    }
    if (m_mode == Mode::Edit)
        watchEdits();
    return true;
}

ItemCode CodeDialog::typed() const
{
    ItemCode c;
    c.item = chosenItem();
    c.code = m_code->text();
    c.explain = m_explain->text();
    c.codeNo = m_codeNo->text();
    c.ifzhejiu = m_checks[0]->isChecked();
    c.ifhuizong = m_checks[1]->isChecked();
    c.ifdongtai = m_checks[2]->isChecked();
    c.ifdantai = m_checks[3]->isChecked();
    return c;
}

QWidget *CodeDialog::fieldWidget(int field) const
{
    switch (field) {
    case ItemCodes::Item:
        return m_item;
    case ItemCodes::Code:
        return m_code;
    case ItemCodes::Explain:
        return m_explain;
    // CodeNo and every other field number, the four flags among them, focus the position box.
    default:
        return m_codeNo;
    }
}

void CodeDialog::cmdOK_Click()
{
    if (m_mode == Mode::Delete) {
        if (msg::askWarning(this, QStringLiteral("确实要删除该项目代码吗？"))) {
            // The row index is taken before the delete so the reread falls back to the same
            // position: the next row, or the last.
            const int row = m_list.currentRow();
            if (DbError e = m_rules.remove(m_loaded)) {
                showError(e);
                return;
            }
            m_list.reread({}, row);
        }
        // Reached also when the user declined the question, which closes the dialog without
        // deleting.
        accept();
        return;
    }
    const ItemCode typedCode = typed();
    // A box the user left alone keeps what is stored: a text too long for its box shows empty, an
    // item the list lacks (stored with a blank after it) as none, and so does the position then.
    Given given;
    const std::pair<const QWidget *, ItemCodes::Field> boxes[] = {
        {m_item, ItemCodes::Item},          {m_code, ItemCodes::Code},          {m_explain, ItemCodes::Explain},
        {m_codeNo, ItemCodes::CodeNo},      {m_checks[0], ItemCodes::IfZhejiu}, {m_checks[1], ItemCodes::IfHuizong},
        {m_checks[2], ItemCodes::IfDongtai}, {m_checks[3], ItemCodes::IfDantai}};
    for (const auto &[box, field] : boxes) {
        if (touched(box))
            given.insert(field);
    }
    // In change mode, untouched fields come from the loaded row; `c` is then used to find the
    // saved row in the list.
    const ItemCode c = m_mode == Mode::Add ? typedCode : ItemCodes::merged(m_loaded, typedCode, given);
    // The checks run inside the save's writing transaction, against the table as it is then.
    Check refusal;
    if (m_mode == Mode::Add) {
        if (stopsSave(m_rules.add(c, &refusal), refusal))
            return;
    } else if (!saveChange(m_read, [&](const RowSnapshot &read, QList<FieldConflict> *conflicts) {
                   return m_rules.update(read, m_loaded, typedCode, given, conflicts, &refusal);
               })
               || stopsSave({}, refusal)) {
        return;
    }
    // The saved row is found by its code, ignoring case, and its exact item; with no match the
    // first row becomes current.
    m_list.reread([&](int row) {
        return m_list.value(row, QStringLiteral("code")).toString().compare(c.code, Qt::CaseInsensitive) == 0
            && m_list.value(row, QStringLiteral("Item")).toString() == c.item;
    });
    accept();
}

} // namespace qorva::ledger
