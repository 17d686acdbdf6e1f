#pragma once
#include "users/UserFrame.h"

namespace qorva::launcher {

// "添加用户": a new user, without rights until the administrator gives some.
class FormUserAdd : public UserFrame {
    Q_OBJECT
public:
    explicit FormUserAdd(SubMain &app, QWidget *parent = nullptr);

protected:
    void save() override;
};

} // namespace qorva::launcher
