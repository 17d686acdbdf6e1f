// Intactness items (wh_xmdy) of machines and categories; each owner also has its not-intact
// criteria (wh_bz), which go with it.
#include "definitions/core/kinds/KindMakers.h"

namespace tarvel::kinds {

// Intactness is the only kind here with owner tables: wh_bz is listed beside wh_xmdy. Like
// maintenance, it also has categories.
DefinitionKind intactness()
{
    DefinitionKind k;
    k.id = KindId::Wh;
    k.key = QStringLiteral("wh");
    k.table = QStringLiteral("wh_xmdy");
    k.workList = QStringLiteral("wh_temp");
    k.ownerTables = {QStringLiteral("wh_bz")};
    k.categories = true;

    // The main-item chooser lists 否 before 是; its label and caption are the same text.
    FieldSpec main = field("zx", "Combo1", "是否为主项", "是否为主项", FieldType::Choice);
    main.choices = {QStringLiteral("否"), QStringLiteral("是")};
    FieldSpec score = field("fs", "Text_fs1", "分数", "分数", FieldType::Integer);
    score.inTemplate = false; // templates carry no scores
    // This maker marks no field requiredInTemplate, unlike the date and unit of the checkpoint
    // kinds and every stored lubrication field.
    k.fields = {field("xmbh", "Text_xmbh", "完好项目编号", "项目编号", FieldType::Number, 4),
                field("xmmc", "Text_xmmc", "完好项目名称", "项目名称", FieldType::Text, 20),
                field("whbz", "Text_whbz", "完好项目标准", "完好标准", FieldType::Text, 50),
                main,
                score};

    // The last two texts stay empty, and the work list takes all six unchanged.
    k.definitionTexts = {QStringLiteral("完好项目类别“00”不能删除！"),
                         QStringLiteral("此完好项目类别中有完好项目，不能删除！"),
                         QStringLiteral("此完好项目类别中有完好项目，不能修改其编号！"),
                         QStringLiteral("是否删除当前完好项目？"),
                         {},
                         {}};
    k.workListTexts = k.definitionTexts;

    k.window.formName = QStringLiteral("Form_whdy");
    k.window.caption = QStringLiteral("设备完好项目定义");
    k.window.heading = QStringLiteral("完好项目定义");
    k.window.tips = windowTips("修改设备的完好定义", "返回完好定义的浏览状态", "保存完好定义", "添加完好项目",
                               "删除完好项目", "把当前完好项目保存为模板", "退出完好定义窗口");
    k.window.deleteMachines = QStringLiteral("此项操作将在保养情况中删除复选框中所选设备，是否继续？");
    k.window.severalMachines = QStringLiteral("此项操作将统一定义复选框中所选设备的完好情况，是否继续？");
    k.window.nothingToSave = QStringLiteral("当前无完好项目！");
    k.window.closeQuestion = QStringLiteral("是否放弃本次修改？");

    k.multi.formName = QStringLiteral("Form_whdy_define");
    k.multi.caption = QStringLiteral("多台设备完好标准定义");
    k.multi.tips = multiTips("保存多台设备完好定义", "添加多台设备完好定义项目", "删除多台设备完好定义项目",
                             "关闭多台设备完好定义窗口");
    k.multi.closeQuestion = QStringLiteral("是否放弃自上次保存之后的修改？");
    // Intactness and lubrication set a template question for the several-machine window; the
    // checkpoint and maintenance makers do not.
    k.multi.templateQuestion = QStringLiteral("从模板中提取将覆盖现有定义，是否继续？");

    k.manager.formName = QStringLiteral("Form_whdy_mod");
    k.manager.caption = QStringLiteral("完好标准定义模板管理");
    k.manager.rootText = QStringLiteral("设备完好定义模板");
    k.manager.askSeveral = QStringLiteral("此项操作将用所选模板覆盖所选设备的完好定义，是否继续？");
    k.manager.askCurrent = QStringLiteral("此项操作将用所选模板覆盖原有设备完好定义，是否继续？");
    // A category question is set, as in maintenance, the other kind with categories.
    k.manager.askCategory = QStringLiteral("此项操作将用所选模板覆盖原有类别完好定义，是否继续？");
    k.manager.askWorkList = QStringLiteral("此项操作将用所选模板覆盖多台设备的完好定义，是否继续？");
    // Unlike maintenance, a delete error text is set; no apply error prefix is set.
    k.manager.deleteError = QStringLiteral("删除出错！");
    return k;
}

} // namespace tarvel::kinds
