#pragma once
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qorva { class Transaction; }

namespace tarvel {

// The name lists the record, plan and order windows offer and extend: the five lists of
// sg_leixing, told apart by `lxqf`, and the persons of jcsj_RYK. Records store a name as text.
inline const QString kAccidentTypes = QStringLiteral("事故");
inline const QString kAccidentCauses = QStringLiteral("sgyy");
inline const QString kFaultTypes = QStringLiteral("故障");
inline const QString kFaultCauses = QStringLiteral("gzyy");
inline const QString kRepairCategories = QStringLiteral("维修");

// The names of list `lxqf` in ascending position; empty names are left out.
QStringList readListNames(const QSqlDatabase &db, const QString &lxqf, qorva::DbError *err = nullptr);
// The persons' names by their code `bh`; empty names are left out.
QStringList readPersons(const QSqlDatabase &db, qorva::DbError *err = nullptr);

// The next position of list `lxqf`: its largest plus one, 1 for an empty list.
qint64 nextListPosition(const qorva::Transaction &t, const QString &lxqf, qorva::DbError *err = nullptr);
// Appends `name` at the end of list `lxqf` unless the list holds it (letter case aside); true when
// a row was appended.
bool appendListName(const qorva::Transaction &t, const QString &lxqf, const QString &name,
                    qorva::DbError *err = nullptr);
// Appends a person named `name` (numbered largest plus one, without code) unless one has that
// name; true when a row was appended.
bool appendPerson(const qorva::Transaction &t, const QString &name, qorva::DbError *err = nullptr);

} // namespace tarvel
