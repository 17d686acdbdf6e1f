#pragma once
#include "TermCondition.h"

#include <QWidget>

#include <functional>
#include <utility>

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
    QString fieldLabel = QStringLiteral("字段：");
    QString opLabel = QStringLiteral("运算符：");
    QString valueLabel = QStringLiteral("值：");

    // A panel that builds its condition as the choices change sets `logic`: a list of "and" and
    // "or" (disabled until the first term is built) and a reset button take the place of the
    // buttons and the condition text. Choosing a logic clears the choices and begins the next
    // term; every change of field, operator or value rewrites the term being built. The value
    // list's entry gets the name `valueEdit`.
    QString logic;
    QString logicLabel = QStringLiteral("逻辑条件：");
    QString reset = QStringLiteral("cmdReset");
    QString resetCaption = QStringLiteral("重 置(&R)");
    QString valueEdit;
    // The operator list: each caption with the operator it stands for (an index into
    // operatorCaptions()), offered for every field. Empty: operatorCaptions(), the pattern
    // operators for text fields only.
    QList<std::pair<QString, int>> operators;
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
    // A panel with a logic list: the condition changed (a term was built or rewritten, or the
    // condition was reset).
    void conditionChanged();
    // A panel with a logic list: the choices make no term (`error` says why); the condition
    // keeps the term as it was.
    void termRefused(const QString &error);

private:
    void chooseField(int index);
    void addTerm(Join join);
    void buildLiveTerm();
    void chooseLogic(int index);
    void resetLive();
    int currentOperator() const;

    TermCondition m_condition;
    ValueSource m_values;
    QComboBox *m_field;
    QComboBox *m_op;
    ValueBox *m_value;
    QComboBox *m_pick = nullptr;  // only with a pick-list field
    QComboBox *m_yesNo = nullptr; // only with a yes/no field
    QStackedWidget *m_valueStack;
    QPlainTextEdit *m_shown = nullptr;
    // A panel with a logic list
    QList<std::pair<QString, int>> m_operators;
    QComboBox *m_logic = nullptr;
    int m_current = 0;      // the term being built
    bool m_pending = false; // a logic was chosen: the next term built is a new one
    bool m_quiet = false;   // the panel itself is changing the choices
};

} // namespace qorva::picker
