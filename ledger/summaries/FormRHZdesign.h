#pragma once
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
    QString askName(const QString &prompt, const QString &title, const QString &proposal, const QString &keep = {});
    void fail(const DbError &e);

    Session &m_session;
    SummaryKind m_kind = SummaryKind::General;
    QList<Candidate> m_candidates;
    QString m_condition;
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
