#pragma once
#include <QString>

namespace qorva {

// The databases live in a folder "data" beside the programs. Everything takes the base folder
// (the programs' own folder) as a parameter so tests can run against a temporary one.
QString dataDir(const QString &base);
QString equipmentDbPath(const QString &base);
QString userDbPath(const QString &base);

inline constexpr const char *kEquipmentDbFile = "equipmentdata.db";
inline constexpr const char *kUserDbFile = "user.db";

} // namespace qorva
