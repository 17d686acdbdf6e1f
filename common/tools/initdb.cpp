// qorva-initdb <programs folder>
// Creates the delivered databases in "data" under the folder when they are absent.
#include "core/Schema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString base = app.arguments().value(1, QCoreApplication::applicationDirPath());
    QStringList created;
    if (qorva::DbError e = qorva::ensureDeliveredDatabases(base, &created)) {
        out << "cannot create the delivered databases: " << e.text << Qt::endl;
        return 1;
    }
    for (const QString &f : created)
        out << "created " << f << Qt::endl;
    return 0;
}
