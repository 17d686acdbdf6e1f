#pragma once
#include "shared/LedgerDialog.h"

class QComboBox;

namespace qorva::ledger {

class AnnualReportWindow;
struct AnnualReturn;
class Session;

// "编写年度报表": the year of a return, chosen from the years that have one or typed (digits only,
// at most four). Its opener's Myniandu and OkCancel take the answer.
class AnnualYearDialog : public LedgerDialog {
    Q_OBJECT
public:
    AnnualYearDialog(Session &session, AnnualReportWindow *owner, const QString &form);
    bool load() override;

private:
    void confirm();

    Session &m_session;
    AnnualReportWindow *m_owner;
    QComboBox *Combo1;
    QString m_kept; // the text before the last change, put back when a change makes it too long
};

class FrmMtainNiandu : public AnnualYearDialog {
    Q_OBJECT
public:
    FrmMtainNiandu(Session &session, AnnualReportWindow *owner) : AnnualYearDialog(session, owner, QStringLiteral("FrmMtainNiandu")) {}
};

class FrminciNiandu : public AnnualYearDialog {
    Q_OBJECT
public:
    FrminciNiandu(Session &session, AnnualReportWindow *owner) : AnnualYearDialog(session, owner, QStringLiteral("FrminciNiandu")) {}
};

} // namespace qorva::ledger
