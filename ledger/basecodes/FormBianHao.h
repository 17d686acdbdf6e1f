#pragma once
#include "basecodes/BaseCodeList.h"

namespace qorva::ledger {

// "类别编号设置": the category numbers. A number with sub-numbers, or a 3-character number that
// begins an equipment number, cannot be deleted.
class FormBianHao : public BaseCodeList {
    Q_OBJECT
public:
    FormBianHao(Session &session, QWidget *owner);

protected:
    void addNew() override;
    void edit() override;
    void remove() override;
};

} // namespace qorva::ledger
