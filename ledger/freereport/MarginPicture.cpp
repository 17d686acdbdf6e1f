/*
 * Shows a page as a white rectangle with four dashed blue margin lines, kept in page units and
 * scaled to the widget when painted.
 */
#include "freereport/MarginPicture.h"

#include <QPainter>

namespace qorva::ledger {

MarginPicture::MarginPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picPage"));
    // Size fixed at the hint, 168 × 238.
    setFixedSize(sizeHint());
}

QSize MarginPicture::sizeHint() const
{
    return QSize(168, 238);
}

void MarginPicture::setMargin(Side side, double mm)
{
    switch (side) {
    case Left:
        // A 15 mm margin puts the left line at 150; on the right it gives 2100 − 150 = 1950.
        m_lines[Left] = mm * 10;
        break;
    case Right:
        m_lines[Right] = kWidth - mm * 10;
        break;
    case Top:
        m_lines[Top] = mm * 10;
        break;
    case Bottom:
        m_lines[Bottom] = kHeight - mm * 10;
        break;
    }
    update();
}

void MarginPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Scales page units to pixels; pen width 0 draws lines one pixel wide at any scale.
    p.scale(double(width()) / kWidth, double(height()) / kHeight);
    QPen dashed(Qt::blue, 0, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(QLineF(m_lines[Left], 0, m_lines[Left], kHeight));
    p.drawLine(QLineF(m_lines[Right], 0, m_lines[Right], kHeight));
    p.drawLine(QLineF(0, m_lines[Top], kWidth, m_lines[Top]));
    p.drawLine(QLineF(0, m_lines[Bottom], kWidth, m_lines[Bottom]));
}

} // namespace qorva::ledger
