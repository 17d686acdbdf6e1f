#include <QTest>
class TstHoursGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};
QTEST_MAIN(TstHoursGui)
#include "tst_hours_gui.moc"
