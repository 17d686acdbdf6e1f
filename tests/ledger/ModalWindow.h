#pragma once
// Working the ledger's modal windows in a test.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

namespace qorva::test {

// Runs `f` on the modal window once it is shown. A window that yields to its event loop before
// it shows the modal one (an import between two rows) is waited for, up to half a minute.
template <typename F>
void whenModal(F f, QDeadlineTimer deadline = QDeadlineTimer(30000))
{
    QTimer::singleShot(0, qApp, [f, deadline] {
        QWidget *w = QApplication::activeModalWidget();
        if (w)
            return f(w);
        if (deadline.hasExpired())
            qFatal("no modal window");
        QTimer::singleShot(5, qApp, [f, deadline] { whenModal(f, deadline); });
    });
}

} // namespace qorva::test
