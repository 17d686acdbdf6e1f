/*
 * Keeps a window's month list (Combo1) and its loaded month in step with the file. The list is
 * filled, trimmed or topped with its signals blocked, and the window's Combo1_Click is then called
 * directly so the month loads exactly once. Failed reads and deletes are reported in message boxes
 * over the window. Only monthStillShown and deleteDone return whether the caller should carry on.
 */
#include "plans/gui/PlanLists.h"

#include "gui/MessageBox.h"
#include "openers/PlanWindows.h"
#include "plans/core/PointPlan.h"
#include "plans/core/Remark.h"
#include "shell/Submain.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace tarvel {

void fillPlanList(QComboBox *combo, const QList<PlanListEntry> &entries)
{
    // Blocking signals stops clear and addItem from firing the combo's change signals while the
    // entries are half filled.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const PlanListEntry &e : entries) {
        combo->addItem(e.text, e.jhbh);
        // The dates go under a role of their own, beside the jhbh in the user role, so
        // chosenHeaderDates can read them back for the same entry.
        combo->setItemData(combo->count() - 1, e.dates, kHeaderDatesRole);
    }
    combo->setCurrentIndex(-1);
}

QStringList chosenHeaderDates(const QComboBox *combo) { return combo->currentData(kHeaderDatesRole).toStringList(); }

void showNewest(PlanListWindow *window, const QList<PlanListEntry> &entries)
{
    QComboBox *combo = window->monthList();
    fillPlanList(combo, entries);
    if (combo->count() > 0) {
        // setCurrentIndex does not emit activated, which is the signal the windows listen to, so
        // the handler is called directly.
        combo->setCurrentIndex(0);
        window->Combo1_Click();
    }
}

void showNewestMonth(QWidget *dialog, PlanListWindow *window, const CareKind &kind)
{
    qorva::DbError err;
    const QList<PlanListEntry> months = readMonthList(shared_connection(), kind, &err);
    if (err)
        qorva::msg::warning(dialog, err.text);
    showNewest(window, months);
}

bool monthStillShown(QWidget *dialog, PlanListWindow *window, const CareKind &kind, qint32 jhbh, const QStringList &dates)
{
    qorva::DbError err;
    const QList<PlanListEntry> months = readMonthList(shared_connection(), kind, &err);
    if (err) {
        qorva::msg::warning(dialog, err.text);
        return true; // nothing known better: the window stays as it is
    }
    // Number and dates must both match. If the window shows 12 and the list now starts with 13, or
    // with 12 under other dates, the newest is shown and false is returned.
    if (!months.isEmpty() && months.first().jhbh == jhbh && months.first().dates == dates)
        return true;
    showNewest(window, months);
    return false;
}

void removeChosenEntry(QComboBox *combo)
{
    const QSignalBlocker quiet(combo);
    combo->removeItem(combo->currentIndex());
    combo->setCurrentIndex(-1);
}

void addNewestEntry(PlanListWindow *window, const QString &text, qint32 jhbh, const QStringList &dates)
{
    if (!window || !window->monthList())
        return;
    QComboBox *combo = window->monthList();
    {
        // The blocker ends before the call below, so inserting and selecting do not trigger a
        // second load.
        const QSignalBlocker quiet(combo);
        combo->insertItem(0, text, jhbh);
        combo->setItemData(0, dates, kHeaderDatesRole);
        combo->setCurrentIndex(0);
    }
    window->Combo1_Click();
}

void showMonthRemark(QWidget *window, QLabel *label, const CareKind &kind, qint32 jhbh)
{
    qorva::DbError err;
    label->setText(readRemark(shared_connection(), kind, jhbh, &err));
    if (err)
        qorva::msg::warning(window, err.text);
}

// Any outcome other than Refused or Failed counts as done.
bool deleteDone(QWidget *window, const DeleteResult &r, const QString &refused)
{
    if (r.outcome == DeleteOutcome::Refused) {
        qorva::msg::information(window, refused, qorva::msg::kTitleInfo);
        return false;
    }
    if (r.outcome == DeleteOutcome::Failed) {
        qorva::msg::warning(window, r.error.text);
        return false;
    }
    return true;
}

} // namespace tarvel
