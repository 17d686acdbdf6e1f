#pragma once
#include <QLabel>

namespace qorva::launcher {

// A borderless picture that reports presses and releases of any mouse button; one of the
// launcher's picture buttons.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QPixmap &pixmap, QWidget *parent);

Q_SIGNALS:
    void pressed(Qt::MouseButton button, const QPoint &globalPos);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace qorva::launcher
