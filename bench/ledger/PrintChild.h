#pragma once
// The child process of the ledger's print benchmarks: morbane's main window on a prepared plant,
// a print window opened by its menu command, an entry picked in its list, the print command
// clicked and timed to its preview on screen.
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "main/FormMain.h"
#include "shared/Session.h"

#include "PreviewTiming.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace bench::preview {

// morbane on the plant under `base` (its login in `base`/settings, its work date `workDate` when
// given): the window of the menu command `menu` opened, `item` picked in its list `list`, its
// button `button` clicked and timed; the times and memory as RESULT lines, the statements the
// click ran into `traced`, those the program ran before it beside. Not 0 when something was not
// there.
inline int ledgerPrintChild(int argc, char **argv, const QString &base, const QString &traced, const char *menu,
                            const char *list, const QString &item, const char *button, const QString &workDate = {})
{
    using namespace qorva;
    QApplication app(argc, argv);
    gui::initApplication(app);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + QStringLiteral("/settings"));
    msg::Script quiet;
    Trace trace; // from the program's start: what ran before the click, then the click's own
    trace.traceOpened(equipmentDbPath(base));
    DbError e;
    std::unique_ptr<ledger::Session> session = ledger::Session::open(base, &e);
    if (!session) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    ledger::FormMain main(*session);
    if (!main.load())
        return 1;
    main.show();
    (void)QTest::qWaitForWindowExposed(&main);
    if (!workDate.isEmpty())
        session->work_date = workDate;

    Watch watch;
    watch.onShown = [&] { trace.on = false; };
    Click click;
    bool clicked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        QWidget *w = QApplication::activeModalWidget();
        auto *entries = w ? w->findChild<QListWidget *>(QLatin1String(list)) : nullptr;
        if (clicked || !entries || !w->isVisible())
            return;
        clicked = true;
        poll.stop();
        const QList<QListWidgetItem *> found = entries->findItems(item, Qt::MatchExactly);
        if (found.isEmpty()) {
            closeDialog(w);
            return;
        }
        entries->setCurrentItem(found.first()); // the pick, as a click on the entry makes it
        timeClick(w->findChild<QPushButton *>(QLatin1String(button)), watch, trace, &click);
        closeDialog(w);
    });
    poll.start(10);
    main.findChild<QAction *>(QLatin1String(menu))->trigger();
    poll.stop();
    return finishChild(watch, trace, traced, click);
}

} // namespace bench::preview
