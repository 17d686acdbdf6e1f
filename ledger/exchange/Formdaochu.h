#pragma once
#include "shared/LedgerDialog.h"

#include <QElapsedTimer>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qorva::ledger {

class Session;

// "数据导出": the machine and department tables into a new database file, or the machines into a
// workbook (a run that its own button stops).
class Formdaochu : public LedgerDialog {
    Q_OBJECT
public:
    Formdaochu(Session &session, QWidget *owner);
    bool load() override;

    bool isRunning() const { return m_running || m_sheetOpen; }

protected:
    void reject() override;

private:
    void showNote();
    void exportChosen();
    void toDatabase();
    void toWorkbook();
    void finishRun(const QString &status);

    Session &m_session;
    bool m_running = false;   // a workbook export goes and has not been asked to stop
    bool m_sheetOpen = false; // a workbook export goes
    bool m_closeAfter = false;
    QString m_progress;
    QElapsedTimer m_sinceYield;

    QRadioButton *m_toDatabase; // Option1(0)
    QRadioButton *m_toSheet;    // Option1(1)
    QLabel *m_note;             // Label1(0)
    QLabel *m_status;           // Label1(1)
    QPushButton *Cmdliulan;
    QPushButton *cmdcancel;
};

} // namespace qorva::ledger
