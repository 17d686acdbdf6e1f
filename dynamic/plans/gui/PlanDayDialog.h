#pragma once
#include "core/RowEdit.h"
#include "plans/gui/PlanViews.h"

#include <QDialog>
#include <QStringList>

namespace tarvel {

class DayField;
class PointPlanForm;

// The day dialog of a point plan window (Form_djjh_qk): the planned day of the grid's current
// row, inside the plan month. It takes the plan, machine and row of its owner when it opens and
// writes the row's planned date (executed rows too). A month that is not the newest opens read
// only.
class PlanDayDialog : public QDialog {
    Q_OBJECT
public:
    PlanDayDialog(const PlanDayView &view, PointPlanForm *owner);

    void Command1_Click(); // "确  定"

private:
    PointPlanForm *m_plan;
    qint32 m_jhbh;
    QStringList m_dates; // the month's header dates as the window listed them
    qint32 m_mainId;
    DayField *m_day = nullptr;
    qorva::RowSnapshot m_read; // the row as read when the dialog opened
    QString m_dateCaption;
};

} // namespace tarvel
