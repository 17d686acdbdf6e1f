/*
 * Shows the splash picture in a fixed-size frameless window and counts 250 ms timer ticks. Once
 * the count passes kTicks, it opens the login window and closes itself, which deletes it.
 */
#include "login/formSplash.h"

#include "gui/FixedDialog.h"
#include "gui/MessageBox.h"
#include "login/FormLogin.h"
#include "system/DialogLook.h"

#include <QLabel>

namespace qorva::launcher {

formSplash::formSplash(SubMain &app) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_app(app)
{
    setObjectName(QStringLiteral("formSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(look::twips(6465), look::twips(4680));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("ShockwaveFlash1"));
    m_picture->setGeometry(rect());
    m_picture->setScaledContents(true);
    const QPixmap pix = look::picture(QStringLiteral("splash.png"));
    m_picture->setPixmap(pix);
    gui::centreOnScreen(this);

    Timer1.setInterval(250);
    connect(&Timer1, &QTimer::timeout, this, &formSplash::Timer1_Timer);
    Timer1.start();
    if (pix.isNull())
        msg::warning(this, QStringLiteral("找不到启动画面的图片"));
}

void formSplash::Timer1_Timer()
{
    ++splash_ticks;
    // With kTicks at 28, the 29th tick, about 7.25 s after the start, moves on; earlier ticks only
    // count.
    if (splash_ticks <= kTicks)
        return;
    Timer1.stop();
    m_login = new FormLogin(m_app);
    // The login window has no parent, so it outlives the splash that closes on the next line.
    if (m_login->load())
        m_login->show();
    else
        m_login->close();
    close();
}

} // namespace qorva::launcher
