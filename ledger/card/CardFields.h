#pragma once
#include "card/CardColumns.h"
#include "card/CardStore.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace qorva {
class ByteLimitGuard;
}

namespace qorva::ledger {

class CodeBook;
class DepartmentList;
class LockableCombo;

// The fields of the equipment card in its row layout, with their entry rules: the 23 text boxes
// Text1(0) to Text1(22), the eight code position boxes Combo2(0) to Combo2(7), the department box
// Combo1(0) and the country and works boxes Combocountry and Combowork, whose entry fields are
// Text1(5) and Text1(6). Texts the card sets itself are shown whole; what the user types is held
// to the field's limit.
class CardFields : public QWidget {
    Q_OBJECT
public:
    explicit CardFields(QWidget *parent);

    void setLists(const CodeBook &codes, const DepartmentList &departments, const QStringList &countries,
                  const QStringList &works);
    // The department box's list alone; the box keeps its text.
    void setDepartments(const DepartmentList &departments);
    // After a save: the saved country and works join their lists when they are new.
    void rememberCountryAndWorks();

    QString fieldText(int field) const;
    void setFieldText(int field, const QString &text);
    QWidget *fieldWidget(int field) const;
    QString department() const;
    void setDepartment(const QString &text);
    QString position(int box) const;
    void setPosition(int box, const QString &text);
    LockableCombo *positionBox(int box) const { return m_positions.at(box); }
    LockableCombo *departmentBox() const { return m_department; }

    CardValues values() const;
    ComposedCodes compose_codes() const { return values().codes(); }
    // Empties the text boxes, the position boxes and the department box.
    void clear();
    // Locked fields take the focus but refuse changes.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    // Focus on a field (0..22) or on kFocusDepartment / kFocusFirstSortBox.
    void focusOn(int focus, bool selectAll);
    // The check of a month field as when it is left: a short month is written out, a text that is
    // no month shows the format message and keeps the focus. False on the message.
    bool checkMonthField(int field);

    // The boxes the user typed in or picked from since the card last showed a machine or was
    // emptied (setFieldText and the other setters are the card's, not the user's).
    const CardTouched &touched() const { return m_touched; }
    void clearTouched() { m_touched = {}; }

Q_SIGNALS:
    // The card rewrote a field the user had not touched (a month written out, blanks taken off a
    // country or works): what it shows now is what was read, in another form.
    void rewritten(int field, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildLayout();
    void updateFrameCaptions();

    std::array<QLineEdit *, kCardFieldCount> m_text{}; // Text1(22) is m_remark
    QPlainTextEdit *m_remark = nullptr;
    std::array<ByteLimitGuard *, kCardFieldCount> m_guards{};
    std::array<LockableCombo *, kPositionBoxCount> m_positions{};
    LockableCombo *m_department = nullptr;
    QString m_departmentAccepted;
    LockableCombo *m_country = nullptr;
    LockableCombo *m_works = nullptr;
    std::array<QGroupBox *, 3> m_frames{};
    // The card rewrites a field in the form it shows (the month check, the country and works
    // lists); what the user had not touched stays untouched.
    void rewrite(int field, const QString &text);

    bool m_locked = false;
    bool m_inMonthCheck = false;
    bool m_settingRemark = false;
    CardTouched m_touched;
};

} // namespace qorva::ledger
