#pragma once
#include <QDialog>
#include <QSqlDatabase>

namespace qorva { class LedgerDesignPanel; }

namespace tarvel {

// "设备完好台帐设置": the intactness ledgers and their definitions (the suite's ledger-definition
// panel over sz_tz). A typed code or category counts by its first character(s).
class Form_sz_tz : public QDialog {
    Q_OBJECT
public:
    Form_sz_tz(const QSqlDatabase &db, QWidget *owner);
    qorva::LedgerDesignPanel *panel() const { return m_panel; }

private:
    qorva::LedgerDesignPanel *m_panel = nullptr;
};

} // namespace tarvel
