/*
 * Shows a progress line (a caption, the current item and a bar) only while work runs. start fills
 * the caption and range, shows the line and grows the top-level window by its height. step moves
 * the bar, and finish hides the line and restores the window size that start saved. Both start and
 * step process pending events, user input excluded, so the line repaints during a blocking loop
 * without the user acting on the window. upDownBox builds a named QSpinBox.
 */
#include "intactness/gui/WorkProgress.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>

#include <algorithm>

namespace tarvel {

WorkProgress::WorkProgress(QWidget *parent, const char *captionName, const char *itemName) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    PB1 = new QProgressBar(this);
    PB1->setObjectName(QStringLiteral("PB1"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QString::fromLatin1(captionName));
    m_item = new QLabel(this);
    m_item->setObjectName(QString::fromLatin1(itemName));
    m_item->setMinimumWidth(120);
    h->addWidget(m_caption);
    h->addWidget(m_item);
    h->addWidget(PB1, 1);
    hide();
}

void WorkProgress::start(const QString &caption, int maximum)
{
    m_caption->setText(caption);
    m_item->clear();
    // A maximum of 0 or below becomes 1, so the range is never empty.
    PB1->setRange(0, qMax(maximum, 1));
    PB1->setValue(0);
    if (isHidden()) {
        QWidget *w = window();
        m_windowSize = w->size();
        show();
        const int spacing = parentWidget()->layout() ? parentWidget()->layout()->spacing() : 0;
        w->resize(m_windowSize.width(), m_windowSize.height() + sizeHint().height() + std::max(spacing, 0));
    }
    m_shown.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WorkProgress::step(int value, const QString &item)
{
    // Within 40 ms of the last repaint a step is dropped, unless its value reaches the maximum, so
    // the final step is never skipped.
    if (m_shown.elapsed() < 40 && value < PB1->maximum())
        return;
    PB1->setValue(qMin(value, PB1->maximum()));
    m_item->setText(item);
    m_shown.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WorkProgress::finish()
{
    if (isHidden())
        return;
    hide();
    window()->resize(m_windowSize);
}

QSpinBox *upDownBox(QWidget *parent, const char *name, int from, int to, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

} // namespace tarvel
