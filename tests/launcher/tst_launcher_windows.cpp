#include <QTest>
class TstLauncherWindows : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TstLauncherWindows)
#include "tst_launcher_windows.moc"
