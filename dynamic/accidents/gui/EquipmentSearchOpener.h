#pragma once
#include "picker/TermCondition.h"

namespace tarvel {

// What the equipment search writes into the window that opened it (its owner): `ifYesOrNo`
// false when the search loads and true when it is confirmed with "查 找"; `Mywheresql` the
// condition built, over the machines and their department (empty when no term was added).
class EquipmentSearchOpener {
public:
    virtual ~EquipmentSearchOpener() = default;

    qorva::picker::TermCondition Mywheresql;
    bool ifYesOrNo = false;
};

} // namespace tarvel
