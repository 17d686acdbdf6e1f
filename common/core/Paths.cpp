/*
 * Builds the database paths as base, then "data", then the file name: base "/opt/q" gives
 * "/opt/q/data/user.db".
 */
#include "core/Paths.h"

#include <QDir>

namespace qorva {

QString dataDir(const QString &base) { return QDir(base).filePath(QStringLiteral("data")); }

QString equipmentDbPath(const QString &base)
{
    return QDir(dataDir(base)).filePath(QLatin1String(kEquipmentDbFile));
}

QString userDbPath(const QString &base) { return QDir(dataDir(base)).filePath(QLatin1String(kUserDbFile)); }

} // namespace qorva
