// The definition window base configured for a kind with one machine list (the checkpoints), as the
// care areas build their windows on it.
#include "definitions/gui/DefinitionWindowBase.h"
#include "definitions/gui/MultiMachineWindow.h"
#include "openers/MachineList.h"
#include "shell/Submain.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "fixture/Controls.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "gui/AppInit.h"
#include "gui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace qorva;
using namespace tarvel;
using qorva::test::child;
using qorva::test::count;
using qorva::test::mustExec;

namespace {

// Form_djdy as a configuration of the base: the kind, the usual layout, the usual opening.
class CheckpointWindow : public DefinitionWindowBase {
public:
    CheckpointWindow(const QSqlDatabase &db, QWidget *owner) : DefinitionWindowBase(db, templateKind(KindId::Dj), owner)
    {
        arrangeSimple();
        openSimple();
    }
};

} // namespace

class TstDefinitionsGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { gui::initApplication(*qApp); }
    void checkpointWindow();
    void itemSaveKeepsOtherChanges();
};

void TstDefinitionsGui::checkpointWindow()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    set_shared_connection(db);
    Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
    const qint64 a = base.addMachine({"101-1", "车床甲"});
    const qint64 b = base.addMachine({"101-2", "车床乙"});
    const char *insert = "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES(?,?,'',0,'天','','2026-01-01','')";
    mustExec(db, insert, {a, "00"});
    mustExec(db, insert, {a, "01"});
    mustExec(db, insert, {b, "00"});
    msg::Script boxes;

    CheckpointWindow window(db, nullptr);
    QCOMPARE(window.objectName(), QStringLiteral("Form_djdy"));
    QCOMPARE(window.windowTitle(), QStringLiteral("设备点检定义"));
    QCOMPARE(child<QLabel>(&window, "Label_cap1")->text(), QStringLiteral("检查点定义"));
    auto *list = child<MachineList>(&window, "List1");
    QCOMPARE(list->count(), 2);
    QCOMPARE(window.il_sbnm, qint32(a));
    QCOMPARE(window.itemEditor()->model()->numbers(), (QStringList{"00", "01"}));
    QCOMPARE(child<QAction>(&window, "edit")->toolTip(), QStringLiteral("修改设备点检定义"));

    // A new checkpoint of the current machine, with its cycle, unit and date.
    window.toolbarClick("edit");
    window.toolbarClick("add");
    QCOMPARE(child<QComboBox>(&window, "Combo1")->currentText(), QStringLiteral("天"));
    QTest::keyClicks(child<QLineEdit>(&window, "Text_jcdbh"), "0101");
    QTest::keyClicks(child<QLineEdit>(&window, "Text_jczq"), "7");
    child<QComboBox>(&window, "Combo1")->setCurrentIndex(1);
    window.toolbarClick("save");
    QCOMPARE(count(db, "dj_jcddy", "sbnm=? AND jcdbh='0101' AND jczq=7 AND dw='月' AND jcrq='2026-03-31'", {a}), 1);
    window.itemEditor()->setCurrent(window.itemEditor()->model()->find("01"));
    window.toolbarClick("delete");
    QCOMPARE(boxes.lastText(), QStringLiteral("此点检项目类别中有点检项目，不能删除！"));
    window.toolbarClick("cancel");

    // Two machines ticked: the several-machine window of the kind, after the kind's question.
    list->entries()->setAllTicked(true);
    QString opened;
    QTimer::singleShot(0, this, [&] {
        QWidget *several = QApplication::activeModalWidget();
        opened = several->objectName() + QLatin1Char(' ') + several->windowTitle();
        static_cast<QDialog *>(several)->reject();
    });
    boxes.answer(QMessageBox::Yes);
    window.toolbarClick("edit");
    QCOMPARE(boxes.lastText(), QStringLiteral("此项操作将统一定义复选框中所选设备的点检定义，是否继续？"));
    QCOMPARE(opened, QStringLiteral("Form_djdy_define 多台设备点检定义"));

    // "删除设备" with the kind's question: the ticked machines' checkpoints go.
    list->entries()->setAllTicked(false);
    list->item(1)->setCheckState(Qt::Checked);
    boxes.answer(QMessageBox::Yes);
    child<QPushButton>(&window, "Command_del")->click();
    QCOMPARE(boxes.lastText(), QStringLiteral("此项操作将在点检定义中删除复选框中所选设备，是否继续？"));
    QCOMPARE(count(db, "dj_jcddy", "sbnm=?", {b}), 0);
    QCOMPARE(list->count(), 1);

    // Closing with an unsaved change asks the kind's question.
    window.toolbarClick("edit");
    child<QLineEdit>(&window, "Text_jcdmc")->setText("油位");
    window.show();
    boxes.answer(QMessageBox::No);
    window.close();
    QCOMPARE(boxes.lastText(), QStringLiteral("是否放弃本次修改？"));
    QVERIFY(window.isVisible());
    Clock::reset();
}

// The execution moves a checkpoint's last date while its definition is being edited: a save of
// the name keeps the new date; a field changed on both sides is named, and the user's answer
// decides what is stored and shown.
void TstDefinitionsGui::itemSaveKeepsOtherChanges()
{
    test::TempBase base;
    QSqlDatabase db = base.equipment();
    set_shared_connection(db);
    const qint64 a = base.addMachine({"101-1", "车床甲"});
    const char *insert = "INSERT INTO dj_jcddy(sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) VALUES(?,?,?,1,'月','加油','2026-01-01','')";
    mustExec(db, insert, {a, "00", ""});
    mustExec(db, insert, {a, "01", "油位"});
    DbError e;
    Connection other = Connection::openEquipment(base.base(), &e);
    QVERIFY(!e);
    msg::Script boxes;

    CheckpointWindow window(db, nullptr);
    window.itemEditor()->setCurrent(window.itemEditor()->model()->find("01"));
    window.toolbarClick("edit");
    mustExec(other.db(), "UPDATE dj_jcddy SET jcrq='2026-03-05', jcyq='换油' WHERE sbnm=? AND jcdbh='01'", {a});
    auto *name = child<QLineEdit>(&window, "Text_jcdmc");
    name->selectAll();
    test::typeText(name, QStringLiteral("油压"));
    window.toolbarClick("save");
    QCOMPARE(boxes.count(), 0);
    const QString row = "SELECT jcdmc||'/'||jcyq||'/'||jcrq FROM dj_jcddy WHERE sbnm=? AND jcdbh='01'";
    QCOMPARE(test::column(db, row, {a}), QStringList{"油压/换油/2026-03-05"});

    // the name on both sides: 取消 goes back to the typed name, 否 takes the stored one, 是 saves it
    int round = 0;
    for (const auto answer : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Yes}) {
        const QString theirs = QStringLiteral("液位%1").arg(++round);
        mustExec(other.db(), "UPDATE dj_jcddy SET jcdmc=? WHERE sbnm=? AND jcdbh='01'", {theirs, a});
        if (answer != QMessageBox::No) {
            name->selectAll();
            test::typeText(name, QStringLiteral("油温"));
        }
        boxes.clear();
        boxes.answer(answer);
        window.toolbarClick("save");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("检查点名称：现为“%1”，您改为“油温”").arg(theirs)),
                 qPrintable(boxes.lastText()));
        const QString stored = answer == QMessageBox::Yes ? QStringLiteral("油温") : theirs;
        QCOMPARE(test::column(db, row, {a}), QStringList{stored + "/换油/2026-03-05"});
        QCOMPARE(name->text(), answer == QMessageBox::Cancel ? QStringLiteral("油温") : stored);
        QCOMPARE(child<QAction>(&window, "save")->isEnabled(), answer == QMessageBox::Cancel);
        if (answer != QMessageBox::Cancel)
            QCOMPARE(window.itemEditor()->model()->value(window.itemEditor()->current(), 1).toString(), stored);
    }
}

QTEST_MAIN(TstDefinitionsGui)
#include "tst_definitions_gui.moc"
