#pragma once
#include <QWidget>

namespace qorva::launcher {

// The box shown for a second before the program ends after the fourth wrong password.
class formMessage : public QWidget {
    Q_OBJECT
public:
    explicit formMessage(QWidget *parent = nullptr);
};

} // namespace qorva::launcher
