#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace qorva::launcher {

inline const QString kAreaLedger = QStringLiteral("固定资产");
inline const QString kAreaDynamic = QStringLiteral("状态管理");
inline const QString kAreaSpares = QStringLiteral("备品备件");
inline const QString kSystemUser = QStringLiteral("System");

// One program area: the program that serves it, its picture and menu entry in the launcher,
// its help document and the rights a user can be given in it, in the order the rights dialog
// offers them.
struct ProgramArea {
    QString area;         // SortName of UserPurview
    QString program;      // program file beside manage
    QString launcherText; // tool tip of its picture and caption of its menu entry
    QString menuName;     // objectName of its entry in the program-area menu
    QString helpFile;     // below "help"
    QStringList rights;
};

// The three areas in the order of the launcher's pictures 0, 1 and 2.
const QList<ProgramArea> &programAreas();
const ProgramArea *findArea(const QString &area);
// The rights of an area; empty for an unknown area.
QStringList vocabulary(const QString &area);

// The query program, started without any rights check.
inline const QString kQueryProgram = QStringLiteral("quillet");

QString programPath(const QString &base, const QString &program);
QString helpDocumentPath(const QString &base, const QString &area);

// Only the exact text "System" (letter case counts) is the administrator.
inline bool isSystem(const QString &id) { return id == kSystemUser; }

} // namespace qorva::launcher
