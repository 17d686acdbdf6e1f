#pragma once
#include "picker/SqlCondition.h"
#include "core/DbError.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace tarvel {

// The fourteen windows that add machines through the add-equipment picker, by their caller tag.
enum class AddTag {
    BydyList1, // "form_bydy.list1": maintenance schedules of Form_bydy
    BydyList2, // "form_bydy.list2": maintenance items of Form_bydy
    Whdy,      // "form_whdy": intactness items
    Djdy,      // "form_djdy": spot-inspection checkpoints
    Ztjcdy,    // "form_ztjcdy": condition-monitoring points
    Rhdy,      // "form_rhdy": lubrication points
    Tsdy,      // "form_tsdy": running hours
    Byjh1,     // "form_byjh1": level-1 maintenance plan
    Byjh2,     // "form_byjh2": level-2 maintenance plan
    Djjh,      // "form_djjh": spot-inspection plan
    Ztjcjh,    // "form_ztjcjh": condition-monitoring plan
    Rhjh,      // "form_rhjh": lubrication plan
    Whqk,      // "form_whqk": intactness month
    Tsqk,      // "form_tsqk": running-hours month
};

std::optional<AddTag> addTagOf(const QString &callerTag);
QString callerTagOf(AddTag tag);
// The opener's form name in lower case ("form_bydy" for both lists of Form_bydy).
QString openerNameOf(AddTag tag);
bool isPlanTag(AddTag tag);

// What the candidate list is built from.
struct CandidateRequest {
    AddTag tag = AddTag::Djdy;
    QString level;                  // "by1" / "by2" for the two Form_bydy tags
    bool allMachines = false;       // "所有设备" on (definition tags only)
    qorva::SqlCondition condition;  // from the condition picker; empty = none
    qint32 plan = -1;               // the opener's plan or month (plan tags)
};

// The candidate statement: the machines the opener does not hold yet, with the columns
// EQUIPMENTID, EQUIPMENTNO, EQUIPMENTNAME, MODEL, PATTERN. The dynamic-management lists read the
// scope first (hence the database).
std::optional<qorva::SqlStatement> candidateStatement(const QSqlDatabase &db, const CandidateRequest &request,
                                                      qorva::DbError *err = nullptr);

// The tables of the definition kinds, by level for the maintenance tags.
QString definitionTable(AddTag tag, const QString &level);
// The row table of the month or plan a plan tag adds machines to.
QString planRowsTable(AddTag tag);

} // namespace tarvel
