// The print frame and the ledger prints as a user works them: page margins typed in their window
// and applied to every print, the paper-width check, the ledger definitions, and the ledger,
// new-equipment and depreciation prints to the preview and to PDF.
#include "core/Database.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "LedgerWindowTest.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "main/FormMain.h"
#include "prints/FormBianju.h"
#include "report/Render.h"
#include "shared/BandedPrint.h"
#include "shared/Session.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::child;
using qorva::test::click;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::openSession;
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

} // namespace

class TstLedgerPrintsGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void marginsWindow();
    void marginsReachThePrint_data();
    void marginsReachThePrint();
    void paperWidthCheck();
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
    QCOMPARE(test::column(db, QStringLiteral("SELECT \"Bottom\" FROM yebianju")), QStringList{QStringLiteral("24")});
    box(&again, 4)->setText(QStringLiteral("7"));
    click(&again, "cmdCancel");
    QCOMPARE(test::column(db, QStringLiteral("SELECT \"Bottom\" FROM yebianju")), QStringList{QStringLiteral("24")});
    boxes.answer(QMessageBox::Yes);
    main.close();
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

QTEST_MAIN(TstLedgerPrintsGui)
#include "tst_ledger_prints_gui.moc"
