/*
 * Builds the find frame of the machine lists and runs its search: findEquipment trims the box's
 * text, refuses an empty one, passes the rest to the caller's lookup and reports a database error
 * or a miss in a message box.
 */
#include "shared/FindEquipment.h"

#include "gui/ByteLimitGuard.h"
#include "gui/MessageBox.h"
#include "shared/Controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qorva::ledger {

FindFrame makeFindFrame(QWidget *parent, const QString &caption)
{
    FindFrame f;
    f.frame = new QGroupBox(caption, parent);
    f.txtToFind = new QLineEdit(f.frame);
    f.txtToFind->setObjectName(QStringLiteral("txtToFind"));
    ByteLimitGuard::attach(f.txtToFind, 10);
    f.cmdFind = makeButton(f.frame, QStringLiteral("cmdFind"), QStringLiteral("查 找"));
    auto *lay = new QHBoxLayout(f.frame);
    // Stretch 1 gives the box all spare width, so the button keeps its own size.
    lay->addWidget(f.txtToFind, 1);
    lay->addWidget(f.cmdFind);
    return f;
}

std::optional<qint64> findEquipment(QLineEdit *box, const FindLookup &lookup, const FindMessages &messages)
{
    QWidget *w = box->window();
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        msg::information(w, messages.empty);
        box->setFocus();
        return std::nullopt;
    }
    DbError e;
    const std::optional<qint64> id = lookup(text, &e);
    // An error wins over any key the lookup returned, and the focus is left where it is.
    if (e) {
        msg::warning(w, e.text);
        return std::nullopt;
    }
    if (!id) {
        msg::information(w, messages.none);
        box->setFocus();
    }
    return id;
}

} // namespace qorva::ledger
