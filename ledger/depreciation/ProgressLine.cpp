/*
 * Writes progress text to a label and repaints it at once, showing per-machine updates at most
 * once every 150 ms after the last shown text.
 */
#include "depreciation/ProgressLine.h"

#include <QLabel>

namespace qorva::ledger {

namespace {
constexpr int kRepaintMs = 150;
}

QString quotedMachine(const QString &no, const QString &name)
{
    return QLatin1Char('"') + (name.isEmpty() ? no : no + QStringLiteral(" - ") + name) + QLatin1Char('"');
}

void ProgressLine::show(const QString &text)
{
    m_label->setText(text);
    m_label->repaint();
    m_shown.start();
}

void ProgressLine::machine(const QString &prefix, const QString &no, const QString &name)
{
    if (m_shown.isValid() && m_shown.elapsed() < kRepaintMs)
        return;
    show(prefix + quotedMachine(no, name));
}

void ProgressLine::clear()
{
    m_label->clear();
    // Invalidating the timer lets the next machine() call show its text at once.
    m_shown.invalidate();
}

} // namespace qorva::ledger
