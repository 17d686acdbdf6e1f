/*
 * Shows a fixed-size picture with a pointing-hand cursor and turns every mouse press and release
 * into a signal.
 */
#include "start/PictureBox.h"

#include <QMouseEvent>

namespace qorva::launcher {

PictureBox::PictureBox(const QPixmap &pixmap, QWidget *parent) : QLabel(parent)
{
    setPixmap(pixmap);
    setFixedSize(pixmap.size());
    setCursor(Qt::PointingHandCursor);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event->button(), event->globalPosition().toPoint());
    // The event is accepted, so it does not pass on to the parent window.
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT released(event->button());
    event->accept();
}

} // namespace qorva::launcher
