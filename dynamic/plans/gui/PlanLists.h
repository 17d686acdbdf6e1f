#pragma once
#include "plans/core/MonthList.h"

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace tarvel {

struct CareKind;
struct DeleteResult;
class PlanListWindow;

// Fills a window's list of months or forecasts (Combo1) with `entries`, item data = jhbh, and
// selects nothing; the window then selects entry 0 itself, which loads the newest.
void fillPlanList(QComboBox *combo, const QList<PlanListEntry> &entries);

// Fills the window's list with `entries` and, when there is one, selects the newest and loads
// it: how the plan, month, execution and forecast windows open.
void showNewest(PlanListWindow *window, const QList<PlanListEntry> &entries);

// Reads the months of `kind` and shows the newest in `window` (showNewest); a failed read is
// shown over `dialog`, the window itself.
void showNewestMonth(QWidget *dialog, PlanListWindow *window, const CareKind &kind);

// Removes the chosen entry (a deleted month or forecast); no other entry is chosen then.
void removeChosenEntry(QComboBox *combo);

// Puts a new month or forecast at the top of the window's list and selects it, which runs the
// window's selection handler once.
void addNewestEntry(PlanListWindow *window, const QString &text, qint32 jhbh);

// Shows the remark of month `jhbh` of `kind` in `label` (Label_bz); a failed read is shown over
// `window`.
void showMonthRemark(QWidget *window, QLabel *label, const CareKind &kind, qint32 jhbh);

// Whether a delete of a month, its machines or a row was done; a refusal shows `refused`, a
// failure its error, over `window`.
bool deleteDone(QWidget *window, const DeleteResult &r, const QString &refused);

} // namespace tarvel
