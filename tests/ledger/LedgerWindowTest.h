#pragma once
// What the ledger's window tests share: a session logged in as "System" on the work date
// 2006.01.20, the modal window once it is shown, and controls by their names.
#include "core/LoginHandover.h"
#include "fixture/TempBase.h"
#include "ModalWindow.h"
#include "shared/Session.h"

#include <QApplication>
#include <QPushButton>

#include <memory>

namespace qorva::test {

inline std::unique_ptr<ledger::Session> openSession(const TempBase &tb)
{
    writeLogin({QStringLiteral("System"), QStringLiteral("系统管理员"), QStringLiteral("2006.01.20")});
    DbError e;
    std::unique_ptr<ledger::Session> s = ledger::Session::open(tb.base(), &e);
    if (!s)
        qFatal("%s", qPrintable(e.text));
    s->work_date = QStringLiteral("2006.01.20");
    return s;
}

template <typename T = QPushButton>
T *child(const QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

inline void click(const QWidget *w, const char *name) { child(w, name)->click(); }

} // namespace qorva::test
