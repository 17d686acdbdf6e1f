#pragma once
#include "plans/core/MonthList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QLabel;
class QWidget;

namespace tarvel {

struct CareKind;
struct DeleteResult;
class PlanListWindow;

// Fills a window's list of months or forecasts (Combo1) with `entries`, item data = jhbh (the
// header's dates as read under kHeaderDatesRole), and selects nothing; the window then selects
// entry 0 itself, which loads the newest.
void fillPlanList(QComboBox *combo, const QList<PlanListEntry> &entries);
inline constexpr int kHeaderDatesRole = Qt::UserRole + 1;
// The dates of the header of the chosen entry as the list read them (PlanListEntry::dates), for
// the writes that reach the header by its number (headerKey).
QStringList chosenHeaderDates(const QComboBox *combo);

// Fills the window's list with `entries` and, when there is one, selects the newest and loads
// it: how the plan, month, execution and forecast windows open.
void showNewest(PlanListWindow *window, const QList<PlanListEntry> &entries);

// Reads the months of `kind` and shows the newest in `window` (showNewest); a failed read is
// shown over `dialog`, the window itself.
void showNewestMonth(QWidget *dialog, PlanListWindow *window, const CareKind &kind);

// After a write into the month a window shows (`jhbh`, with its header's `dates` as listed) found a
// row gone: reads the months of `kind` again. True while that month is still the newest as listed
// (nothing changes; the caller reads its rows again). Otherwise the month was deleted, or made
// again under its number, or a newer one was made: the window shows the newest month as the file
// holds it now (showNewest; with no month left, Combo1 is empty) and false is returned.
bool monthStillShown(QWidget *dialog, PlanListWindow *window, const CareKind &kind, qint32 jhbh,
                     const QStringList &dates);

// Removes the chosen entry (a deleted month or forecast); no other entry is chosen then.
void removeChosenEntry(QComboBox *combo);

// Puts a new month or forecast at the top of the window's list and selects it, which runs the
// window's selection handler once.
void addNewestEntry(PlanListWindow *window, const QString &text, qint32 jhbh, const QStringList &dates);

// Shows the remark of month `jhbh` of `kind` in `label` (Label_bz); a failed read is shown over
// `window`.
void showMonthRemark(QWidget *window, QLabel *label, const CareKind &kind, qint32 jhbh);

// Whether a delete of a month, its machines or a row was done; a refusal shows `refused`, a
// failure its error, over `window`.
bool deleteDone(QWidget *window, const DeleteResult &r, const QString &refused);

} // namespace tarvel
