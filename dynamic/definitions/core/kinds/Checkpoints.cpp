// Spot-inspection checkpoints (dj_jcddy) and condition-monitoring points (ztjc_jcddy): one design,
// the second with the means of testing (jcsd) and texts of its own.
#include "definitions/core/kinds/KindMakers.h"

namespace tarvel::kinds {

// Any id other than KindId::Ztjc yields the spot-inspection kind: key dj, so table dj_jcddy and
// work list dj_temp. Ztjc gives ztjc_jcddy and ztjc_temp.
DefinitionKind checkpoints(KindId id)
{
    const bool monitoring = id == KindId::Ztjc;
    // Returns the monitoring text for Ztjc and the inspection text otherwise, decoded from UTF-8.
    auto pick = [monitoring](const char *inspection, const char *monitoringText) {
        return QString::fromUtf8(monitoring ? monitoringText : inspection);
    };
    DefinitionKind k;
    k.id = id;
    k.key = monitoring ? QStringLiteral("ztjc") : QStringLiteral("dj");
    k.table = k.key + QStringLiteral("_jcddy");
    k.workList = k.key + QStringLiteral("_temp");
    k.omitWhenZero = QStringLiteral("jczq");

    // The unit chooser offers the shared cycle units and, like the date, must be filled in
    // templates.
    FieldSpec unit = field("dw", "Combo1", "", "单位", FieldType::Choice);
    unit.choices = cycleUnits();
    unit.requiredInTemplate = true;
    // The date's caption is its label, so each variant captions it with its own date wording.
    FieldSpec date = field("jcrq", "DTPicker1", "", "", FieldType::Date);
    date.label = pick("最后检查日期", "最后检测日期");
    date.caption = date.label;
    date.requiredInTemplate = true;
    // Code below addresses these fields by index: 0 number, 1 name, 2 cycle, 4 requirement. Index
    // 3 is the unit built above. Inserting a field before index 5 would move those assignments
    // onto the wrong fields.
    k.fields = {field("jcdbh", "Text_jcdbh", "", "编号", FieldType::Number, 4),
                field("jcdmc", "Text_jcdmc", "", "", FieldType::Text, 20),
                field("jczq", "Text_jczq", "", "周期", FieldType::Integer),
                unit,
                field("jcyq", "Text_jcyq", "", "", FieldType::Text, 50)};
    k.fields[0].label = pick("检查点编号", "检测项编号");
    k.fields[1].label = pick("检查点名称", "检测项名称");
    k.fields[1].caption = pick("检查点名称", "名称");
    k.fields[2].label = pick("检查周期", "检测周期");
    k.fields[4].label = pick("检查点要求", "检测项要求");
    k.fields[4].caption = pick("检查要求", "检测要求");
    // Only monitoring gets the means of testing, placed after the requirement, so it ends with
    // eight fields and inspection with seven. The date and responsible person come last in both.
    if (monitoring)
        k.fields << field("jcsd", "Text_jcsd", "检测手段", "检测手段");
    k.fields << date << field("zrz", "Text_zrz", "责任人", "责任人", FieldType::Text, 10);

    // Both variants leave the last two texts empty, unlike lubrication, which fills them.
    k.definitionTexts = {pick("点检项目类别'00'不能删除！", "状态检测项目类别'00'不能删除！"),
                         pick("此点检项目类别中有点检项目，不能删除！", "此状态检测项目类别中有状态检测项目，不能删除！"),
                         pick("此点检项目类别中有点检项目，不能修改其编号！",
                              "此状态检测项目类别中有状态检测项目，不能修改其编号！"),
                         pick("是否删除当前点检项目？", "是否删除当前状态检测项目？"),
                         {},
                         {}};
    // The work list shows the same texts, with no override as in lubrication and maintenance.
    k.workListTexts = k.definitionTexts;

    k.window.formName = pick("Form_djdy", "Form_ztjcdy");
    k.window.caption = pick("设备点检定义", "设备状态检测点定义");
    k.window.heading = pick("检查点定义", "检测项定义");
    k.window.tips = monitoring ? windowTips("修改设备状态检测点定义", "返回设备状态检测点定义的浏览状态",
                                            "保存设备状态检测点定义", "添加检测点项目", "删除检测点项目",
                                            "把当前检测点项目保存为模板", "退出设备状态检测点定义窗口")
                               : windowTips("修改设备点检定义", "返回点检定义的浏览状态", "保存点检定义", "添加点检项目",
                                            "删除点检项目", "把当前点检项目保存为模板", "退出点检定义窗口");
    k.window.deleteMachines = pick("此项操作将在点检定义中删除复选框中所选设备，是否继续？",
                                   "此项操作将在状态检测定义中删除复选框中所选设备，是否继续？");
    k.window.severalMachines = pick("此项操作将统一定义复选框中所选设备的点检定义，是否继续？",
                                    "此项操作将统一定义复选框中所选设备的状态检测定义，是否继续？");
    k.window.nothingToSave = pick("当前无点检项目！", "当前无状态检测项目！");
    k.window.closeQuestion = QStringLiteral("是否放弃本次修改？");

    k.multi.formName = pick("Form_djdy_define", "Form_ztjcdy_define");
    k.multi.caption = pick("多台设备点检定义", "多台设备状态检测定义");
    k.multi.tips = monitoring ? multiTips("保存状态检测定义", "添加状态检测定义", "删除状态检测定义",
                                          "关闭多台设备状态检测定义窗口")
                              : multiTips("保存多台设备点检定义", "添加点检定义", "删除点检定义", "关闭多台设备点检定义窗口");
    // The several-machine window asks about changes since the last save, while the definition
    // window asks about this edit only.
    k.multi.closeQuestion = QStringLiteral("是否放弃自上次保存之后的修改？");

    k.manager.formName = pick("Form_djdy_mod", "Form_ztjcdy_mod");
    k.manager.caption = pick("设备点检定义模板管理", "状态检测定义模板管理");
    k.manager.rootText = pick("设备点检定义模板", "状态检测点定义模板");
    k.manager.askSeveral = pick("此项操作将用所选模板覆盖所选设备的点检定义，是否继续？",
                                "此项操作将用所选模板覆盖所选设备的状态检测定义，是否继续？");
    k.manager.askCurrent = pick("此项操作将用所选模板覆盖当前设备的点检定义，是否继续？",
                                "此项操作将用所选模板覆盖当前设备的状态检测定义，是否继续？");
    k.manager.askWorkList = pick("此项操作将用所选模板覆盖多台设备的点检定义，是否继续？",
                                 "此项操作将用所选模板覆盖多台设备的状态检测定义，是否继续？");
    // Only the inspection kind sets a prefix for apply errors; monitoring leaves it empty.
    k.manager.applyErrorPrefix = monitoring ? QString() : QStringLiteral("保存出错！");
    k.manager.deleteError = QStringLiteral("删除出错！");
    return k;
}

} // namespace tarvel::kinds
