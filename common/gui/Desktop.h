#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace qorva::desktop {

// Starting another program (detached, no handle kept) and opening a document with the desktop's
// default program. While a Script is alive nothing is started: calls are recorded and succeed
// (or fail, when the script says so).
bool startDetached(const QString &program, const QStringList &args = {}, const QString &workingDir = {});
bool openDocument(const QString &path);

class Script {
public:
    Script();
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    bool succeed = true;
    QStringList started; // program paths
    QStringList opened;  // document paths

private:
    Script *m_outer = nullptr;
    friend bool startDetached(const QString &, const QStringList &, const QString &);
    friend bool openDocument(const QString &);
};

} // namespace qorva::desktop
