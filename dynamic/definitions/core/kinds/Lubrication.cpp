// Lubrication points (rh_rhddy): each names a material of rh_cldy by its key, shown by the
// material's name and grade.
#include "definitions/core/kinds/KindMakers.h"

namespace tarvel::kinds {

// Lubrication sets no categories or owner tables. Its material's name and grade are read through
// the join below.
DefinitionKind lubrication()
{
    DefinitionKind k;
    k.id = KindId::Rh;
    k.key = QStringLiteral("rh");
    k.table = QStringLiteral("rh_rhddy");
    k.workList = QStringLiteral("rh_temp");
    // The %1 stays unfilled here. Whoever fills it names the table whose rhclnm joins to
    // rh_cldy.clnm, and the lookups rh_cldy.clmc and rh_cldy.clph below read through it.
    k.lookupJoin = QStringLiteral("JOIN rh_cldy ON rh_cldy.clnm=%1.rhclnm");

    // The material key has no object name or captions, so it gets no entry; new rows start at 1.
    FieldSpec material = field("rhclnm", "", "", "", FieldType::Integer);
    material.initial = 1; // the row of rh_cldy that stands for no material
    material.label = QStringLiteral("润滑材料"); // named in a save's question, never shown as an entry
    // Name and grade are shown from rh_cldy through their lookups, and the grade's entry also
    // carries the material chooser button.
    FieldSpec name = field("rhclmc", "Text_rhclnm", "润滑材料名称", "材料名称");
    name.lookup = QStringLiteral("rh_cldy.clmc");
    name.templateCaption = QStringLiteral("材料");
    FieldSpec grade = field("rhclph", "Text_clph", "牌号", "牌号");
    grade.lookup = QStringLiteral("rh_cldy.clph");
    grade.button = QStringLiteral("Command_cl"); // the material chooser
    // The quota is a real number shown with 2 decimals; a malformed entry is answered with the
    // given message.
    FieldSpec quota = field("rhclde", "Text_rhclde", "材料定额", "定额", FieldType::Real);
    quota.decimals = 2;
    quota.malformed = QStringLiteral("材料定额必须为数字！");
    FieldSpec unit = field("dw", "Combo1", "", "单位", FieldType::Choice);
    unit.choices = cycleUnits();
    // The lubrication windows set no length limit of their own: the number keeps to 4 digits
    // through its key rule alone.
    k.fields = {field("rhdbh", "Text_rhdbh", "润滑点编号", "编号", FieldType::Number),
                field("rhdmc", "Text_rhdmc", "润滑点名称", "名称"),
                material,
                name,
                grade,
                quota,
                field("rhlx", "Text_rhlx", "润滑类型", "类型"),
                field("rhzq", "Text_rhzq", "润滑周期", "周期", FieldType::Integer),
                unit,
                field("rq", "DTPicker1", "最后实施日期", "最后实施日期", FieldType::Date),
                field("zrz", "Text_zrz", "责任人", "责任人")};
    // A field is required in templates exactly when stored() holds. A new stored field therefore
    // becomes required too, while one that stored() rejects stays optional.
    for (FieldSpec &f : k.fields)
        f.requiredInTemplate = f.stored();

    // This is the only kind here that fills the last two texts: the number must be given, and it
    // must have 2 or 4 digits.
    k.definitionTexts = {QStringLiteral("润滑点定义类别“00”不能删除！"),
                         QStringLiteral("此润滑点定义类别中有润滑点定义，不能删除！"),
                         QStringLiteral("此润滑点定义类别中有润滑点定义，不能修改其编号！"),
                         QStringLiteral("是否删除当前润滑点定义？"),
                         QStringLiteral("润滑点定义编号必须填写！"),
                         QStringLiteral("润滑点定义编号必须为2位或4位！")};
    k.workListTexts = k.definitionTexts;
    // The work list's text differs only in quoting 00 with ASCII apostrophes instead of curly
    // quotes.
    k.workListTexts.delete00 = QStringLiteral("润滑点定义类别'00'不能删除！");

    k.window.formName = QStringLiteral("Form_rhdy");
    k.window.caption = QStringLiteral("设备润滑点定义");
    k.window.heading = QStringLiteral("润滑点定义");
    k.window.tips = windowTips("修改设备润滑点定义", "返回润滑点定义的浏览状态", "保存润滑点定义", "添加润滑点项目",
                               "删除润滑点项目", "把当前润滑点项目保存为模板", "退出润滑点定义窗口");
    k.window.deleteMachines = QStringLiteral("此项操作将在润滑点定义中删除复选框中所选设备，是否继续？");
    k.window.severalMachines = QStringLiteral("此项操作将统一定义复选框中所选设备的润滑定义，是否继续？");
    k.window.nothingToSave = QStringLiteral("当前无润滑点定义！");
    k.window.closeQuestion = QStringLiteral("是否放弃本次修改？");

    k.multi.formName = QStringLiteral("Form_rhdy_define");
    k.multi.caption = QStringLiteral("多台设备润滑点定义");
    k.multi.tips = multiTips("保存润滑点定义", "添加润滑点定义", "删除润滑点定义", "关闭多台设备润滑点定义窗口");
    k.multi.closeQuestion = QStringLiteral("是否放弃自上次保存之后的修改？");
    k.multi.templateQuestion = QStringLiteral("从模板中提取将覆盖现有点检定义，是否继续？");

    k.manager.formName = QStringLiteral("Form_rhdy_mod");
    k.manager.caption = QStringLiteral("设备润滑点定义模板管理");
    k.manager.rootText = QStringLiteral("设备润滑点定义模板");
    k.manager.askSeveral = QStringLiteral("此项操作将用所选模板覆盖所选设备的润滑点定义，是否继续？");
    k.manager.askCurrent = QStringLiteral("此项操作将用所选模板覆盖当前设备的润滑点定义，是否继续？");
    k.manager.askWorkList = QStringLiteral("此项操作将用所选模板覆盖多台设备的润滑点定义，是否继续？");
    // No category question is set here.
    k.manager.deleteError = QStringLiteral("删除出错！");
    return k;
}

} // namespace tarvel::kinds
