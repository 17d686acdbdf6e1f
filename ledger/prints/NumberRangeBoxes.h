#pragma once
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace qorva { class ByteLimitGuard; }

namespace qorva::ledger {

// The equipment-number range of the ledger prints: "设备编号：" Text1(0) "至" Text1(1). A box
// keeps at most 10 bytes of code page 936: a change past them brings back its last accepted text.
class NumberRangeBoxes {
public:
    explicit NumberRangeBoxes(QWidget *parent);

    QHBoxLayout *row() const { return m_row; }
    QLineEdit *fromBox() const { return m_from; }
    QLineEdit *toBox() const { return m_to; }
    QString from() const;
    QString to() const;
    // Fills both boxes as accepted texts.
    void set(const QString &from, const QString &to);

private:
    QLineEdit *m_from;
    QLineEdit *m_to;
    ByteLimitGuard *m_fromGuard;
    ByteLimitGuard *m_toGuard;
    QHBoxLayout *m_row;
};

} // namespace qorva::ledger
