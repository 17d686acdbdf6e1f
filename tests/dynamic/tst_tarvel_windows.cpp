// Every command of tarvel's menus opens a window of its own (not the "not yet available" notice),
// and every one of them opens and closes on a small plant without failing.
#include "CareFixture.h"
#include "gui/MessageBox.h"
#include "shell/MenuTable.h"
#include "shell/Submain.h"
#include "shell/WindowCatalog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

using namespace qorva;
using namespace tarvel;

class TstTarvelWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerWindows(); }
    void everyCommandHasItsWindow();
    void everyWindowOpensAndCloses();
};

void TstTarvelWindows::everyCommandHasItsWindow()
{
    QStringList missing;
    for (const CareMenu &menu : careMenus())
        for (const MenuCommand &c : menu.commands)
            if (!isRegistered(c.form))
                missing << c.form;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void TstTarvelWindows::everyWindowOpensAndCloses()
{
    CareFixture f;
    set_shared_connection(f.db());
    QWidget owner;
    owner.show();
    for (const CareMenu &menu : careMenus()) {
        for (const MenuCommand &c : menu.commands) {
            msg::Script boxes; // a message at opening is answered with its default button
            if (!c.callerTag.isEmpty())
                caller_tag() = c.callerTag;
            QString opened;
            // Close the window as soon as its modal loop runs (repeat until it is up).
            QTimer closer;
            closer.setInterval(20);
            connect(&closer, &QTimer::timeout, [&] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    opened = w->objectName();
                    w->close();
                    if (auto *d = qobject_cast<QDialog *>(w))
                        d->reject();
                }
            });
            closer.start();
            showWindow(c.form, &owner, c.caption);
            closer.stop();
            QVERIFY2(!opened.isEmpty(), qPrintable(c.form));
            // On a sound plant no window has anything to say at opening (a failed statement of
            // the window would show its error here).
            QVERIFY2(boxes.count() == 0, qPrintable(c.form + QLatin1String(": ") + boxes.texts().join(QLatin1Char('|'))));
        }
    }
}

QTEST_MAIN(TstTarvelWindows)
#include "tst_tarvel_windows.moc"
