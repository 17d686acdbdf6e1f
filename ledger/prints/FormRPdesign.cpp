/*
 * Hosts the shared ledger-definition panel in a dialog. The constructor fills a LedgerDesignSetup
 * with this window's ledger definitions, button captions and behaviour switches, hands it to a
 * LedgerDesignPanel with the session's equipment database, and lays the panel out as the dialog's
 * only widget.
 */
#include "prints/FormRPdesign.h"

#include "picker/LedgerDesignPanel.h"
#include "prints/LedgerDefinitions.h"
#include "shared/Session.h"

#include <QVBoxLayout>

namespace qorva::ledger {

FormRPdesign::FormRPdesign(Session &session, QWidget *owner) : LedgerDialog(owner)
{
    setObjectName(QStringLiteral("FormRPdesign"));
    setWindowTitle(QStringLiteral("台帐设置"));
    setPlacement(Place::OnMainWindow, 800);
    LedgerDesignSetup setup;
    setup.kind = ledgerDefinitions();
    setup.renameCaption = QStringLiteral("重命名");
    setup.clearCaption = QStringLiteral("清 空 &C");
    setup.saveCaption = QStringLiteral("保 存 &S");
    setup.clearIsDefault = true;
    setup.clearSelectsFirstLeftOut = false;
    setup.listEntriesOnly = true;
    m_panel = new LedgerDesignPanel(session.equipment(), setup, this);
    (new QVBoxLayout(this))->addWidget(m_panel);
    // Focus given to the dialog passes on to the panel.
    setFocusProxy(m_panel);
    resize(900, 560);
}

} // namespace qorva::ledger
