#include "maintenance/gui/Form_bydy_mod.h"

#include "openers/DefinitionWindow.h"
#include "openers/OpenerLookup.h"

namespace tarvel {

namespace {
QString levelOf(QWidget *owner)
{
    auto *bydy = findOpenerAs<DefinitionWindow>(owner, QStringLiteral("form_bydy"));
    return maintenanceLevel(bydy ? bydy->is_string : QString());
}
} // namespace

Form_bydy_mod::Form_bydy_mod(const QSqlDatabase &db, QWidget *owner) : TemplateManager(db, config(levelOf(owner)), owner) {}

TemplateManager::Config Form_bydy_mod::config(const QString &level)
{
    Config c;
    c.kind = maintenanceTemplateKind(level);
    c.gridKind = &maintenanceKind(level);
    c.objectName = QStringLiteral("Form_bydy_mod");
    c.caption = level == QLatin1String("by2") ? QStringLiteral("二级保养定义模板管理") : QStringLiteral("一级保养定义模板管理");
    c.rootText = QStringLiteral("设备保养定义模板");
    c.opener = QStringLiteral("form_bydy");
    c.defineWindow = QStringLiteral("form_bydy_define");
    c.tagMachine = QStringLiteral("form_bydy_sb");
    c.tagCategory = QStringLiteral("form_bydy_lb");
    c.tagDefine = QStringLiteral("form_bydy_define");
    c.askSeveral = QStringLiteral("此项操作将用所选模板覆盖所选设备的保养定义，是否继续？");
    c.askCurrent = QStringLiteral("此项操作将用所选模板覆盖当前设备的保养定义，是否继续？");
    c.askCategory = QStringLiteral("此项操作将用所选模板覆盖当前类别的保养定义，是否继续？");
    c.askWorkList = QStringLiteral("此项操作将用所选模板覆盖多台设备的保养定义，是否继续？");
    c.secondList = true;
    return c;
}

} // namespace tarvel
