#pragma once
#include "basecodes/BaseCodeList.h"

namespace qorva::ledger {

// "使用部门设置": the departments in two levels.
class FormDepartment : public BaseCodeList {
    Q_OBJECT
public:
    FormDepartment(Session &session, QWidget *owner);

protected:
    void addNew() override;
    void edit() override;
    void remove() override;
};

} // namespace qorva::ledger
