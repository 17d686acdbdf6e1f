/*
 * Base of the add, change and delete dialogs of a base-code list. Subclasses fill the frame's
 * two-column grid by calling addLine, addRow and addWide in display order, each taking the next
 * row. Refusals go through refuse and database errors through showError; a row gone rereads the
 * list and closes the dialog. For a change, watchEdits records which boxes the user touched, and
 * saveChange repeats the subclass's save through gui::saveSettling until it settles.
 */
#include "basecodes/BaseCodeDialog.h"

#include "gui/ByteLimitGuard.h"
#include "gui/EditConflicts.h"
#include "gui/FixedDialog.h"
#include "gui/MessageBox.h"
#include "basecodes/BaseCodeList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorva::ledger {

// An enum value outside the three cases also falls out of the switch and gets 删除.
QString BaseCodeDialog::captionOf(Mode mode)
{
    switch (mode) {
    case Mode::Add:
        return QStringLiteral("添加");
    case Mode::Edit:
        return QStringLiteral("修改");
    case Mode::Delete:
        break;
    }
    return QStringLiteral("删除");
}

BaseCodeDialog::BaseCodeDialog(BaseCodeList &list, Mode mode, const QString &form, const QString &frameCaption)
    : LedgerDialog(&list, Status::OwnerAndOwn), m_list(list), m_mode(mode)
{
    setObjectName(form);
    setWindowTitle(captionOf(mode));
    setPlacement(Place::CentreOnScreen);

    m_frame = new QGroupBox(frameCaption, this);
    m_form = new QGridLayout(m_frame);
    m_form->setColumnMinimumWidth(1, 220);
    m_ok = new QPushButton(QStringLiteral("确 定"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取 消"), this);
    m_cancel->setObjectName(QStringLiteral("cmdcancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_frame);
    lay->addLayout(buttons);
}

QLineEdit *BaseCodeDialog::addLine(const QString &caption, const QString &name, int maxBytes)
{
    auto *e = new QLineEdit(m_frame);
    e->setObjectName(name);
    // A zero or negative maxBytes attaches no guard, so the field takes any length.
    if (maxBytes > 0)
        ByteLimitGuard::attach(e, maxBytes);
    addRow(caption, e);
    return e;
}

void BaseCodeDialog::addRow(const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, m_frame);
    // Labels align to the top so they stay level with the first line of a tall field.
    m_form->addWidget(label, m_rows, 0, Qt::AlignRight | Qt::AlignTop);
    m_form->addWidget(field, m_rows, 1);
    ++m_rows;
}

void BaseCodeDialog::addWide(QWidget *field)
{
    // Spans both columns, for check boxes with their own caption.
    m_form->addWidget(field, m_rows, 0, 1, 2);
    ++m_rows;
}

void BaseCodeDialog::showEvent(QShowEvent *e)
{
    // Focus order is set on the first show only, after the subclass has added every field to the
    // frame.
    if (!m_focusSet) {
        m_focusSet = true;
        gui::fieldsBeforeButtons(m_frame, {m_ok, m_cancel});
    }
    LedgerDialog::showEvent(e);
}

void BaseCodeDialog::refuse(const Refusal &r)
{
    msg::warning(this, r.message);
    // fieldWidget may return null (a combo box a mode did not create); then only the message
    // shows.
    QWidget *field = fieldWidget(r.field);
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (!r.selectAll)
        return;
    // A combo box has a line to select only when it is editable.
    if (auto *e = qobject_cast<QLineEdit *>(field))
        e->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(field); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

void BaseCodeDialog::showError(const DbError &e)
{
    msg::warning(this, e.text);
    if (!e.isRowGone())
        return;
    // No match is given, so the list keeps the same row index, clamped to the last row if rows
    // vanished.
    m_list.reread({}, m_list.currentRow());
    reject();
}

void BaseCodeDialog::watchEdits()
{
    for (QLineEdit *e : m_frame->findChildren<QLineEdit *>()) {
        // The line of an editable list box counts for the list box.
        QWidget *box = qobject_cast<QComboBox *>(e->parentWidget()) ? e->parentWidget() : static_cast<QWidget *>(e);
        connect(e, &QLineEdit::textEdited, this, [this, box] { m_touched.insert(box); });
    }
    for (QComboBox *c : m_frame->findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, [this, c] { m_touched.insert(c); });
    for (QCheckBox *c : m_frame->findChildren<QCheckBox *>())
        connect(c, &QCheckBox::clicked, this, [this, c] { m_touched.insert(c); });
    // A plain text box tells no user edit apart: it is watched only once the program filled it.
    for (QPlainTextEdit *t : m_frame->findChildren<QPlainTextEdit *>())
        connect(t, &QPlainTextEdit::textChanged, this, [this, t] { m_touched.insert(t); });
}

bool BaseCodeDialog::stopsSave(const DbError &e, const Check &refusal)
{
    if (e)
        showError(e);
    else if (refusal)
        refuse(*refusal);
    // An engine error wins; the refusal is shown only when there is no error.
    return e || refusal;
}

bool BaseCodeDialog::saveChange(RowSnapshot &read,
                                const std::function<DbError(const RowSnapshot &, QList<FieldConflict> *)> &save)
{
    // `read` is passed by reference into each run, so every retry sees the snapshot as
    // saveSettling holds it then.
    const gui::SettledSave saved = gui::saveSettling(this, read, [&](QList<FieldConflict> *conflicts) { return save(read, conflicts); });
    if (saved.error)
        showError(saved.error);
    return saved.saved();
}

} // namespace qorva::ledger
