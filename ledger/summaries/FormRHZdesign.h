#pragma once
#include "core/RowEdit.h"
#include "shared/LedgerDialog.h"
#include "summaries/SummaryDefinitions.h"

#include <QList>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace qorva::ledger {

class Session;

// "汇总设置": the definitions of the four statistical summaries: for the chosen summary the codes
// whose machines it leaves out, and its category items with the category numbers each selects.
// Category numbers are taken only from the lists of the three levels.
class FormRHZdesign : public LedgerDialog {
    Q_OBJECT
public:
    FormRHZdesign(Session &session, QWidget *owner);
    bool load() override;

    // Ticks the left-out codes stored in `column` of shezhi_bbaohan.
    void show_excluded_items(const QString &column);
    SummaryKind chosen() const { return m_kind; }
    QString condition() const { return m_condition; } // the category condition being edited

private:
    QListWidget *list(SummaryKind kind) const { return m_lists[int(kind)]; }
    void choose(SummaryKind kind);
    void fillCategories(SummaryKind kind, const QString &select = {});
    void showItem();
    void cascade(int level);
    void addTerm();
    void clearCondition();
    void newItem();
    void renameItem();
    void deleteItem();
    void save();
    // The codes ticked in List2, in list order.
    QList<LeftOutCode> ticked() const;
    QString askName(const QString &prompt, const QString &title, const QString &proposal, const QString &keep = {});
    void fail(const DbError &e);
    // The item shown is no longer the one read: said, and the list shows what the file holds.
    void itemGone();

    Session &m_session;
    SummaryKind m_kind = SummaryKind::General;
    QList<Candidate> m_candidates;
    QString m_condition;
    // What the window read of the left-out codes and of the item shown, settled by the user's
    // answers about others' changes, and what it showed of them.
    RowSnapshot m_leftOutRead;
    QList<LeftOutCode> m_shownLeftOut;
    RowSnapshot m_itemRead;
    QString m_shownCondition;
    QString m_shownDisplay;
    QRadioButton *m_options[4];
    QListWidget *List2;
    QListWidget *m_lists[4];
    QStackedWidget *m_listStack;
    QComboBox *Combo3[3];
    QPlainTextEdit *txt2;
    QPushButton *cmdNew;
    QPushButton *cmdRename;
    QPushButton *cmdDelete;
};

} // namespace qorva::ledger
