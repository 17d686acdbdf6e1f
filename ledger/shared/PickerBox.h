#pragma once
#include <QDate>
#include <QWidget>

#include <functional>

class QDateEdit;
class QLineEdit;
class QStackedLayout;

namespace qorva::ledger {

// A read-only date or month box with a date picker standing in its place: when the box gets the
// focus the picker is shown with the focus; when the picker loses it, the picker hides and the
// box shows the chosen date in the box's own form. With `writeOnChange` every change of the
// picker is written into the box at once.
//
// The box may show a stored text the picker cannot show (empty, or in another form). The window
// then sets the picker to no date (setDate with an invalid date): the picker shows empty, as the
// box does, until the user picks a day, and leaving it keeps the box's text. A step up or down or
// a digit typed in the empty picker starts from today, and its calendar opens on today. The
// window may instead set a date of its own, which leaving the picker writes into the box.
// picked() tells whether the user chose a date (changed the picker, or clicked a day in its
// calendar, even the day it showed) since the box last showed a stored text.
class PickerBox : public QWidget {
    Q_OBJECT
public:
    using Format = std::function<QString(const QDate &)>;
    PickerBox(const QString &boxName, const QString &pickerName, const QString &pickerFormat, Format boxText,
              bool writeOnChange, QWidget *parent);

    QLineEdit *box() const { return m_box; }
    QDateEdit *picker() const { return m_picker; }
    QString text() const;
    // Shows a stored text; nothing is picked yet.
    void setText(const QString &text);
    // The picker's date; invalid while it shows no date.
    QDate date() const;
    // The picker only, as the window sets it: no pick of the user's. An invalid date leaves the
    // picker empty.
    void setDate(const QDate &date);
    bool picked() const { return m_picked; }
    void clearPicked() { m_picked = false; }
    // The picker in the box's place (with the focus), or the box again.
    void showPicker();
    void showBox();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The picker shows no date (qorva::allowEmptyDate()).
    bool isEmpty() const;
    void writeBox();

    QLineEdit *m_box;
    QDateEdit *m_picker;
    QStackedLayout *m_stack;
    Format m_format;
    bool m_setting = false;
    bool m_picked = false;
};

} // namespace qorva::ledger
