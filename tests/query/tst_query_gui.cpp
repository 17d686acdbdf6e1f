#include <QTest>
class TestQueryGui : public QObject { Q_OBJECT };
QTEST_MAIN(TestQueryGui)
#include "tst_query_gui.moc"
