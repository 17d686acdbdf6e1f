#pragma once
#include <QElapsedTimer>
#include <QString>

class QLabel;

namespace qorva::ledger {

// The progress line of a pass over the machines: "正在备份： " and, between double quotation
// marks, the number and name of the machine at hand. A pass over the whole plant takes a second
// or two, so the line is repainted a few times a second rather than for every machine.
class ProgressLine {
public:
    explicit ProgressLine(QLabel *label) : m_label(label) {}

    // Shows `text` at once.
    void show(const QString &text);
    // Shows the machine when the last repaint is long enough ago.
    void machine(const QString &prefix, const QString &no, const QString &name);
    void clear();

private:
    QLabel *m_label;
    QElapsedTimer m_shown;
};

// The number and name of a machine between double quotation marks: "A01 - 车床", or "A01" when it
// has no name.
QString quotedMachine(const QString &no, const QString &name);

} // namespace qorva::ledger
