/*
 * Turns a list of panel descriptions into sunken, named labels on a status bar, in list order;
 * panels marked left go into the bar's normal area, the others into its permanent area on the
 * right.
 */
#include "gui/StatusPanels.h"

#include <QLabel>
#include <QStatusBar>

namespace qorva::gui {

QList<StatusPanel> lockKeyPanels()
{
    return {{QStringLiteral("caps"), QStringLiteral("CAPS")},
            {QStringLiteral("num"), QStringLiteral("NUM")},
            {QStringLiteral("ins"), QStringLiteral("Ins")},
            {QStringLiteral("scrl"), QStringLiteral("SCRL")}};
}

void addStatusPanels(QStatusBar *bar, const QList<StatusPanel> &panels)
{
    for (const StatusPanel &p : panels) {
        auto *label = new QLabel(p.text, bar);
        label->setObjectName(p.key);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        if (p.left)
            bar->addWidget(label, p.text.isEmpty() ? 1 : 0);
        else
            bar->addPermanentWidget(label);
    }
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
}

} // namespace qorva::gui
