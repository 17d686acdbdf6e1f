/*
 * Holds the eight care menus as one static table and decides which of them a user may use. The
 * helpers cmd, tagged and busy build the MenuCommand entries. The main window reads careMenus()
 * both to build its menu bar and to find the command a menu action names. readRights fetches the
 * user's rights rows, and allowedMenus matches them against the menu captions, index for index
 * with careMenus().
 */
#include "shell/MenuTable.h"

#include "core/Database.h"

#include <QSqlQuery>

namespace tarvel {

namespace {

// A plain command, with no caller tag and no hourglass. Name and form are read as Latin-1 and the
// caption as UTF-8, so the Chinese captions in the table must be UTF-8 source text.
MenuCommand cmd(const char *name, const char *caption, const char *form, bool separatorAfter = false)
{
    return MenuCommand{QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(form), {}, false,
                       separatorAfter};
}

// A command that sets the caller tag before its window opens. It always has a separator after it,
// because cmd is called with separatorAfter true.
MenuCommand tagged(const char *name, const char *caption, const char *form, const char *tag)
{
    MenuCommand c = cmd(name, caption, form, true);
    c.callerTag = QString::fromLatin1(tag);
    return c;
}

// A command that shows the wait cursor on the main window while its window is open.
MenuCommand busy(const char *name, const char *caption, const char *form, bool separatorAfter = false)
{
    MenuCommand c = cmd(name, caption, form, separatorAfter);
    c.hourglass = true;
    return c;
}

} // namespace

const QList<CareMenu> &careMenus()
{
    // The static table is built on the first call, and every later call returns the same
    // reference. Its order fixes the menu indexes used by allowedMenus and form_main::careMenu.
    static const QList<CareMenu> menus{
        {QStringLiteral("menu1"), QStringLiteral("一级保养"),
         {tagged("m_bydy1", "一级保养定义", "Form_bydy", "by1"), cmd("m_byjh1", "一级保养计划", "Form_byjh1", true),
          cmd("m_ycjh1", "一级保养预测性计划", "Form_byjh1_yc")}},
        {QStringLiteral("menu2"), QStringLiteral("二级保养"),
         {tagged("m_bydy2", "二级保养定义", "Form_bydy", "by2"), cmd("m_byjh2", "二级保养计划", "Form_byjh2"),
          cmd("m_byss2", "二级保养实施", "Form_byss2", true), cmd("m_ycjh2", "二级保养预测性计划", "Form_byjh2_yc")}},
        {QStringLiteral("menu3"), QStringLiteral("设备点检"),
         {cmd("m_jcddy", "检查点定义", "Form_djdy", true), cmd("m_djjh", "点检计划", "Form_djjh"),
          cmd("m_djss", "点检实施", "Form_djss", true), cmd("m_djycjh", "点检预测性计划", "Form_djjh_yc")}},
        {QStringLiteral("menu4"), QStringLiteral("设备完好"),
         {cmd("m_whxmdi", "完好项目定义", "Form_whdy", true), cmd("m_whqk", "完好情况", "Form_whqk", true),
          cmd("m_sbwhtz", "设备完好台帐", "Form_whtz_print"),
          cmd("m_sbwhqkybb", "设备完好情况月报表", "Form_whyb_print", true), cmd("m_tzsz", "台帐设置", "Form_sz_tz")}},
        {QStringLiteral("menu5"), QStringLiteral("设备状态检测"),
         {cmd("m_ztjcdy", "状态检测定义", "Form_ztjcdy", true), cmd("m_ztjcjh", "状态检测计划", "Form_ztjcjh"),
          cmd("m_ztjcss", "状态检测实施", "Form_ztjcss", true),
          cmd("m_ztjcycjh", "状态检测预测性计划", "Form_ztjcjh_yc")}},
        {QStringLiteral("menu6"), QStringLiteral("设备润滑"),
         {cmd("m_rhddy", "润滑点定义", "Form_rhdy"), cmd("m_cldy", "材料定义", "Form_rhcl", true),
          cmd("m_rhjh", "润滑计划", "Form_rhjh"), cmd("m_rhss", "润滑实施", "Form_rhss", true),
          cmd("m_yyjh", "用油计划", "Form_rhjh_yy"), cmd("m_sjyy", "实际用油", "Form_rhjh_yysj", true),
          cmd("m_rhycjh", "润滑预测性计划", "Form_rhjh_yc"), cmd("m_yyycjh", "用油预测性计划", "Form_rhjh_yyyc")}},
        {QStringLiteral("menu7"), QStringLiteral("运行台时"),
         {cmd("m_yxtsdy", "运行台时定义", "Form_tsdy", true), cmd("m_mytshz", "每月台时汇总", "Form_tsqk")}},
        {QStringLiteral("menu8"), QStringLiteral("事故及维修"),
         {busy("MenuSG", "设备事故记录", "FormShigu"), busy("MenuGZ", "设备故障记录", "Formguzhang"),
          busy("MenuNDJH", "设备年度维修计划", "FormNdwxjh"), busy("MenuYDJH", "设备月度维修计划", "FormYdwxjh"),
          busy("MenuWXD", "编写设备维修单", "FormWxd"), busy("m_wxfacx", "维修方案的查询", "FormWxdfind", true),
          busy("MenuSGLX", "事故类型设置", "FormSglx"), busy("MenuSGYY", "事故原因设置", "FormSgyy"),
          busy("MenuGZLX", "故障类型设置", "Formgzlx"), busy("MenuGZYY", "故障原因设置", "Formgzyy"),
          busy("MenuWXLB", "维修类别设置", "FormWxlb")}},
    };
    return menus;
}

QList<bool> allowedMenus(const QString &userId, const QStringList &rights)
{
    const QList<CareMenu> &menus = careMenus();
    // Every entry starts as true only when the id is exactly "System". The comparison is
    // case-sensitive, so "system" has its rights matched like any other user.
    QList<bool> allowed(menus.size(), userId == QStringLiteral("System"));
    // The table is never empty, so the first entry tells whether all entries were set true.
    if (allowed.value(0))
        return allowed;
    // Empty rights are skipped. A right that names no caption changes nothing. For example, rights
    // {"设备润滑", "x"} enable index 5 only.
    for (const QString &right : rights) {
        if (right.isEmpty())
            continue;
        for (int i = 0; i < menus.size(); ++i) {
            // The captions in the table are all distinct, so stopping at the first match loses
            // nothing.
            if (menus.at(i).caption == right) {
                allowed[i] = true;
                break;
            }
        }
    }
    return allowed;
}

QStringList readRights(const QSqlDatabase &userDb, const QString &userId, qorva::DbError *err)
{
    QStringList out;
    // The user id and the rights area are bound as parameters. A query that did not run yields no
    // rows, so the list stays empty.
    QSqlQuery q = qorva::sql::run(userDb,
                                  QStringLiteral("SELECT UserPurview FROM UserPurview WHERE UserID = ? AND SortName = ?"),
                                  {userId, kRightsArea}, err);
    // Each matching row adds its text. Duplicates and empty strings are kept; allowedMenus skips
    // the empty ones.
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace tarvel
