#pragma once
#include "FreeCondition.h"
#include "PickerLists.h"
#include "SqlCondition.h"

#include <QDialog>
#include <QSqlDatabase>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qorva::picker {
class ValueBox;
}

// "设备查询": narrows a list of machines by a condition over the equipment record and its
// department. Each "查  找" builds the condition of the page shown and hands it to the handler the
// program gave; the dialog stays open for a refined search and is closed with its close box.
class Form_find_sb : public QDialog {
    Q_OBJECT
public:
    // Called at every "查  找" with the condition just built (also kept in condition()).
    using FindHandler = std::function<void(Form_find_sb &dialog, const qorva::SqlCondition &condition)>;

    Form_find_sb(const QSqlDatabase &db, QWidget *owner, FindHandler onFind = {});

    // The maintenance level ("by1" or "by2") of the definition window served, when there is one.
    QString is_string;

    // The condition the last "查  找" built.
    const qorva::SqlCondition &condition() const { return m_condition; }
    const qorva::picker::FreeCondition &freeCondition() const { return m_free; }

    // The actions of the buttons and of the field list, callable from code.
    void Combo1_Click();
    void cmdAnd_Click();
    void cmdOr_Click();
    void cmdClear1_Click();
    void cmdFind1_Click();

    // The condition of the page shown; nothing (and a message) when a pattern cannot be used.
    std::optional<qorva::SqlCondition> buildCondition();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void buildWindow();
    void load();
    std::optional<qorva::picker::Term> currentTerm() const;
    qorva::picker::CombinedInput combinedInput() const;

    QSqlDatabase m_db;
    FindHandler m_onFind;
    qorva::SqlCondition m_condition;
    qorva::picker::FreeCondition m_free;
    QList<qorva::picker::Exclusion> m_exclusions; // one per entry of List3

    QTabWidget *SSTab1 = nullptr;
    std::array<QComboBox *, 8> m_codeLists{}; // Combo4(0..2), Combo5(0..2), Combo6(0..1)
    QListWidget *List3 = nullptr;
    std::array<QLineEdit *, 3> Text2{};
    QComboBox *Combo3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    qorva::picker::ValueBox *Combo7 = nullptr;
    QPlainTextEdit *text_tj = nullptr;
    QPushButton *cmdFind1 = nullptr;
    QPushButton *cmdClear1 = nullptr;
    QPushButton *cmdAnd = nullptr;
    QPushButton *cmdOr = nullptr;
};
