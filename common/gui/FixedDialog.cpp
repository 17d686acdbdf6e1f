#include "gui/FixedDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qorva::gui {

void setFixedDialogFlags(QWidget *w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                      | Qt::MSWindowsFixedSizeDialogHint);
}

void fixSizeToContents(QWidget *w, QSize atLeast)
{
    w->adjustSize();
    w->setFixedSize(w->size().expandedTo(atLeast));
}

void centreOnScreen(QWidget *w)
{
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

} // namespace qorva::gui
