/*
 * Opens the intactness ledger settings as a resizable dialog whose only content is a
 * ledger-definition panel over the given database, set up for the intactness ledger kind.
 */
#include "intactness/gui/Form_sz_tz.h"

#include "intactness/core/LedgerDefinition.h"
#include "picker/LedgerDesignPanel.h"

#include <QVBoxLayout>

namespace tarvel {

Form_sz_tz::Form_sz_tz(const QSqlDatabase &db, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_sz_tz"));
    setWindowTitle(QStringLiteral("设备完好台帐设置"));
    qorva::LedgerDesignSetup setup;
    setup.kind = intactnessLedgers();
    m_panel = new qorva::LedgerDesignPanel(db, setup, this);
    (new QVBoxLayout(this))->addWidget(m_panel);
    resize(900, 560);
}

} // namespace tarvel
