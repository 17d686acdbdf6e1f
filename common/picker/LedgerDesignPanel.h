#pragma once
#include "LedgerBook.h"

#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

namespace qorva {

// What sets one kind of ledger-definition window apart from another: its table and columns,
// its button captions and a few rules.
struct LedgerDesignSetup {
    LedgerKind kind;
    QString renameCaption = QStringLiteral("重 命 名");
    QString clearCaption = QStringLiteral("清  空");
    QString saveCaption = QStringLiteral("保  存");
    bool clearIsDefault = false;          // "清 空" is the window's default button
    bool clearSelectsFirstLeftOut = true; // "清 空" also selects the first left-out code
    // A code or category box takes only an entry of its list (a typed text that is none is
    // refused at "保 存"); otherwise a typed text counts by its first character(s).
    bool listEntriesOnly = false;
};

// The ledger definitions of one kind: the ledgers (List1) and the definition of the ledger shown:
// the category number (Combo3(0) to Combo3(2), levels 1 to 3), the code of each position of 类别
// (Combo4), 标识 (Combo5) and 特征 (Combo6), and the code values left out (List2, tick boxes).
// "保 存" stores what the user changed of the definition of the ledger shown (a choice another
// window changed meanwhile too is named, and the user decides), then shows it as stored; ledgers
// are added, renamed and deleted here, except that the delivered ledgers keep their names.
// Choosing another ledger drops unsaved choices.
class LedgerDesignPanel : public QWidget {
    Q_OBJECT
public:
    LedgerDesignPanel(const QSqlDatabase &db, const LedgerDesignSetup &setup, QWidget *parent);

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
    // False when the ledger is gone, or no longer the one with `rowid` (0: any of the name).
    bool showLedger(const QString &name, qint64 rowid);
    // Reads the ledgers again and shows the one at `row` (the last when fewer).
    void rereadLedgers(int row);
    // The ledger shown is no longer the one read: said, and the list shows what the file holds.
    void ledgerGone();
    qint64 currentRowid() const;
    void showCodes(QComboBox *const *boxes, int count, const QString &item, const QString &pattern);
    void showCategory(const QString &number);
    void categoryChanged(int level);
    void updateButtons();
    void showError(const QString &text);
    bool onlyListEntries();
    QStringList names() const;

    LedgerBook m_book;
    LedgerDesignSetup m_setup;
    QString m_current;
    RowSnapshot m_read;     // the ledger shown as read, settled by the user's answers about others' changes
    LedgerColumns m_shown;  // its columns as the boxes showed them
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QComboBox *Combo3[3] = {};
    QComboBox *Combo4[3] = {};
    QComboBox *Combo5[3] = {};
    QComboBox *Combo6[2] = {};
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdDeleteReport = nullptr;
};

} // namespace qorva
