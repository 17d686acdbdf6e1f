#pragma once
#include "accidents/core/RecordKind.h"
#include "picker/TermCondition.h"

#include <QList>

namespace tarvel {

// The columns of the record list, in order, which are also the fields of its free condition:
// equipment number, name, model, department (picked from the department list), date, person,
// type and cause as text, the five amounts as numbers.
QList<qorva::picker::TermField> recordFields(const RecordKind &kind);
inline constexpr int kRecordAmountField = 8; // the first of the five amounts
inline constexpr int kRecordDepartField = 3;

// The thirty fields of the equipment search over the machines and their department.
QList<qorva::picker::TermField> equipmentSearchFields();

} // namespace tarvel
