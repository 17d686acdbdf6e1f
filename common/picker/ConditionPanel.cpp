/*
 * A row of field, operator and value widgets that builds a TermCondition in one of two ways. When
 * a logic box is named the panel works live: each operator or value change rebuilds the term being
 * edited, choosing and/or starts the next term, and conditionChanged or termRefused reports the
 * outcome. Otherwise And and Or buttons append the row as a term, a read-only box shows the
 * condition, and Find emits findRequested. The m_quiet flag keeps widget changes made by the panel
 * itself from triggering rebuilds.
 */
#include "ConditionPanel.h"

#include "ConditionFields.h"
#include "ValueBox.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>

#include <algorithm>
#include <optional>

namespace qorva::picker {

namespace {

void setUpCombo(QComboBox *c, const QString &name, bool editable)
{
    c->setObjectName(name);
    c->setEditable(editable);
    c->setMaxVisibleItems(20);
    if (auto *view = qobject_cast<QListView *>(c->view()))
        view->setUniformItemSizes(true);
}

QComboBox *namedCombo(const QString &name, bool editable, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    setUpCombo(c, name, editable);
    return c;
}

} // namespace

namespace {

QPushButton *namedButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Not auto-default: in a dialog these buttons do not become the default button that Enter
    // presses.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ConditionPanel::ConditionPanel(QList<TermField> fields, const ConditionPanelNames &names, QWidget *parent)
    : ConditionPanel(TermCondition(std::move(fields)), names, parent)
{
}

ConditionPanel::ConditionPanel(TermCondition empty, const ConditionPanelNames &names, QWidget *parent)
    : QWidget(parent), m_condition(std::move(empty)), m_operators(names.operators)
{
    // The condition starts empty whatever terms the given object held; only its fields are used.
    m_condition.clear();
    m_field = namedCombo(names.field, false, this);
    for (const TermField &f : m_condition.fields())
        m_field->addItem(f.caption);
    m_op = namedCombo(names.op, false, this);
    m_value = new ValueBox(names.value, this);
    if (!names.valueEdit.isEmpty())
        m_value->lineEdit()->setObjectName(names.valueEdit);
    m_valueStack = new QStackedWidget(this);
    m_valueStack->addWidget(m_value);
    // The pick list and the yes/no list exist where a field takes its value from them.
    auto uses = [this](TermKind kind) {
        return std::any_of(m_condition.fields().begin(), m_condition.fields().end(),
                           [kind](const TermField &f) { return f.kind == kind; });
    };
    if (uses(TermKind::PickList)) {
        m_pick = namedCombo(names.pick, false, this);
        m_valueStack->addWidget(m_pick);
    }
    if (uses(TermKind::YesNo)) {
        m_yesNo = namedCombo(names.yesNo, false, this);
        m_yesNo->addItems({QStringLiteral("是"), QStringLiteral("否")});
        m_valueStack->addWidget(m_yesNo);
    }
    m_valueStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(names.fieldLabel, this), 0, 0);
    grid->addWidget(m_field, 0, 1);
    grid->addWidget(new QLabel(names.opLabel, this), 0, 2);
    grid->addWidget(m_op, 0, 3);
    grid->addWidget(new QLabel(names.valueLabel, this), 0, 4);
    grid->addWidget(m_valueStack, 0, 5);
    grid->setColumnStretch(5, 1);
    connect(m_field, &QComboBox::currentIndexChanged, this, &ConditionPanel::chooseField);

    // The operator list holds only the fixed m_operators captions here; logic stays disabled until
    // buildLiveTerm succeeds once.
    if (!names.logic.isEmpty()) {
        // Built as the choices change: nothing is chosen at first.
        for (const auto &op : std::as_const(m_operators))
            m_op->addItem(op.first);
        m_field->setCurrentIndex(-1);
        m_op->setCurrentIndex(-1);
        m_logic = namedCombo(names.logic, false, this);
        m_logic->addItems({QStringLiteral("and"), QStringLiteral("or")});
        m_logic->setCurrentIndex(-1);
        m_logic->setEnabled(false);
        QPushButton *reset = namedButton(names.reset, names.resetCaption, this);
        grid->addWidget(new QLabel(names.logicLabel, this), 1, 0);
        grid->addWidget(m_logic, 1, 1);
        grid->addWidget(reset, 1, 5, Qt::AlignRight);
        connect(m_op, &QComboBox::currentIndexChanged, this, &ConditionPanel::buildLiveTerm);
        connect(m_value, &QComboBox::editTextChanged, this, &ConditionPanel::buildLiveTerm);
        connect(m_logic, &QComboBox::currentIndexChanged, this, &ConditionPanel::chooseLogic);
        connect(reset, &QPushButton::clicked, this, &ConditionPanel::resetLive);
        return;
    }

    // Button mode: the operator list stays empty until reset() fills it, so reset() must run
    // before the panel is used.
    m_shown = new QPlainTextEdit(this);
    m_shown->setObjectName(names.shown);
    m_shown->setReadOnly(true);
    auto *buttons = new QHBoxLayout;
    QPushButton *andButton = namedButton(names.andButton, names.andCaption, this);
    QPushButton *orButton = namedButton(names.orButton, names.orCaption, this);
    QPushButton *clearButton = namedButton(names.clearButton, names.clearCaption, this);
    QPushButton *findButton = namedButton(names.findButton, names.findCaption, this);
    buttons->addStretch();
    for (QPushButton *b : {andButton, orButton, clearButton, findButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 1, 0, 1, 6);
    grid->addWidget(m_shown, 2, 0, 1, 6);

    connect(andButton, &QPushButton::clicked, this, [this] { addTerm(Join::And); });
    connect(orButton, &QPushButton::clicked, this, [this] { addTerm(Join::Or); });
    connect(clearButton, &QPushButton::clicked, this, [this] {
        m_condition.clear();
        m_shown->clear();
    });
    connect(findButton, &QPushButton::clicked, this, &ConditionPanel::findRequested);
}

void ConditionPanel::setPickEntries(const QStringList &entries)
{
    if (!m_pick)
        return;
    m_pick->clear();
    // A blank first entry is selected, so a pick field starts with no real choice.
    m_pick->addItem(QStringLiteral(" "));
    m_pick->addItems(entries);
    m_pick->setCurrentIndex(0);
}

void ConditionPanel::reset()
{
    // In live mode reset does what the reset button does.
    if (m_logic) {
        resetLive();
        return;
    }
    m_op->clear();
    m_op->addItems(operatorCaptions());
    // When field 0 is already current, setCurrentIndex would not signal, so chooseField is called
    // directly to set up the operators and the value widget.
    if (m_field->currentIndex() == 0)
        chooseField(0);
    else
        m_field->setCurrentIndex(0);
    m_op->setCurrentIndex(0);
}

void ConditionPanel::chooseField(int index)
{
    if (index < 0 || index >= m_condition.fields().size())
        return;
    std::optional<QScopedValueRollback<bool>> quiet;
    if (m_logic)
        quiet.emplace(m_quiet, true); // one rebuild below, once the value list is filled
    const TermField &f = m_condition.fields().at(index);
    if (!m_operators.isEmpty()) {
        // a fixed operator list
    } else if (offersPatterns(f.kind)) {
        // The count tells which captions are shown, six for comparison fields and eight with the
        // patterns, so moving between two pattern-capable fields changes nothing.
        if (m_op->count() == kNumberOperatorCount)
            m_op->addItems(operatorCaptions().mid(kNumberOperatorCount));
    } else if (m_op->count() == kOperatorCount) {
        // Index 7 is removed before 6 so both stay valid; the first operator is then chosen, so a
        // number field does not keep " Like " selected.
        m_op->removeItem(kOperatorCount - 1);
        m_op->removeItem(kOperatorCount - 2);
        m_op->setCurrentIndex(0);
    }
    switch (f.kind) {
    case TermKind::PickList:
        m_valueStack->setCurrentWidget(m_pick);
        break;
    case TermKind::YesNo:
        m_valueStack->setCurrentWidget(m_yesNo);
        break;
    case TermKind::Text:
    case TermKind::Plain:
        m_valueStack->setCurrentWidget(m_value);
        // Text and plain fields give the value box a list source bound to a copy of this field
        // when m_values is set, else an empty function.
        m_value->offer(m_values ? std::function<QStringList()>([this, f] { return m_values(f); })
                                : std::function<QStringList()>());
        break;
    }
    if (m_logic) {
        quiet.reset();
        buildLiveTerm();
    }
}

QString ConditionPanel::currentValue() const
{
    if (m_pick && m_valueStack->currentWidget() == m_pick)
        return m_pick->currentText();
    if (m_yesNo && m_valueStack->currentWidget() == m_yesNo)
        return m_yesNo->currentText();
    return m_value->currentText();
}

int ConditionPanel::currentOperator() const
{
    const int i = m_op->currentIndex();
    // Without a fixed list the combo index is already an operatorCaptions index; -1 (nothing
    // chosen) passes through either way.
    if (m_operators.isEmpty() || i < 0)
        return i;
    // With a fixed list the combo position maps to the operator number stored with its caption.
    return m_operators.at(i).second;
}

void ConditionPanel::addTerm(Join join)
{
    QString error;
    // A refused row shows the condition's error in a warning and leaves the shown text as it was.
    if (!m_condition.add(join, m_field->currentIndex(), currentOperator(), currentValue(), &error)) {
        msg::warning(window(), error);
        return;
    }
    m_shown->setPlainText(m_condition.shown());
}

} // namespace qorva::picker

namespace qorva::picker {

void ConditionPanel::buildLiveTerm()
{
    // Nothing is built while quiet or until both a field and an operator are chosen.
    if (m_quiet || m_field->currentIndex() < 0 || m_op->currentIndex() < 0)
        return;
    Join join = Join::And;
    if (m_logic->currentIndex() >= 0) {
        // After and/or was chosen, the first complete row moves m_current on instead of replacing
        // the finished term. Trace: term 0 built, user picks "or", then a field and an operator:
        // m_current becomes 1, term 1 is built with Or, and later edits rebuild term 1.
        if (m_pending) {
            ++m_current;
            m_pending = false;
        }
        join = m_logic->currentIndex() == 0 ? Join::And : Join::Or;
    }
    QString error;
    if (!m_condition.replaceFrom(m_current, join, m_field->currentIndex(), currentOperator(), currentValue(), &error)) {
        // On refusal m_current keeps its value, so the next edit retries the same term.
        Q_EMIT termRefused(error);
        return;
    }
    // m_current follows the last term, the one further edits rebuild.
    m_current = int(m_condition.terms().size()) - 1;
    m_logic->setEnabled(true);
    Q_EMIT conditionChanged();
}

void ConditionPanel::chooseLogic(int index)
{
    if (m_quiet || index < 0)
        return;
    // Quiet so that clearing the field, operator and value does not rebuild the finished term from
    // an empty row.
    const QScopedValueRollback quiet(m_quiet, true);
    m_field->setCurrentIndex(-1);
    m_op->setCurrentIndex(-1);
    m_value->clear();
    m_value->setEditText(QString());
    // The next complete row starts a new term joined by this choice.
    m_pending = true;
}

void ConditionPanel::resetLive()
{
    {
        // The scope ends the quiet flag before conditionChanged; setting the logic box to -1
        // inside it is ignored by chooseLogic.
        const QScopedValueRollback quiet(m_quiet, true);
        m_condition.clear();
        m_current = 0;
        m_pending = false;
        m_field->setCurrentIndex(-1);
        m_logic->setCurrentIndex(-1);
        m_op->setCurrentIndex(-1);
        m_value->setEditText(QString());
    }
    Q_EMIT conditionChanged();
}

} // namespace qorva::picker
