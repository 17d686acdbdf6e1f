/*
 * Sends both desktop calls to the active Script when one is alive, which records the program or
 * document path and returns its succeed flag; with no Script the call goes to QProcess or
 * QDesktopServices.
 */
#include "gui/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace qorva::desktop {


bool startDetached(const QString &program, const QStringList &args, const QString &workingDir)
{
    if (Script *s = Script::active()) {
        s->started << program;
        return s->succeed;
    }
    return QProcess::startDetached(program, args, workingDir);
}

bool openDocument(const QString &path)
{
    if (Script *s = Script::active()) {
        s->opened << path;
        return s->succeed;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace qorva::desktop
