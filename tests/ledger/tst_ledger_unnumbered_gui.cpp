// A machine without a number (EQUIPMENTNO Null, as an import or an old ledger may leave it)
// through every ledger window that writes for a machine it listed: each names the machine by its
// key and its number as read, and a Null number read must still name it.
#include "core/Database.h"
#include "core/Paths.h"
#include "fixture/TempBase.h"
#include "LedgerRows.h"
#include "LedgerWindowTest.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"
#include "card/AttachmentModel.h"
#include "card/FrmEQUIPMENT_new.h"
#include "card/FrmEqufujian.h"
#include "changes/FrmState.h"
#include "changes/FrmYiZhuang.h"
#include "depreciation/Frmdepts1.h"
#include "depreciation/SlotModel.h"
#include "depreciation/frmchange.h"
#include "depreciation/frmdeppar.h"
#include "search/FrmFind.h"
#include "search/PickedPage.h"
#include "shared/EntryListModel.h"
#include "shared/RowsModel.h"
#include "shared/Session.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::child;
using qorva::test::click;
using qorva::test::mustExec;
using qorva::test::openSession;
using qorva::test::TempBase;
using qorva::test::whenModal;

namespace {

// Reads the first column of the first row of `select` as text, so that every site's result can be
// compared with one string in the table.
QString at(const QSqlDatabase &db, const QString &select) { return sql::scalar(db, select).toString(); }

// Selects the state entry whose text matches `entry` exactly; the later counts of noStateList and
// inStateList are read after this choice.
void chooseState(FrmState &w, const QString &entry)
{
    auto *states = child<QListWidget>(&w, "List3");
    states->setCurrentItem(states->findItems(entry, Qt::MatchExactly).first());
}

// Clicks the centre of the row's first cell in the viewport, so the row is selected by the mouse
// path a user takes rather than by setting the selection directly.
void clickRow(QTableView *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

} // namespace

// One data-driven slot: each row names a window and a gesture, and the same set-up and final
// checks surround it.
class TstLedgerUnnumberedGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void machineWithoutNumber_data();
    void machineWithoutNumber();
};

// Each row gives the site (window and gesture), a select that reads the file afterwards, and the
// text that select must return.
void TstLedgerUnnumberedGui::machineWithoutNumber_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("select"); // what the file holds afterwards
    QTest::addColumn<QString>("stored");
    // ifnull turns a number still Null into the text 'Null', so the card-save row's "N-0001|C6140"
    // shows that both the typed number and the typed model reached the unnumbered row.
    const QString machine = QStringLiteral("SELECT ifnull(EQUIPMENTNO, 'Null') || '|' || ifnull(MODEL, '') FROM basedata");
    QTest::newRow("card: 修改, number and model typed, 保存") << "card save" << machine << "N-0001|C6140";
    QTest::newRow("card: 删除") << "card delete" << "SELECT count(*) FROM basedata" << "0";
    QTest::newRow("设备附件: a row typed") << "attachment" << "SELECT mingcheng FROM fujian" << "电机";
    QTest::newRow("设备变动处理: 执行") << "state execute" << "SELECT LABEL FROM basedata" << "3A8";
    // The reverse undoes the sealing set up below, so LABEL returns from '3A8' to ' A8', the value
    // kept in the EquState_back snapshot.
    QTest::newRow("设备变动处理: 反向执行") << "state reverse" << "SELECT LABEL FROM basedata" << " A8";
    QTest::newRow("设备变动处理: 修改")
        << "state edit" << "SELECT group_concat(EQUIPMENTTIME) FROM equipmentstate" << "2005.04.01";
    QTest::newRow("设备变动处理: 删除") << "state delete" << "SELECT count(*) FROM basedata" << "0";
    // VALUE starts at 10000 in the set-up, so an addition of 100 gives 10100.0, and deptable
    // records the 100.0 that was added.
    QTest::newRow("设备增值: 增值") << "addition" << "SELECT VALUE || '|' || (SELECT addvalue FROM deptable) FROM basedata"
                                << "10100.0|100.0";
    QTest::newRow("设备增值: 一次打入成本") << "charge" << "SELECT PUREVALUE FROM basedata" << "500";
    QTest::newRow("设备增值: 修改累计折旧") << "depreciation" << "SELECT DEPRECIATEDVALUE FROM basedata" << "300";
    QTest::newRow("设备移装: 移装") << "relocation" << "SELECT Depart FROM basedata JOIN department USING (bmnm)" << "铸造";
    QTest::newRow("资产变更: a cell typed") << "change cell" << "SELECT c1v1 FROM basedata" << "12000";
    QTest::newRow("资产变更: 填充") << "change fill" << "SELECT c1v1 || '|' || c1p1 FROM basedata" << "10000.0|10000.0";
    // canzhi starts at 5 in the set-up, so reading 4 shows that the rate typed into txtCanzhi was
    // written to this machine.
    QTest::newRow("折旧参数设置: the residual rate") << "residual rate" << "SELECT canzhi FROM basedata" << "4";
    QTest::newRow("设备查询: 任选设备 添加") << "pick" << "SELECT renxuan FROM basedata" << "1";
    // The set-up marks the machine as picked (renxuan = 1) for this row, so reading 0 shows that
    // 移去 reached it.
    QTest::newRow("设备查询: 任选设备 移去") << "unpick" << "SELECT renxuan FROM basedata" << "0";
}

// The one machine of the ledger has no number; each window works it as a user does, and the
// write reaches it without a word (no "该记录已被其他用户或程序删除！").
void TstLedgerUnnumberedGui::machineWithoutNumber()
{
    QFETCH(QString, site);
    QFETCH(QString, select);
    QFETCH(QString, stored);
    TempBase tb;
    QSqlDatabase db = tb.equipment();
    const qint64 d1 = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    tb.addDepartment(QStringLiteral("02"), QStringLiteral("铸造"));
    // The machine is created with the number TEMP and then has it cleared to NULL below, so every
    // basedata row has a Null EQUIPMENTNO before any window opens; the figures give the
    // depreciation windows values to work with.
    const qint64 id = tb.addMachine(TempBase::Machine{QStringLiteral("TEMP"), QStringLiteral("车床"), d1, QStringLiteral("YJZ"),
                                                      QStringLiteral(" A8"), QStringLiteral("TN")});
    mustExec(db, QStringLiteral("UPDATE basedata SET EQUIPMENTNO = NULL, VALUE = 10000, PUREVALUE = 10000, "
                                "DEPRECIATEDVALUE = 0, canzhi = 5"));
    // This person is the one typed into the relocation window's Cobzrr box.
    mustExec(db, QStringLiteral("INSERT INTO jcsj_RYK (nm, xm, bh) VALUES (1, '张三', '01')"));
    // Only the windows that read depreciation parameters need a parameter row; the other sites run
    // without one.
    if (site.startsWith(QLatin1String("change")) || site == QLatin1String("charge") || site == QLatin1String("residual rate"))
        mustExec(db, QStringLiteral("INSERT INTO parameter (K, canzhi, zjrq, lastdepreciated) VALUES (0, 5, '2005.01', '2005.01')"));
    if (site == QLatin1String("unpick"))
        mustExec(db, QStringLiteral("UPDATE basedata SET renxuan = 1"));
    if (site == QLatin1String("state reverse") || site == QLatin1String("state edit") || site == QLatin1String("state delete")) {
        // sealed on 2005.03.15: the snapshot of its row, the sealing code, the history row
        QStringList columns;
        // table_info returns one row per column, with the column name at index 1; each name is
        // double-quoted so it can be used as an identifier in the copy below.
        for (const QVariantList &c : sql::readRows(db, QStringLiteral("PRAGMA table_info(basedata)")))
            columns << QLatin1Char('"') + c.at(1).toString() + QLatin1Char('"');
        // The same quoted list fills both %1 places, so the snapshot copies basedata's row column
        // for column.
        mustExec(db, QStringLiteral("INSERT INTO EquState_back (%1) SELECT %1 FROM basedata").arg(columns.join(QLatin1Char(','))));
        mustExec(db, QStringLiteral("UPDATE basedata SET LABEL = '3A8', SEALEDDATE = '2005.03'"));
        // The history row is tied to the machine's key, not to its number; 'state edit' expects
        // its time to read 2005.04.01 afterwards, and group_concat would also show any other row.
        mustExec(db, QStringLiteral("INSERT INTO equipmentstate (EQUIPMENTID, EQUIPMENTTIME, EQUIPMENTSTATE, EXPLAIN) "
                                    "VALUES (?, '2005.03.15', 'L3', '封存')"),
                 {id});
    }
    std::unique_ptr<Session> s = openSession(tb);
    // Every message box goes through this script; its texts are compared with `asked` at the end,
    // so any box the gesture did not expect, such as the row-gone text, makes the row fail.
    msg::Script script;
    QStringList asked; // the questions the gesture answers

    if (site.startsWith(QLatin1String("card")) || site == QLatin1String("attachment")) {
        FrmEQUIPMENT_new card(*s, nullptr);
        QVERIFY(card.load());
        card.show();
        QVERIFY(QTest::qWaitForWindowActive(&card));
        QCOMPARE(card.tablerecord.count(), 1);
        // The number was read as Null, so the card shows it as empty.
        QVERIFY(card.machineNumber().isEmpty());
        if (site == QLatin1String("card save")) {
            card.toolbar()->button(QStringLiteral("edit"))->trigger();
            // Each field gets the focus and is filled key by key, so the card's own editing
            // handles the text as it would for a user.
            for (auto [field, text] : {std::pair{F_EQUIPMENTNO, "N-0001"}, std::pair{F_MODEL, "C6140"}}) {
                auto *box = qobject_cast<QLineEdit *>(card.fields()->fieldWidget(field));
                box->setFocus();
                box->clear();
                QTest::keyClicks(box, QString::fromUtf8(text));
            }
            card.toolbar()->button(QStringLiteral("update"))->trigger();
            // The card going back to Browse mode shows that the update was accepted and not
            // refused.
            QCOMPARE(card.card_mode(), EquipmentCard::Mode::Browse);
        } else if (site == QLatin1String("card delete")) {
            script.answer(QMessageBox::Yes);
            asked << QStringLiteral("确实要删除该台设备吗？");
            card.toolbar()->button(QStringLiteral("delete"))->trigger();
        } else {
            FrmEqufujian dlg(*s, card);
            QVERIFY(dlg.load());
            AttachmentModel *m = dlg.model();
            QVERIFY(m->setData(m->index(0, 1), QStringLiteral("电机"), Qt::EditRole));
            // The attachment dialog is opened on this card; the name is put into column 1 of its
            // first row.
            dlg.accept(); // the row typed is stored as the window closes
        }
    } else if (site.startsWith(QLatin1String("state"))) {
        FrmState w(*s, nullptr);
        QVERIFY(w.load());
        chooseState(w, QStringLiteral("3、封存设备"));
        if (site == QLatin1String("state execute")) {
            QCOMPARE(w.noStateList()->count(), 1);
            w.noStateList()->setChecked(0, true);
            // whenModal is set before the click because the confirmation dialog runs modally
            // inside the click and must be answered from there.
            whenModal([](QWidget *d) { click(d, "cmdOK"); });
            click(&w, "cmdcaozuo");
            // After it is executed, the one machine has moved from the not-in-state list to the
            // in-state list.
            QCOMPARE(w.inStateList()->count(), 1);
        } else {
            QCOMPARE(w.inStateList()->count(), 1);
            // Selects the one sealed machine in List2; the reverse, edit and delete buttons act on
            // this selection.
            child<QListView>(&w, "List2")->setCurrentIndex(w.inStateList()->index(0));
            if (site == QLatin1String("state reverse")) {
                whenModal([](QWidget *d) { click(d, "cmdOK"); });
                click(&w, "cmdQf");
                QCOMPARE(w.noStateList()->count(), 1);
            } else if (site == QLatin1String("state edit")) {
                whenModal([](QWidget *d) {
                    child<QLineEdit>(d, "txtTime")->setText(QStringLiteral("2005.04.01"));
                    click(d, "cmdOK");
                });
                click(&w, "cmdEdit");
            } else {
                script.answer(QMessageBox::Yes);
                // Deleting the state row also deletes the machine from the main table, so the
                // check reads count 0 from basedata.
                asked << QStringLiteral("此次操作将连同主库中的设备一起删除，是否要继续？");
                click(&w, "cmdDelete");
                QCOMPARE(w.inStateList()->count(), 0);
            }
        }
    } else if (site == QLatin1String("addition") || site == QLatin1String("charge") || site == QLatin1String("depreciation")) {
        Frmdepts1 w(*s, nullptr);
        QVERIFY(w.load());
        // The window lists the unnumbered machine, so all three gestures act on it.
        QCOMPARE(w.machineList()->count(), 1);
        if (site == QLatin1String("addition")) {
            click(&w, "cmdAdd");
            child<QLineEdit>(&w, "txtaddvalue")->setText(QStringLiteral("100"));
            click(&w, "cmdSave");
        } else if (site == QLatin1String("charge")) {
            click(&w, "cmdCharge");
        } else {
            child<QLineEdit>(&w, "txtaddzhejiu")->setText(QStringLiteral("300"));
            click(&w, "cmdSaveZhejiu");
        }
    } else if (site == QLatin1String("relocation")) {
        FrmYiZhuang w(*s, nullptr);
        QVERIFY(w.load());
        click(&w, "cmdMove");
        child<QComboBox>(&w, "Cobzrr")->setEditText(QStringLiteral("张三"));
        auto *dept = child<QComboBox>(&w, "Combo1");
        // The department is chosen by its name; the final select joins on bmnm to read the new
        // department's name.
        dept->setCurrentIndex(dept->findText(QStringLiteral("铸造")));
        click(&w, "cmdSave");
        // The window leaving entry mode shows that the save finished.
        QVERIFY(!w.isEntering());
    } else if (site.startsWith(QLatin1String("change"))) {
        frmchange w(*s, nullptr);
        QVERIFY(w.load());
        auto *combo = child<QComboBox>(&w, "Combo1");
        combo->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt reserves for user choices, so it is
        // emitted here to make the window load the grid for that entry.
        Q_EMIT combo->activated(0);
        QCOMPARE(w.grid()->rowCount(), 1);
        if (site == QLatin1String("change cell")) {
            // Column 4 of the grid is checked in the file as c1v1.
            QVERIFY(w.grid()->setData(w.grid()->index(0, 4), QStringLiteral("12000")));
        } else {
            script.answer(QMessageBox::Yes);
            // The Yes answer writes to all machines, which here is the one unnumbered machine.
            asked << QStringLiteral("写入所有设备吗？选择Yes写入所有设备，选择No从当前位置开始写入，选择Cancel放弃写入操作！");
            click(&w, "cmdFill");
        }
    } else if (site == QLatin1String("residual rate")) {
        frmdeppar w(*s, nullptr);
        QVERIFY(w.load());
        QCOMPARE(w.grid()->rowCount(), 1);
        // Selecting the grid row makes that machine the one the residual-rate save applies to.
        child<QTableView>(&w, "DataGrid1")->setCurrentIndex(w.grid()->index(0, 0));
        QTest::keyClicks(child<QLineEdit>(&w, "txtCanzhi"), QStringLiteral("4"));
        click(&w, "cmdSave");
    } else {
        FrmFind w(*s, nullptr);
        w.load();
        w.show();
        // The Find window must be exposed before the mouse clicks on its grids can reach the
        // viewport.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (site == QLatin1String("pick")) {
            auto *grid = child<QTableView>(&w, "DataGrid1");
            QCOMPARE(grid->model()->rowCount(), 1);
            clickRow(grid, 0);
            click(&w, "cmdAdd");
            QCOMPARE(w.picked()->DataGrid2->model()->rowCount(), 1);
        } else {
            QTableView *picked = w.picked()->DataGrid2;
            QCOMPARE(picked->model()->rowCount(), 1);
            clickRow(picked, 0);
            click(&w, "cmdRemove");
            QCOMPARE(picked->model()->rowCount(), 0);
        }
    }
    // No box beyond the expected questions may appear.
    QCOMPARE(script.texts(), asked);
    // The file must hold the expected text afterwards, which shows the write reached the machine
    // even though its number was Null.
    QCOMPARE(at(db, select), stored);
}

QTEST_MAIN(TstLedgerUnnumberedGui)
#include "tst_ledger_unnumbered_gui.moc"
