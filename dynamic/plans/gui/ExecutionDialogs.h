#pragma once
#include "core/RowEdit.h"
#include "plans/core/Execution.h"
#include "plans/gui/PlanViews.h"

#include <QDialog>
#include <QStringList>
#include <QList>

#include <memory>

class QRadioButton;

namespace tarvel {

class DayField;
class ExecutionForm;

// The result dialogs of an execution window. Both start at the status of the window's current
// tab, offer the days of the plan month for the actual date (disabled while "未实施" is chosen,
// where the view says so) and write by the rules of ResultRules.h. On a month that is not the
// newest they open read only.

// The status options of a frame: Option1 ... one per status, in the order of the tabs.
class StatusOptions {
public:
    StatusOptions(QWidget *parent, const QString &caption, std::span<const QStringView> statuses);
    QWidget *frame() const { return m_frame; }
    QString chosen() const;
    void choose(const QString &status);
    void setEnabled(bool on);
    QList<QRadioButton *> buttons() const { return m_buttons; }
    // The option now chosen is the one shown for the row; picked() tells whether the user chose
    // another since, or clicked one (or moved to one by keys): a status picked is the user's even
    // when it is the one shown.
    void markShown();
    bool picked() const;

private:
    QWidget *m_frame;
    QString m_shown;
    bool m_clicked = false;
    QList<QRadioButton *> m_buttons;
    std::span<const QStringView> m_statuses;
};

// The result of the grid's current row (Form_djss_qk): status, actual day and the view's fields.
class ExecutionRowDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExecutionRowDialog(ExecutionForm *owner);
    ~ExecutionRowDialog() override;

    void Command1_Click(); // "确  定"
    bool isReadOnly() const { return m_readOnly; }

private:
    // A row of an older month, or one found gone by a save: shown, not changed.
    void setReadOnly();
    ExecutionForm *m_window;
    qint32 m_plan;
    qint32 m_mainId;
    QStringList m_dates;  // the month's header dates as the window listed them
    QString m_machineNo;  // the row's machine's number as the window listed it
    bool m_readOnly = false;
    std::unique_ptr<StatusOptions> m_options;
    DayField *m_day = nullptr;
    std::unique_ptr<ResultFields> m_fields;
    qorva::RowSnapshot m_read;   // the row as the dialog read and showed it
    QList<FieldValue> m_shown;   // the fields as shown
};

// The result of all rows of the ticked machines in the tab's status (Form_djss_define).
class ExecutionMachinesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExecutionMachinesDialog(ExecutionForm *owner);
    ~ExecutionMachinesDialog() override;

    void Command1_Click(); // "确  定"

private:
    ExecutionForm *m_window;
    qint32 m_plan;
    std::unique_ptr<StatusOptions> m_options;
    DayField *m_day = nullptr;
};

} // namespace tarvel
