// First- and second-level maintenance items (by1_xmdy, by2_xmdy); the two levels differ only in
// their tables and captions.
#include "definitions/core/kinds/KindMakers.h"

namespace tarvel::kinds {

// Any id other than KindId::By2 gives the first level: by1_xmdy and the 一级 captions.
DefinitionKind maintenance(KindId id)
{
    const bool second = id == KindId::By2;
    DefinitionKind k;
    k.id = id;
    k.key = second ? QStringLiteral("by2") : QStringLiteral("by1");
    k.table = k.key + QStringLiteral("_xmdy");
    k.workList = QStringLiteral("by1_temp"); // one work list serves both levels
    // Four stored fields, with maxBytes limits of 4, 20, 50 and 10.
    k.fields = {field("xmbh", "Text_xmbh", "保养项目编号", "保养项目编号", FieldType::Number, 4),
                field("xmmc", "Text_xmmc", "保养项目名称", "保养项目名称", FieldType::Text, 20),
                field("byyq", "Text_byyq", "保养项目要求", "保养要求", FieldType::Text, 50),
                field("zrz", "Text_zrz", "责任人", "责任者", FieldType::Text, 10)};
    // The window shows the number as 项目编号 instead of its caption.
    k.fields[0].windowCaption = QStringLiteral("项目编号");
    k.categories = true;
    // Maintenance is the only kind here that sets secondList.
    k.secondList = true;

    k.definitionTexts = {QStringLiteral("保养项目类别“00”不能删除！"),
                         QStringLiteral("此保养项目类别中有保养项目，不能删除！"),
                         QStringLiteral("此保养项目类别中有保养项目，不能修改其编号！"),
                         QStringLiteral("是否删除当前保养项目？"),
                         {},
                         {}};
    k.workListTexts = k.definitionTexts;
    // Same text, with ASCII quotes around 00, as in lubrication.
    k.workListTexts.delete00 = QStringLiteral("保养项目类别'00'不能删除！");

    // Both levels share the form name Form_bydy; only the caption tells them apart.
    k.window.formName = QStringLiteral("Form_bydy");
    k.window.caption = second ? QStringLiteral("二级保养定义") : QStringLiteral("一级保养定义");
    k.window.heading = QStringLiteral("保养项目");
    k.window.tips = windowTips("修改设备的保养定义", "返回保养定义的浏览状态", "保存保养定义", "添加保养项目",
                               "删除保养项目", "把当前保养项目保存为模板", "退出保养定义窗口");
    k.window.deleteMachines = QStringLiteral("此项操作将在保养情况中删除复选框中所选设备，是否继续？");
    k.window.severalMachines = QStringLiteral("此项操作将删除复选框中所选设备的原有保养定义，并进行统一定义，是否继续？");
    k.window.nothingToSave = QStringLiteral("当前无保养项目！");
    // Only maintenance sets noRowsToSave, beside nothingToSave.
    k.window.noRowsToSave = QStringLiteral("当前没有需要保存的项目！");
    // Unlike the other kinds, this window asks about changes since the last save rather than about
    // this edit.
    k.window.closeQuestion = QStringLiteral("是否放弃自上次保存之后的修改？");

    k.multi.formName = QStringLiteral("Form_bydy_define");
    k.multi.caption = QStringLiteral("多台设备保养项目定义");
    k.multi.tips = multiTips("保存多台设备保养项目定义", "添加保养项目", "删除保养项目", "退出多台设备定义窗口");
    k.multi.closeQuestion = QStringLiteral("是否放弃自上次保存之后的修改？");

    // Both levels also share the template manager's form; only its caption names the level.
    k.manager.formName = QStringLiteral("Form_bydy_mod");
    k.manager.caption = second ? QStringLiteral("二级保养定义模板管理") : QStringLiteral("一级保养定义模板管理");
    k.manager.rootText = QStringLiteral("设备保养定义模板");
    k.manager.askSeveral = QStringLiteral("此项操作将用所选模板覆盖所选设备的保养定义，是否继续？");
    k.manager.askCurrent = QStringLiteral("此项操作将用所选模板覆盖当前设备的保养定义，是否继续？");
    k.manager.askCategory = QStringLiteral("此项操作将用所选模板覆盖当前类别的保养定义，是否继续？");
    k.manager.askWorkList = QStringLiteral("此项操作将用所选模板覆盖多台设备的保养定义，是否继续？");
    // No delete error text is set, unlike the other kinds.
    return k;
}

} // namespace tarvel::kinds
