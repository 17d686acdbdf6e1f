// The equipment search as a user works it: opening from the menu, finding by department,
// number and codes, the limits of the boxes, "清  空", the orders and the custom sort, the free
// query, the picked list, editing a machine found, the export and the prints.
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/PdfText.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "gui/AppInit.h"
#include "gui/FileDialogs.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "LedgerWindowTest.h"
#include "card/FrmEQUIPMENT.h"
#include "main/FormMain.h"
#include "report/Layout.h"
#include "search/FindResultModel.h"
#include "search/FrmFind.h"
#include "search/PickedPage.h"
#include "search/QueryPrint.h"
#include "search/QueryPrints.h"
#include "shared/BandedPrint.h"
#include "shared/Session.h"
#include "SearchPlant.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::child;
using qorva::test::click;
using qorva::test::mustExec;
using qorva::test::openSession;
using qorva::test::TempBase;
using qorva::test::typeText;
using qorva::test::whenModal;

namespace {

// The equipment numbers of a grid's rows.
QStringList numbers(const QTableView *grid)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, 0).data().toString();
    return out;
}

QString currentNumber(const QTableView *grid)
{
    return grid->currentIndex().isValid() ? grid->model()->index(grid->currentIndex().row(), 0).data().toString() : QString();
}

void clickRow(QTableView *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

void choose(QComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
}

// Ticks the exclusion `text` with the space bar, as a user does.
void tick(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
    QTest::keyClick(list, Qt::Key_Space);
}

// A click on an option's circle.
void clickOption(QRadioButton *option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2)); }

QString text(const QWidget *w, const char *name) { return child<QLineEdit>(w, name)->text(); }

// Works the next modal window with `f`; the window is closed afterwards, also when a check in
// `f` failed, so a failing test never waits on it.
template <typename F>
void modal(F f)
{
    whenModal([f](QWidget *w) {
        struct Closer {
            QWidget *w;
            ~Closer()
            {
                if (w->isVisible())
                    w->close();
            }
        } closer{w};
        f(w);
    });
}

struct Opened {
    TempBase tb;
    test::SearchPlant plant;
    std::unique_ptr<Session> session;
    std::unique_ptr<FrmFind> w;
    QTableView *grid = nullptr;

    Opened()
    {
        plant = test::makeSearchPlant(tb);
        session = openSession(tb);
        w = std::make_unique<FrmFind>(*session, nullptr);
        w->load();
        w->show();
        grid = child<QTableView>(w.get(), "DataGrid1");
    }
};

} // namespace

class TstLedgerSearchGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void openFromMenu();
    void openOnEmptyLedger();
    void findByBoxesAndCodes();
    void ordersAndCustomSort();
    void freeQuery();
    void pickedList();
    void pickedMachineGoneMeanwhile();
    void modifyAndExport();
    void prints();
    void statisticsPrint();
};

void TstLedgerSearchGui::openFromMenu()
{
    TempBase tb;
    test::makeSearchPlant(tb);
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FormMain main(*s);
    QVERIFY(main.load());
    main.show();
    bool seen = false;
    modal([&](QWidget *w) {
        seen = qobject_cast<FrmFind *>(w) != nullptr;
        QCOMPARE(w->focusWidget(), w->findChild<QWidget *>(QStringLiteral("cboDepart")));
        QCOMPARE(numbers(child<QTableView>(w, "DataGrid1")), (QStringList{"A01", "A02", "B01", "B02", "C%1"}));
        QCOMPARE(text(w, "txtCount"), QStringLiteral("5"));
        // it fits a 1366×768 screen
        QVERIFY(w->frameGeometry().width() <= 1366 && w->frameGeometry().height() <= 700);
        w->close();
    });
    main.entry(QStringLiteral("MenuCX"))->trigger();
    QVERIFY(seen);
    QCOMPARE(script.count(), 0);
    QCOMPARE(test::count(tb.equipment(), QStringLiteral("find_report")), 1);
}

void TstLedgerSearchGui::openOnEmptyLedger()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    msg::Script script;
    FrmFind w(*s, nullptr);
    QVERIFY(w.load());
    QCOMPARE(script.texts(), QStringList{QStringLiteral("没有找到满足条件的设备！")});
    QCOMPARE(w.result()->rowCount(), 0);
    for (const char *box : {"txtCount", "txtValue", "txtNewness", "txtMainPower"})
        QCOMPARE(text(&w, box), QStringLiteral("0"));
    // a sort after it shows the empty result again without the message
    child<QRadioButton>(&w, "optSort1")->click();
    QCOMPARE(script.count(), 1);
}

void TstLedgerSearchGui::findByBoxesAndCodes()
{
    Opened o;
    msg::Script script;
    FrmFind *w = o.w.get();
    auto *depart = child<QComboBox>(w, "cboDepart");
    QCOMPARE(depart->itemText(0), QStringLiteral(" "));

    // a level-1 department: the question decides whether its sections count; a namesake does not
    choose(depart, QStringLiteral("机修"));
    script.answer(QMessageBox::Yes);
    click(w, "cmdFind");
    QCOMPARE(script.lastText(), QStringLiteral("本次查询条件中所包含的使用部门属于一级部门，查询结果是否也包含其子部门？"));
    QCOMPARE(numbers(o.grid), (QStringList{"A01", "A02"}));
    QCOMPARE(text(w, "txtCount"), QStringLiteral("2"));
    script.answer(QMessageBox::No);
    click(w, "cmdFind");
    QCOMPARE(numbers(o.grid), QStringList{"A01"});

    // the boxes keep to their byte limits, typed or pasted
    auto *number = child<QLineEdit>(w, "txtNumber");
    typeText(number, QStringLiteral("ABCDEFGHIJK"));
    QCOMPARE(number->text(), QStringLiteral("ABCDEFGHIJ"));
    auto *name = child<QLineEdit>(w, "txtName");
    typeText(name, QStringLiteral("数控车床一二三四五"));
    QCOMPARE(name->text(), QStringLiteral("数控车床一二三四"));
    number->selectAll();
    number->insert(QStringLiteral("12345678901"));
    QCOMPARE(number->text(), QStringLiteral("ABCDEFGHIJ"));

    // "清  空" keeps the start month and the ticks, and the next search still uses them
    auto *month = child<QLineEdit>(w, "txtDateFrom");
    typeText(month, QStringLiteral("2001"));
    tick(child<QListWidget>(w, "lstExclude"), QStringLiteral("1、报废设备"));
    choose(child<QComboBox>(w, "cboSort2"), child<QComboBox>(w, "cboSort2")->itemText(1));
    click(w, "cmdClear");
    QCOMPARE(number->text(), QString());
    QCOMPARE(name->text(), QString());
    QCOMPARE(depart->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(w, "cboSort2")->currentText(), QString());
    QCOMPARE(month->text(), QStringLiteral("2001"));
    script.clear();
    QTest::keyClick(month, Qt::Key_Return); // Enter in a box searches
    QCOMPARE(numbers(o.grid), QStringList{"A01"}); // B01 of 2001 is scrapped
    QCOMPARE(script.count(), 0);

    // a code position and an unusable pattern
    month->clear();
    choose(child<QComboBox>(w, "cboSort3"), QStringLiteral("Z、重型设备"));
    click(w, "cmdFind");
    QCOMPARE(numbers(o.grid), (QStringList{"A01", "B02"}));
    typeText(number, QStringLiteral("[A"));
    click(w, "cmdFind");
    QCOMPARE(script.lastText(), QStringLiteral("“[A”不是有效的匹配模式！"));
    QCOMPARE(numbers(o.grid), (QStringList{"A01", "B02"}));
    number->clear();
    typeText(name, QStringLiteral("无此设备"));
    click(w, "cmdFind");
    QCOMPARE(script.lastText(), QStringLiteral("没有找到满足条件的设备！"));
    QCOMPARE(text(w, "txtCount"), QStringLiteral("0"));
}

void TstLedgerSearchGui::ordersAndCustomSort()
{
    Opened o;
    msg::Script script;
    FrmFind *w = o.w.get();
    const qint64 picked = o.plant.b02;
    mustExec(o.tb.equipment(), QStringLiteral("UPDATE basedata SET renxuan = 1 WHERE EQUIPMENTID IN (?, ?)"), {picked, o.plant.a01});
    w->picked()->reread(w->ordersql);

    child<QTabWidget>(w, "SSTab2")->setCurrentIndex(2);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    clickOption(child<QRadioButton>(w, "optSort4"));
    QCOMPARE(numbers(o.grid), (QStringList{"B01", "A02", "A01", "B02", "C%1"}));
    QCOMPARE(numbers(w->picked()->DataGrid2), (QStringList{"A01", "B02"})); // the picked list follows
    // the arrow keys move to the next option and sort by it
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    child<QRadioButton>(w, "optSort4")->setFocus();
    QTest::keyClick(child<QRadioButton>(w, "optSort4"), Qt::Key_Up);
    QVERIFY(child<QRadioButton>(w, "optSort3")->isChecked());
    QCOMPARE(numbers(o.grid), (QStringList{"C%1", "B01", "A01", "A02", "B02"}));

    // the custom sort: department number descending, then the net value
    modal([](QWidget *d) {
        auto *candidates = child<QListWidget>(d, "lstCandidates");
        QVERIFY(!child<QPushButton>(d, "cmdAsc")->isEnabled());
        click(d, "cmdOK");
        candidates->setCurrentRow(10); // 部门编号
        click(d, "cmdRight");
        QCOMPARE(candidates->currentItem()->text(), QStringLiteral("部门名称"));
        click(d, "cmdDesc");
        candidates->setCurrentItem(candidates->findItems(QStringLiteral("净值"), Qt::MatchExactly).first());
        click(d, "cmdRight");
        QCOMPARE(child<QListWidget>(d, "lstChosen")->item(0)->text(),
                 QStringLiteral("部门编号") + QString(10, u' ') + QStringLiteral("降序"));
        click(d, "cmdOK");
    });
    clickOption(child<QRadioButton>(w, "optSort5"));
    QCOMPARE(script.texts(), QStringList{QStringLiteral("请选择排序字段！")});
    QCOMPARE(orderText(w->ordersql), QStringLiteral("NUMBER DESC,PUREVALUE"));
    QCOMPARE(numbers(o.grid), (QStringList{"C%1", "B02", "B01", "A02", "A01"}));
    QCOMPARE(numbers(w->picked()->DataGrid2), (QStringList{"B02", "A01"}));

    // cancelled, the order and the option stay
    clickOption(child<QRadioButton>(w, "optSort0"));
    modal([](QWidget *d) { click(d, "cmdCancel"); });
    clickOption(child<QRadioButton>(w, "optSort5"));
    QVERIFY(child<QRadioButton>(w, "optSort0")->isChecked());
    QCOMPARE(orderText(w->ordersql), QStringLiteral("EQUIPMENTNO"));
    QCOMPARE(numbers(o.grid).first(), QStringLiteral("A01"));
}

void TstLedgerSearchGui::freeQuery()
{
    Opened o;
    msg::Script script;
    FrmFind *w = o.w.get();
    // powers whose sums a double holds only nearly (0.1 + 0.2, 10000.1 + 48449.7)
    mustExec(o.tb.equipment(), QStringLiteral("UPDATE basedata SET TOTALPOWER = 0.1, MAINMOTORPOWER = 10000.1 WHERE EQUIPMENTID = ?"),
             {o.plant.a01});
    mustExec(o.tb.equipment(), QStringLiteral("UPDATE basedata SET TOTALPOWER = 0.2, MAINMOTORPOWER = 48449.7 WHERE EQUIPMENTID = ?"),
             {o.plant.a02});
    tick(child<QListWidget>(w, "lstExclude"), QStringLiteral("1、报废设备"));
    modal([&](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("自由组合查询"));
        QVERIFY(!w->ifOK);
        auto *field = child<QComboBox>(d, "Combo3");
        auto *op = child<QComboBox>(d, "Combo4");
        auto *value = child<QComboBox>(d, "Combo5");
        QCOMPARE(op->count(), 8);
        // a number field offers six operators and wants a number
        choose(field, QStringLiteral("原值"));
        QCOMPARE(op->count(), 6);
        QCOMPARE(value->count(), 0); // read when first dropped down
        value->showPopup();
        value->hidePopup();
        QCOMPARE(value->count(), 5); // the values of the machines with a department
        choose(op, QStringLiteral(" >= "));
        typeText(value->lineEdit(), QStringLiteral("abc"));
        click(d, "Command_and");
        QCOMPARE(script.lastText(), QStringLiteral("类型不匹配。"));
        value->setEditText(QString());
        typeText(value->lineEdit(), QStringLiteral("10000"));
        click(d, "Command_and");
        choose(field, QStringLiteral("设备名称"));
        QCOMPARE(op->count(), 8);
        choose(op, QStringLiteral(" Like "));
        typeText(value->lineEdit(), QStringLiteral("车床"));
        click(d, "Command_and");
        choose(field, QStringLiteral("使用部门"));
        choose(child<QComboBox>(d, "Combo6"), QStringLiteral("机修二"));
        choose(op, QStringLiteral(" = "));
        click(d, "Command_or");
        QCOMPARE(child<QPlainTextEdit>(d, "txt2")->toPlainText(),
                 QStringLiteral("原值 >= 10000 And 设备名称 Like '车床*' Or 使用部门 = '机修二'"));
        QCOMPARE(child<QPushButton>(d, "Command_find")->text(), QStringLiteral("查找"));
        click(d, "Command_find");
    });
    click(w, "cmdFree");
    QVERIFY(w->ifOK);
    // B01 of 机修二 is scrapped and stays out
    QCOMPARE(numbers(o.grid), (QStringList{"A01", "A02"}));
    QCOMPARE(text(w, "txtCount"), QStringLiteral("2"));
    // the totals rounded to 3 places in plain decimal form, and stored as those very figures
    QCOMPARE(text(w, "txtPower"), QStringLiteral("0.3"));
    QCOMPARE(text(w, "txtMainPower"), QStringLiteral("58449.8"));
    const QVariantList stored = sql::readRows(o.tb.equipment(), QStringLiteral("SELECT gonglv1, gonglv2 FROM find_report")).value(0);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(QString::number(stored.at(0).toDouble(), 'g', 17), QString::number(0.3, 'g', 17));
    QCOMPARE(QString::number(stored.at(1).toDouble(), 'g', 17), QString::number(58449.8, 'g', 17));

    // closed by its frame: nothing changes
    modal([](QWidget *d) { d->close(); });
    click(w, "cmdFree");
    QVERIFY(!w->ifOK);
    QCOMPARE(numbers(o.grid), (QStringList{"A01", "A02"}));
}

void TstLedgerSearchGui::pickedList()
{
    Opened o;
    msg::Script script;
    FrmFind *w = o.w.get();
    QTableView *picked = w->picked()->DataGrid2;
    clickRow(o.grid, 1);
    click(w, "cmdAdd");
    clickRow(o.grid, 3);
    click(w, "cmdAdd");
    QCOMPARE(numbers(picked), (QStringList{"A02", "B02"}));
    QCOMPARE(currentNumber(picked), QStringLiteral("B02"));
    click(w, "cmdAdd");
    QCOMPARE(script.texts(), QStringList{QStringLiteral("编号“B02”的设备已经存在，请另选设备添加！")});
    QCOMPARE(numbers(picked).size(), 2);

    // the picked machine whose department is gone counts in the totals but is not listed
    mustExec(o.tb.equipment(), QStringLiteral("UPDATE basedata SET renxuan = 1 WHERE EQUIPMENTID = ?"), {o.plant.orphan});
    click(w, "cmdSum");
    QCOMPARE(text(w, "txtPickedCount"), QStringLiteral("3"));
    QCOMPARE(text(w, "txtPickedValue"), QStringLiteral("32000"));
    QCOMPARE(text(w, "txtPickedNewness"), QStringLiteral("0.72"));

    // removing the last row makes the new last row current
    clickRow(picked, 1);
    click(w, "cmdRemove");
    QCOMPARE(numbers(picked), QStringList{"A02"});
    QCOMPARE(currentNumber(picked), QStringLiteral("A02"));
    click(w, "cmdClearPicked");
    QCOMPARE(picked->model()->rowCount(), 0);
    QCOMPARE(test::count(o.tb.equipment(), QStringLiteral("basedata"), QStringLiteral("renxuan = 1")), 0);
    click(w, "cmdClearPicked"); // an empty list: nothing
    QCOMPARE(script.count(), 1);
}

// The user selects B01 among the machines found; another program deletes it and gives its key to
// a new machine: 添 加 says the one text, picks nothing, and the result shows what the file holds.
void TstLedgerSearchGui::pickedMachineGoneMeanwhile()
{
    Opened o;
    msg::Script script;
    FrmFind *w = o.w.get();
    const int row = int(numbers(o.grid).indexOf(QStringLiteral("B01")));
    QVERIFY(row >= 0);
    clickRow(o.grid, row);
    QCOMPARE(currentNumber(o.grid), QStringLiteral("B01"));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(o.tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), QStringLiteral("DELETE FROM basedata WHERE EQUIPMENTID = ?"), {o.plant.b01});
    mustExec(second.db(), QStringLiteral("INSERT INTO basedata (EQUIPMENTID, EQUIPMENTNO, BMNM) VALUES (?, 'N01', ?)"),
             {o.plant.b01, o.plant.repairTwo});
    click(w, "cmdAdd");
    QCOMPARE(script.texts(), QStringList{kRowGoneText});
    QCOMPARE(test::count(o.tb.equipment(), QStringLiteral("basedata"), QStringLiteral("renxuan = 1")), 0);
    QCOMPARE(w->picked()->DataGrid2->model()->rowCount(), 0);
    QVERIFY(!numbers(o.grid).contains(QStringLiteral("B01")));
    QVERIFY(numbers(o.grid).contains(QStringLiteral("N01")));
    // The machine at its place is picked by the next 添 加, without a word.
    click(w, "cmdAdd");
    QCOMPARE(script.count(), 1);
    QCOMPARE(numbers(w->picked()->DataGrid2), QStringList{currentNumber(o.grid)});
}

void TstLedgerSearchGui::modifyAndExport()
{
    Opened o;
    msg::Script script;
    FrmFind *w = o.w.get();
    clickRow(o.grid, 2);
    QCOMPARE(child<QLineEdit>(w, "txtEQUIPMENTNO")->text(), QStringLiteral("B01"));
    QCOMPARE(child<QLineEdit>(w, "txtVALUE")->text(), QStringLiteral("30,000.00"));
    QVERIFY(!child<QLineEdit>(w, "txtVALUE")->isEnabled());
    // the card edits the machine of the current row; the search finds it again
    modal([&](QWidget *card) {
        QVERIFY(qobject_cast<FrmEQUIPMENT *>(card));
        mustExec(o.tb.equipment(), QStringLiteral("UPDATE basedata SET EQUIPMENTNAME = '龙门铣床' WHERE EQUIPMENTID = ?"),
                 {o.plant.b01});
        card->close();
    });
    click(w, "cmdModify");
    QCOMPARE(w->txtsbbh, o.plant.b01);
    QCOMPARE(currentNumber(o.grid), QStringLiteral("B01"));
    QCOMPARE(child<QLineEdit>(w, "txtEQUIPMENTNAME")->text(), QStringLiteral("龙门铣床"));

    // the export: proposed name, the workbook written, the bar hidden again; cancelling writes nothing
    Clock::setFixed(QDateTime(QDate(2006, 1, 20), QTime(9, 0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("结果.xlsx"));
    const int height = w->height();
    {
        filedlg::Script files;
        files.answer(path);
        click(w, "cmdExport");
        QCOMPARE(QFileInfo(files.asked().first().dir).fileName(), QStringLiteral("设备查询结果_2006-01-20.xlsx"));
        QCOMPARE(files.asked().first().filter, QStringLiteral("Microsoft Excel文档 (*.xlsx)"));
        click(w, "cmdExport"); // cancelled
        QCOMPARE(files.asked().last().dir, QDir(dir.path()).filePath(QStringLiteral("设备查询结果_2006-01-20.xlsx")));
    }
    Clock::reset();
    QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(script.texts(), QStringList());
    QCOMPARE(w->height(), height);
    QVERIFY(!child<QProgressBar>(w, "ProgressBar1")->isVisible());
    QCOMPARE(currentNumber(o.grid), QStringLiteral("A01"));
}

void TstLedgerSearchGui::prints()
{
    Opened o;
    msg::Script script;
    FrmFind *w = o.w.get();
    mustExec(o.tb.equipment(), QStringLiteral("INSERT INTO Works (WorksName) VALUES ('东方机械厂')"));

    // the statistics: find_report as the last query left it, under the title as typed
    {
        printing::Script printer;
        child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral(" 全厂汇总 "));
        click(w, "cmdPrintTotals");
        QCOMPARE(printer.previews, 1);
    }
    report::Report r = statisticsReport();
    QVERIFY(fillBandedReport(o.session->equipment(), r, statisticsRows(), {{QStringLiteral("Labbiaotou"), QStringLiteral("汇 总")}})
                .ok());
    const QString page = report::layoutPages(r).first().text();
    for (const char *t : {"汇 总", "东方机械厂", "台数", "5", "原值(元)", "66000.00", "新度系数", "0.56", "主电动机总功率(KW)", "0.000"})
        QVERIFY2(page.contains(QString::fromUtf8(t)), t);

    // the ledger prints go to the printer set up in the main window: A3 across
    FormMain main(*o.session);
    main.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
    FrmFind shown(*o.session, &main);
    QVERIFY(shown.load());
    shown.show();
    w = &shown;
    QTemporaryDir dir;
    printing::Script printer;
    printer.pdfPath = dir.filePath(QStringLiteral("ledger.pdf"));

    // the ledger print of the result, sorted by value: the choices reach the window and stay for
    // the next print
    child<QTabWidget>(w, "SSTab2")->setCurrentIndex(2);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    clickOption(child<QRadioButton>(w, "optSort4"));
    modal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("打印形式选择"));
        QVERIFY(child<QRadioButton>(d, "optLedger")->isChecked());
        child<QRadioButton>(d, "optAppendix")->click();
        child<QLineEdit>(d, "txtTitle")->setText(QStringLiteral("  设备台帐  "));
        child<QRadioButton>(d, "optFree")->click();
        QVERIFY(!child<QLineEdit>(d, "txtTitle")->isVisible());
        child<QRadioButton>(d, "optLedger")->click();
        QVERIFY(child<QLineEdit>(d, "txtTitle")->isVisible());
        click(d, "cmdOK");
    });
    click(w, "cmdPrint");
    QVERIFY(w->ifTZ && !w->ifZB && !w->ifRX);
    QCOMPARE(w->strtext, QStringLiteral("设备台帐"));
    QCOMPARE(printer.previews, 1);
    QString pdf = test::pdfText(printer.pdfPath);
    if (!pdf.isNull()) {
        for (const char *t : {"设备台帐", "东方机械厂", "设备原值总计", "66000.00", "新度系数总计"})
            QVERIFY2(pdf.contains(QString::fromUtf8(t)), t);
        QVERIFY2(pdf.contains(QRegularExpression(QStringLiteral("百分比 =\\s+100\\s*%"))), qPrintable(pdf));
        QVERIFY2(pdf.contains(QRegularExpression(QStringLiteral("新度系数总计 =\\s+0.56"))), qPrintable(pdf));
        QVERIFY(!pdf.contains(QStringLiteral("Z99")));           // no department
        QVERIFY(!pdf.contains(QStringLiteral("使用部门")));      // hidden
        QList<qsizetype> at;
        for (const char *n : {"B01", "A02", "A01", "B02", "C%1"})
            at << pdf.indexOf(QString::fromUtf8(n));
        QVERIFY2(at.first() >= 0 && std::is_sorted(at.begin(), at.end()), qPrintable(pdf));
    }
    modal([](QWidget *d) {
        QVERIFY(child<QRadioButton>(d, "optAppendix")->isChecked());
        QCOMPARE(child<QLineEdit>(d, "txtTitle")->text(), QStringLiteral("  设备台帐  "));
        click(d, "cmdCancel");
    });
    click(w, "cmdPrint");
    QVERIFY(!w->ifOK);
    QCOMPARE(printer.previews, 1);

    // the picked list always prints as a ledger; a picked machine without a department is left out
    mustExec(o.tb.equipment(), QStringLiteral("UPDATE basedata SET renxuan = 1 WHERE EQUIPMENTID IN (?, ?)"),
             {o.plant.a01, o.plant.orphan});
    modal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("任选设备打印"));
        QVERIFY(!d->findChild<QRadioButton *>(QStringLiteral("optFree")));
        click(d, "cmdOK");
    });
    click(w, "cmdPrintPicked");
    QVERIFY(w->ifTZ && w->ifZB && w->ifRX);
    QCOMPARE(printer.previews, 2);
    pdf = test::pdfText(printer.pdfPath);
    if (!pdf.isNull()) {
        QVERIFY(pdf.contains(QStringLiteral("A01")));
        for (const char *t : {"Z99", "B01", "新度系数总计"})
            QVERIFY2(!pdf.contains(QString::fromUtf8(t)), t);
        QVERIFY2(pdf.contains(QRegularExpression(QStringLiteral("百分比 =\\s+20\\s*%"))), qPrintable(pdf));
    }
    QCOMPARE(script.count(), 0);
}

// The statistics print read back from its PDF: the title and the company above the twelve
// figures, and every figure, as wide as a whole plant makes it, clear of the caption after it.
void TstLedgerSearchGui::statisticsPrint()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    Opened o;
    msg::Script script;
    mustExec(o.tb.equipment(), QStringLiteral("INSERT INTO Works (WorksName) VALUES ('东方机械厂')"));
    mustExec(o.tb.equipment(),
             QStringLiteral("UPDATE find_report SET taishu = 123456, yuanzhi = 1234567890.12, jingzhi = 987654321.98, "
                            "fji = 60, fdian = 7777.7, yizhejiu = 55555555.55, yuezhejiu = 4444444.44, xindu = 0.85, "
                            "dian1 = 3333, gonglv1 = 2222222.222, dian2 = 1111, gonglv2 = 888888.888"));
    QTemporaryDir dir;
    printing::Script printer;
    printer.pdfPath = dir.filePath(QStringLiteral("totals.pdf"));
    child<QLineEdit>(o.w.get(), "txtTitle")->setText(QStringLiteral("全厂汇总"));
    click(o.w.get(), "cmdPrintTotals");
    QCOMPARE(printer.previews, 1);
    const QList<test::PdfWord> words = test::pdfWords(printer.pdfPath);
    auto find = [&](const QString &text) -> QRectF {
        for (const test::PdfWord &w : words) {
            if (w.text == text)
                return w.box;
        }
        return {};
    };
    const QStringList values{"123456", "1234567890.12", "987654321.98", "60.0", "7777.7", "55555555.55",
                             "4444444.44", "0.85", "3333", "2222222.222", "1111", "888888.888"};
    for (const QString &v : values)
        QVERIFY2(find(v).isValid(), qPrintable(v));
    const QRectF first = find(QStringLiteral("台数"));
    QVERIFY(first.isValid());
    QVERIFY(find(QStringLiteral("全厂汇总")).bottom() < find(QStringLiteral("东方机械厂")).top());
    QVERIFY(find(QStringLiteral("东方机械厂")).bottom() < first.top());
    // nothing touches; a figure stands well clear of the caption to its right
    for (const auto &[pair, room] : test::roomToTheRight(words)) {
        QVERIFY2(room > 1, qPrintable(pair));
        if (values.contains(pair.section(QLatin1Char('|'), 0, 0)))
            QVERIFY2(room >= 6, qPrintable(pair + QStringLiteral(" %1").arg(room)));
    }
    QCOMPARE(script.count(), 0);
}

QTEST_MAIN(TstLedgerSearchGui)
#include "tst_ledger_search_gui.moc"
