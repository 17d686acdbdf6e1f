// The free report windows as a user works them: the report list with new, rename, delete, its
// keys and hover hints; printing to the preview (as PDF) and cancelling; widths on paper (lines
// wider than the table, gaps between cells); the asset changes' print through the report they
// keep, the search's result through the report it keeps; the design window's pages, field
// lists, condition, number boxes, fonts, margins and its saving.
#include "core/Database.h"
#include "depreciation/frmchange.h"
#include "fixture/PdfText.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "core/Gbk.h"
#include "core/Paths.h"
#include "freereport/FontChoice.h"
#include "freereport/FreeReportPrint.h"
#include "freereport/FreeReports.h"
#include "freereport/MarginPicture.h"
#include "freereport/PreviewModel.h"
#include "freereport/ReportCatalogue.h"
#include "freereport/ReportStatement.h"
#include "freereport/frmReport.h"
#include "freereport/frmRptDesign.h"
#include "gui/InputBox.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "search/FrmFind.h"
#include "LedgerWindowTest.h"
#include "report/Format.h"
#include "report/Report.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qorva;
using namespace qorva::ledger;
using qorva::test::child;
using qorva::test::click;
using qorva::test::column;
using qorva::test::count;
using qorva::test::mustExec;
using qorva::test::openSession;
using qorva::test::TempBase;
using qorva::test::typeText;
using qorva::test::whenModal;

namespace {

QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three machines in a department, one of them with the asset changes' values.
void addMachines(TempBase &tb)
{
    const qint64 d = tb.addDepartment(QStringLiteral("01"), QStringLiteral("机修"));
    TempBase::Machine m{QStringLiteral("A1"), QStringLiteral("车床"), d};
    m.value = 12000;
    const qint64 a = tb.addMachine(m);
    mustExec(tb.equipment(), QStringLiteral("UPDATE basedata SET PUREVALUE = 8000, c1v1 = 11000 WHERE EQUIPMENTID = ?"),
             {a});
    tb.addMachine(TempBase::Machine{QStringLiteral("A2"), QStringLiteral("铣床"), d, QStringLiteral("FJZ")});
    tb.addMachine(TempBase::Machine{QStringLiteral("B1"), QStringLiteral("刨床"), d});
}

// The window on its report list, loaded.
std::unique_ptr<frmReport> reportWindow(Session &s)
{
    auto w = std::make_unique<frmReport>(s, nullptr);
    w->load();
    return w;
}

// Runs `work` on the design window that the next step opens, then leaves it without saving.
void inDesign(const std::function<void(frmRptDesign *)> &work)
{
    whenModal([work](QWidget *w) {
        auto *d = qobject_cast<frmRptDesign *>(w);
        QVERIFY(d);
        work(d);
        msg::Script answers;
        answers.answer(QMessageBox::No);
        d->leave();
    });
}

} // namespace

class TstLedgerFreeReportGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listNewRenameDelete();
    void keysAndHints();
    void printToPdfAndCancel();
    void widthsOnPaper_data();
    void widthsOnPaper();
    void assetChangePrint();
    void searchResultPrint();
    void designFieldLists();
    void designCondition();
    void designBoxesFontsMargins();
    void fontSizeListFollowsTheSize_data();
    void fontSizeListFollowsTheSize();
    void designSaveAndLeave();
    void reportGoneMeanwhile_data();
    void numberShownAsZeroIsTheUsersOnceEdited_data();
    void numberShownAsZeroIsTheUsersOnceEdited();
    void reportGoneMeanwhile();
    void valueBytesFromValuesAreEveryRows();
};

void TstLedgerFreeReportGui::listNewRenameDelete()
{
    TempBase tb;
    auto s = openSession(tb);
    QSqlDatabase db = tb.equipment();
    auto w = reportWindow(*s);
    // the first opening makes the template, the only entry, selected
    QCOMPARE(entries(w->lstReport), QStringList{kTemplateReport});
    QCOMPARE(w->selectedName(), kTemplateReport);

    // new: 报表1 proposed; the name of an existing report is asked again; the design window opens on it
    mustExec(db, QStringLiteral("INSERT INTO Report (ReportName) VALUES ('已有')"));
    mustExec(db, QStringLiteral("INSERT INTO Correspond (ReportName) VALUES ('报表1')"));
    {
        InputScript names;
        names.answer(QStringLiteral("已有")).answer(QStringLiteral("月报"));
        QString designed;
        inDesign([&](frmRptDesign *d) { designed = d->windowTitle(); });
        click(w.get(), "cmdAddReport");
        QCOMPARE(names.asked().at(0).proposal, QStringLiteral("报表2"));
        QCOMPARE(names.asked().at(0).title, QStringLiteral("新建报表"));
        QCOMPARE(names.asked().at(1).prompt, QStringLiteral("报表 “已有” 已经存在，请输入新的报表名："));
        QCOMPARE(names.asked().at(1).title, QStringLiteral("重命名"));
        QCOMPARE(designed, QStringLiteral("报表设计（月报）"));
    }
    w->fillList(FreeReports(db).names());
    QCOMPARE(entries(w->lstReport), (QStringList{kTemplateReport, QStringLiteral("已有"), QStringLiteral("月报")}));

    // rename: its own name is asked again; the entry changes in place
    w->lstReport->setCurrentRow(2);
    {
        InputScript names;
        names.answer(QStringLiteral("月报")).answer(QStringLiteral("月 报"));
        click(w.get(), "cmdRename");
        QCOMPARE(names.asked().at(1).prompt, QStringLiteral("报表 “月报” 已经存在，请输入新的报表名："));
    }
    QCOMPARE(w->lstReport->item(2)->text(), QStringLiteral("月 报"));
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = '月 报'")), 1);
    // renaming the template warns first; No ends it
    w->lstReport->setCurrentRow(0);
    {
        msg::Script answers;
        answers.answer(QMessageBox::No);
        InputScript names;
        click(w.get(), "cmdRename");
        QCOMPARE(answers.shown().first().title, QStringLiteral("警告"));
        QVERIFY(names.asked().isEmpty());
    }

    // delete: the template asks twice; the last entry gone, the first is selected; the only one gone, none
    {
        msg::Script answers;
        answers.answer(QMessageBox::Yes).answer(QMessageBox::No);
        click(w.get(), "cmdDeleteReport");
        QCOMPARE(answers.count(), 2);
        QCOMPARE(w->lstReport->count(), 3);
    }
    w->lstReport->setCurrentRow(2);
    {
        msg::Script answers;
        answers.answer(QMessageBox::Yes);
        click(w.get(), "cmdDeleteReport");
        QCOMPARE(answers.lastText(), QStringLiteral("确实要删除报表 月 报 吗？"));
    }
    QCOMPARE(w->selectedName(), kTemplateReport);
    QCOMPARE(count(db, QStringLiteral("Correspond"), QStringLiteral("ReportName = '月 报'")), 0);
    w->fillList({QStringLiteral("已有")});
    {
        msg::Script answers;
        click(w.get(), "cmdDeleteReport");
    }
    QCOMPARE(w->lstReport->count(), 0);
    QVERIFY(w->selectedName().isEmpty());
}

void TstLedgerFreeReportGui::keysAndHints()
{
    TempBase tb;
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *status = child<QLabel>(w.get(), "Label1");
    // hints name the selected report
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(child(w.get(), "cmdDeleteReport"), &enter);
    QCOMPARE(status->text(), QStringLiteral("删除报表 报表模板"));
    QTest::mouseClick(w->lstReport->viewport(), Qt::LeftButton, {},
                      w->lstReport->visualItemRect(w->lstReport->item(0)).center());
    QCOMPARE(status->text(), QStringLiteral("就绪"));
    QApplication::sendEvent(child(w.get(), "cmdAddReport"), &enter);
    QCOMPARE(status->text(), QStringLiteral("以 报表模板 为原型生成一张新的报表"));
    // the pointer onto a button and on within it: the hint stays; off the buttons: "就绪"
    QWidget *rename = child(w.get(), "cmdRename");
    QTest::mouseMove(w.get(), QPoint(w->width() - 2, w->height() / 2));
    QTest::mouseMove(rename, QPoint(6, rename->height() / 2));
    QCOMPARE(status->text(), QStringLiteral("对报表 报表模板 进行重命名"));
    QTest::mouseMove(rename, QPoint(rename->width() / 2, rename->height() / 2));
    QTest::mouseMove(rename, QPoint(rename->width() - 6, rename->height() / 2 + 1));
    QCOMPARE(status->text(), QStringLiteral("对报表 报表模板 进行重命名"));
    QTest::mouseMove(w.get(), QPoint(w->width() - 2, w->height() / 2));
    QCOMPARE(status->text(), QStringLiteral("就绪"));

    // Ctrl with a letter presses the button; with Shift too it does nothing
    printing::Script printer;
    printer.accept = false;
    QTest::keyClick(w->lstReport, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(printer.dialogs, 0);
    QTest::keyClick(w->lstReport, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(printer.dialogs, 1);
    {
        InputScript names;
        names.cancel();
        QTest::keyClick(w->lstReport, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(names.asked().size(), 1);
    }
    // a double click on a name opens the design window
    QString opened;
    inDesign([&](frmRptDesign *d) { opened = d->windowTitle(); });
    const QPoint at = w->lstReport->visualItemRect(w->lstReport->item(0)).center();
    QTest::mouseDClick(w->lstReport->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(opened, QStringLiteral("报表设计（报表模板）"));
}

void TstLedgerFreeReportGui::printToPdfAndCancel()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    TempBase tb;
    addMachines(tb);
    auto s = openSession(tb);
    QSqlDatabase db = tb.equipment();
    auto w = reportWindow(*s);
    mustExec(
        db,
        QStringLiteral("UPDATE Report SET Cap1Text = '设备清单', isjiao = 1, jiaostyle = '统计记录', \"6\" = NULL, "
                       "ConditionTerms = ?, OrderFields = ?"),
        {termsText({{QStringLiteral("and"), QStringLiteral("SORT"), QStringLiteral("like"), QStringLiteral("Y*")}}),
         orderText({{QStringLiteral("EQUIPMENTNO"), true}})});
    mustExec(db, QStringLiteral("UPDATE Correspond SET MODEL = '型号''规格'"));

    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTemporaryDir dir;
    printing::Script printer;
    printer.pdfPath = dir.filePath(QStringLiteral("report.pdf"));
    msg::Script answers;
    click(w.get(), "cmdPrintPreview");
    QCOMPARE(answers.count(), 0);
    QCOMPARE(printer.previews, 1);
    const QString text = pdfText(printer.pdfPath);
    for (const char *t : {"设备清单", "设备编号", "型号'规格", "使用部门", "A1", "B1", "机修", "共2台", "第1页 共1页"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    QVERIFY(!text.contains(QStringLiteral("A2")));
    QVERIFY(text.indexOf(QStringLiteral("B1")) < text.indexOf(QStringLiteral("A1")));
    QCOMPARE(child<QLabel>(w.get(), "Label1")->text(), QStringLiteral("就绪"));
    QCOMPARE(child(w.get(), "cmdPrintPreview")->text(), kPrintCaption);

    // cancelled at its first stage: the failure box, then the idle window with every button back
    QTimer::singleShot(0, w.get(), [&] {
        QCOMPARE(child(w.get(), "cmdPrintPreview")->text(), kCancelCaption);
        QVERIFY(!child(w.get(), "cmdAddReport")->isEnabled());
        QTest::keyClick(w->lstReport, Qt::Key_C, Qt::ControlModifier);
    });
    click(w.get(), "cmdPrintPreview");
    QCOMPARE(printer.previews, 1);
    QCOMPARE(answers.lastText(), kGenerationFailed);
    QCOMPARE(child<QLabel>(w.get(), "Label1")->text(), QStringLiteral("就绪"));
    QVERIFY(child(w.get(), "cmdAddReport")->isEnabled());
    QVERIFY(!w->iscancel);

    // a report without printed fields is refused, then fails
    answers.clear();
    mustExec(db, QStringLiteral("UPDATE Report SET \"0\" = NULL"));
    click(w.get(), "cmdPrintPreview");
    QCOMPARE(answers.texts(), (QStringList{QStringLiteral("没有在报表设计时选择要打印的字段！"), kGenerationFailed}));
    // a table wider than any paper
    answers.clear();
    mustExec(db, QStringLiteral("UPDATE Report SET \"0\" = 0, WidthAdd = 100"));
    click(w.get(), "cmdPrintPreview");
    QCOMPARE(answers.shown().first().title, QStringLiteral("错误提示"));
    QCOMPARE(answers.count(), 2);
    // a report another program deleted is said with the one text for a row gone
    answers.clear();
    mustExec(db, QStringLiteral("DELETE FROM Report"));
    click(w.get(), "cmdPrintPreview");
    QCOMPARE(answers.texts().value(0), kRowGoneText);
}

void TstLedgerFreeReportGui::widthsOnPaper_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("style");
    QTest::newRow("a font the machine lacks") << QStringLiteral("宋体") << QStringLiteral("规则");
    QTest::newRow("bold") << QStringLiteral("宋体") << QStringLiteral("粗体");
    QTest::newRow("an installed face with wider figures") << QStringLiteral("DejaVu Sans") << QStringLiteral("规则");
}

// On paper: a title or footer wider than the table is left out with the message under "预览错误";
// cells as wide as their columns keep a gap from their neighbours, whatever the body's face.
void TstLedgerFreeReportGui::widthsOnPaper()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    QFETCH(QString, font);
    QFETCH(QString, style);
    TempBase tb;
    addMachines(tb);
    QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("UPDATE basedata SET MODEL = 'BX1-500', PATTERN = '500A' WHERE EQUIPMENTNO = 'A1'"));
    mustExec(db, QStringLiteral("UPDATE basedata SET MODEL = 'VMC850', PATTERN = '850×500' WHERE EQUIPMENTNO = 'A2'"));
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    const QString tooWide = QStringLiteral("本表所列设备为截至本月末仍在使用的全部生产设备") + QString(40, QChar(0x7B2C));
    mustExec(db,
             QStringLiteral("UPDATE Report SET Cap1Text = '设备清单', Cap2Text = ?, Foot1Text = ?, Foot2Text = '制表人', "
                            "BodyFont = ?, BodyFontStyle = ?"),
             {tooWide, QStringLiteral("页脚") + tooWide, font, style});
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTemporaryDir dir;
    printing::Script printer;
    printer.pdfPath = dir.filePath(QStringLiteral("report.pdf"));
    msg::Script answers;
    click(w.get(), "cmdPrintPreview");
    QCOMPARE(printer.previews, 1);
    QCOMPARE(answers.texts(), (QStringList{QStringLiteral("标题二的宽度超过了报表的宽度，将被忽略！"),
                                           QStringLiteral("页脚一的宽度超过了报表的宽度，将被忽略！")}));
    for (const auto &shown : answers.shown())
        QCOMPARE(shown.title, QStringLiteral("预览错误"));
    const QString text = pdfText(printer.pdfPath);
    for (const char *t : {"设备清单", "制表人", "BX1-500", "A1", "A2"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    QVERIFY2(!text.contains(QStringLiteral("本表所列")), qPrintable(text));

    const QList<test::PdfWord> words = test::pdfWords(printer.pdfPath);
    QStringList seen;
    for (const test::PdfWord &word : words)
        seen << word.text;
    for (const char *t : {"BX1-500", "500A", "VMC850", "850×500"})
        QVERIFY2(seen.contains(QString::fromUtf8(t)), qPrintable(seen.join(u' ')));
    for (const auto &[pair, room] : test::roomToTheRight(words)) {
        QVERIFY2(room > 1, qPrintable(pair + QStringLiteral(" %1").arg(room)));
        if (pair.startsWith(QLatin1String("BX1-500|")) || pair.startsWith(QLatin1String("VMC850|")))
            QVERIFY2(room >= 3, qPrintable(pair + QStringLiteral(" %1").arg(room)));
    }
}

void TstLedgerFreeReportGui::assetChangePrint()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    TempBase tb;
    addMachines(tb);
    tb.addMachine(QStringLiteral("C9")); // no department: the asset changes list it too
    mustExec(tb.equipment(),
             QStringLiteral("INSERT INTO parameter (zjrq, lastdepreciated) VALUES ('2005.01', '2005.01')"));
    auto s = openSession(tb);
    frmchange changes(*s, nullptr);
    QVERIFY(changes.load());
    auto *change = child<QComboBox>(&changes, "Combo1");
    change->setCurrentIndex(0);
    Q_EMIT change->activated(0);
    QTemporaryDir dir;
    printing::Script printer;
    printer.pdfPath = dir.filePath(QStringLiteral("change.pdf"));
    QStringList listed;
    QString title;
    whenModal([&](QWidget *m) {
        auto *w = qobject_cast<frmReport *>(m);
        QVERIFY2(w, m ? m->metaObject()->className() : "none");
        title = w->windowTitle();
        listed = entries(w->lstReport);
        QCOMPARE(w->selectedName(), kAssetChangeReport);
        click(w, "cmdPrintPreview");
        w->close();
    });
    click(&changes, "cmdPrint");
    QCOMPARE(title, QStringLiteral("资产变更报表打印"));
    QCOMPARE(listed, (QStringList{kTemplateReport, kAssetChangeReport}));
    const QString text = pdfText(printer.pdfPath);
    for (const char *t : {"资产变更报表", "变更1原值", "变更3净值", "12000", "11000", "C9"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), t);
}

void TstLedgerFreeReportGui::searchResultPrint()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the PDF text is not read back");
    TempBase tb;
    addMachines(tb);
    auto s = openSession(tb);
    FrmFind find(*s, nullptr);
    find.load();
    find.show();
    QTemporaryDir dir;
    // Searches for numbers beginning with `prefix`, prints the result as a free report and reads
    // back the report's PDF; `listed` and `selected` take what the report window showed.
    QStringList listed;
    QString title, selected;
    auto printFound = [&](const QString &prefix, const QString &pdf) {
        auto *number = child<QLineEdit>(&find, "txtNumber");
        number->clear();
        typeText(number, prefix);
        click(&find, "cmdFind");
        printing::Script printer;
        printer.pdfPath = dir.filePath(pdf);
        whenModal([&](QWidget *choice) {
            QTest::mouseClick(child<QRadioButton>(choice, "optFree"), Qt::LeftButton, {}, QPoint(8, 8));
            whenModal([&](QWidget *m) {
                auto *w = qobject_cast<frmReport *>(m);
                QVERIFY2(w, m ? m->metaObject()->className() : "none");
                title = w->windowTitle();
                listed = entries(w->lstReport);
                selected = w->selectedName();
                click(w, "cmdPrintPreview");
                w->close();
            });
            click(choice, "cmdOK");
        });
        click(&find, "cmdPrint");
        return pdfText(printer.pdfPath);
    };

    // the first print makes the report on the template's fields, the machines found in order
    QString text = printFound(QStringLiteral("A"), QStringLiteral("a.pdf"));
    QCOMPARE(title, QStringLiteral("查询结果报表打印"));
    QCOMPARE(listed, (QStringList{kTemplateReport, kQueryReport}));
    QCOMPARE(selected, kQueryReport);
    QVERIFY2(text.contains(QStringLiteral("查询结果报表")), qPrintable(text));
    QVERIFY(text.indexOf(QStringLiteral("A1")) >= 0 && text.indexOf(QStringLiteral("A1")) < text.indexOf(QStringLiteral("A2")));
    QVERIFY(!text.contains(QStringLiteral("B1")));
    const QSqlDatabase db = tb.equipment();
    const QStringList where = column(db, QStringLiteral("SELECT WhereClause FROM Report WHERE ReportName = ?"), {kQueryReport});
    QVERIFY2(where.size() == 1 && where.first().startsWith(QStringLiteral(" and ")), qPrintable(where.join(u'|')));

    // the next print with another query keeps the user's design and prints the new machines
    mustExec(db, QStringLiteral("UPDATE Report SET Cap1Text = '本月查询' WHERE ReportName = ?"), {kQueryReport});
    text = printFound(QStringLiteral("B"), QStringLiteral("b.pdf"));
    QCOMPARE(count(db, QStringLiteral("Report")), 2);
    QVERIFY2(text.contains(QStringLiteral("本月查询")) && text.contains(QStringLiteral("B1")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("A1")) && !text.contains(QStringLiteral("A2")));
}

void TstLedgerFreeReportGui::designFieldLists()
{
    TempBase tb;
    addMachines(tb);
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    mustExec(tb.equipment(), QStringLiteral("UPDATE Report SET \"2\" = NULL"));
    frmRptDesign d(*w, kTemplateReport);
    QVERIFY(d.FormLoad());
    auto *total = child<QListWidget>(&d, "lstTotalFields");
    auto *printed = child<QListWidget>(&d, "lstPrintFields");
    auto *select = child<QLineEdit>(&d, "txtSelect");
    // printed 设备编号 and 设备名称: the other captions are candidates in catalogue order; the
    // preview shows the two columns over the machines
    QCOMPARE(entries(printed), (QStringList{QStringLiteral("设备编号"), QStringLiteral("设备名称")}));
    QCOMPARE(total->count(), 46);
    QCOMPARE(total->item(0)->text(), QStringLiteral("型号"));
    QCOMPARE(d.preview()->columnCount(), 2);
    QCOMPARE(d.preview()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("设备名称"));
    QCOMPARE(d.preview()->rowCount(), 3);

    // ">" with the key focus on a candidate (moved by keys): it goes last, the next candidate is selected
    total->setFocus();
    total->setCurrentRow(0);
    QTest::keyClick(total, Qt::Key_Down);
    click(&d, "cmdAdd");
    QCOMPARE(printed->item(2)->text(), QStringLiteral("规格"));
    QCOMPARE(total->currentItem()->text(), QStringLiteral("生产年月"));
    QVERIFY(select->text().startsWith(
        QStringLiteral("select EQUIPMENTNO as 设备编号,EQUIPMENTNAME as 设备名称,PATTERN as 规格 from")));
    QCOMPARE(d.preview()->columnCount(), 3);

    // up on the first goes last, down on the last goes first
    printed->setCurrentRow(0);
    click(&d, "Command1");
    QCOMPARE(entries(printed),
             (QStringList{QStringLiteral("设备名称"), QStringLiteral("规格"), QStringLiteral("设备编号")}));
    QCOMPARE(printed->currentItem()->text(), QStringLiteral("设备编号"));
    click(&d, "Command2");
    QCOMPARE(entries(printed).first(), QStringLiteral("设备编号"));

    // rename: a caption in use is asked again; the new one reaches the list, the condition and the table
    {
        InputScript names;
        msg::Script answers;
        names.answer(QStringLiteral("设备名称")).answer(QStringLiteral("编号"));
        click(&d, "Command3");
        QCOMPARE(names.asked().at(0).prompt, QStringLiteral("您欲将  设备编号  更名为："));
        QCOMPARE(names.asked().at(1).prompt, duplicateCaptionMessage(QStringLiteral("设备名称")));
    }
    QCOMPARE(printed->item(0)->text(), QStringLiteral("编号"));
    QCOMPARE(child<QComboBox>(&d, "cboFieldName")->itemText(0), QStringLiteral("编号"));
    QCOMPARE(column(tb.equipment(), QStringLiteral("SELECT EQUIPMENTNO FROM Correspond")),
             QStringList{QStringLiteral("编号")});

    // sort by the selected field; without one, the warning
    QCOMPARE(child(&d, "cmdorder")->toolTip(), QStringLiteral("按 编号 排序"));
    click(&d, "cmdorder");
    QCOMPARE(child<QLineEdit>(&d, "txtorder")->text(), QStringLiteral(" order by EQUIPMENTNO"));
    printed->clearSelection();
    {
        msg::Script answers;
        click(&d, "cmdorder");
        QCOMPARE(answers.lastText(), QStringLiteral("请在要打印的字段列表中选择要排序的字段!"));
    }

    // at most 39 printed fields
    {
        msg::Script answers;
        click(&d, "cmdAddAll");
        QCOMPARE(printed->count(), kMaxPrintedFields);
        QCOMPARE(answers.lastText(), kMaxFieldsMessage);
        total->setCurrentRow(0);
        click(&d, "cmdAdd");
        QCOMPARE(printed->count(), kMaxPrintedFields);
    }
    // none printed: the select list is empty, the field page comes to the front, the grid is empty
    child<QTabWidget>(&d, "sstab1")->setCurrentIndex(7);
    click(&d, "cmdRemoveAll");
    QCOMPARE(select->text(), QString());
    QCOMPARE(child<QTabWidget>(&d, "sstab1")->currentIndex(), 6);
    QCOMPARE(d.preview()->rowCount(), 0);
    QCOMPARE(total->count(), kCatalogueSize);
}

void TstLedgerFreeReportGui::designCondition()
{
    TempBase tb;
    addMachines(tb);
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    frmRptDesign d(*w, kTemplateReport);
    QVERIFY(d.FormLoad());
    auto *field = child<QComboBox>(&d, "cboFieldName");
    auto *op = child<QComboBox>(&d, "cboOperator");
    auto *value = child<QLineEdit>(&d, "txtValue");
    auto *logic = child<QComboBox>(&d, "cboLogic");
    auto *where = child<QLineEdit>(&d, "txtWhere");
    QVERIFY(!logic->isEnabled());
    QCOMPARE(items(op), (QStringList{QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                                     QStringLiteral("<>"), QStringLiteral(">="), QStringLiteral("<="),
                                     QStringLiteral("like"), QStringLiteral("not like")}));

    // SORT like 1% : the clause with its leading blank; the value list holds the column's values
    field->setCurrentIndex(field->findText(QStringLiteral("类别")));
    auto *values = child<QComboBox>(&d, "cboValue");
    QVERIFY(items(values).isEmpty()); // read when first dropped down
    values->showPopup();
    values->hidePopup();
    QCOMPARE(items(values), (QStringList{QStringLiteral("FJZ"), QStringLiteral("YJZ")}));
    op->setCurrentIndex(6);
    value->setFocus();
    typeText(value, QStringLiteral("Y%"));
    QCOMPARE(where->text(), QStringLiteral(" and SORT like 'Y%'"));
    QVERIFY(logic->isEnabled());
    QCOMPARE(d.preview()->rowCount(), 2);

    // or, another field and operator: the second term begins with a blank and "or"
    logic->setCurrentIndex(1);
    QCOMPARE(field->currentIndex(), -1);
    field->setCurrentIndex(field->findText(QStringLiteral("设备编号")));
    op->setCurrentIndex(0);
    typeText(value, QStringLiteral("A2"));
    QCOMPARE(where->text(), QStringLiteral(" and SORT like 'Y%' or EQUIPMENTNO = 'A2'"));
    QCOMPARE(d.preview()->rowCount(), 3);

    // a number field takes no letters: the warning, and the value is emptied
    {
        msg::Script answers;
        logic->setCurrentIndex(0);
        field->setCurrentIndex(field->findText(QStringLiteral("原值")));
        op->setCurrentIndex(1);
        typeText(value, QStringLiteral("1x"));
        QCOMPARE(answers.lastText(), kNoFieldsLeft);
        QCOMPARE(value->text(), QString());
    }
    typeText(value, QStringLiteral("11000"));
    QCOMPARE(where->text(), QStringLiteral(" and SORT like 'Y%' or EQUIPMENTNO = 'A2' and VALUE > 11000"));
    QCOMPARE(d.preview()->rowCount(), 2);

    // reset: no clause, nothing chosen
    click(&d, "cmdReset");
    QCOMPARE(where->text(), QString());
    QCOMPARE(field->currentIndex(), -1);
    QCOMPARE(logic->currentIndex(), -1);
    QCOMPARE(d.preview()->rowCount(), 3);
}

void TstLedgerFreeReportGui::designBoxesFontsMargins()
{
    TempBase tb;
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    frmRptDesign d(*w, kTemplateReport);
    QVERIFY(d.FormLoad());
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    msg::Script answers;
    // a value in the range is typed digit by digit, and nothing is said while it is typed
    auto *tabs = child<QTabWidget>(&d, "sstab1");
    tabs->setCurrentIndex(3);
    auto *scale = child<QLineEdit>(&d, "MaskEdBox2");
    scale->setFocus();
    scale->selectAll();
    typeText(scale, QStringLiteral("150"));
    QCOMPARE(scale->text(), QStringLiteral("150"));
    QTest::keyClick(scale, Qt::Key_Tab); // left: checked, in the range
    QVERIFY(!scale->hasFocus());
    QCOMPARE(answers.count(), 0);
    QCOMPARE(scale->text(), QStringLiteral("150"));
    // letters are dropped as typed, pasted ones too; above the maximum: the warning and the
    // maximum when the box is left
    tabs->setCurrentIndex(4);
    auto *widen = child<QLineEdit>(&d, "txtColWidthAdd");
    widen->setFocus();
    widen->clear();
    typeText(widen, QStringLiteral("a1"));
    QCOMPARE(widen->text(), QStringLiteral("1"));
    widen->insert(QStringLiteral("x"));
    QCOMPARE(widen->text(), QStringLiteral("1"));
    typeText(widen, QStringLiteral("2"));
    QCOMPARE(widen->text(), QStringLiteral("12"));
    QCOMPARE(answers.count(), 0);
    QTest::keyClick(widen, Qt::Key_Tab);
    QCOMPARE(answers.lastText(), QStringLiteral("不能输入大于10的数！"));
    QCOMPARE(widen->text(), QStringLiteral("10"));
    // not left before "保存": the save checks it; below the minimum gives the minimum and saves
    tabs->setCurrentIndex(3);
    scale->setFocus();
    scale->selectAll();
    typeText(scale, QStringLiteral("9"));
    QCOMPARE(answers.count(), 1);
    QVERIFY(d.save());
    QCOMPARE(answers.lastText(), QStringLiteral("不能输入小于100的数！"));
    QCOMPARE(scale->text(), QStringLiteral("100"));
    QCOMPARE(readFreeReport(tb.equipment(), kTemplateReport)->value(QStringLiteral("hwscale")).toDouble(), 100.0);
    // above the maximum: the warning, the maximum in the box, and nothing saved
    scale->selectAll();
    typeText(scale, QStringLiteral("201"));
    QVERIFY(!d.save());
    QCOMPARE(answers.lastText(), QStringLiteral("不能输入大于200的数！"));
    QCOMPARE(scale->text(), QStringLiteral("200"));
    QVERIFY(scale->hasFocus());
    QCOMPARE(readFreeReport(tb.equipment(), kTemplateReport)->value(QStringLiteral("hwscale")).toDouble(), 100.0);

    // fonts: the dialog offers the half sizes and takes one typed; size 4 refused; the style in words
    auto *headSize = child<QLineEdit>(&d, "txtHdrFntSize");
    headSize->setText(QStringLiteral("12"));
    QStringList offered;
    whenModal([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("字体"));
        auto *size = child<QComboBox>(dialog, "cboFontSize");
        offered = items(size);
        QCOMPARE(size->currentText(), QStringLiteral("12")); // the size as stored
        size->lineEdit()->selectAll();
        typeText(size->lineEdit(), QStringLiteral("4"));
        click(dialog, "cmdOK");
    });
    click(&d, "cmdHdrSetFont");
    for (const char *half : {"5.5", "6.5", "7.5", "10.5"})
        QVERIFY2(offered.contains(QString::fromLatin1(half)), qPrintable(offered.join(u' ')));
    QCOMPARE(answers.lastText(), QStringLiteral("字体大小必须大于等于5"));
    QCOMPARE(headSize->text(), QStringLiteral("12"));
    whenModal([&](QWidget *dialog) {
        auto *size = child<QComboBox>(dialog, "cboFontSize");
        size->lineEdit()->selectAll();
        typeText(size->lineEdit(), QStringLiteral("10x.5")); // only a size can be typed
        QCOMPARE(size->currentText(), QStringLiteral("10.5"));
        child<QComboBox>(dialog, "cboFontName")->setEditText(QStringLiteral("宋体"));
        auto *style = child<QListWidget>(dialog, "lstFontStyle");
        style->setCurrentRow(int(entries(style).indexOf(QStringLiteral("粗斜体"))));
        click(dialog, "cmdOK");
    });
    click(&d, "cmdHdrSetFont");
    QCOMPARE(headSize->text(), QStringLiteral("10.5"));
    QCOMPARE(child<QLineEdit>(&d, "txtHdrFntStyle")->text(), QStringLiteral("粗斜体"));
    QCOMPARE(child<QLineEdit>(&d, "txtHdrFont")->text(), QStringLiteral("宋体"));
    // 10.5 as stored comes back as 10.5
    whenModal([&](QWidget *dialog) {
        QCOMPARE(child<QComboBox>(dialog, "cboFontSize")->currentText(), QStringLiteral("10.5"));
        click(dialog, "cmdOK");
    });
    click(&d, "cmdHdrSetFont");
    QCOMPARE(headSize->text(), QStringLiteral("10.5"));

    // the page number's style and font only while ticked
    auto *pages = child<QCheckBox>(&d, "Check1");
    QVERIFY(pages->isChecked());
    QVERIFY(child<QComboBox>(&d, "Combo2")->isEnabled());
    pages->click();
    QVERIFY(!child<QComboBox>(&d, "Combo2")->isEnabled());
    QVERIFY(!child(&d, "Command4")->isEnabled());

    // margins move their lines in the page picture
    auto *picture = d.findChild<MarginPicture *>(QStringLiteral("picPage"));
    QCOMPARE(picture->line(MarginPicture::Left), 200.0);
    tabs->setCurrentIndex(5);
    d.activateWindow(); // back from the font dialog
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto *right = child<QLineEdit>(&d, "txtRightMargin");
    right->setFocus();
    right->selectAll();
    typeText(right, QStringLiteral("3"));
    QTest::keyClick(right, Qt::Key_Tab);
    QCOMPARE(picture->line(MarginPicture::Right), 2070.0);

    // saved as stored numbers
    QVERIFY(d.save());
    const FreeReport r = *readFreeReport(tb.equipment(), kTemplateReport);
    QCOMPARE(r.value(QStringLiteral("HeadFontSize")).toDouble(), 10.5);
    QCOMPARE(r.value(QStringLiteral("WidthAdd")).toDouble(), 10.0);
    QCOMPARE(r.value(QStringLiteral("RightMargin")).toDouble(), 3.0);
    QCOMPARE(r.value(QStringLiteral("ispage")).toInt(), 0);
}

void TstLedgerFreeReportGui::fontSizeListFollowsTheSize_data()
{
    QTest::addColumn<double>("initial"); // the size the dialog opens with
    QTest::addColumn<QString>("typed");  // then typed over it; empty: nothing typed
    QTest::newRow("half size given") << 10.5 << QString();
    QTest::newRow("half size typed") << 5.0 << QStringLiteral("10.5");
    QTest::newRow("whole size typed") << 72.0 << QStringLiteral("10.5");
}

// The size list steps from the size shown, whether the dialog opened with it or it was typed.
void TstLedgerFreeReportGui::fontSizeListFollowsTheSize()
{
    QFETCH(double, initial);
    QFETCH(QString, typed);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(initial);
    FontChoiceDialog dialog(font, nullptr);
    auto *size = child<QComboBox>(&dialog, "cboFontSize");
    if (!typed.isEmpty()) {
        size->lineEdit()->selectAll();
        typeText(size->lineEdit(), typed);
    }
    QCOMPARE(size->currentText(), QStringLiteral("10.5"));
    QTest::keyClick(size, Qt::Key_Down);
    QCOMPARE(size->currentText(), QStringLiteral("11"));
    QTest::keyClick(size, Qt::Key_Up);
    QTest::keyClick(size, Qt::Key_Up);
    QCOMPARE(size->currentText(), QStringLiteral("10"));
    QCOMPARE(dialog.chosen()->pointSizeF(), 10.0);
}

void TstLedgerFreeReportGui::designSaveAndLeave()
{
    TempBase tb;
    addMachines(tb);
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    QSqlDatabase db = tb.equipment();
    auto open = [&] {
        auto d = std::make_unique<frmRptDesign>(*w, kTemplateReport);
        d->FormLoad();
        d->show();
        return d;
    };
    auto d = open();
    QVERIFY(!d->isModified());
    child<QLineEdit>(d.get(), "txtCaption1")->setText(QStringLiteral("月报"));
    auto *printed = child<QListWidget>(d.get(), "lstPrintFields");
    printed->setCurrentRow(0);
    click(d.get(), "cmdRemove");
    QVERIFY(d->isModified());
    // leaving with changes asks; Cancel stays, No leaves without storing
    {
        msg::Script answers;
        answers.answer(QMessageBox::Cancel);
        d->findChild<QAction *>(QStringLiteral("exit"))->trigger();
        QCOMPARE(answers.lastText(), kAskSave);
        QVERIFY(d->isVisible());
        answers.answer(QMessageBox::No);
        d->close();
        QVERIFY(!d->isVisible());
    }
    QCOMPARE(readFreeReport(db, kTemplateReport)->value(QStringLiteral("Cap1Text")).toString(), QString());

    // Yes stores layout, printed fields (the rest Null), the condition terms and the clause texts
    d = open();
    child<QLineEdit>(d.get(), "txtCaption1")->setText(QStringLiteral("月报"));
    printed = child<QListWidget>(d.get(), "lstPrintFields");
    printed->setCurrentRow(0);
    click(d.get(), "cmdRemove");
    auto *field = child<QComboBox>(d.get(), "cboFieldName");
    field->setCurrentIndex(field->findText(QStringLiteral("类别")));
    child<QComboBox>(d.get(), "cboOperator")->setCurrentIndex(0);
    typeText(child<QLineEdit>(d.get(), "txtValue"), QStringLiteral("FJZ"));
    {
        msg::Script answers;
        answers.answer(QMessageBox::Yes);
        d->findChild<QAction *>(QStringLiteral("exit"))->trigger();
        QVERIFY(!d->isVisible());
    }
    const FreeReport r = *readFreeReport(db, kTemplateReport);
    QCOMPARE(r.value(QStringLiteral("Cap1Text")).toString(), QStringLiteral("月报"));
    QCOMPARE(r.fields, (QList<int>{1, 2, 3, 14, 16}));
    QCOMPARE(r.terms, (QList<ReportTerm>{{QStringLiteral("and"), QStringLiteral("SORT"), QStringLiteral("="),
                                          QStringLiteral("FJZ")}}));
    QCOMPARE(r.value(QStringLiteral("WhereClause")).toString(), QStringLiteral(" and SORT = 'FJZ'"));
    QVERIFY(r.value(QStringLiteral("SelectClause"))
                .toString()
                .startsWith(QStringLiteral("select EQUIPMENTNAME as 设备名称,")));

    // the next opening starts with no term and keeps the stored condition until one is built
    d = open();
    QCOMPARE(d->preview()->rowCount(), 1);
    QCOMPARE(child<QComboBox>(d.get(), "cboFieldName")->currentIndex(), -1);
    QVERIFY(!d->isModified());
    {
        msg::Script answers;
        d->leave();
        QCOMPARE(answers.count(), 0);
    }
}

void TstLedgerFreeReportGui::reportGoneMeanwhile_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("texts");
    const QString gone = kRowGoneText;
    QTest::newRow("删除报表") << "delete" << QStringList{"确实要删除报表 甲 吗？", gone};
    QTest::newRow("重命名") << "rename" << QStringList{gone};
    QTest::newRow("报表设计, 保存") << "design" << QStringList{gone};
    QTest::newRow("报表设计, a field renamed") << "field" << QStringList{gone};
}

// Report 甲 is selected; another program renames it 甲改 and gives its name to report 乙: the
// user's delete, rename or save reaches neither; the one text, the design window closes, and the
// list shows what the file holds.
void TstLedgerFreeReportGui::reportGoneMeanwhile()
{
    QFETCH(QString, step);
    QFETCH(QStringList, texts);
    TempBase tb;
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    QSqlDatabase db = tb.equipment();
    const FreeReports reports(db);
    bool taken = false;
    QVERIFY(!reports.create(QStringLiteral("甲"), &taken) && !reports.create(QStringLiteral("乙"), &taken));
    w->reread(QStringLiteral("甲"));
    QCOMPARE(w->selectedName(), QStringLiteral("甲"));
    DbError e;
    Connection second = Connection::open(equipmentDbPath(tb.base()), &e);
    QVERIFY(!e);
    const auto otherProgram = [&] {
        mustExec(second.db(), QStringLiteral("UPDATE Report SET ReportName = CASE ReportName WHEN '甲' THEN '甲改' ELSE '甲' END "
                                             "WHERE ReportName IN ('甲', '乙')"));
    };
    const auto stored = [&] {
        return column(db, QStringLiteral("SELECT ReportName || '|' || ifnull(Cap1Text, '') FROM Report ORDER BY rowid"));
    };
    msg::Script answers;
    answers.answer(QMessageBox::Yes);
    InputScript names;
    names.answer(QStringLiteral("丁"));
    QStringList before;
    bool closed = false;
    if (step == QLatin1String("delete") || step == QLatin1String("rename")) {
        otherProgram();
        before = stored();
        click(w.get(), step == QLatin1String("delete") ? "cmdDeleteReport" : "cmdRename");
    } else {
        whenModal([&](QWidget *dlg) {
            auto *d = qobject_cast<frmRptDesign *>(dlg);
            QVERIFY(d);
            typeText(child<QLineEdit>(d, "txtCaption1"), QStringLiteral("月报"));
            otherProgram();
            before = stored();
            if (step == QLatin1String("design")) {
                d->findChild<QAction *>(QStringLiteral("save"))->trigger();
            } else {
                auto *printed = child<QListWidget>(d, "lstPrintFields");
                printed->setCurrentRow(0);
                click(d, "Command3");
            }
            closed = !d->isVisible();
            if (!closed) {
                msg::Script leave;
                leave.answer(QMessageBox::No);
                d->leave();
            }
        });
        click(w.get(), "cmdReportDesign");
        QVERIFY(closed);
    }
    QCOMPARE(answers.texts(), texts);
    QCOMPARE(stored(), before);
    QCOMPARE(entries(w->lstReport), (QStringList{kTemplateReport, QStringLiteral("甲改"), QStringLiteral("甲")}));
}

void TstLedgerFreeReportGui::numberShownAsZeroIsTheUsersOnceEdited_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QString>("stored"); // the distance as stored afterwards (quoted)
    // The distance below title 1 is stored as a text that is no number: its box shows 0.
    QTest::newRow("left alone, the title typed") << "title" << "'abc'";
    QTest::newRow("a digit typed and erased again") << "typed back" << "0.0";
    QTest::newRow("stepped up and down again") << "arrows back" << "0.0";
}

// A number box of the design window shows 0 for a stored value it cannot read. Left alone the
// value stays as stored; edited by the user, even back to 0, the 0 is the user's.
void TstLedgerFreeReportGui::numberShownAsZeroIsTheUsersOnceEdited()
{
    QFETCH(QString, gesture);
    QFETCH(QString, stored);
    TempBase tb;
    auto s = openSession(tb);
    auto w = reportWindow(*s);
    QSqlDatabase db = tb.equipment();
    mustExec(db, QStringLiteral("UPDATE Report SET Cap1ToCap2 = 'abc' WHERE ReportName = ?"), {kTemplateReport});
    frmRptDesign d(*w, kTemplateReport);
    QVERIFY(d.FormLoad());
    d.show();
    auto *distance = child<QLineEdit>(&d, "txtDisToCap2");
    QCOMPARE(distance->text(), QStringLiteral("0"));
    if (gesture == QLatin1String("title")) {
        typeText(child<QLineEdit>(&d, "txtCaption1"), QStringLiteral("月报"));
    } else if (gesture == QLatin1String("typed back")) {
        distance->setFocus();
        QTest::keyClicks(distance, QStringLiteral("5"));
        QTest::keyClick(distance, Qt::Key_Backspace);
    } else {
        auto *arrows = child<QSpinBox>(&d, "updCaption1");
        arrows->stepUp();
        arrows->stepDown();
    }
    QCOMPARE(distance->text(), QStringLiteral("0"));
    msg::Script answers;
    QVERIFY(d.save());
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(sql::scalar(db, QStringLiteral("SELECT quote(Cap1ToCap2) FROM Report WHERE ReportName = ?"), {kTemplateReport}).toString(),
             stored);
}

QTEST_MAIN(TstLedgerFreeReportGui)
// The longest printed value of each column, from the values a column holds, is the longest of
// every row's: whole numbers about zero, money, texts of Chinese and of codes, Null, an empty
// text, values of mixed kinds and a column of Null.
void TstLedgerFreeReportGui::valueBytesFromValuesAreEveryRows()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bytes"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (n INTEGER, v REAL, name TEXT, code TEXT, m, e)")));
    QVERIFY(q.exec(QStringLiteral(
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 7000) "
        "INSERT INTO t SELECT CASE WHEN i % 50 = 0 THEN NULL ELSE i * 37 - 120000 END, "
        "CASE WHEN i % 60 = 0 THEN NULL ELSE (i * 7919 % 100003) / 100.0 - 300 END, "
        "CASE WHEN i % 3 = 0 THEN '立式钻床' || i WHEN i = 5 THEN '' ELSE '车床' END, 'H-' || (i * 13), "
        "CASE WHEN i % 2 = 0 THEN i ELSE '型' || i END, NULL FROM k")));
    const report::RowSet rows = report::RowSet::query(db, QStringLiteral("SELECT * FROM t"));
    QCOMPARE(rows.size(), 7000);
    QList<std::optional<int>> everyRow(rows.columns().size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.columns().size(); ++c) {
            const QVariant v = rows.value(r, c);
            if (!v.isNull())
                everyRow[c] = std::max(everyRow[c].value_or(0), gbkLength(report::formatValue(v, QString())));
        }
    }
    QCOMPARE(valueBytes(rows), everyRow);
    QVERIFY(!everyRow.last().has_value());
}

#include "tst_ledger_freereport_gui.moc"
