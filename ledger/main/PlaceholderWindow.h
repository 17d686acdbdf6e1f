#pragma once
#include "shared/LedgerDialog.h"

namespace qorva::ledger {

class Session;

// Stands in for a window of the ledger that is not built yet: it carries the window's caption,
// place and status text and says that the function is not available. A window that checks its
// settings while it loads (the two summaries with a fixed number of categories) does the same
// check here, so the menu reacts as it will to the real window.
class PlaceholderWindow : public LedgerDialog {
    Q_OBJECT
public:
    struct Setup {
        QString form;
        QString caption;
        int topTwips = 700;
        QString statusPrefix = QStringLiteral("****"); // the status text is this plus the caption
        bool writesStatus = true;
        QString settingsTable; // a summary's settings table ("shezhi_xishu", "shezhi_bigsort")
        int settingsRows = 0;  // the rows it must hold when it holds any
    };
    PlaceholderWindow(Session &session, QWidget *owner, const Setup &setup);
    bool load() override;

protected:
    QString statusText() const override;

private:
    Session &m_session;
    Setup m_setup;
};

} // namespace qorva::ledger
