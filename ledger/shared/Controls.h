#pragma once
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qorva::ledger {

// The small controls the ledger's windows build again and again.
// A push button that is never the default button.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption);
// The window's default button: Enter presses it.
QPushButton *makeDefaultButton(QWidget *parent, const QString &name, const QString &caption);
// A row holding `widgets` in the middle.
QHBoxLayout *centredRow(std::initializer_list<QWidget *> widgets);
// A label in blue: headings and values that stand out.
QLabel *blueLabel(const QString &text, QWidget *parent);
// A memo box: several lines, a vertical scroll bar, Tab leaves it; at most `maxBytes` bytes of
// code page 936 when given.
QPlainTextEdit *makeMemo(QWidget *parent, const QString &name, int height, int maxBytes = 0);

} // namespace qorva::ledger
