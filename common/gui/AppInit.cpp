#include "gui/AppInit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

namespace qorva::gui {

namespace {

// The frame around a window's client area: its own once the window manager has framed it, else
// that of another framed window of the program, else a usual title bar and border.
QMargins frameMargins(const QWidget *w)
{
    auto margins = [](const QWidget *t) {
        const QRect f = t->frameGeometry();
        const QRect g = t->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    if (w->frameGeometry() != w->geometry())
        return margins(w);
    for (const QWidget *t : QApplication::topLevelWidgets()) {
        if (t != w && t->isVisible() && t->frameGeometry() != t->geometry())
            return margins(t);
    }
    return QMargins(4, 28, 4, 4);
}

// Keeps every window of the program inside the work area of its screen, frame and title bar
// included: a window that its placement (its own, or the centring on its owner) puts partly
// outside is moved in; one taller or wider than the area keeps its title bar and left edge on
// the screen.
class WorkAreaGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !w->isMaximized() && !w->isFullScreen()) {
                // At once, with the frame of the program's other windows; again once the window
                // manager has framed this one.
                for (int delay : {0, 300}) {
                    QTimer::singleShot(delay, w, [w = QPointer<QWidget>(w)] {
                        if (w)
                            keepInWorkArea(w);
                    });
                }
            }
        }
        return false;
    }

private:
    static void keepInWorkArea(QWidget *w)
    {
        const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen || !w->isVisible() || w->isMaximized())
            return;
        const QRect area = screen->availableGeometry();
        const QRect client = w->geometry();
        const QRect outer = client.marginsAdded(frameMargins(w));
        QPoint shift;
        if (outer.right() > area.right())
            shift.rx() = area.right() - outer.right();
        if (outer.left() + shift.x() < area.left())
            shift.rx() = area.left() - outer.left();
        if (outer.bottom() > area.bottom())
            shift.ry() = area.bottom() - outer.bottom();
        if (outer.top() + shift.y() < area.top())
            shift.ry() = area.top() - outer.top();
        if (!shift.isNull())
            w->setGeometry(client.translated(shift));
    }
};

} // namespace

void initApplication(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *tr = new QTranslator(&app);
    if (tr->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(tr);
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPointSize(10);
    QApplication::setFont(f);
    app.installEventFilter(new WorkAreaGuard(&app));
}

QFont fixedPitchCjkFont(int pixelSize)
{
    QFont f(QStringLiteral("WenQuanYi Zen Hei Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(std::max(2, pixelSize - pixelSize % 2));
    return f;
}

} // namespace qorva::gui
