#pragma once
#include "shared/LedgerDialog.h"

namespace qorva::ledger {

class Session;

// Stands in for a window of the ledger that is not built yet: it carries the window's caption,
// place and status text and says that the function is not available.
class PlaceholderWindow : public LedgerDialog {
    Q_OBJECT
public:
    struct Setup {
        QString form;
        QString caption;
        int topTwips = 700;
        QString statusPrefix = QStringLiteral("****"); // the status text is this plus the caption
        bool writesStatus = true;
    };
    PlaceholderWindow(Session &session, QWidget *owner, const Setup &setup);

protected:
    QString statusText() const override;

private:
    Session &m_session;
    Setup m_setup;
};

} // namespace qorva::ledger
