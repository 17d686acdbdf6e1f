#pragma once
#include "core/DbError.h"
#include "shared/LedgerDialog.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qorva::ledger {

class DbaseImportPage;
class OldDatabase;
class Session;

// "外部数据的导入": the take-over of the previous version's database on the first tab, the import of
// another equipment system's dBASE files on the second, and on each the emptying of the database.
class frmdbasetoaccess : public LedgerDialog {
    Q_OBJECT
public:
    frmdbasetoaccess(Session &session, QWidget *owner);
    ~frmdbasetoaccess() override;
    // The loading errors are shown here; the window opens in any case.
    bool load() override;

    // Set by the overwrite question FrmdbDialog: overwrite this machine, the same for every further
    // one of the run, stop the run.
    bool flag = false;
    bool PdAll = false;
    bool PdCancel = false;

    // Opens the previous version's file named in Text1 (the Access reader; tests put a database
    // in memory in its place).
    std::function<std::unique_ptr<OldDatabase>(const QString &path, DbError *err)> openSource;

    Session &session() const { return m_session; }
    QTabWidget *tabs() const { return SSTab1; }
    DbaseImportPage *dbasePage() const { return m_dbase; }
    // The first tab's buttons, locked while a dBASE import runs.
    void lockFirstTab(bool locked);

protected:
    void reject() override;

private:
    void browse();
    void importOldVersion();
    void emptyFromFirstTab();

    Session &m_session;
    QString m_dialogName; // the Open dialog's file name, kept from one use to the next

    QTabWidget *SSTab1;
    QLineEdit *Text1;
    QPushButton *Cmdliulan;
    QLabel *Labtishi;
    QPushButton *Command1;
    QPushButton *Command3;
    DbaseImportPage *m_dbase;
};

// What the emptying shows when it fails, by the tab it was started from.
QString emptyingFailure(int code, const QString &text, bool firstTab);

} // namespace qorva::ledger
