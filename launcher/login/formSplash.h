#pragma once
#include "session/SubMain.h"

#include <QTimer>
#include <QWidget>

class QLabel;

namespace qorva::launcher {

class FormLogin;

// The splash: the suite's picture, borderless and centred, for 29 ticks of 250 ms; then the
// login window. It cannot be skipped.
class formSplash : public QWidget {
    Q_OBJECT
public:
    explicit formSplash(SubMain &app);

    QTimer Timer1;
    int splash_ticks = 0;
    static constexpr int kTicks = 28; // the splash ends on the tick after this one

    void Timer1_Timer();
    // The login window opened when the splash ended (tests).
    FormLogin *login() const { return m_login; }

private:
    SubMain &m_app;
    QLabel *m_picture;
    FormLogin *m_login = nullptr;
};

} // namespace qorva::launcher
