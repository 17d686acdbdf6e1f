#include "gui/Desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace qorva::desktop {

namespace {
Script *&current()
{
    static Script *s = nullptr;
    return s;
}
} // namespace

Script::Script() : m_outer(current()) { current() = this; }
Script::~Script() { current() = m_outer; }

bool startDetached(const QString &program, const QStringList &args, const QString &workingDir)
{
    if (Script *s = current()) {
        s->started << program;
        return s->succeed;
    }
    return QProcess::startDetached(program, args, workingDir);
}

bool openDocument(const QString &path)
{
    if (Script *s = current()) {
        s->opened << path;
        return s->succeed;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace qorva::desktop
