/*
 * Builds the two equipment-number boxes and their labelled row for the ledger prints, each box
 * watched by a ByteLimitGuard. The boxes and labels are parented to the given widget, and row() is
 * handed out for the caller to place in its own layout.
 */
#include "prints/NumberRangeBoxes.h"

#include "gui/ByteLimitGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qorva::ledger {

namespace {
constexpr int kNumberBytes = 10; // an equipment number's bytes

QLineEdit *numberBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(120);
    return box;
}
} // namespace

// Members are initialised in their declaration order, so both boxes exist before their guards
// attach to them.
NumberRangeBoxes::NumberRangeBoxes(QWidget *parent)
    : m_from(numberBox(parent, "Text1(0)")), m_to(numberBox(parent, "Text1(1)")),
      m_fromGuard(ByteLimitGuard::attach(m_from, kNumberBytes)), m_toGuard(ByteLimitGuard::attach(m_to, kNumberBytes)),
      m_row(new QHBoxLayout)
{
    m_row->addWidget(new QLabel(QStringLiteral("设备编号："), parent));
    m_row->addWidget(m_from);
    m_row->addWidget(new QLabel(QStringLiteral("至"), parent));
    m_row->addWidget(m_to);
    m_row->addStretch();
}

QString NumberRangeBoxes::from() const { return m_from->text(); }
QString NumberRangeBoxes::to() const { return m_to->text(); }

void NumberRangeBoxes::set(const QString &from, const QString &to)
{
    m_from->setText(from);
    // Each guard is told about the new text right after it is set, so a later change past the byte
    // limit goes back to this text rather than to an older one.
    m_fromGuard->accept(from);
    m_to->setText(to);
    m_toGuard->accept(to);
}

} // namespace qorva::ledger
