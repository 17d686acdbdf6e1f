#pragma once
#include "core/Clock.h"
#include "fixture/TempBase.h"
#include "login/Passwords.h"
#include "session/SubMain.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace qorva::test {

using Rights = QList<QPair<QString, QString>>;

// A fresh installation with manage's process-wide values opened on it, on 5 July 2003.
struct LauncherBase {
    TempBase t;
    launcher::SubMain app;

    LauncherBase()
    {
        if (DbError e = app.open(t.base()))
            qFatal("%s", qPrintable(e.text));
        Clock::setFixed(QDateTime(QDate(2003, 7, 5), QTime(9, 0)));
    }
    QSqlDatabase users() { return app.userDb(); }
    // A user with a hashed password (none when empty) and rights rows (area, right).
    void addUser(const QString &id, const QString &password, const Rights &rights = {}, const QString &name = {})
    {
        t.addUser(id, name, password.isEmpty() ? QString() : hashed(password), rights);
    }
    // Hashing is slow on purpose: one hash per password serves every test.
    static QString hashed(const QString &password)
    {
        static QHash<QString, QString> done;
        if (!done.contains(password))
            done.insert(password, *launcher::passwords::hash(password));
        return done.value(password);
    }
    // A program file beside manage.
    void addProgram(const QString &name)
    {
        QFile f(QDir(t.base()).filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(f.fileName()));
        f.write("#!/bin/sh\n");
    }
};

} // namespace qorva::test
