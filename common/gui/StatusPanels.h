#pragma once
#include <QList>
#include <QString>

class QStatusBar;

namespace qorva::gui {

// One panel of a main window's status bar: a sunken label named `key`; `stretch` panels stand on
// the left (the empty message panel takes the free width), the others on the right.
struct StatusPanel {
    QString key;
    QString text;
    bool left = false;
};

// The lock-key panels "caps", "num", "ins" and "scrl", shown as labels: there is no portable way
// to read the keys' state, so they are not tracked.
QList<StatusPanel> lockKeyPanels();

// Adds the panels in order to `bar` (named "StatusBar1", without a size grip).
void addStatusPanels(QStatusBar *bar, const QList<StatusPanel> &panels);

} // namespace qorva::gui
