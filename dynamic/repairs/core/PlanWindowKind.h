#pragma once
#include "repairs/core/PlanNumbers.h"

#include <QString>

#include <array>

namespace tarvel {

// The annual and the monthly repair plan windows: one design over two plan tables. A kind names
// the table, the period's label and form, the print and whether the window carries plans over.
struct PlanWindowKind {
    QString formName; // FormNdwxjh / FormYdwxjh
    QString caption;
    RepairPlanKind kind;
    QString periodLabel;  // "计划年度" / "计划年月": box label, list header, search field
    QString periodFormat; // the picker's display and the box text: "yyyy" / "yyyy.MM"
    QString printForm;    // FormNdPrint / FormYdPrint
    bool carriesOver;     // the toolbar has "转接"

    QString table() const { return repairPlanTable(kind); }
};

const PlanWindowKind &annualPlanWindow();
const PlanWindowKind &monthlyPlanWindow();

// The toolbar of the plan windows, button by button.
enum class PlanButton { Add, Edit, Delete, Undo, Save, CarryOver, Print };
inline constexpr int kPlanButtonCount = 7;
// The toolbar keys of the buttons, in PlanButton order; "huigun" is the carry-over.
const std::array<QString, kPlanButtonCount> &planButtonKeys();

// What the user just did, for the toolbar's states.
enum class PlanStep {
    LoadEmpty,
    LoadRows,
    Add,
    Edit,
    Save,
    UndoRows,
    UndoEmpty,
    DeleteEmpty, // the list is empty after the delete
    DeleteRows,
    FindRows,
    FindEmpty,
    RowChanged, // the list's current plan changed while browsing
    CarryOverRows,
    CarryOverEmpty,
};

// Per step and button: left as it was, on, off, or on exactly when the current plan has no repair
// order yet (`ifwx` No).
enum class ButtonRule { Keep, On, Off, WhenOpen };

const std::array<ButtonRule, kPlanButtonCount> &toolbarRules(PlanStep step);

// The toolbar's states after `step`: `states` changed by the step's rules; `currentOpen` tells
// whether the current plan has no repair order. Buttons a window lacks are left to it.
void applyToolbarRules(PlanStep step, std::array<bool, kPlanButtonCount> &states, bool currentOpen);

} // namespace tarvel
