/*
 * Decides which program areas the launcher offers and which program file each picture starts.
 */
#include "start/LaunchRules.h"

#include "session/ProgramAreas.h"

#include <QFileInfo>

namespace qorva::launcher {

namespace {
bool programPresent(const SubMain &app, const QString &program)
{
    return QFileInfo(programPath(app.base, program)).isFile();
}
} // namespace

std::array<bool, 3> offeredAreas(const SubMain &app, DbError *err)
{
    std::array<bool, 3> offered{};
    const QList<ProgramArea> &areas = programAreas();
    // Each area is first offered only when its program file exists.
    for (int i = 0; i < 3; ++i)
        offered[i] = programPresent(app, areas[i].program);
    if (err)
        *err = {};
    // "System" is offered every area whose program is present, without any rights query.
    if (isSystem(app.login_user_id))
        return offered;

    DbError e;
    QSqlQuery q = sql::run(app.userDb(), QStringLiteral("SELECT DISTINCT SortName FROM UserPurview WHERE UserID = ?"),
                           {app.login_user_id}, &e);
    QStringList granted;
    while (!e && q.next())
        granted << q.value(0).toString();
    // On a query error the presence-only result is returned together with the error.
    if (e) {
        if (err)
            *err = e;
        return offered;
    }
    for (int i = 0; i < 3; ++i) {
        // Area names are compared ignoring letter case, so stored SortName values that differ only
        // in case still offer the area.
        if (!granted.contains(areas[i].area, Qt::CaseInsensitive))
            offered[i] = false;
    }
    return offered;
}

QString programOfPicture(int index)
{
    if (index >= 0 && index < 3)
        return programAreas().at(index).program;
    // Picture 3 starts the query program; pictures 4 and 5 have no program.
    return index == 3 ? kQueryProgram : QString();
}

} // namespace qorva::launcher
