/*
 * Builds a grid and one entry widget per field for an ItemEditor, and keeps the two in step in
 * both directions. The constructor walks the kind's fields and appends to four parallel vectors
 * (entries, labels, buttons, byte guards) on every pass, putting null where a field has no entry,
 * so one field index addresses all four. Editor signals drive fill, which copies the editor into
 * the entries, and syncGrid, which moves the grid selection to the editor's current row; m_filling
 * and m_syncing stop each of these from echoing back. The user's typing and picking go through
 * edited and picked to userEdit and userPicked. An event filter on every entry turns Enter into
 * enterPressed while a save is pending.
 */
#include "definitions/gui/ItemFields.h"

#include "gui/DatePicks.h"

#include "gui/GridColumns.h"
#include "core/Gbk.h"
#include "gui/ByteLimitGuard.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace tarvel {

using namespace qorva;

ItemFields::ItemFields(ItemEditor *editor, QWidget *parent) : QObject(parent), m_editor(editor)
{
    m_grid = new QTableView(parent);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(editor->model());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    qorva::gui::fitColumnsToContents(m_grid);
    // A grid row change moves the editor only when it did not come from syncGrid and differs from
    // the editor's row. setCurrent leads to currentChanged and then syncGrid, so without this
    // check the two would call each other.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &cur) {
        if (!m_syncing && cur.isValid() && cur.row() != m_editor->current())
            m_editor->setCurrent(cur.row());
    });

    const DefinitionKind &kind = editor->kind();
    for (int i = 0; i < kind.fields.size(); ++i) {
        const FieldSpec &f = kind.fields.at(i);
        QWidget *entry = nullptr;
        ByteLimitGuard *guard = nullptr;
        // Such a field still gets null in all four vectors below, so that later indices stay
        // aligned with kind.fields.
        if (f.objectName.isEmpty()) {
            // a key the window sets (a material chosen from its list): no entry of its own
        } else if (f.type == FieldType::Choice) {
            auto *combo = new QComboBox(parent);
            combo->addItems(f.choices);
            connect(combo, &QComboBox::currentTextChanged, this, [this, i](const QString &t) { edited(i, t); });
            // the entry it shows picked again: a choice shown for one it cannot show becomes the user's
            connect(combo, &QComboBox::activated, this, [this, i] { picked(i); });
            entry = combo;
        } else if (f.type == FieldType::Date) {
            auto *date = new QDateEdit(parent);
            date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            date->setCalendarPopup(true);
            // an item without a date (or with one it cannot show) shows none until a day is picked
            qorva::allowEmptyDate(date);
            connect(date, &QDateEdit::dateChanged, this, [this, i](const QDate &d) { edited(i, d); });
            // the day it shows picked or typed again
            qorva::watchDatePicks(date, [this, i, date] {
                // A pick on a blank date edit is not reported, so only a real day counts as
                // picked.
                if (!qorva::isEmptyDate(date))
                    picked(i);
            });
            entry = date;
        } else {
            auto *edit = new QLineEdit(parent);
            edit->setReadOnly(!f.stored()); // a looked-up value changes only with its key
            // The refusal text has the field's byte limit put in for %1; the guard is attached
            // only when that limit is positive.
            const ByteLimitGuard::Refusal refusal{QStringLiteral("输入内容长度不能超过%1个字符！").arg(f.maxBytes),
                                                  msg::kTitleOperation, msg::Icon::Warning};
            if (f.maxBytes > 0)
                guard = ByteLimitGuard::attach(edit, f.maxBytes, refusal);
            connect(edit, &QLineEdit::textChanged, this, [this, i, edit] { edited(i, edit->text()); });
            // Digit entries are recorded in m_digitEntries, which eventFilter reads to decide who
            // sees Enter.
            attachKeyRule(edit, f.type);
            entry = edit;
        }
        QLabel *label = nullptr;
        QToolButton *button = nullptr;
        // Only fields with an entry get a label, a buddy link, the key filter and an optional
        // button; the others keep null label and button.
        if (entry) {
            entry->setObjectName(f.objectName);
            entry->installEventFilter(this);
            label = new QLabel(f.label, parent);
            label->setBuddy(entry);
            if (!f.button.isEmpty()) {
                button = new QToolButton(parent);
                button->setObjectName(f.button);
                button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
                connect(button, &QToolButton::clicked, this, [this, i] { Q_EMIT buttonClicked(i); });
            }
        }
        m_entries << entry;
        m_labels << label;
        m_buttons << button;
        m_guards << guard;
    }
    // Hides every column the model does not report as shown.
    showColumns();
    connect(editor, &ItemEditor::fieldsFilled, this, &ItemFields::fill);
    connect(editor, &ItemEditor::currentChanged, this, &ItemFields::syncGrid);
    connect(editor, &ItemEditor::rowsLoaded, this, [this] { syncGrid(m_editor->current()); });
    connect(editor, &ItemEditor::stateChanged, this, [this] { m_grid->setEnabled(m_editor->gridEnabled()); });
    // The entries are filled once and then closed; setEntriesOpen(false) also tells the editor
    // that editing is off.
    fill();
    setEntriesOpen(false);
}

void ItemFields::setCaptions(const QStringList &captions)
{
    m_editor->model()->setCaptions(captions);
    // The column hiding is applied again after the captions change, following what the model's
    // shown() now reports.
    showColumns();
}

void ItemFields::showColumns()
{
    const ItemRowsModel *model = m_editor->model();
    for (int i = 0; i < model->columnCount(); ++i)
        m_grid->setColumnHidden(i, !model->shown(i));
}

QWidget *ItemFields::makeForm(QWidget *parent, int columns) const
{
    auto *form = new QWidget(parent);
    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    int at = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i))
            continue;
        // Each pair takes two grid columns. With columns = 2, the fourth entry (at = 3) goes to
        // row 1, with its label in column 2 and its entry in column 3.
        const int row = at / columns;
        const int col = (at % columns) * 2;
        grid->addWidget(m_labels.at(i), row, col, Qt::AlignRight);
        // A button shares the entry's cell inside a horizontal layout, and the entry takes the
        // stretch.
        if (QWidget *button = m_buttons.at(i)) {
            auto *pair = new QHBoxLayout;
            pair->setSpacing(2);
            pair->addWidget(m_entries.at(i), 1);
            pair->addWidget(button);
            grid->addLayout(pair, row, col + 1);
        } else {
            grid->addWidget(m_entries.at(i), row, col + 1);
        }
        ++at;
    }
    return form;
}

void ItemFields::setEntriesOpen(bool open)
{
    // Buttons open and close together with the entries; null slots are skipped.
    for (const QVector<QWidget *> &widgets : {m_entries, m_buttons}) {
        for (QWidget *w : widgets) {
            if (w)
                w->setEnabled(open);
        }
    }
    // The editor learns the state as well, and eventFilter reads it back through editing().
    m_editor->setEditing(open);
}

void ItemFields::focusField(int field)
{
    // QVector::value gives null for an out-of-range index or a field without an entry, so such
    // calls do nothing.
    if (QWidget *e = m_entries.value(field)) {
        e->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(e))
            edit->selectAll();
    }
}

bool ItemFields::report(const EditOutcome &outcome, QWidget *box)
{
    if (outcome.status == EditOutcome::Refused)
        msg::information(box, outcome.message, msg::kTitleInfo);
    else if (outcome.status == EditOutcome::Failed)
        msg::warning(box, outcome.error.text.isEmpty() ? outcome.message : outcome.error.text, msg::kTitleOperation);
    // A negative focus leaves the focus where it is.
    if (outcome.focus >= 0)
        focusField(outcome.focus);
    // ownerGone is emitted only when takeOwnerGone reports true, after any message above.
    if (m_editor->takeOwnerGone())
        Q_EMIT ownerGone();
    return outcome.done();
}

void ItemFields::fill()
{
    m_filling = true;
    const DefinitionKind &kind = m_editor->kind();
    for (int i = 0; i < m_entries.size(); ++i) {
        QWidget *e = m_entries.at(i);
        if (!e)
            continue;
        // With the entry's signals blocked, filling does not reach edited, picked or a guard's
        // handlers.
        const QSignalBlocker block(e);
        const QVariant v = m_editor->field(i);
        switch (kind.fields.at(i).type) {
        case FieldType::Choice:
            // findText gives -1 for a value that is not among the choices, and index -1 shows no
            // choice.
            static_cast<QComboBox *>(e)->setCurrentIndex(static_cast<QComboBox *>(e)->findText(v.toString()));
            break;
        case FieldType::Date:
            qorva::setDateOrEmpty(static_cast<QDateEdit *>(e), v.toDate());
            break;
        default:
            static_cast<QLineEdit *>(e)->setText(v.toString());
            // The cursor goes back to 0 so that a long value shows its start.
            static_cast<QLineEdit *>(e)->setCursorPosition(0);
            if (ByteLimitGuard *g = m_guards.value(i))
                g->accept(v.toString());
            break;
        }
    }
    m_filling = false;
}

void ItemFields::edited(int field, const QVariant &value)
{
    if (m_filling)
        return;
    const FieldSpec &f = m_editor->kind().fields.at(field);
    // An over-limit value is never passed to the editor.
    if (f.maxBytes > 0 && !fitsBytes(value.toString(), f.maxBytes))
        return; // the limit guard puts the previous text back
    m_editor->userEdit(field, value);
}

void ItemFields::picked(int field)
{
    if (!m_filling)
        m_editor->userPicked(field);
}

void ItemFields::syncGrid(int row)
{
    m_syncing = true;
    // A row of -1 or any other negative row clears the selection instead of selecting a row.
    if (row >= 0) {
        m_grid->selectionModel()->setCurrentIndex(m_editor->model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        m_grid->selectionModel()->clearSelection();
    }
    m_syncing = false;
}

void ItemFields::attachKeyRule(QLineEdit *edit, FieldType type)
{
    switch (type) {
    case FieldType::Number:
        // Number allows at most 4 digits, Integer uses the filter's defaults, and Real also allows
        // a point. Any other type gets no rule and is not recorded.
        DigitFilter::attach(edit, DigitRule{.maxChars = 4});
        break;
    case FieldType::Integer:
        DigitFilter::attach(edit);
        break;
    case FieldType::Real:
        DigitFilter::attach(edit, DigitRule{.point = true});
        break;
    default:
        return;
    }
    m_digitEntries.insert(edit);
}

bool ItemFields::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Only watched objects that are entries count. indexOf cannot match the null slots, because a
    // watched object is never null.
    const int field = int(m_entries.indexOf(static_cast<QWidget *>(watched)));
    if (field < 0)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // A window-supplied test, when one was set, replaces the editor's pending() for deciding
    // whether Enter saves.
    if (enter && m_editor->editing() && (m_savePending ? m_savePending() : m_editor->pending())) {
        Q_EMIT enterPressed();
        return true;
    }
    // Enter never reaches the entry; a digit entry's rule refuses it with its message.
    return enter && !m_digitEntries.contains(watched);
}

} // namespace tarvel
