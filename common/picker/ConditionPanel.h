#pragma once
#include "TermCondition.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace qorva::picker {

class ValueBox;

// The names a window gives the controls of its condition row.
struct ConditionPanelNames {
    QString field = QStringLiteral("Combo3");   // field list
    QString op = QStringLiteral("Combo4");      // operator list
    QString value = QStringLiteral("Combo5");   // editable list of the column's values
    QString pick = QStringLiteral("Combo6");    // department pick list (made only for a pick-list field)
    QString yesNo = QStringLiteral("Combo7");   // "是" / "否" (made only for a yes/no field)
    QString shown = QStringLiteral("txt2");     // the condition as the user reads it
    QString andButton = QStringLiteral("Command_and");
    QString orButton = QStringLiteral("Command_or");
    QString clearButton = QStringLiteral("Command_clear");
    QString findButton = QStringLiteral("Command_find");
    QString andCaption = QStringLiteral("并 且");
    QString orCaption = QStringLiteral("或");
    QString clearCaption = QStringLiteral("清 空");
    QString findCaption = QStringLiteral("查 找");
};

// The condition row of a window: field, operator and value, the buttons "并 且", "或", "清 空" and
// "查 找", and the read-only text of the condition built so far. Choosing a field offers the
// pattern operators only for text fields (choosing " = " when they go) and shows the value entry
// of its kind: the pick list, the yes/no list, or an editable list that the value source fills
// when it is first dropped down (a term takes the text as typed or picked: no completion). "并 且" and "或" add the chosen term (a refused one is shown in a warning box);
// "清 空" empties the condition and keeps the choices; "查 找" emits findRequested().
class ConditionPanel : public QWidget {
    Q_OBJECT
public:
    using ValueSource = std::function<QStringList(const TermField &field)>;

    ConditionPanel(QList<TermField> fields, const ConditionPanelNames &names = {}, QWidget *parent = nullptr);
    // The same over `empty`: its fields and its rules.
    ConditionPanel(TermCondition empty, const ConditionPanelNames &names = {}, QWidget *parent = nullptr);

    // Where the editable value list comes from (the distinct values of the field's column).
    void setValueSource(ValueSource source) { m_values = std::move(source); }
    // The pick list: one blank entry, then `entries`; the blank entry is chosen.
    void setPickEntries(const QStringList &entries);
    // Chooses the first field (filling its value entry) and " = ".
    void reset();

    const TermCondition &condition() const { return m_condition; }
    // The value of the current choices, as it would go into a term.
    QString currentValue() const;

Q_SIGNALS:
    void findRequested();

private:
    void chooseField(int index);
    void addTerm(Join join);

    TermCondition m_condition;
    ValueSource m_values;
    QComboBox *m_field;
    QComboBox *m_op;
    ValueBox *m_value;
    QComboBox *m_pick = nullptr;  // only with a pick-list field
    QComboBox *m_yesNo = nullptr; // only with a yes/no field
    QStackedWidget *m_valueStack;
    QPlainTextEdit *m_shown;
};

} // namespace qorva::picker
