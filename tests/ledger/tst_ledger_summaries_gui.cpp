// The summary windows as a user works them: a run, the question before a new one, a row set that
// is empty, the decade of the service-age summary; the summary definitions' category numbers,
// "或" and saving; the annual return's year dialog, template copy, counts and figure keys; the
// summary by main items' month boxes and print title.
#include "LedgerWindowTest.h"
#include "core/Paths.h"
#include "SummaryPlant.h"
#include "card/EntryRules.h"
#include "fixture/Typing.h"
#include "gui/AppInit.h"
#include "gui/InputBox.h"
#include "gui/MessageBox.h"
#include "shared/RowsModel.h"
#include "summaries/AnnualReportWindow.h"
#include "summaries/DefinitionStore.h"
#include "summaries/ServiceYearSummary.h"
#include "summaries/FormRHZdesign.h"
#include "summaries/FrmHuizong.h"
#include "summaries/ReturnRowsModel.h"
#include "summaries/frmgeneral.h"
#include "summaries/frmserviceyear.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using namespace qorva::test;

namespace {

QString header(const RowsModel *m, int section) { return m->headerData(section, Qt::Horizontal).toString(); }

// Chooses the entry of a category-number list that begins with `number`.
void chooseNumber(QWidget *w, int level, const QString &number)
{
    auto *c = child<QComboBox>(w, QStringLiteral("Combo3(%1)").arg(level).toLatin1().constData());
    const int i = number.isEmpty() ? 0 : c->findText(number, Qt::MatchStartsWith);
    QVERIFY2(i >= 0, qPrintable(number));
    c->setCurrentIndex(i);
}

} // namespace

class TstSummariesGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void serviceYearRun();
    void emptyRowSetAfterDelete();
    void definitionsWindow();
    void definitionItemGoneMeanwhile_data();
    void definitionItemGoneMeanwhile();
    void annualReturnWindow();
    void mainItemWindow();
    void returnFigureKeepsOtherChange();
    void returnCells_data();
    void returnCells();
};

void TstSummariesGui::serviceYearRun()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    mustExec(db, QStringLiteral("INSERT INTO ZanCun (niandai) VALUES ('1960')"));
    addCategoryItem(tb, QStringLiteral("shezhi_serviceyear"), QStringLiteral("金切"), QStringLiteral("EQUIPMENTNO like '0*'"));
    addMachineWith(tb, QStringLiteral("0001"), 0, {{QStringLiteral("DATEFROM"), QStringLiteral("1975.01")}});
    frmserviceyear w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QCOMPARE(child<QLineEdit>(&w, "Text1")->text(), QStringLiteral("1960"));
    QCOMPARE(header(w.rows(), 1), QStringLiteral("1960年代以前\n-设备小计\n-台数"));
    child<QSpinBox>(&w, "UpDown1")->stepUp();
    QCOMPARE(child<QLineEdit>(&w, "Text1")->text(), QStringLiteral("1970"));
    QCOMPARE(header(w.rows(), 7), QStringLiteral("1980年代\n-设备小计\n-台数"));

    msg::Script boxes;
    QTest::mouseClick(child(&w, "cmdrefresh"), Qt::LeftButton);
    QVERIFY(boxes.texts().isEmpty()); // an empty result table: no question
    QCOMPARE(child<QLabel>(&w, "Label2")->text(), QStringLiteral("汇总计算完毕"));
    QCOMPARE(w.rows()->rowCount(), 3);
    QCOMPARE(w.rows()->row(0).at(1).toDouble(), 1.0); // 1975 falls before 1980 with the decade 1970
    QCOMPARE(w.rows()->row(1).at(0).toString(), QStringLiteral("合    计"));
    QCOMPARE(readStartDecade(db), QStringLiteral("1970"));

    child<QSpinBox>(&w, "UpDown1")->stepDown();
    boxes.answer(QMessageBox::No);
    QTest::mouseClick(child(&w, "cmdrefresh"), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("重新进行汇总计算，并将清除以前的所有数据，是否继续？")});
    QCOMPARE(w.rows()->rowCount(), 3);
    QCOMPARE(readStartDecade(db), QStringLiteral("1970")); // a decade never run is not kept
    QCOMPARE(child(&w, "cmdrefresh")->text(), QStringLiteral("汇总计算"));

    DbError e;
    const report::Report r = w.printReport(&e);
    QVERIFY(!e);
    QCOMPARE(r.rows.size(), 3);
    QCOMPARE(r.label(QStringLiteral("Labeldate"))->text, QStringLiteral("2006.01.20"));
    QCOMPARE(r.heads.at(1).text, QStringLiteral("1960   年   代    以    前")); // the decade shown now
}

void TstSummariesGui::emptyRowSetAfterDelete()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    mustExec(db, QStringLiteral("INSERT INTO generaltable (Sort) VALUES ('旧')"));
    frmgeneral w(*s, nullptr);
    QVERIFY(w.load());
    QCOMPARE(w.rows()->rowCount(), 1);
    msg::Script boxes;
    boxes.answer(QMessageBox::Yes);
    QTest::mouseClick(child(&w, "cmdrefresh"), Qt::LeftButton);
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("重新进行汇总计算，并将清除以前的所有数据，是否继续？"), QStringLiteral("无汇总类别项！")}));
    QCOMPARE(w.rows()->rowCount(), 0);
    QCOMPARE(count(db, QStringLiteral("generaltable")), 0);
    QVERIFY(child(&w, "cmdprint")->isEnabled() && child(&w, "cmdClose")->isEnabled());
    QCOMPARE(child<QLabel>(&w, "Label1")->text(), QString());
}

void TstSummariesGui::definitionsWindow()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    for (const char *n : {"3", "31", "312", "5"})
        tb.addCategory(QString::fromLatin1(n), QStringLiteral("类") + QString::fromLatin1(n));
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("甲"), QString());
    leaveOut(tb, QStringLiteral("general_dt"), QStringLiteral("ASORT1"));
    FormRHZdesign w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    auto *ticks = child<QListWidget>(&w, "List2");
    QStringList ticked;
    for (int i = 0; i < ticks->count(); ++i)
        if (ticks->item(i)->checkState() == Qt::Checked)
            ticked << ticks->item(i)->text();
    QCOMPARE(ticked, QStringList{QStringLiteral("A、房屋")});

    click(&w, "cmdOr"); // no category number chosen: nothing happens
    QCOMPARE(w.condition(), QString());
    chooseNumber(&w, 0, QStringLiteral("3"));
    chooseNumber(&w, 1, QStringLiteral("31"));
    chooseNumber(&w, 2, QStringLiteral("312"));
    click(&w, "cmdOr");
    chooseNumber(&w, 0, QStringLiteral("5")); // the lower levels empty themselves
    QCOMPARE(child<QComboBox>(&w, "Combo3(2)")->count(), 0);
    click(&w, "cmdOr");
    QCOMPARE(w.condition(), QStringLiteral("EQUIPMENTNO like '312*' Or EQUIPMENTNO like '5*'"));
    QCOMPARE(child<QPlainTextEdit>(&w, "txt2")->toPlainText(), QStringLiteral("设备编号 like '312*' Or 设备编号 like '5*'"));
    for (int i = 0; i < ticks->count(); ++i)
        if (ticks->item(i)->text().startsWith(u'1'))
            ticks->item(i)->setCheckState(Qt::Checked);
    msg::Script boxes;
    click(&w, "cmdSave");
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(column(db, QStringLiteral("SELECT lbhz FROM shezhi_general")), QStringList{w.condition()});
    QCOMPARE(column(db, QStringLiteral("SELECT general_dt FROM shezhi_bbaohan")), QStringList{QStringLiteral("1LABEL1,ASORT1")});

    // The fixed slots: no new or deleted items; a rename keeps the slot's place.
    child<QRadioButton>(&w, "Option3")->click();
    QVERIFY(!child(&w, "cmdNew")->isEnabled() && !child(&w, "cmdDelete")->isEnabled());
    auto *slots = child<QListWidget>(&w, "List1(2)");
    slots->setCurrentRow(1);
    InputScript names;
    names.answer(QStringLiteral("锻造设备"));
    click(&w, "cmdRename");
    QCOMPARE(slots->item(1)->text(), QStringLiteral("锻造设备"));

    // The service-age summary has no items: a save is refused before anything is written.
    child<QRadioButton>(&w, "Option2")->click();
    click(&w, "cmdSave");
    QCOMPARE(boxes.texts(), QStringList{kNoCategorySelected});
    QCOMPARE(column(db, QStringLiteral("SELECT ifnull(serviceyear_dt, '-') FROM shezhi_bbaohan")), QStringList{QStringLiteral("-")});

    // A new item: the proposal, a name too long, then accepted.
    names.answer(QString(21, QChar(0x4e00))).answer(QStringLiteral("新类"));
    click(&w, "cmdNew");
    QCOMPARE(names.asked().at(1).proposal, QStringLiteral("新建类别项1"));
    QCOMPARE(names.asked().at(2).prompt, QStringLiteral("类别项“") + QString(21, QChar(0x4e00)) + QStringLiteral("”的长度太大，请重新输入："));
    QCOMPARE(child<QListWidget>(&w, "List1(1)")->currentItem()->text(), QStringLiteral("新类"));
}

void TstSummariesGui::definitionItemGoneMeanwhile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("texts");
    const QString gone = kRowGoneText;
    QTest::newRow("删除") << "cmdDelete" << QStringList{"确实要删除该类别项吗？", gone};
    QTest::newRow("重命名") << "cmdRename" << QStringList{gone};
    QTest::newRow("保存, a code ticked too") << "cmdSave" << QStringList{gone};
}

// 类别A is shown; another program renames it 类别A改; the user deletes, renames or saves it: the one
// text, nothing written, and the list shows what the file holds. A code the user ticked stays
// ticked, and the next 保存 stores it without a word.
void TstSummariesGui::definitionItemGoneMeanwhile()
{
    QFETCH(QString, button);
    QFETCH(QStringList, texts);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("类别A"), QStringLiteral("EQUIPMENTNO like '1*'"));
    addCategoryItem(tb, QStringLiteral("shezhi_general"), QStringLiteral("类别B"), QString());
    std::unique_ptr<Session> s = openSession(tb);
    FormRHZdesign w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    auto *items = child<QListWidget>(&w, "List1(0)");
    QCOMPARE(items->currentItem()->text(), QStringLiteral("类别A"));
    auto *ticks = child<QListWidget>(&w, "List2");
    ticks->item(0)->setCheckState(Qt::Checked);
    const QString tick = ticks->item(0)->text();
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    mustExec(second.db(), QStringLiteral("UPDATE shezhi_general SET leibie = '类别A改' WHERE leibie = '类别A'"));

    msg::Script boxes;
    boxes.answer(QMessageBox::Yes);
    InputScript names;
    names.answer(QStringLiteral("类别C"));
    QTest::mouseClick(child(&w, button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(boxes.texts(), texts);
    QCOMPARE(column(db, QStringLiteral("SELECT leibie || '|' || ifnull(lbhz, '') FROM shezhi_general ORDER BY leibie")),
             (QStringList{QStringLiteral("类别A改|EQUIPMENTNO like '1*'"), QStringLiteral("类别B|")}));
    QStringList listed;
    for (int i = 0; i < items->count(); ++i)
        listed << items->item(i)->text();
    QCOMPARE(listed, (QStringList{QStringLiteral("类别A改"), QStringLiteral("类别B")}));

    // The tick is still on screen; the next 保存 stores it, and says nothing.
    QCOMPARE(ticks->item(0)->checkState(), Qt::Checked);
    boxes.clear();
    QTest::mouseClick(child(&w, "cmdSave"), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(parseLeftOut(column(db, QStringLiteral("SELECT general_dt FROM shezhi_bbaohan")).value(0)).size(), 1);
    QVERIFY(tick.startsWith(parseLeftOut(column(db, QStringLiteral("SELECT general_dt FROM shezhi_bbaohan")).value(0)).value(0).code));
}

void TstSummariesGui::annualReturnWindow()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    addMachineWith(tb, QStringLiteral("0001"), 0, {{QStringLiteral("SORT"), QStringLiteral("YJZ")}});
    frmmaintain w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QCOMPARE(w.Myniandu, QStringLiteral("2006"));
    QCOMPARE(w.rows()->rowCount(), 0);
    QVERIFY(!child<QAction>(&w, "MenuCount")->isEnabled() && !child<QAction>(&w, "MenuDelete")->isEnabled());

    QString typed;
    whenModal([&](QWidget *d) {
        QLineEdit *year = child<QComboBox>(d, "Combo1")->lineEdit();
        typeText(year, QStringLiteral("2a0061"));
        typed = year->text();
        click(d, "cmdOK");
    });
    child<QAction>(&w, "MenuWrite")->trigger();
    QCOMPARE(typed, QStringLiteral("2006")); // a letter and a fifth digit are refused
    QCOMPARE(w.rows()->rowCount(), int(count(db, QStringLiteral("maintain_moban"))));
    QVERIFY(child<QAction>(&w, "MenuCount")->isEnabled());
    child<QAction>(&w, "MenuCount")->trigger();
    QCOMPARE(w.rows()->value(0, QStringLiteral("number")).toInt(), 1);

    // A figure typed into the grid: digits and the point only.
    auto *grid = child<QTableView>(&w, "DBGrid1");
    const QModelIndex good = w.rows()->index(0, 3);
    grid->setCurrentIndex(good);
    grid->edit(good);
    QLineEdit *editor = grid->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->clear();
    typeText(editor, QStringLiteral("1x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(column(db, QStringLiteral("SELECT main_good_total FROM maintain WHERE myno = '00'")), QStringList{QStringLiteral("1")});
    child<QAction>(&w, "MenuRate")->trigger();
    QCOMPARE(w.rows()->value(0, QStringLiteral("main_good_rate")).toDouble(), 100.0);

    // Deleting the year's return asks with 否 as the default: Enter alone deletes nothing.
    msg::Script boxes;
    const int rows = w.rows()->rowCount();
    child<QAction>(&w, "MenuDelete")->trigger();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("确实要删除“机械工业主要生产设备维修情况2006年度全年报表”吗？")});
    QCOMPARE(count(db, QStringLiteral("maintain")), rows);
    boxes.answer(QMessageBox::Yes);
    child<QAction>(&w, "MenuDelete")->trigger();
    QCOMPARE(count(db, QStringLiteral("maintain")), 0);
    QCOMPARE(w.rows()->rowCount(), 0);

    child<QAction>(&w, "MenuTemplate")->trigger();
    QVERIFY(w.templateMode());
    QVERIFY(!child<QAction>(&w, "MenuDelete")->isEnabled());
    DbError e;
    const report::Report r = w.printReport(&e);
    QVERIFY(!e);
    QCOMPARE(r.label(QStringLiteral("LabelBt"))->text, QStringLiteral("机械工业主要生产设备维修情况全年报表模板"));
    QCOMPARE(r.page.margins, (report::Margins{60, 1390, 60, 1390}));
}

// Another window writes a figure of the return while the grid shows it: the figure typed over it
// is named before anything is written, and 否 shows the stored one.
void TstSummariesGui::returnFigureKeepsOtherChange()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    frmmaintain w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    child<QAction>(&w, "MenuTemplate")->trigger();
    QVERIFY(w.templateMode());
    DbError e;
    Connection other = Connection::open(db.databaseName(), &e);
    QVERIFY(!e);
    const QString code = w.rows()->value(0, QStringLiteral("myno")).toString();
    mustExec(other.db(), QStringLiteral("UPDATE maintain_moban SET main_good_total = 7, main_badnumber = 2 WHERE myno = ?"), {code});

    msg::Script boxes;
    boxes.answer(QMessageBox::No);
    auto *grid = child<QTableView>(&w, "DBGrid1");
    const QModelIndex good = w.rows()->index(0, 3);
    grid->setCurrentIndex(good);
    grid->edit(good);
    QLineEdit *editor = grid->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->clear();
    typeText(editor, QStringLiteral("5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.lastText().contains(code + QStringLiteral(" 完好台数合计：现为“7”，您改为“5”")), qPrintable(boxes.lastText()));
    QCOMPARE(w.rows()->data(good).toString(), QStringLiteral("7"));
    QCOMPARE(column(db, QStringLiteral("SELECT main_good_total || '|' || main_badnumber FROM maintain_moban WHERE myno = ?"), {code}),
             QStringList{QStringLiteral("7|2")});
}

void TstSummariesGui::returnCells_data()
{
    QTest::addColumn<QString>("stored"); // the first template row before the grid reads it
    QTest::addColumn<QString>("other");  // another program, after the grid read it
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed"); // null: the cell's editor commits what it showed
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("stays");
    QTest::newRow("a name with a blank, opened and left")
        << "name = '车床 '" << "" << 1 << QString() << "" << "SELECT name || '|' FROM maintain_moban WHERE myno = ?" << "车床 |";
    QTest::newRow("a figure longer than the cell shows, opened and left")
        << "main_good_total = 1234.56789012345678" << "" << 3 << QString() << ""
        << "SELECT main_good_total = 1234.56789012345678 FROM maintain_moban WHERE myno = ?" << "1";
    QTest::newRow("a row deleted meanwhile, a figure typed")
        << "" << "DELETE FROM maintain_moban WHERE myno = ?" << 3 << QStringLiteral("5") << kRowGoneText
        << "SELECT COUNT(*) FROM maintain_moban WHERE myno = ?" << "0";
    // The rowid read now names a row of another code.
    QTest::newRow("a row renumbered meanwhile, a figure typed")
        << "" << "UPDATE maintain_moban SET myno = 'Z' || myno WHERE myno = ?" << 3 << QStringLiteral("5") << kRowGoneText
        << "SELECT ifnull(main_good_total, '-') FROM maintain_moban WHERE myno = 'Z' || ?" << "-";
}

// A cell of the annual return's grid is written only when the user changed what it shows; a row
// another program deleted is said in words, with no error number.
void TstSummariesGui::returnCells()
{
    QFETCH(QString, stored);
    QFETCH(QString, other);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, select);
    QFETCH(QString, stays);
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    const QString code = sql::scalar(db, QStringLiteral("SELECT myno FROM maintain_moban ORDER BY myno, rowid LIMIT 1")).toString();
    if (!stored.isEmpty())
        mustExec(db, QStringLiteral("UPDATE maintain_moban SET %1 WHERE myno = ?").arg(stored), {code});
    std::unique_ptr<Session> s = openSession(tb);
    frmmaintain w(*s, nullptr);
    QVERIFY(w.load());
    child<QAction>(&w, "MenuTemplate")->trigger();
    QCOMPARE(w.rows()->value(0, QStringLiteral("myno")).toString(), code);
    DbError e;
    Connection second = Connection::open(db.databaseName(), &e);
    QVERIFY(!e);
    if (!other.isEmpty())
        mustExec(second.db(), other, {code});
    msg::Script boxes;
    const QModelIndex cell = w.rows()->index(0, column);
    w.rows()->setData(cell, typed.isNull() ? w.rows()->data(cell, Qt::EditRole) : QVariant(typed));
    QCOMPARE(boxes.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(sql::scalar(db, select, {code}).toString(), stays);
    // The grid shows what the file holds: a row gone meanwhile has left it.
    QTRY_COMPARE(w.rows()->value(0, QStringLiteral("myno")).toString(),
                 sql::scalar(db, QStringLiteral("SELECT myno FROM maintain_moban ORDER BY myno, rowid LIMIT 1")).toString());
}

void TstSummariesGui::mainItemWindow()
{
    TempBase tb;
    const QSqlDatabase db = tb.equipment();
    std::unique_ptr<Session> s = openSession(tb);
    const qint64 d = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    addMachineWith(tb, QStringLiteral("0001"), d, {{QStringLiteral("DATEFROM"), QStringLiteral("2001.05")}});
    msg::Script boxes;
    FrmHuizong w(*s, nullptr);
    QVERIFY(w.load());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *first = child<QLineEdit>(&w, "Text1");
    QCOMPARE(QApplication::focusWidget(), first);
    typeText(first, QStringLiteral("20015"));
    QCOMPARE(first->text(), QStringLiteral("2001.05"));
    first->clear();
    typeText(first, QStringLiteral("20011"));
    child<QLineEdit>(&w, "Text2")->setFocus();
    QCOMPARE(first->text(), QStringLiteral("2001.01")); // a one-digit month gets its zero when the box is left
    QVERIFY(boxes.texts().isEmpty());

    QTest::mouseClick(child(&w, "Command1"), Qt::LeftButton);
    QCOMPARE(w.summaryKind(), 4);
    QCOMPARE(w.rows()->rowCount(), 1);
    QCOMPARE(header(w.rows(), 0), QStringLiteral("台数"));

    child<QComboBox>(&w, "Combo2(0)")->setCurrentIndex(0);
    Q_EMIT child<QComboBox>(&w, "Combo2(0)")->activated(0);
    QCOMPARE(w.codePattern(0), child<QComboBox>(&w, "Combo2(0)")->currentText().left(1) + QStringLiteral("??"));

    InputScript titles;
    titles.cancel();
    click(&w, "cmdPrint"); // an empty title prints nothing
    QCOMPARE(titles.asked().size(), 1);
    DbError e;
    const report::Report r = w.printReport(QStringLiteral(" 年度汇总 "), &e);
    QVERIFY(!e);
    QCOMPARE(r.label(QStringLiteral("Labelbiaotou"))->text, QStringLiteral("年度汇总"));
    QCOMPARE(r.label(QStringLiteral("Labeldate1"))->text, QStringLiteral("2001.01"));
    QCOMPARE(r.page.margins, (report::Margins{60, 1390, 60, 1390})); // as designed while none are kept

    // An incomplete month is warned when the box is left by a key, and not again when the window
    // closes with the focus back in the box.
    first->setFocus();
    first->clear();
    typeText(first, QStringLiteral("2001"));
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(boxes.texts(), QStringList{kMonthFormatMessage});
    QTRY_COMPARE(QApplication::focusWidget(), first);
    w.close();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(count(db, QStringLiteral("tem_sumtable")), 0); // closing the window empties the result
}

QTEST_MAIN(TstSummariesGui)
#include "tst_ledger_summaries_gui.moc"
