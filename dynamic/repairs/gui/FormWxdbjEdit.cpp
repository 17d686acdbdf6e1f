/*
 * Adds, changes or deletes one catalogue spare part, the mode choosing title, object name and
 * whether the three boxes can be typed into. confirm writes at once: a delete asks first and
 * deletes by id, while an add or edit is retried while it reports conflicts, the edit comparing
 * against m_read, the part as read when the dialog opened. resultPart() tells the caller which
 * part to make current: the id written, or m_following after a delete or when the part was found
 * gone, which also sets rowGone().
 */
#include "repairs/gui/FormWxdbjEdit.h"

#include "gui/ByteLimitGuard.h"
#include "gui/EditConflicts.h"
#include "gui/MessageBox.h"
#include "repairs/core/Messages.h"
#include "repairs/gui/Placement.h"
#include "repairs/gui/WindowParts.h"
#include "shell/Submain.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace qorva;

namespace tarvel {

FormWxdbjEdit::FormWxdbjEdit(Mode mode, const SparePart &part, qint64 following, QWidget *owner)
    : QDialog(owner), m_mode(mode), m_part(part), m_read(partSnapshot(part)), m_following(following)
{
    // Both tables are indexed by int(mode), in the enum's order Add, Edit, Delete.
    static const char *const kNames[] = {"FormWxdbjAdd", "FormWxdbjEdit", "FormWxdbjDelete"};
    static const char *const kCaptions[] = {"新增备件", "修改备件", "删除备件"};
    setObjectName(QString::fromLatin1(kNames[int(mode)]));
    setWindowTitle(QString::fromUtf8(kCaptions[int(mode)]));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    centreOnScreenWhenShown(this);

    const char *labels[] = {"备件编号", "备件名称", "备件规格"};
    const char *names[] = {"Text1(0)", "Text1(1)", "Text2"};
    const int limits[] = {kPartNumberBytes, kPartNameBytes, kPartSpecBytes};
    const QString values[] = {part.bh, part.mc, part.bz};
    auto *layout = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        m_boxes[i]->setMinimumWidth(240);
        ByteLimitGuard *guard = ByteLimitGuard::attach(m_boxes[i], limits[i]);
        // An add starts with empty boxes; otherwise the guard is given each value before its box.
        if (mode != Mode::Add) {
            guard->accept(values[i]);
            m_boxes[i]->setText(values[i]);
        }
        // A delete shows the part in boxes that cannot be changed.
        m_boxes[i]->setEnabled(mode != Mode::Delete);
        layout->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        layout->addWidget(m_boxes[i], i, 1);
    }
    layout->addWidget(okCancelButtons(this, [this] { confirm(); }), 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FormWxdbjEdit::confirm()
{
    const QSqlDatabase db = shared_connection();
    if (m_mode == Mode::Delete) {
        if (!msg::askWarning(this, kPartDeleteQuestion)) {
            // Declining the question closes the whole dialog unwritten.
            reject();
            return;
        }
        if (DbError e = tarvel::deletePart(db, m_part.id)) {
            msg::warning(this, unknownErrorText(e));
            if (e.isRowGone())
                closeGone();
            // A delete error other than a row gone leaves the dialog open.
            return;
        }
        m_result = m_following;
        accept();
        return;
    }
    const QString bh = m_boxes[0]->text(), mc = m_boxes[1]->text(), bz = m_boxes[2]->text();
    PartEditResult r;
    for (;;) {
        r = m_mode == Mode::Add ? addPart(db, bh, mc, bz) : editPart(db, m_part.id, m_read, bh, mc, bz);
        if (r.status != PartEditResult::Status::Conflict)
            break;
        // Fields another program changed while the user edited them: the user decides.
        if (!gui::settleConflicts(this, m_read, r.conflicts))
            return;
    }
    if (r.status == PartEditResult::Status::Done) {
        m_result = r.id;
        accept();
        return;
    }
    msg::warning(this, r.message());
    if (r.error.isRowGone()) {
        closeGone();
        return;
    }
    // An empty name puts the focus on the name box (1); any other refusal on the number box (0).
    m_boxes[r.status == PartEditResult::Status::EmptyName ? 1 : 0]->setFocus();
}

void FormWxdbjEdit::closeGone()
{
    // Nothing the user can change brings the part back: the catalogue reads its parts again.
    m_rowGone = true;
    m_result = m_following;
    reject();
}

} // namespace tarvel
