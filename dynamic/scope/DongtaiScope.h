#pragma once
#include "picker/SqlCondition.h"
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace tarvel {

// The machines tarvel manages ("dynamic management"): every code character that `itemcode` flags
// `ifdongtai` brings in the machines that carry it at its position, and machines whose LABEL
// begins with 1 or 2 stay out. With no flagged code the scope is empty.
//
// The scope as a condition over BASEDATA: "(term or term ...) and LABEL not like '1__' and
// LABEL not like '2__'", empty when no code is flagged.
qorva::SqlCondition dongtaiScope(const QSqlDatabase &db, qorva::DbError *err = nullptr);

// The statement of open_dongtai_equipment for a scope and a further condition of the caller
// (columns EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, MODEL, PATTERN). With a condition the machines
// are joined with their department, so machines without one are left out; without a condition
// they are not. With neither scope nor condition the result is empty.
qorva::SqlStatement dongtaiStatement(const qorva::SqlCondition &scope, const qorva::SqlCondition &condition);

// The machines in scope that meet `condition` (a condition over BASEDATA and Department, possibly
// empty), ordered by equipment number. The query is positioned before its first row; the caller
// reads it to its end, or finishes it, before it returns to the user: an open read on the shared
// connection would keep its snapshot and make later writes fail.
QSqlQuery open_dongtai_equipment(const QSqlDatabase &db, const qorva::SqlCondition &condition,
                                 qorva::DbError *err = nullptr);

} // namespace tarvel
