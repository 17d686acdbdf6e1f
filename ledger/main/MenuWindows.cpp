/*
 * Holds the tables the main window builds its menus from, and maps each window entry's form name
 * to a constructor. buildMenus walks topMenus and then menuEntries in order. When a Window entry
 * is chosen, openEntry passes its form name to createMenuWindow, which finds the factory and
 * builds the window with the session and the main window as its parent. All three tables are
 * function-local statics, built on first call and kept for the program's run.
 */
#include "main/MenuWindows.h"

#include "basecodes/FormBianHao.h"
#include "basecodes/FormCode.h"
#include "basecodes/FormDepartment.h"
#include "basecodes/FormWorks.h"
#include "card/FrmEQUIPMENT_new.h"
#include "changes/FrmStafind.h"
#include "changes/FrmState.h"
#include "changes/FrmYiZHZ.h"
#include "changes/FrmYiZhuang.h"
#include "depreciation/FrmQuery.h"
#include "depreciation/Frmdepts1.h"
#include "depreciation/frmchange.h"
#include "depreciation/frmdep.h"
#include "depreciation/frmdeppar.h"
#include "exchange/Formdaochu.h"
#include "freereport/frmReport.h"
#include "exchange/frmdbasetoaccess.h"
#include "main/FormMain.h"
#include "search/FrmFind.h"
#include "prints/FormBianju.h"
#include "prints/FormRPdesign.h"
#include "prints/FormReport.h"
#include "prints/FormReport111.h"
#include "prints/FormReportNiandu.h"
#include "summaries/AnnualReportWindow.h"
#include "summaries/FormRHZdesign.h"
#include "summaries/FrmHuizong.h"
#include "summaries/form_gdzc_ybtj.h"
#include "summaries/frmbigsort.h"
#include "summaries/frmgeneral.h"
#include "summaries/frmserviceyear.h"
#include "summaries/frmxishu.h"

#include <QHash>

namespace qorva::ledger {

namespace {

using K = MenuEntry::Kind;
using F = MenuEntry::OnLoadFailure;

// Each factory builds its window from the session and a pointer to the main window, so every class
// registered through make needs a constructor taking those two.
template <typename W>
WindowFactory make()
{
    return [](Session &s, FormMain &main) -> std::unique_ptr<LedgerDialog> { return std::make_unique<W>(s, &main); };
}

// Every window the menus open.
const QHash<QString, WindowFactory> &factories()
{
    // Keys are matched exactly, case included, against the form field of menuEntries. For example,
    // frmdep and frmdeppar are two different windows, and the one key FormReport111 serves two
    // entries.
    static const QHash<QString, WindowFactory> table = [] {
        QHash<QString, WindowFactory> t;
        t.insert(QStringLiteral("FrmEQUIPMENT_new"), make<FrmEQUIPMENT_new>());
        t.insert(QStringLiteral("FormWorks"), make<FormWorks>());
        t.insert(QStringLiteral("FormDepartment"), make<FormDepartment>());
        t.insert(QStringLiteral("FormCode"), make<FormCode>());
        t.insert(QStringLiteral("FormBianHao"), make<FormBianHao>());
        t.insert(QStringLiteral("FrmState"), make<FrmState>());
        t.insert(QStringLiteral("FrmStafind"), make<FrmStafind>());
        t.insert(QStringLiteral("FrmYiZhuang"), make<FrmYiZhuang>());
        t.insert(QStringLiteral("FrmYiZHZ"), make<FrmYiZHZ>());
        t.insert(QStringLiteral("Frmdepts1"), make<Frmdepts1>());
        t.insert(QStringLiteral("frmchange"), make<frmchange>());
        t.insert(QStringLiteral("frmdep"), make<frmdep>());
        t.insert(QStringLiteral("frmdeppar"), make<frmdeppar>());
        t.insert(QStringLiteral("FrmQuery"), make<FrmQuery>());
        t.insert(QStringLiteral("FrmFind"), make<FrmFind>());
        t.insert(QStringLiteral("frmdbasetoaccess"), make<frmdbasetoaccess>());
        t.insert(QStringLiteral("Formdaochu"), make<Formdaochu>());
        t.insert(QStringLiteral("FormBianju"), make<FormBianju>());
        t.insert(QStringLiteral("FormRPdesign"), make<FormRPdesign>());
        t.insert(QStringLiteral("FormReport"), make<FormReport>());
        t.insert(QStringLiteral("FormReportNiandu"), make<FormReportNiandu>());
        t.insert(QStringLiteral("FormReport111"), make<FormReport111>());
        t.insert(QStringLiteral("frmgeneral"), make<frmgeneral>());
        t.insert(QStringLiteral("frmserviceyear"), make<frmserviceyear>());
        t.insert(QStringLiteral("form_gdzc_ybtj"), make<form_gdzc_ybtj>());
        t.insert(QStringLiteral("frmbigsort"), make<frmbigsort>());
        t.insert(QStringLiteral("frmxishu"), make<frmxishu>());
        t.insert(QStringLiteral("FormRHZdesign"), make<FormRHZdesign>());
        t.insert(QStringLiteral("frmmaintain"), make<frmmaintain>());
        t.insert(QStringLiteral("frmincident"), make<frmincident>());
        t.insert(QStringLiteral("FrmHuizong"), make<FrmHuizong>());

        // frmReport is the free report window. openEntry gives it the clicked entry's caption as
        // its title and status text before loading it.
        t.insert(QStringLiteral("frmReport"), make<frmReport>());
        return t;
    }();
    return table;
}

} // namespace

const QList<TopMenu> &topMenus()
{
    // The controls Menu1 to Menu5 are the names that kMenuRights enables by right; Menu6 is not
    // among them.
    static const QList<TopMenu> menus{
        {"Menu1", "设备数据管理(&M)"}, {"Menu2", "设备变动处理(&S)"}, {"Menu3", "设备折旧与增值(&D)"},
        {"Menu4", "设备汇总打印(&P)"}, {"Menu5", "基础数据设置(&I)"}, {"Menu6", "退出(&X)"},
    };
    return menus;
}

const QList<MenuEntry> &menuEntries()
{
    // Each entry names its kind, the control of the menu it goes into, and its own control name
    // and caption. Window entries then add the form name, and some add a load-failure rule and the
    // yuanshi text. Entries appear in their menus in table order, and the Menusetup submenu must
    // come before the two entries that go into it. The two FormReport111 entries differ only in
    // their yuanshi text, which picks the print.
    static const QList<MenuEntry> entries{
        {K::Window, "Menu1", "MenuWH", "设备库日常维护", "FrmEQUIPMENT_new"},
        {K::Window, "Menu1", "MenuCX", "设备查询及排序", "FrmFind"},
        {K::Window, "Menu1", "MenuQuery", "设备各主项汇总", "FrmHuizong"},
        {K::Separator, "Menu1", "MenuPP1", ""},
        {K::Window, "Menu1", "Menudatain", "外部数据的导入", "frmdbasetoaccess", F::Ignore},
        {K::Window, "Menu1", "Menudaochu", "数据导出", "Formdaochu"},

        {K::Window, "Menu2", "MenuFQDB", "设备变动处理", "FrmState"},
        {K::Window, "Menu2", "MenuZTCX", "设备状态查询", "FrmStafind"},
        {K::Separator, "Menu2", "menu_1", ""},
        {K::Window, "Menu2", "MenuYZCL", "设备移装处理", "FrmYiZhuang"},
        {K::Window, "Menu2", "MenuYZCX", "移装情况汇总", "FrmYiZHZ"},

        {K::Window, "Menu3", "MenuZJ", "设备折旧计算", "frmdep"},
        {K::Window, "Menu3", "MenuDEPPAR", "折旧参数设置", "frmdeppar"},
        {K::Window, "Menu3", "MenuZJE", "设备折旧额查询", "FrmQuery"},
        {K::Window, "Menu3", "Menuzz", "设备增值及一次打入成本", "Frmdepts1"},
        {K::Separator, "Menu3", "MenuPP2", ""},
        {K::Window, "Menu3", "Menuzcpg", "资产变更", "frmchange", F::Ignore},

        {K::Window, "Menu4", "Menuprint", "设备台帐汇总打印", "FormReport"},
        {K::Window, "Menu4", "MenuNiandu", "新增设备报表打印", "FormReportNiandu"},
        {K::Window, "Menu4", "MenuGENERAL", "设备综合汇总打印", "frmgeneral"},
        {K::Window, "Menu4", "MenuSERVICEYEAR", "设备役龄汇总打印", "frmserviceyear"},
        {K::Window, "Menu4", "Menubigsort", "设备大类汇总打印", "frmbigsort", F::DamagedMessage},
        {K::Window, "Menu4", "MenuXISHU", "设备复杂系数汇总打印", "frmxishu", F::DamagedMessage},
        {K::Window, "Menu4", "Menuyuanshi", "设备初始折旧额打印", "FormReport111", F::Nothing, "设备初始折旧额打印"},
        {K::Window, "Menu4", "Menubenyue", "设备月折旧额打印", "FormReport111", F::Nothing, "设备月折旧额打印"},
        {K::Window, "Menu4", "MenuYBTJ", "固定资产月报统计", "form_gdzc_ybtj"},
        {K::Window, "Menu4", "MenuMAINTAIN", "设备维修年度报表", "frmmaintain"},
        {K::Window, "Menu4", "MenuINCIDENT", "设备事故年度报表", "frmincident"},
        {K::Separator, "Menu4", "MenuPP3", ""},
        {K::Window, "Menu4", "menuselfreport", "设备自由报表打印", "frmReport"},
        {K::Separator, "Menu4", "MenuPP4", ""},
        {K::Window, "Menu4", "Menusetup1", "台  帐    设  置", "FormRPdesign"},
        {K::Window, "Menu4", "Menusetup2", "汇  总    设  置", "FormRHZdesign"},
        {K::Submenu, "Menu4", "Menusetup", "打  印    设  置"},
        {K::PrinterSetup, "Menusetup", "Menuprinter", "打印机设置"},
        {K::Window, "Menusetup", "Menubianju", "页边距设置", "FormBianju"},

        {K::Window, "Menu5", "Menuworks", "单位信息设置", "FormWorks"},
        {K::Window, "Menu5", "MenuSYBM", "使用部门设置", "FormDepartment"},
        {K::Window, "Menu5", "MenuXMDM", "项目代码设置", "FormCode"},
        {K::Window, "Menu5", "MenuSBBH", "类别编号设置", "FormBianHao"},

        {K::Exit, "Menu6", "MenuExit", "退出该系统"},
    };
    return entries;
}

// An unknown form name gives nullptr rather than a window. openEntry then skips load and exec and
// applies the entry's failure rule.
std::unique_ptr<LedgerDialog> createMenuWindow(const QString &form, Session &session, FormMain &main)
{
    // A missing key yields an empty factory, which tests false.
    const WindowFactory f = factories().value(form);
    return f ? f(session, main) : nullptr;
}

} // namespace qorva::ledger
