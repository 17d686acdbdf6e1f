#pragma once
#include "gui/ScopedScript.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qorva::desktop {

// Starting another program (detached, no handle kept) and opening a document with the desktop's
// default program. While a Script is alive nothing is started: calls are recorded and succeed
// (or fail, when the script says so).
bool startDetached(const QString &program, const QStringList &args = {}, const QString &workingDir = {});
bool openDocument(const QString &path);

class Script : public ScopedScript<Script> {
public:
    bool succeed = true;
    QStringList started; // program paths
    QStringList opened;  // document paths
};

} // namespace qorva::desktop
