#pragma once
#include "basecodes/BaseCodeList.h"

namespace qorva::ledger {

// "单位信息设置": the company record, one row. 添加 only while there is none; 修改 and 删除 only
// while there is one.
class FormWorks : public BaseCodeList {
    Q_OBJECT
public:
    FormWorks(Session &session, QWidget *owner);

protected:
    void addNew() override;
    void edit() override;
    void remove() override;
    void updateButtons() override;
};

} // namespace qorva::ledger
