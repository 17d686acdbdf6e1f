#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

namespace qorva {

// Creates "data/equipmentdata.db" and "data/user.db" under `base` from the delivered schema
// when they are absent. An existing file is never touched. `created` (optional) receives the
// paths of the files made by this call.
DbError ensureDeliveredDatabases(const QString &base, QStringList *created = nullptr);

// Creates one delivered database file at `path` (`which` is "equipment" or "user"); refuses when
// the file exists. The file appears whole or not at all.
DbError createDeliveredDatabase(const QString &path, const QString &which);

// The work lists of one connection to the equipment database (TEMP tables, created if absent).
DbError createWorkTables(const QSqlDatabase &db);

// Adds the plain (not unique) indexes of the delivered equipment schema that an older database
// lacks, in one transaction; an index it has already costs nothing. Run when a program opens the
// database for writing, so indexes added to the schema reach databases made before them.
DbError addMissingIndexes(const QSqlDatabase &db);

// The schema texts as delivered ("equipment", "equipment_work", "user").
QString schemaText(const QString &which);

} // namespace qorva
