#pragma once
// Working the ledger's modal windows in a test.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace qorva::test {

// Runs `f` on the modal window once it is shown.
template <typename F>
void whenModal(F f)
{
    QTimer::singleShot(0, qApp, [f] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            qFatal("no modal window");
        f(w);
    });
}

} // namespace qorva::test
