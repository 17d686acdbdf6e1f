#pragma once
#include "gui/ScopedScript.h"

#include <QList>
#include <QString>

class QWidget;

namespace qorva {

// The input box of the windows that ask for a name (a prompt, a title and a proposed text; OK
// and Cancel). Cancel gives an empty text, as does OK on an empty box. While a Script is alive
// no box is shown: each call takes the next scripted text (none left: the proposal) and records
// what was asked.
QString inputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &proposal = {});

class InputScript : public ScopedScript<InputScript> {
public:
    InputScript &answer(const QString &text);
    InputScript &cancel() { return answer(QString()); }

    struct Asked {
        QString prompt;
        QString title;
        QString proposal;
    };
    const QList<Asked> &asked() const { return m_asked; }
    QString take(const Asked &a);

private:
    QList<QString> m_answers;
    QList<Asked> m_asked;
};

} // namespace qorva
