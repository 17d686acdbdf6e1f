#pragma once
#include "definitions/core/ItemEditor.h"

#include <QObject>

#include <functional>
#include <QSet>
#include <QVector>

class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace qorva {
class ByteLimitGuard;
}

namespace tarvel {

// The widgets of a definition item editor, bound to an ItemEditor: the grid DataGrid1 over the
// editor's rows (a field without a caption is not shown) and one entry per field that has one
// (named as the kind names it: Text_xmbh, Combo1, DTPicker1, ...) with its label; a looked-up
// field's entry is read-only. The window places them. The binding follows the current row,
// copies rows into the entries without counting a change, keeps the byte limits and key rules,
// reports the user's changes to the editor, and passes Enter on while a save is pending.
class ItemFields : public QObject {
    Q_OBJECT
public:
    ItemFields(ItemEditor *editor, QWidget *parent);

    ItemEditor *editor() const { return m_editor; }
    QTableView *grid() const { return m_grid; }
    // The entry and label of a field; null for a field without an entry.
    QWidget *entry(int field) const { return m_entries.value(field); }
    QLabel *label(int field) const { return m_labels.value(field); }
    // The picture button beside a field's entry (FieldSpec::button); null for none.
    QWidget *button(int field) const { return m_buttons.value(field); }
    int count() const { return int(m_entries.size()); }
    // Grid captions, one per field; the kind's captions until set (a definition window sets its
    // own, DefinitionKind::windowCaptions()).
    void setCaptions(const QStringList &captions);
    // A widget with the labels and entries in a grid of `columns` pairs.
    QWidget *makeForm(QWidget *parent, int columns = 2) const;

    // What tells that a save is pending (Enter then saves): the editor's pending change, unless
    // the window says otherwise.
    void setSavePending(std::function<bool()> pending) { m_savePending = std::move(pending); }
    // Opens or closes the entries (an edit state or browsing).
    void setEntriesOpen(bool open);
    void focusField(int field);
    // Shows an outcome: a refusal as an information box, a failure as a warning; then the focus.
    // True when the operation was done.
    bool report(const EditOutcome &outcome, QWidget *box);

Q_SIGNALS:
    // Enter in an entry while 保存 is enabled.
    void enterPressed();
    // A write reported (report()) found the machine whose items are edited no longer the one
    // listed: another program deleted or renumbered it. Emitted once the message was shown.
    void ownerGone();
    // The picture button beside the entry of `field` was pressed.
    void buttonClicked(int field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void edited(int field, const QVariant &value);
    // The user picked or typed in an entry without changing what it shows.
    void picked(int field);
    void syncGrid(int row);
    void showColumns();
    // The key rule of a digit field (number, whole number, decimal); none for the others.
    void attachKeyRule(QLineEdit *edit, FieldType type);

    ItemEditor *m_editor;
    QTableView *m_grid;
    QVector<QWidget *> m_entries;
    QVector<QLabel *> m_labels;
    QVector<QWidget *> m_buttons;
    QVector<qorva::ByteLimitGuard *> m_guards;
    QSet<const QObject *> m_digitEntries;
    std::function<bool()> m_savePending;
    bool m_filling = false;
    bool m_syncing = false;
};

} // namespace tarvel
