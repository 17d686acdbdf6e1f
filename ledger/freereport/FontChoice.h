#pragma once
#include "gui/ScopedScript.h"

#include <QFont>
#include <QList>

#include <optional>

class QWidget;

namespace qorva::ledger {

// The font dialog of the design window, starting from `initial`; nothing on Cancel. While a
// FontScript is alive no dialog is shown: each call takes the next scripted answer (none left:
// Cancel).
std::optional<QFont> chooseFontDialog(QWidget *parent, const QFont &initial);

class FontScript : public ScopedScript<FontScript> {
public:
    FontScript &answer(const std::optional<QFont> &font)
    {
        m_answers.append(font);
        return *this;
    }
    std::optional<QFont> take()
    {
        ++asked;
        return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
    }
    int asked = 0;

private:
    QList<std::optional<QFont>> m_answers;
};

} // namespace qorva::ledger
