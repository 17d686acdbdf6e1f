#pragma once
#include "intactness/core/LedgerDefinition.h"

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QListWidget;
class QPushButton;

namespace tarvel {

// "设备完好台帐设置": the intactness ledgers (List1) and the definition of the ledger shown: the
// category number (Combo3(0) to Combo3(2), levels 1 to 3), the code of each position of 类别
// (Combo4), 标识 (Combo5) and 特征 (Combo6), and the code values left out (List2, tick boxes).
// "保  存" stores the definition of the ledger shown; ledgers are added, renamed and deleted here,
// but the two delivered ledgers keep their names.
class Form_sz_tz : public QDialog {
    Q_OBJECT
public:
    Form_sz_tz(const QSqlDatabase &db, QWidget *owner);

    // The ledger shown (List1's current entry); empty when there is none.
    QString currentLedger() const { return m_current; }
    // The choices as the boxes hold them.
    LedgerChoices choices() const;

    void List1_Click();
    void cmdAddReport_Click();
    void cmdRename_Click();
    void cmdDeleteReport_Click();
    void cmdClear_Click();
    void cmdSave_Click();

private:
    void build();
    void fillLists();
    void showLedger(const QString &name);
    void showCodes(QComboBox *const *boxes, int count, const QString &pattern);
    void showCategory(const QString &number);
    void categoryChanged(int level);
    void updateButtons();
    void showError(const QString &text);
    QStringList names() const;

    QSqlDatabase m_db;
    QString m_current;
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QComboBox *Combo3[3] = {};
    QComboBox *Combo4[3] = {};
    QComboBox *Combo5[3] = {};
    QComboBox *Combo6[2] = {};
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdDeleteReport = nullptr;
};

} // namespace tarvel
