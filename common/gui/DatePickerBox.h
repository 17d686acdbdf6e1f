#pragma once
#include <QDate>
#include <QString>
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QStackedLayout;

namespace qorva {

// A date box with its date picker lying exactly over it. The box holds the stored text as it
// is; while the pair is open, entering the box shows the picker in its place with the focus,
// every change of the picker writes its date into the box in `format`, and when the picker loses
// the focus it hides and the box shows again, with the picker's date once the user picked one.
// So a date typed this way always comes from the picker, while a stored text that is not a date
// (an empty one, a day its month lacks) still shows as it is until the user picks a date. Over a
// text that gives no date at all the picker shows none (qorva::allowEmptyDate()); over one it can
// read in part (a day its month lacks) it shows a date read from it, not stored unless taken.
class DatePickerBox : public QWidget {
    Q_OBJECT
public:
    DatePickerBox(const QString &boxName, const QString &pickerName, QWidget *parent = nullptr,
                  const QString &format = QStringLiteral("yyyy.MM.dd"));

    QLineEdit *box() const { return m_box; }
    QDateEdit *picker() const { return m_picker; }

    QString text() const;
    void setText(const QString &text); // the box alone, verbatim; nothing picked yet
    // Sets the picker and writes its date into the box; nothing picked yet.
    void setDate(const QDate &date);
    // Sets the picker from a stored "yyyy.mm.dd" text (year from its first four characters, month
    // from the sixth and seventh, day from the last two) and writes its date into the box; a text
    // that gives no date shows as it is, over a picker showing none.
    void showStored(const QString &stored);

    // While open, entering the box brings up the picker; closed, the box shows and is read-only.
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The picker in the box's place, with the focus unless `takeFocus` is false (it then stays
    // until it has had the focus and lost it, or until showBox()).
    void showPicker(bool takeFocus = true);
    void showBox(); // the box in the picker's place
    bool pickerShown() const;
    // The date as the user sees it: the picker's while it is shown (it is written into the box
    // at once when the user changes it), else the box's text.
    QString shownText() const;

Q_SIGNALS:
    void textWritten(const QString &text);
    // The user picked or typed a date in the picker: a day clicked in its calendar, a key typed or
    // stepped in it, also when the date stays the one it showed.
    void picked();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void write(const QDate &date);

    QString m_format;
    QLineEdit *m_box;
    QDateEdit *m_picker;
    QStackedLayout *m_stack;
    bool m_open = false;
    bool m_picked = false;
};

} // namespace qorva
