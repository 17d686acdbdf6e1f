/*
 * Describes the two plan windows and maps each toolbar step to one rule per button.
 * applyToolbarRules folds a step's rules into the window's current button states. Steps without a
 * table of their own keep every button as it was. The descriptions and tables are function-local
 * statics, built on first use and returned by reference.
 */
#include "repairs/core/PlanWindowKind.h"

namespace tarvel {

const PlanWindowKind &annualPlanWindow()
{
    // The fields follow PlanWindowKind's declaration order: the annual window shows its period as
    // "yyyy" and has no carry-over (false).
    static const PlanWindowKind kind{QStringLiteral("FormNdwxjh"), QStringLiteral("设备年度维修计划"),
                                     RepairPlanKind::Annual,        QStringLiteral("计划年度"),
                                     QStringLiteral("yyyy"),        QStringLiteral("FormNdPrint"),
                                     false};
    return kind;
}

const PlanWindowKind &monthlyPlanWindow()
{
    static const PlanWindowKind kind{QStringLiteral("FormYdwxjh"), QStringLiteral("设备月度维修计划"),
                                     RepairPlanKind::Monthly,       QStringLiteral("计划年月"),
                                     QStringLiteral("yyyy.MM"),     QStringLiteral("FormYdPrint"),
                                     true};
    return kind;
}

// Index i of this array is PlanButton i, so the keys must stay in the enum's order.
const std::array<QString, kPlanButtonCount> &planButtonKeys()
{
    static const std::array<QString, kPlanButtonCount> keys{
        QStringLiteral("addnew"), QStringLiteral("edit"),   QStringLiteral("delete"), QStringLiteral("undo"),
        QStringLiteral("update"), QStringLiteral("huigun"), QStringLiteral("print")};
    return keys;
}

const std::array<ButtonRule, kPlanButtonCount> &toolbarRules(PlanStep step)
{
    using R = ButtonRule;
    // The one-letter aliases keep each table row aligned under the button captions in the header
    // comment below.
    constexpr R K = R::Keep, I = R::On, O = R::Off, W = R::WhenOpen;
    //                                                  添加 修改 删除 取消 保存 转接 打印
    static const std::array<ButtonRule, kPlanButtonCount> loadEmpty{K, O, O, O, O, K, O};
    // Edit follows whether the current plan still has no order. Delete and Print keep their state.
    static const std::array<ButtonRule, kPlanButtonCount> loadRows{K, W, K, O, O, K, K};
    // While a plan is being typed in, only Undo (取消) and Save (保存) are on.
    static const std::array<ButtonRule, kPlanButtonCount> entering{O, O, O, I, I, O, O};
    static const std::array<ButtonRule, kPlanButtonCount> browsing{I, I, I, O, O, I, I};
    static const std::array<ButtonRule, kPlanButtonCount> undoEmpty{I, O, O, O, O, I, I};
    static const std::array<ButtonRule, kPlanButtonCount> nothingLeft{I, O, O, O, O, K, O};
    // Moving the current row recomputes only Edit from the new plan's open state. Every other
    // button keeps its state.
    static const std::array<ButtonRule, kPlanButtonCount> rowChanged{K, W, K, K, K, K, K};
    static const std::array<ButtonRule, kPlanButtonCount> unchanged{K, K, K, K, K, K, K};
    switch (step) {
    case PlanStep::LoadEmpty:
        return loadEmpty;
    case PlanStep::LoadRows:
        return loadRows;
    case PlanStep::Add:
    case PlanStep::Edit:
        return entering;
    case PlanStep::Save:
    case PlanStep::UndoRows:
    case PlanStep::FindRows:
    case PlanStep::CarryOverRows:
        return browsing;
    case PlanStep::UndoEmpty:
        return undoEmpty;
    case PlanStep::DeleteEmpty:
    case PlanStep::FindEmpty:
        return nothingLeft;
    case PlanStep::RowChanged:
        return rowChanged;
    case PlanStep::DeleteRows:
    case PlanStep::CarryOverEmpty:
        // DeleteRows and CarryOverEmpty fall through to the all-Keep table, so those steps change
        // no button.
        break;
    }
    return unchanged;
}

void applyToolbarRules(PlanStep step, std::array<bool, kPlanButtonCount> &states, bool currentOpen)
{
    const std::array<ButtonRule, kPlanButtonCount> &rules = toolbarRules(step);
    // For example, after Add, states {T,T,T,F,F,T,T} become {F,F,F,T,T,F,F}. After RowChanged with
    // currentOpen false, only Edit turns off.
    for (int i = 0; i < kPlanButtonCount; ++i) {
        switch (rules[i]) {
        case ButtonRule::Keep:
            break;
        case ButtonRule::On:
            states[i] = true;
            break;
        case ButtonRule::Off:
            states[i] = false;
            break;
        case ButtonRule::WhenOpen:
            states[i] = currentOpen;
            break;
        }
    }
}

} // namespace tarvel
