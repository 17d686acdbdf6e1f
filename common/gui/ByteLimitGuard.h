#pragma once
#include "gui/MessageBox.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QComboBox;

namespace qorva {

// What is shown when a change is refused; an empty message refuses silently.
struct ByteLimitRefusal {
    QString message;
    QString title = msg::kTitleOperation;
    msg::Icon icon = msg::Icon::Warning;
};

// Keeps an entry within a byte limit (code page 936) while the user types: after every change
// the length is measured, and a change that breaks the limit is undone by restoring the last
// accepted text; then `message` (when not empty) is shown with `title` and `icon`.
// The guard is a child of the entry and lives as long as it.
class ByteLimitGuard : public QObject {
    Q_OBJECT
public:
    using Refusal = ByteLimitRefusal;

    static ByteLimitGuard *attach(QLineEdit *edit, int maxBytes, const Refusal &refusal = {});
    static ByteLimitGuard *attach(QPlainTextEdit *edit, int maxBytes, const Refusal &refusal = {});
    static ByteLimitGuard *attach(QTextEdit *edit, int maxBytes, const Refusal &refusal = {});
    static ByteLimitGuard *attach(QComboBox *editableCombo, int maxBytes, const Refusal &refusal = {});

    int maxBytes() const { return m_max; }
    // The text the entry returns to on a refused change; set it when the program fills the entry.
    void accept(const QString &text) { m_last = text; }

private:
    ByteLimitGuard(QObject *entry, int maxBytes, const Refusal &refusal);
    template <typename Getter, typename Setter>
    void check(Getter get, Setter set);

    int m_max;
    Refusal m_refusal;
    QString m_last;
    bool m_restoring = false;
};

} // namespace qorva
