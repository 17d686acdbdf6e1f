#pragma once
#include "exchange/DbaseImport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace qorva::ledger {

class frmdbasetoaccess;

// The second tab of the import window: the folder of the other equipment system's dBASE files,
// the list of its files, the import of the chosen one (which its own button stops) and the
// emptying of the database.
class DbaseImportPage : public QWidget {
    Q_OBJECT
public:
    DbaseImportPage(frmdbasetoaccess &window, QWidget *parent);
    ~DbaseImportPage() override;

    bool isRunning() const { return m_import != nullptr; }
    void setClearEnabled(bool on);

    // The folder's dBASE files into the list (`folder` ends in a separator).
    void fillList(const QString &folder);
    QTreeWidget *list() const { return ListView1; }

private:
    void chooseFolder();
    void startOrStop();
    void runImport();
    void emptyDatabase();
    void enableImportByItem();
    void sortBy(int column);
    OverwriteAnswer askOverwrite(const QString &question);
    void stepFailed(const DbaseStepError &e);
    void yield();

    frmdbasetoaccess &m_window;
    QString m_folder;
    QPushButton *cmdselect;
    QLabel *Label1;
    QTreeWidget *ListView1;
    QPushButton *cmddatain;
    QPushButton *cmdclear;
    QHash<QString, QIcon> ImageList1; // one small icon per file type
    Qt::SortOrder m_order = Qt::DescendingOrder;
    bool m_missingReported = false; // the missing-column warning, once per opening of the window
    // While a run goes: the run of runImport, which outlives the page when its window is
    // destroyed during the run.
    DbaseImport *m_import = nullptr;
    QString m_progress;
    QElapsedTimer m_sinceYield;
};

} // namespace qorva::ledger
