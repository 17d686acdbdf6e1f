// The print frame and the ledger prints as a user works them: page margins typed in their window
// and applied to every print, the paper-width check, the ledger definitions, and the ledger,
// new-equipment and depreciation prints to the preview and to PDF.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/PdfText.h"
#include "fixture/PlantGenerator.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "LedgerWindowTest.h"
#include "gui/AppInit.h"
#include "gui/InputBox.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "main/FormMain.h"
#include "picker/LedgerDesignPanel.h"
#include "prints/FormBianju.h"
#include "prints/FormRPdesign.h"
#include "prints/FormReport.h"
#include "prints/FormReport111.h"
#include "prints/FormReportNiandu.h"
#include "prints/Formreportdialog.h"
#include "PrintPlant.h"
#include "prints/LedgerDefinitions.h"
#include "prints/LedgerFooter.h"
#include "prints/LedgerPrint.h"
#include "prints/PrintOrder.h"
#include "report/Format.h"
#include "report/Render.h"
#include "shared/BandedPrint.h"
#include "shared/Session.h"
#include "summaries/form_gdzc_ybtj.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QListWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::addPrintPlant;
using qorva::test::child;
using qorva::test::click;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::openSession;
using qorva::test::pdfText;
using qorva::test::TempBase;
using qorva::test::typeText;
using qorva::test::whenModal;

namespace {

QLineEdit *box(QWidget *w, int i) { return child<QLineEdit>(w, QStringLiteral("Text%1").arg(i).toLatin1().constData()); }

// Paper `points` wide (portrait, tall enough for a few rows); printers keep whole points.
// The paper the user set up in 打印机设置, which prints keep.
void setPaperWidth(QPrinter &printer, int points)
{
    const QPageSize size(QSize(points, 800), QPageSize::Point, QString(), QPageSize::ExactMatch);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    printing::keepPaper(printer);
}

// Wide paper for the ledger layouts: A3 across.
void useWidePaper(FormMain &main)
{
    main.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF()));
}

// The plant's equipment numbers a preview printed, in the order printed.
QStringList numbersOf(const QString &previewText)
{
    static const QStringList plant{"1201", "1202", "1301", "1401", "A001"};
    QStringList out;
    for (const QString &line : previewText.split(QLatin1Char('\n'))) {
        if (plant.contains(line))
            out << line;
    }
    return out;
}

// A click on the down arrow of an up-down control.
void clickDownArrow(QDoubleSpinBox *upDown)
{
    QStyleOptionSpinBox opt;
    opt.initFrom(upDown);
    opt.subControls = QStyle::SC_All;
    opt.buttonSymbols = upDown->buttonSymbols();
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect down = upDown->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxDown, upDown);
    QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, down.center());
}

void addLedger(const QSqlDatabase &db, const QString &name, const LedgerColumns &columns)
{
    const LedgerBook book(db, qorva::ledger::ledgerDefinitions());
    QVERIFY(!book.add(name));
    QVERIFY(!book.save(name, columns));
}

} // namespace

class TstLedgerPrintsGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void marginsWindow();
    void marginBoxes_data();
    void marginBoxes();
    void marginsKeepOtherChanges();
    void marginShownCutIsTheUsersOnceEdited_data();
    void marginShownCutIsTheUsersOnceEdited();
    void marginsRowDeletedMeanwhile();
    void ledgerDefinitionGoneMeanwhile_data();
    void ledgerDefinitionGoneMeanwhile();
    void ledgerDefinitionKeepsOtherChanges();
    void marginsReachThePrint_data();
    void marginsReachThePrint();
    void paperWidthCheck();
    void monthlyReportPaper();
    void ledgerDefinitions();
    void ledgerPrintToPdf();
    void footerSummedWithTheRows_data();
    void footerSummedWithTheRows();
    void workshopPrint();
    void printOrderDialog();
    void newEquipmentPrint();
    void depreciationPrints();
};

// The margins window from the menu: 1, 1, 24, 24 while no margins are kept, the focus in the
// first box; "。" warns and a letter is dropped; an empty box stores 0; 确 定 adds the row and
// the next opening shows it; 取 消 stores nothing.
void TstLedgerPrintsGui::marginsWindow()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    main.show();
    msg::Script boxes;
    QString status;
    QStringList shown;
    whenModal([&](QWidget *w) {
        (void)QTest::qWaitFor([&] { return main.panel(QStringLiteral("status")).contains(QStringLiteral("页边距")); });
        status = main.panel(QStringLiteral("status"));
        QCOMPARE(w->windowTitle(), QStringLiteral("页边距设置"));
        QCOMPARE(QApplication::focusWidget(), box(w, 1));
        for (int i = 1; i <= 4; ++i)
            shown << box(w, i)->text();
        box(w, 1)->selectAll();
        typeText(box(w, 1), QStringLiteral("2.5。x"));
        QCOMPARE(box(w, 1)->text(), QStringLiteral("2.5"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("提示：小数点为“.”而不应为“。”！")});
        box(w, 2)->clear();
        child<QDoubleSpinBox>(w, "UpDown3")->stepUp(); // 24 → 25
        click(w, "cmdOK");
    });
    main.entry(QStringLiteral("Menubianju"))->trigger();
    QCOMPARE(status, QStringLiteral("****打印设置 - 页边距设置"));
    QCOMPARE(shown, (QStringList{"1", "1", "24", "24"}));
    QCOMPARE(count(db, QStringLiteral("yebianju")), 1);
    QCOMPARE(test::column(db, QStringLiteral("SELECT \"Left\"||','||\"Right\"||','||\"Top\"||','||\"Bottom\" FROM yebianju")),
             QStringList{QStringLiteral("2.5,0.0,25.0,24.0")});

    // Reopened: the stored margins; two points in a box are refused and nothing is stored.
    FormBianju again(*s, &main);
    QVERIFY(again.load());
    QCOMPARE(again.boxes(), (MarginTexts{"2.5", "0", "25", "24"}));
    box(&again, 4)->setText(QStringLiteral("1.2.3"));
    again.cmdOK_Click();
    QCOMPARE(boxes.lastText(), QStringLiteral("数据类型转换错误。"));
    // Delete types nothing, so no key rule stops "10.5" from losing its point: 确 定 refuses 105.
    box(&again, 4)->setText(QStringLiteral("10.5"));
    box(&again, 4)->setCursorPosition(2);
    test::pressDelete(box(&again, 4));
    QCOMPARE(box(&again, 4)->text(), QStringLiteral("105"));
    again.cmdOK_Click();
    QCOMPARE(boxes.lastText(), QStringLiteral("“下边距”的数值超出允许的范围！"));
    QCOMPARE(test::column(db, QStringLiteral("SELECT \"Bottom\" FROM yebianju")), QStringList{QStringLiteral("24")});
    box(&again, 4)->setText(QStringLiteral("7"));
    click(&again, "cmdCancel");
    QCOMPARE(test::column(db, QStringLiteral("SELECT \"Bottom\" FROM yebianju")), QStringList{QStringLiteral("24")});
    boxes.answer(QMessageBox::Yes);
    main.close();
}

// Another window stores margins while this one is open: 确 定 writes only the margins typed
// here; one typed here and changed there too is named, and 否 keeps the stored one.
void TstLedgerPrintsGui::marginsKeepOtherChanges()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (1, 1, 24, 24)"));
    std::unique_ptr<Session> s = openSession(tb);
    DbError e;
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    FormBianju w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    mustExec(other.db(), QStringLiteral("UPDATE yebianju SET \"Right\" = 5, \"Top\" = 30"));
    for (int i : {3, 4}) {
        box(&w, i)->selectAll();
        typeText(box(&w, i), QStringLiteral("20"));
    }
    msg::Script boxes;
    boxes.answer(QMessageBox::No);
    click(&w, "cmdOK");
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("上边距：现为“30”，您改为“20”")), qPrintable(boxes.lastText()));
    QVERIFY(!boxes.lastText().contains(QStringLiteral("下边距")));
    QCOMPARE(test::column(db, QStringLiteral("SELECT \"Left\"||','||\"Right\"||','||\"Top\"||','||\"Bottom\" FROM yebianju")),
             QStringList{QStringLiteral("1.0,5.0,30.0,20.0")});
    QVERIFY(!w.isVisible());
}

// Another window changes a ledger while this one shows it: 保 存 writes only the boxes the user
// changed, and the stored condition text follows both; a box changed on both sides is named.
void TstLedgerPrintsGui::ledgerDefinitionKeepsOtherChanges()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    tb.addCategory(QStringLiteral("1"), QStringLiteral("金切机床"));
    tb.addCategory(QStringLiteral("12"), QStringLiteral("车床"));
    tb.addCategory(QStringLiteral("13"), QStringLiteral("铣床"));
    addLedger(db, QStringLiteral("车床台帐"), LedgerColumns{{}, {}, {}, {}, QStringLiteral("12"), {}});
    std::unique_ptr<Session> s = openSession(tb);
    DbError e;
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    msg::Script boxes;
    FormRPdesign w(*s, nullptr);
    auto *ledgers = child<QListWidget>(&w, "List1");
    ledgers->setCurrentRow(ledgers->count() - 1);
    QCOMPARE(w.panel()->currentLedger(), QStringLiteral("车床台帐"));
    auto *sort = child<QComboBox>(&w, "Combo4(0)");
    const LedgerBook book(db, qorva::ledger::ledgerDefinitions());
    const auto setOther = [&](const char *sets) {
        mustExec(other.db(), QStringLiteral("UPDATE taizhang_shezhi SET %1 WHERE tzmc = '车床台帐'").arg(QLatin1String(sets)));
    };

    setOther("Number = '13'");
    sort->setCurrentIndex(sort->findText(QStringLiteral("A、房屋")));
    click(&w, "cmdSave");
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.lastText()));
    LedgerColumns stored = *book.read(QStringLiteral("车床台帐"));
    QCOMPARE(stored.number, QStringLiteral("13"));
    QCOMPARE(stored.hztj, QStringLiteral("EQUIPMENTNO like '13%' And SORT like 'A__'"));

    setOther("Sort = 'B__'");
    sort->setCurrentIndex(sort->findText(QStringLiteral("Y、主要设备")));
    boxes.answer(QMessageBox::Yes);
    click(&w, "cmdSave");
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.lastText().contains(QStringLiteral("类别：现为“B__”，您改为“Y__”")), qPrintable(boxes.lastText()));
    stored = *book.read(QStringLiteral("车床台帐"));
    QCOMPARE(stored.sort, QStringLiteral("Y__"));
    QCOMPARE(stored.hztj, QStringLiteral("EQUIPMENTNO like '13%' And SORT like 'Y__'"));
    QCOMPARE(sort->currentText(), QStringLiteral("Y、主要设备")); // the window shows the ledger as stored
}

void TstLedgerPrintsGui::marginShownCutIsTheUsersOnceEdited_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("left"); // the left margin as stored afterwards
    // The left margin is stored with more figures than its box holds: the box shows "12.34".
    QTest::newRow("left alone, the right one typed") << "other box" << "12.3456789";
    QTest::newRow("a figure typed and erased again") << "typed back" << "12.34";
    QTest::newRow("stepped up and down again") << "arrows back" << "12.34";
}

// A margin box shows a stored figure cut to its five characters. Left alone it keeps the stored
// figure; edited by the user, even back to what it showed, it is the user's figure.
void TstLedgerPrintsGui::marginShownCutIsTheUsersOnceEdited()
{
    QFETCH(QString, gesture);
    QFETCH(QString, left);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (12.3456789, 1, 24, 24)"));
    std::unique_ptr<Session> s = openSession(tb);
    FormBianju w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("12.34"));
    if (gesture == QLatin1String("other box")) {
        box(&w, 2)->selectAll();
        typeText(box(&w, 2), QStringLiteral("3"));
    } else if (gesture == QLatin1String("typed back")) {
        box(&w, 1)->setFocus();
        box(&w, 1)->end(false);
        QTest::keyClick(box(&w, 1), Qt::Key_Backspace);
        typeText(box(&w, 1), QStringLiteral("4"));
    } else {
        auto *arrows = child<QDoubleSpinBox>(&w, "UpDown1");
        arrows->stepUp();
        clickDownArrow(arrows);
    }
    QCOMPARE(box(&w, 1)->text(), QStringLiteral("12.34"));
    msg::Script boxes;
    click(&w, "cmdOK");
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT \"Left\" FROM yebianju")).toDouble(), left.toDouble());
}

// Another program deletes the margins' row while the window shows it: 确 定 says so and writes
// nothing; the next 确 定 stores the boxes as they are.
void TstLedgerPrintsGui::marginsRowDeletedMeanwhile()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (1, 1, 24, 24)"));
    std::unique_ptr<Session> s = openSession(tb);
    DbError e;
    Connection other = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    FormBianju w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    box(&w, 3)->selectAll();
    typeText(box(&w, 3), QStringLiteral("20"));
    mustExec(other.db(), QStringLiteral("DELETE FROM yebianju"));
    msg::Script boxes;
    click(&w, "cmdOK");
    QCOMPARE(boxes.texts(), QStringList{kRowGoneText});
    QCOMPARE(count(db, QStringLiteral("yebianju")), 0);
    QVERIFY(w.isVisible());
    click(&w, "cmdOK");
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(test::column(db, QStringLiteral("SELECT \"Left\"||','||\"Right\"||','||\"Top\"||','||\"Bottom\" FROM yebianju")),
             QStringList{QStringLiteral("1.0,1.0,20.0,24.0")});
    QVERIFY(!w.isVisible());
}

void TstLedgerPrintsGui::ledgerDefinitionGoneMeanwhile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other"); // another program, after the window showed 车床台帐
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("listed"); // the user's ledgers the list shows afterwards
    const QString gone = kRowGoneText;
    const QString renamed = QStringLiteral("UPDATE taizhang_shezhi SET tzmc = '车床台帐改' WHERE tzmc = '车床台帐'");
    const QString nameGiven = QStringLiteral("UPDATE taizhang_shezhi SET tzmc = CASE tzmc WHEN '车床台帐' THEN '车床台帐改' ELSE '车床台帐' END "
                                             "WHERE tzmc IN ('车床台帐', '铣床台帐')");
    QTest::newRow("删除台帐, renamed") << "cmdDeleteReport" << renamed << QStringList{"确实要删除该台帐吗？", gone}
                                   << QStringList{"车床台帐改", "铣床台帐"};
    QTest::newRow("重命名, renamed") << "cmdRename" << renamed << QStringList{gone} << QStringList{"车床台帐改", "铣床台帐"};
    QTest::newRow("保存, renamed") << "cmdSave" << renamed << QStringList{gone} << QStringList{"车床台帐改", "铣床台帐"};
    QTest::newRow("删除台帐, its name given to another ledger")
        << "cmdDeleteReport" << nameGiven << QStringList{"确实要删除该台帐吗？", gone} << QStringList{"车床台帐改", "车床台帐"};
    QTest::newRow("保存, its name given to another ledger")
        << "cmdSave" << nameGiven << QStringList{gone} << QStringList{"车床台帐改", "车床台帐"};
}

// 台帐设置 shows 车床台帐; another program renames it, or gives its name to another ledger: the
// user's delete, rename or save reaches no ledger; the one text, and the list shows what the file
// holds.
void TstLedgerPrintsGui::ledgerDefinitionGoneMeanwhile()
{
    QFETCH(QString, button);
    QFETCH(QString, other);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, listed);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    tb.addCategory(QStringLiteral("1"), QStringLiteral("金切机床"));
    tb.addCategory(QStringLiteral("12"), QStringLiteral("车床"));
    addLedger(db, QStringLiteral("车床台帐"), LedgerColumns{{}, {}, {}, {}, QStringLiteral("12"), {}});
    addLedger(db, QStringLiteral("铣床台帐"), LedgerColumns{{}, {}, {}, {}, QStringLiteral("1"), {}});
    std::unique_ptr<Session> s = openSession(tb);
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    FormRPdesign w(*s, nullptr);
    auto *ledgers = child<QListWidget>(&w, "List1");
    const int delivered = ledgers->count() - 2;
    ledgers->setCurrentRow(delivered);
    QCOMPARE(w.panel()->currentLedger(), QStringLiteral("车床台帐"));
    auto *sort = child<QComboBox>(&w, "Combo4(0)");
    sort->setCurrentIndex(sort->findText(QStringLiteral("A、房屋")));
    mustExec(second.db(), other);
    const auto stored = [&] {
        return test::column(db, QStringLiteral("SELECT tzmc || '|' || ifnull(Sort, '') || '|' || ifnull(Number, '') FROM taizhang_shezhi "
                                               "ORDER BY rowid"));
    };
    const QStringList before = stored();

    msg::Script boxes;
    boxes.answer(QMessageBox::Yes);
    InputScript inputs;
    inputs.answer(QStringLiteral("新台帐"));
    click(&w, button.toLatin1().constData());
    QCOMPARE(boxes.texts(), texts);
    QCOMPARE(stored(), before);
    QStringList shown;
    for (int i = delivered; i < ledgers->count(); ++i)
        shown << ledgers->item(i)->text();
    QCOMPARE(shown, listed);
    QCOMPARE(w.panel()->currentLedger(), ledgers->currentItem()->text());
}

void TstLedgerPrintsGui::marginBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("afterDown");
    QTest::newRow("200 stops at 20") << "200" << "20" << "19";
    QTest::newRow("100 is the most") << "1000" << "100" << "99";
    QTest::newRow("100.5 stops at the point") << "100.5" << "100." << "99";
    QTest::newRow("decimals") << "2.5" << "2.5" << "1.5";
}

// Each up-down stands against the right edge of its box. Typed margins stay within the arrows'
// 0 to 100: a key that would make more is dropped, and a click on the down arrow steps down from
// what the box shows.
void TstLedgerPrintsGui::marginBoxes()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, afterDown);
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    FormBianju w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    msg::Script boxes;
    for (int i = 1; i <= 4; ++i) {
        QLineEdit *b = box(&w, i);
        auto *arrows = child<QDoubleSpinBox>(&w, QStringLiteral("UpDown%1").arg(i).toLatin1().constData());
        const QRect text(b->mapTo(&w, QPoint()), b->size());
        const QRect buddy(arrows->mapTo(&w, QPoint()), arrows->size());
        QVERIFY2(buddy.left() - text.right() >= 0 && buddy.left() - text.right() <= 2, qPrintable(b->objectName()));
        QCOMPARE(buddy.top(), text.top());
        b->clear();
        typeText(b, typed);
        QCOMPARE(b->text(), shown);
        clickDownArrow(arrows);
        QCOMPARE(b->text(), afterDown);
    }
    QVERIFY(boxes.texts().isEmpty());
}

void TstLedgerPrintsGui::marginsReachThePrint_data()
{
    QTest::addColumn<QString>("mm");
    QTest::addColumn<int>("twips");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("0.4") << "0.4" << 23;
    QTest::newRow("0.009 rounds up") << "0.009" << 1;
    QTest::newRow("0.008 rounds down") << ".008" << 0;
    QTest::newRow("2.5 half up") << "2.5" << 142;
    QTest::newRow("10") << "10" << 567;
    QTest::newRow("24") << "24" << 1361;
}

// Millimetres typed into the margins window become the print's margins in twips (× 56.7,
// rounded half up); the company name and the work date reach their labels.
void TstLedgerPrintsGui::marginsReachThePrint()
{
    QFETCH(QString, mm);
    QFETCH(int, twips);
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    FormBianju w(*s, nullptr);
    QVERIFY(w.load());
    for (int i = 1; i <= 4; ++i) {
        box(&w, i)->clear();
        typeText(box(&w, i), mm);
    }
    w.cmdOK_Click();
    report::Report r = bandedReport(QStringLiteral("台帐打印"), QStringLiteral("decReport"), 19275, report::Margins{60, 1390, 60, 1390});
    QVERIFY(fillBandedReport(tb.equipment(), r, {QStringLiteral("SELECT * FROM basedata"), {}}, {}).ok());
    QCOMPARE(r.page.margins, (report::Margins{twips, twips, twips, twips}));
    QCOMPARE(r.label(QStringLiteral("Labdanwei"))->text, QStringLiteral("单位名称")); // no company record
}

// A report 19275 twips wide with side margins of 60 needs paper 19395 twips wide: it fits on paper
// of 970 points (19400 twips); on 969 points (19380) the print stops with the width message. The
// command keeps the print's statement for the program's run.
void TstLedgerPrintsGui::paperWidthCheck()
{
    TempBase tb;
    tb.addMachine(QStringLiteral("A1"));
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    msg::Script boxes;
    printing::Script printer;
    const SqlStatement rows{QStringLiteral("SELECT * FROM basedata WHERE EQUIPMENTNO = ?"), {QStringLiteral("A1")}};
    for (const int paper : {970, 969}) {
        setPaperWidth(main.printer(), paper);
        report::Report r = bandedReport(QStringLiteral("台帐打印"), QStringLiteral("decReport"), 19275, report::Margins{60, 1390, 60, 1390});
        showBandedReport(&main, tb.equipment(), r, rows, {});
    }
    QCOMPARE(printer.previews, 1);
    QCOMPARE(boxes.texts(), QStringList{report::kPaperTooNarrow});
    QCOMPARE(main.deEquipment().text(QStringLiteral("decReport")), rows.sql);
    QCOMPARE(main.deEquipment().binds(QStringLiteral("decReport")), rows.binds);
    QCOMPARE(main.deEquipment().designText(QStringLiteral("decfbd")), QStringLiteral("SELECT * FROM basedata, equipmentstate"));
    boxes.answer(QMessageBox::Yes);
}

// The monthly fixed-asset report checks the paper with a message of its own and keeps 20 twips
// of room besides the margins; a margin kept as Null counts 0 and the print goes on.
void TstLedgerPrintsGui::monthlyReportPaper()
{
    TempBase tb;
    mustExec(tb.equipment(),
             QStringLiteral("INSERT INTO yebianju (\"Left\", \"Right\", \"Top\", \"Bottom\") VALUES (10, NULL, 5, NULL)"));
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    form_gdzc_ybtj w(*s, &main);
    QVERIFY(w.load());
    msg::Script boxes;
    printing::Script printer;
    // 17300 twips, margins of 567 and 0 and the room: paper of 17887 twips (894.35 points).
    for (const int paper : {894, 895}) {
        setPaperWidth(main.printer(), paper);
        click(&w, "cmdprint");
    }
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("报表宽度超过了纸张宽度，建议选择宽行打印或者修改页边距！")});
    QCOMPARE(printer.previews, 1);
    DbError e;
    QCOMPARE(w.printReport(&e).page.margins, (report::Margins{567, 284, 0, 0}));
    QVERIFY(!e);
}

// A new ledger defined from the lists: a typed code that is no entry is refused, the chosen
// entries store the condition and its columns and show again when the ledger is chosen by keys;
// stored codes and numbers that no list knows show as unknown; the delivered ledgers keep their
// names, a new one may change its letter case and is deleted.
void TstLedgerPrintsGui::ledgerDefinitions()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    tb.addCategory(QStringLiteral("1"), QStringLiteral("金切机床"));
    tb.addCategory(QStringLiteral("12"), QStringLiteral("车床"));
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    main.show();
    QString status;
    whenModal([&](QWidget *w) {
        (void)QTest::qWaitFor([&] { return main.panel(QStringLiteral("status")) != QStringLiteral("****设备固定资产管理"); });
        status = main.panel(QStringLiteral("status"));
        w->close();
    });
    main.entry(QStringLiteral("Menusetup1"))->trigger();
    QCOMPARE(status, QStringLiteral("****台帐设置"));

    msg::Script boxes;
    InputScript inputs;
    FormRPdesign w(*s, &main);
    auto *ledgers = child<QListWidget>(&w, "List1");
    auto combo = [&](const char *name) { return child<QComboBox>(&w, name); };
    QCOMPARE(ledgers->count(), 4);
    QVERIFY(!child(&w, "cmdRename")->isEnabled());
    QVERIFY(!child(&w, "cmdDeleteReport")->isEnabled());
    QVERIFY(child(&w, "cmdClear")->isDefault());

    inputs.answer(QStringLiteral("车床台帐"));
    click(&w, "cmdAddReport");
    QCOMPARE(inputs.asked().at(0).proposal, QStringLiteral("新建台帐1"));
    QCOMPARE(w.panel()->currentLedger(), QStringLiteral("车床台帐"));
    QVERIFY(child(&w, "cmdRename")->isEnabled());
    combo("Combo3(0)")->setCurrentIndex(combo("Combo3(0)")->findText(QStringLiteral("1、金切机床")));
    combo("Combo3(1)")->setCurrentIndex(combo("Combo3(1)")->findText(QStringLiteral("12、车床")));
    combo("Combo4(0)")->setFocus();
    typeText(combo("Combo4(0)")->lineEdit(), QStringLiteral("Q"));
    click(&w, "cmdSave");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("“类别”只能选择列表中的代码！")});
    const LedgerBook book(db, qorva::ledger::ledgerDefinitions());
    QCOMPARE(book.read(QStringLiteral("车床台帐"))->hztj, QString());

    combo("Combo4(0)")->setCurrentIndex(combo("Combo4(0)")->findText(QStringLiteral("A、房屋")));
    child<QListWidget>(&w, "List2")->findItems(QStringLiteral("1、报废设备"), Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
    click(&w, "cmdSave");
    QCOMPARE(boxes.count(), 1);
    const LedgerColumns saved{QStringLiteral("EQUIPMENTNO like '12%' And LABEL not like '1__' And SORT like 'A__'"),
                              QStringLiteral("A__"), QString(), QString(), QStringLiteral("12"), QStringLiteral("1LABEL1")};
    QCOMPARE(*book.read(QStringLiteral("车床台帐")), saved);

    // Away and back by keys: the stored choices show again.
    ledgers->setFocus();
    QTest::keyClick(ledgers, Qt::Key_Up);
    QCOMPARE(w.panel()->currentLedger(), kInitialDepreciationLedger);
    QCOMPARE(combo("Combo4(0)")->currentText(), QString());
    QTest::keyClick(ledgers, Qt::Key_Down);
    QCOMPARE(combo("Combo4(0)")->currentText(), QStringLiteral("A、房屋"));
    QCOMPARE(combo("Combo3(1)")->currentText(), QStringLiteral("12、车床"));
    QCOMPARE(w.panel()->choices().leftOut, (QList<LeftOutCode>{{QStringLiteral("LABEL"), 1, QStringLiteral("1")}}));

    // "C" is a 标识 code of position 2, not a 类别 code; category 19 does not exist.
    QVERIFY(!book.save(QStringLiteral("车床台帐"), LedgerColumns{{}, QStringLiteral("_C_"), {}, {}, QStringLiteral("19X"), {}}));
    QTest::keyClick(ledgers, Qt::Key_Up);
    QTest::keyClick(ledgers, Qt::Key_Down);
    QCOMPARE(combo("Combo4(1)")->currentText(), QStringLiteral("无法识别的码"));
    QCOMPARE(combo("Combo3(0)")->currentText(), QStringLiteral("1、金切机床"));
    QCOMPARE(combo("Combo3(1)")->currentText(), QStringLiteral("无法识别的编号"));
    QCOMPARE(combo("Combo3(2)")->currentText(), QStringLiteral("无法识别的编号"));
    QVERIFY(combo("Combo3(0)")->count() > 0);

    inputs.answer(QStringLiteral("CHELIN"));
    click(&w, "cmdRename");
    inputs.answer(QStringLiteral("Chelin"));
    click(&w, "cmdRename");
    QCOMPARE(book.names(false).last(), QStringLiteral("Chelin"));

    boxes.answer(QMessageBox::Yes);
    click(&w, "cmdDeleteReport");
    QCOMPARE(boxes.lastText(), QStringLiteral("确实要删除该台帐吗？"));
    QCOMPARE(book.names(false).size(), 4);
    QCOMPARE(w.panel()->currentLedger(), kInitialDepreciationLedger);
    boxes.answer(QMessageBox::Yes);

    // A name another program gave a ledger after the list was read: the table refuses it and the
    // box asks again, as for a name in the list.
    {
        DbError e;
        Connection other = Connection::openEquipment(tb.base(), &e);
        QVERIFY(!e);
        mustExec(other.db(), QStringLiteral("INSERT INTO taizhang_shezhi (tzmc) VALUES ('铣床台帐'), ('钻床台帐')"));
    }
    const int shown = boxes.count();
    inputs.answer(QStringLiteral("铣床台帐")).answer(QStringLiteral("铣床台帐2"));
    click(&w, "cmdAddReport");
    QCOMPARE(inputs.asked().last().prompt, QStringLiteral("台帐“铣床台帐”已经存在，请重新输入："));
    QCOMPARE(w.panel()->currentLedger(), QStringLiteral("铣床台帐2"));
    inputs.answer(QStringLiteral("钻床台帐")).answer({});
    click(&w, "cmdRename");
    QCOMPARE(inputs.asked().last().prompt, QStringLiteral("台帐 “钻床台帐” 已经存在，请重新输入："));
    QCOMPARE(w.panel()->currentLedger(), QStringLiteral("铣床台帐2"));
    QCOMPARE(boxes.count(), shown); // no engine error shown
    QVERIFY(book.names(false).contains(QStringLiteral("铣床台帐2")));
}

// A ledger chosen by keys prefills its range and count; an eleventh byte in a number box is
// dropped; the appendix prints to PDF with its title, company, date, period, rows and footer; a
// house ledger prints as buildings whatever "附表" says.
void TstLedgerPrintsGui::ledgerPrintToPdf()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    addPrintPlant(tb);
    mustExec(db, QStringLiteral("INSERT INTO Works (WorksName) VALUES ('华东机械厂')"));
    mustExec(db, QStringLiteral("INSERT INTO parameter (lastdepreciated) VALUES ('2005.03')"));
    addLedger(db, QStringLiteral("设备台帐"), {{}, {}, {}, {}, QStringLiteral("1"), QStringLiteral("1LABEL1")});
    addLedger(db, QStringLiteral("房屋台帐"), {{}, QStringLiteral("A__"), {}, {}, {}, {}});
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    useWidePaper(main);
    FormReport w(*s, &main);
    QVERIFY(w.load());
    auto *ledgers = child<QListWidget>(&w, "List1");
    QCOMPARE(ledgers->count(), 3);
    QCOMPARE(w.sortwhere(), QStringLiteral(" Order by EQUIPMENTNO"));
    auto *from = child<QLineEdit>(&w, "Text1(0)");
    auto *to = child<QLineEdit>(&w, "Text1(1)");
    QCOMPARE(from->text(), QString()); // the per-workshop ledger asks for a department instead

    ledgers->setFocus();
    QTest::keyClick(ledgers, Qt::Key_Down);
    QCOMPARE(from->text(), QStringLiteral("1201"));
    QCOMPARE(to->text(), QStringLiteral("1202")); // 1301 is scrapped, 1401 has no department
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("满足该台帐的设备共有 2 台！"));
    to->selectAll();
    typeText(to, QStringLiteral("12345678901"));
    QCOMPARE(to->text(), QStringLiteral("1234567890"));
    to->setText(QStringLiteral("1202"));

    child<QCheckBox>(&w, "Check1")->setChecked(true);
    QTemporaryDir dir;
    msg::Script boxes;
    printing::Script printer;
    printer.pdfPath = dir.filePath(QStringLiteral("ledger.pdf"));
    printer.keepTexts = true;
    click(&w, "cmdPrint");
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(printer.previews, 1);
    const report::Report &r = w.lastPrint().layout.report;
    QCOMPARE(numbersOf(printer.previewTexts.last()), (QStringList{"1201", "1202"}));
    QVERIFY(r.rows.isEmpty()); // given back when the preview closed
    QCOMPARE(r.label(QStringLiteral("Labelbt"))->text, QStringLiteral("设备台帐（附表）"));
    QCOMPARE(r.label(QStringLiteral("Labelbfb"))->text, QStringLiteral("66.67"));
    QCOMPARE(r.label(QStringLiteral("Labelxishu"))->text, QStringLiteral("0.78"));
    QVERIFY(!r.label(QStringLiteral("LabelDepart"))->visible);
    const QString text = pdfText(printer.pdfPath);
    if (!text.isNull()) {
        for (const char *expected : {"设备台帐（附表）", "华东机械厂", "2006.01.20", "2005年03月", "1201", "M-1202", "设备原值总计",
                                     "300.00", "66.67", "0.78", "第1页"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("1301")));
    }

    QTest::keyClick(ledgers, Qt::Key_Down);
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("满足该台帐的房屋共有 1 座！"));
    click(&w, "cmdPrint");
    const report::Report &house = w.lastPrint().layout.report;
    QCOMPARE(numbersOf(printer.previewTexts.last()), QStringList{QStringLiteral("A001")});
    QCOMPARE(house.label(QStringLiteral("Labelbt"))->text, QStringLiteral("房屋台帐"));
    QCOMPARE(house.columns.first().caption, QStringLiteral("房 屋\n编 号"));
    QCOMPARE(house.label(QStringLiteral("SumCount"))->text, QStringLiteral("1"));
    QCOMPARE(house.label(QStringLiteral("SumValue"))->text, QStringLiteral("5000.00"));
    // Its heading "耐用年限" stands whole on one line (A3 across).
    const QList<report::Page> pages = report::layoutPages(house, QSizeF(23811, 16838));
    QVERIFY(pages.first().text().split(u'\n').contains(QStringLiteral("耐用年限")));
}

void TstLedgerPrintsGui::footerSummedWithTheRows_data()
{
    QTest::addColumn<int>("layout"); // main ledger, appendix, houses
    QTest::addColumn<bool>("range");
    QTest::newRow("main ledger, every machine in use") << 0 << false;
    QTest::newRow("appendix, a range of numbers") << 1 << true;
    QTest::newRow("houses") << 2 << false;
}

// The footer's figures, summed while the print's rows are read, are those the engine's own sums
// over the same machines give (the count, every sum of the layout, the percentage and the
// newness coefficient), on a generated plant.
void TstLedgerPrintsGui::footerSummedWithTheRows()
{
    QFETCH(int, layout);
    QFETCH(bool, range);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    test::PlantOptions plant;
    plant.machines = 3000;
    QVERIFY(test::generatePlant(db, plant).ok());
    mustExec(db, QStringLiteral("INSERT INTO parameter (lastdepreciated) VALUES ('2005.03')"));
    LedgerPrintJob job;
    job.layout = layout == 0 ? drReportDepart() : layout == 1 ? drReportFubiao() : drReportHouse();
    job.rules = layout == 0 ? FooterRules::Ledger : layout == 1 ? FooterRules::Appendix : FooterRules::SumsOnly;
    job.selection.andAlso({QStringLiteral("basedata.LABEL NOT LIKE ? AND basedata.LABEL NOT LIKE ?"), {"1%", "2%"}});
    if (range) {
        const QString from = sql::scalar(db, QStringLiteral("SELECT EQUIPMENTNO FROM basedata ORDER BY EQUIPMENTNO LIMIT 1 OFFSET 400")).toString();
        const QString to = sql::scalar(db, QStringLiteral("SELECT EQUIPMENTNO FROM basedata ORDER BY EQUIPMENTNO LIMIT 1 OFFSET 2100")).toString();
        job.selection.andAlso(numberRange(from, to));
    }
    job.order = kDefaultOrder;
    job.expectedRows = 3000;
    QVERIFY(fillLedgerPrint(db, QStringLiteral("2006.01.20"), job).ok());
    const report::Report &r = job.layout.report;
    QVERIFY(r.rows.size() > 500);

    QStringList fields;
    for (const FooterSum &s : job.layout.sums) {
        if (!s.field.isEmpty())
            fields << s.field;
    }
    fields << QStringLiteral("VALUE") << QStringLiteral("PUREVALUE");
    const SelectionTotals engine = selectionTotals(db, job.selection, fields);
    QCOMPARE(r.rows.size(), engine.rows);
    QVERIFY(!job.layout.sums.isEmpty());
    for (const FooterSum &s : job.layout.sums) {
        const QVariant figure = s.field.isEmpty() ? QVariant(engine.rows) : QVariant(engine.sums.value(s.field));
        QCOMPARE(r.label(s.label)->text, report::formatValue(figure, s.format));
    }
    if (job.rules != FooterRules::SumsOnly) {
        const QHash<QString, QString> rules = ledgerFooterLabels(percentageBase(db), engine, job.rules == FooterRules::Appendix);
        for (auto it = rules.cbegin(); it != rules.cend(); ++it)
            QCOMPARE(r.label(it.key())->text, it.value());
    }
}

// The per-workshop ledger asks for the department; a level-1 department asks whether its level-2
// departments print too (Yes: them too, No: it alone, Cancel: no print); no number range applies.
void TstLedgerPrintsGui::workshopPrint()
{
    TempBase tb;
    addPrintPlant(tb);
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    useWidePaper(main);
    FormReport w(*s, &main);
    QVERIFY(w.load());
    QCOMPARE(child<QListWidget>(&w, "List1")->currentItem()->text(), QStringLiteral("各车间分台帐"));
    msg::Script boxes;
    printing::Script printer;
    printer.keepTexts = true;
    QStringList offered;
    auto chooseShop1 = [&](bool confirm) {
        whenModal([&, confirm](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("各车间分台帐汇总打印"));
            auto *list = child<QListWidget>(d, "List1");
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(1);
            list->setCurrentRow(0);
            QCOMPARE(child<QLineEdit>(d, "Text1")->text(), QStringLiteral("一车间"));
            click(d, confirm ? "cmdOK" : "cmdCancel");
        });
    };
    const struct {
        QMessageBox::StandardButton answer;
        QStringList machines;
    } cases[] = {{QMessageBox::No, {"1201"}}, {QMessageBox::Yes, {"1201", "1202"}}};
    for (const auto &c : cases) {
        chooseShop1(true);
        boxes.answer(c.answer);
        click(&w, "cmdPrint");
        QCOMPARE(boxes.lastText(), QStringLiteral("部门\"一车间\"属于一级部门，其下可能还存在二级部门，是否一同随之打印？"));
        QCOMPARE(numbersOf(printer.previewTexts.last()), c.machines);
        QCOMPARE(w.lastPrint().layout.report.label(QStringLiteral("LabelDepart"))->text, QStringLiteral("一车间"));
        QVERIFY(w.lastPrint().layout.report.label(QStringLiteral("LabelBumen"))->visible);
    }
    QCOMPARE(offered, (QStringList{"一车间", "一车间-甲组", "二车间"}));
    QCOMPARE(printer.previews, 2);
    chooseShop1(true);
    boxes.answer(QMessageBox::Cancel);
    click(&w, "cmdPrint");
    chooseShop1(false);
    click(&w, "cmdPrint");
    QCOMPARE(printer.previews, 2);
    QCOMPARE(boxes.count(), 3);
}

// The print order: 型号 ascending then 原值 descending; the middle one of three removed orders by
// the other two and can be chosen again; no more than ten; none at all is refused.
void TstLedgerPrintsGui::printOrderDialog()
{
    TempBase tb;
    std::unique_ptr<Session> s = openSession(tb);
    FormReport w(*s, nullptr);
    msg::Script boxes;
    auto choose = [](QWidget *d, const QString &caption) {
        auto *candidates = child<QListWidget>(d, "List1");
        candidates->setCurrentItem(candidates->findItems(caption, Qt::MatchExactly).value(0));
        click(d, "cmdAdd");
    };
    {
        Formreportdialog d(w);
        QVERIFY(!child(&d, "cmdRemove")->isEnabled());
        d.cmdOK_Click();
        QCOMPARE(boxes.lastText(), QStringLiteral("请选择排序字段！"));
        choose(&d, QStringLiteral("型号"));
        QVERIFY(child(&d, "cmdAscending")->isEnabled());
        click(&d, "cmdAscending");
        QCOMPARE(child<QListWidget>(&d, "List2")->item(0)->text(), QStringLiteral("型号") + QString(14, QLatin1Char(' ')) + QStringLiteral("升序"));
        choose(&d, QStringLiteral("原值"));
        click(&d, "cmdAscending");
        click(&d, "cmdDescending");
        click(&d, "cmdOK");
        QCOMPARE(w.sortwhere(), QStringLiteral(" order by MODEL ASC,VALUE DESC"));
    }
    {
        Formreportdialog d(w);
        for (const char *caption : {"设备名称", "型号", "原值"})
            choose(&d, QString::fromUtf8(caption));
        auto *chosen = child<QListWidget>(&d, "List2");
        chosen->setCurrentRow(1);
        click(&d, "cmdRemove");
        QCOMPARE(chosen->currentItem()->text(), QStringLiteral("原值"));
        auto *candidates = child<QListWidget>(&d, "List1");
        QCOMPARE(candidates->item(candidates->count() - 1)->text(), QStringLiteral("型号"));
        click(&d, "cmdOK");
        QCOMPARE(w.sortwhere(), QStringLiteral(" order by EQUIPMENTNAME,VALUE"));
    }
    {
        Formreportdialog d(w);
        auto *candidates = child<QListWidget>(&d, "List1");
        for (int i = 0; i < 11; ++i) {
            candidates->setCurrentRow(0);
            click(&d, "cmdAdd");
        }
        QCOMPARE(child<QListWidget>(&d, "List2")->count(), 10);
        QCOMPARE(boxes.lastText(), QStringLiteral("选中的排序字段不可以超过10个！"));
        click(&d, "cmdCancel");
        QCOMPARE(w.sortwhere(), QStringLiteral(" order by EQUIPMENTNAME,VALUE"));
    }
}

// Typing a year or a month chooses its option and full boxes move the focus on; a span without
// years is refused; a year prints the new-equipment ledger's machines of that year by month.
void TstLedgerPrintsGui::newEquipmentPrint()
{
    TempBase tb;
    addPrintPlant(tb);
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    useWidePaper(main);
    main.show();
    FormReportNiandu w(*s, &main);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *option1 = child<QRadioButton>(&w, "Option1");
    auto *option2 = child<QRadioButton>(&w, "Option2");
    QVERIFY(option1->isChecked());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "txtNiandu"));
    auto *start = child<QLineEdit>(&w, "Text1");
    start->setFocus();
    typeText(start, QStringLiteral("2x004"));
    QCOMPARE(start->text(), QStringLiteral("2004"));
    QVERIFY(option2->isChecked());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "Text3"));

    msg::Script boxes;
    printing::Script printer;
    printer.keepTexts = true;
    start->clear();
    click(&w, "cmdPrint");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("起止年份不能都为空！")});
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(printer.previews, 0);

    auto *year = child<QLineEdit>(&w, "txtNiandu");
    year->setFocus();
    typeText(year, QStringLiteral("2005"));
    QVERIFY(option1->isChecked());
    click(&w, "cmdPrint");
    QCOMPARE(printer.previews, 1);
    const report::Report &r = w.lastPrint().layout.report;
    QCOMPARE(numbersOf(printer.previewTexts.last()), (QStringList{"1201", "1202"})); // by month as text; 1401 has no department
    QCOMPARE(r.label(QStringLiteral("Labelbt"))->text, QStringLiteral("新 增 设 备 报 表"));
    QCOMPARE(r.label(QStringLiteral("LabelNiandu"))->text, QStringLiteral("2005年度"));
    QVERIFY(!r.label(QStringLiteral("LabelBumen"))->visible);
    QCOMPARE(r.label(QStringLiteral("Labelbfb"))->text, QStringLiteral("66.67"));
    QCOMPARE(boxes.count(), 1);
}

// The two depreciation prints from their menu entries: each its caption, ledger and layout,
// prefilled with the ledger's first and last number, machines without a department included;
// the main window's status comes back after the print.
void TstLedgerPrintsGui::depreciationPrints()
{
    TempBase tb;
    addPrintPlant(tb);
    std::unique_ptr<Session> s = openSession(tb);
    FormMain main(*s);
    QVERIFY(main.load());
    main.show();
    msg::Script boxes;
    printing::Script printer;
    printer.keepTexts = true;
    const struct {
        const char *entry;
        const char *caption;
        const char *lastColumn;
        const char *sumLabel;
        const char *sum;
    } cases[] = {{"Menuyuanshi", "设备初始折旧额打印", "nextljzj", "SumInitial", "570.00"},
                 {"Menubenyue", "设备月折旧额打印", "MONTHDEPRECIATIONVALUE", "SumMonth", "6.00"}};
    for (const auto &c : cases) {
        QStringList shown;
        report::Report r;
        whenModal([&](QWidget *d) {
            auto *w = qobject_cast<FormReport111 *>(d);
            QVERIFY(w);
            shown << w->windowTitle() << child<QLineEdit>(w, "Text1(0)")->text() << child<QLineEdit>(w, "Text1(1)")->text();
            click(w, "cmdPrint");
            r = w->lastPrint().layout.report;
            shown << main.panel(QStringLiteral("status"));
            click(w, "cmdClose");
        });
        main.entry(QString::fromLatin1(c.entry))->trigger();
        QCOMPARE(shown, (QStringList{QString::fromUtf8(c.caption), "1201", "A001", "****设备固定资产管理"}));
        QCOMPARE(numbersOf(printer.previewTexts.last()), (QStringList{"1201", "1202", "1401", "A001"})); // 1301 is scrapped
        QCOMPARE(r.columns.last().field, QString::fromLatin1(c.lastColumn));
        QCOMPARE(r.label(QStringLiteral("SumCount"))->text, QStringLiteral("4"));
        QCOMPARE(r.label(QString::fromLatin1(c.sumLabel))->text, QString::fromLatin1(c.sum));
    }
    QCOMPARE(printer.previews, 2);
    QCOMPARE(boxes.count(), 0);
    boxes.answer(QMessageBox::Yes);
    main.close();
}

QTEST_MAIN(TstLedgerPrintsGui)
#include "tst_ledger_prints_gui.moc"
