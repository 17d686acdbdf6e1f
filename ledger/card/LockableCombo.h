#pragma once
#include <QComboBox>

namespace qorva::ledger {

// An editable drop-down box that, while locked, takes the focus but refuses every change: no
// typing, no list, no stepping through the entries.
class LockableCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LockableCombo(QWidget *parent = nullptr);
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    bool m_locked = false;
};

} // namespace qorva::ledger
