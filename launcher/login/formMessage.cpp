#include "login/formMessage.h"

#include "gui/FixedDialog.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qorva::launcher {

// Builds a small frameless, always-on-top tool window with one label, sized once to its content
// and centred on the screen; it deletes itself when closed.
formMessage::formMessage(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("formMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#formMessage { border: 1px solid #7a8796; background: #f3f6fa; }"));
    auto *label = new QLabel(QStringLiteral("口令错误，系统即将被关闭……"), this);
    label->setObjectName(QStringLiteral("Label1"));
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(28, 22, 28, 22);
    box->addWidget(label);
    adjustSize();
    // Fixing the size to the hint after adjustSize keeps the box exactly as large as the label
    // plus its 28 and 22 px margins.
    setFixedSize(sizeHint());
    gui::centreOnScreen(this);
}

} // namespace qorva::launcher
