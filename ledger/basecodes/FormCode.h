#pragma once
#include "basecodes/BaseCodeList.h"

namespace qorva::ledger {

// "项目代码设置": the classification codes. A delivered code cannot be deleted.
class FormCode : public BaseCodeList {
    Q_OBJECT
public:
    FormCode(Session &session, QWidget *owner);

protected:
    void addNew() override;
    void edit() override;
    void remove() override;
};

} // namespace qorva::ledger
