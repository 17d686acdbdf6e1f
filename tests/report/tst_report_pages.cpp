// The report layer at plant scale: the page index and pages made on demand, the preview's
// memory, streamed PDF output and its cancelling, columns fitted to their values, and the paper
// a print starts on.
#include "core/FileGuard.h"
#include "core/SafeFile.h"
#include "gui/MessageBox.h"
#include "gui/Printing.h"
#include "gui/PrinterSetupDialog.h"
#include "report/ColumnFit.h"
#include "report/Format.h"
#include "report/Layout.h"
#include "report/PageSettings.h"
#include "report/Render.h"
#include "report/ReportPreview.h"
#include "report/Typesetter.h"

#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <array>
#include <bit>
#include <cerrno>
#include <optional>

using namespace qorva;
using namespace qorva::report;

namespace {

Column column(const QString &field, const QString &caption, int width, Align align = Align::Left)
{
    Column c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.align = align;
    return c;
}

// Machines of three departments, each with a long remark now and then and a few items under
// it: groups with headers shown again on a new page, totals, sub-rows kept with their machine,
// wrapped texts and a report footer.
Report plantReport(int machines)
{
    Report r;
    r.name = QStringLiteral("设备清单");
    r.pageHeader.labels << placedLabel(QStringLiteral("title"), QStringLiteral("设备清单"), 0, 0, 0, Align::Center, 15, true);
    r.pageHeader.height = 600;
    setPageOfPagesFooter(r, 9000);
    r.reportFooter.labels << placedLabel({}, QStringLiteral("制表：张三"), 0, 200, 0, Align::Left);
    r.columns << column(QStringLiteral("no"), QStringLiteral("设备编号"), 1500) << column(QStringLiteral("name"), QStringLiteral("名称"), 2500)
              << column(QStringLiteral("remark"), QStringLiteral("说明"), 4000)
              << column(QStringLiteral("value"), QStringLiteral("原值"), 1600, Align::Right);
    r.columns.last().format = QStringLiteral("#,##0.00");
    Group dept;
    dept.field = QStringLiteral("dept");
    Label l = placedLabel({}, QStringLiteral("部门："), 0, 0, 0, Align::Left);
    l.field = QStringLiteral("dept");
    dept.header << l;
    dept.repeatHeader = true;
    dept.totals << Total{QStringLiteral("value"), Aggregate::Sum, {}};
    r.groups << dept;
    r.totals << Total{QStringLiteral("no"), Aggregate::Count, QStringLiteral("共0台")};

    QList<QVariantList> rows, items;
    for (int i = 0; i < machines; ++i) {
        const QString no = QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString remark = i % 7 == 0 ? QStringLiteral("主轴箱润滑油位偏低，导轨有划伤，需要在下次二级保养时一并检修并更换密封件") : QStringLiteral("良好");
        rows << QVariantList{QStringLiteral("车间%1").arg(i * 3 / machines + 1), no, QStringLiteral("普通车床"), remark, 1000.5 * (i + 1)};
        for (int k = 0; k < i % 4; ++k)
            items << QVariantList{no, QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')), QStringLiteral("检查项目%1").arg(k)};
    }
    r.rows = RowSet({QStringLiteral("dept"), QStringLiteral("no"), QStringLiteral("name"), QStringLiteral("remark"), QStringLiteral("value")}, rows);
    SubTable sub;
    sub.masterFields = sub.childFields = QStringList{QStringLiteral("no")};
    sub.title = QStringLiteral("项目");
    sub.columns << column(QStringLiteral("xmbh"), QStringLiteral("编号"), 1000) << column(QStringLiteral("xmmc"), QStringLiteral("项目名称"), 5000);
    sub.rows = RowSet({QStringLiteral("no"), QStringLiteral("xmbh"), QStringLiteral("xmmc")}, items);
    r.subs << sub;
    return r;
}

// A list of machines, one line each: rows of one height; grouped by department when asked.
Report machineList(int machines, bool grouped)
{
    Report r;
    r.name = QStringLiteral("设备一览");
    r.pageHeader.labels << placedLabel(QStringLiteral("title"), QStringLiteral("设备一览"), 0, 0, 0, Align::Center, 15, true);
    r.pageHeader.height = 600;
    setPageOfPagesFooter(r, 9000);
    r.reportFooter.labels << placedLabel({}, QStringLiteral("制表：张三"), 0, 200, 0, Align::Left);
    r.columns << column(QStringLiteral("no"), QStringLiteral("设备编号"), 1500) << column(QStringLiteral("name"), QStringLiteral("名称"), 2500)
              << column(QStringLiteral("dept"), QStringLiteral("部门"), 2000) << column(QStringLiteral("value"), QStringLiteral("原值"), 1600, Align::Right);
    r.columns.last().format = QStringLiteral("#,##0.00");
    r.totals << Total{QStringLiteral("no"), Aggregate::Count, QStringLiteral("共0台")};
    if (grouped) {
        Group dept;
        dept.field = QStringLiteral("dept");
        Label l = placedLabel({}, QStringLiteral("部门："), 0, 0, 0, Align::Left);
        l.field = QStringLiteral("dept");
        dept.header << l;
        dept.repeatHeader = true;
        dept.totals << Total{QStringLiteral("value"), Aggregate::Sum, {}};
        r.groups << dept;
    }
    QList<QVariantList> rows;
    for (int i = 0; i < machines; ++i)
        rows << QVariantList{QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("普通车床"),
                             QStringLiteral("车间%1").arg(i * 7 / machines + 1), 1000.5 * (i + 1)};
    r.rows = RowSet({QStringLiteral("no"), QStringLiteral("name"), QStringLiteral("dept"), QStringLiteral("value")}, rows);
    return r;
}

Report reportOfKind(const QString &kind)
{
    if (kind == QLatin1String("rows of one height"))
        return machineList(3000, false);
    if (kind == QLatin1String("grouped rows of one height"))
        return machineList(3000, true);
    return plantReport(400);
}

// A page as text: every text with its box, face and alignment, then every line.
QString dump(const Page &p)
{
    QStringList out;
    for (const PageText &t : p.texts)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8").arg(t.box.x()).arg(t.box.y()).arg(t.box.width()).arg(t.box.height())
                   .arg(t.points).arg(t.bold).arg(int(t.align)).arg(t.text);
    for (const PageLine &l : p.lines)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(l.line.x1()).arg(l.line.y1()).arg(l.line.x2()).arg(l.line.y2()).arg(l.weight);
    return out.join(QLatin1Char('\n'));
}

// Whether the process's resident size tells how much the heap holds: not under AddressSanitizer,
// whose freed blocks wait in its quarantine and whose every block carries guard zones (its leak
// check judges there what is not given back).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeTellsHeap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeTellsHeap = false;
#else
constexpr bool kResidentSizeTellsHeap = true;
#endif
#else
constexpr bool kResidentSizeTellsHeap = true;
#endif

// The process's resident anonymous memory (the heap and the like), MiB. Pages of fonts and
// libraries mapped from files are left out: how many of them are resident depends on what the
// process touched first and on what the system took back meanwhile, not on what it keeps.
double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n')) {
        if (l.startsWith("RssAnon:"))
            return l.mid(8).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void trimMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder whose data files the file guard protects, with `name` in it holding "old".
QString guardedFile(const QTemporaryDir &dir, const QString &name)
{
    files::guardInstallation(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    const QString path = dir.filePath(name);
    QFile old(path);
    if (old.open(QIODevice::WriteOnly))
        old.write("old");
    return path;
}

} // namespace

class TstReportPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageIndexMatchesFullLayout_data();
    void pageIndexMatchesFullLayout();
    void previewShowsFirstPageBeforeTheCount();
    void previewClosedWhileCounting();
    void columnMeasureFromValuesIsEveryRows_data();
    void columnMeasureFromValuesIsEveryRows();
    void previewOfTwoThousandPagesGivesMemoryBack();
    void cancelledPdfLeavesNoFile();
    void printToFile_data();
    void printToFile();
    void previewPrintsToDataFile();
    void figuresAndCodesStayOnOneLine_data();
    void figuresAndCodesStayOnOneLine();
    void codeWholeWhenSparedRoomFallsJustShort_data();
    void codeWholeWhenSparedRoomFallsJustShort();
    void wideCharactersWrapInTime_data();
    void wideCharactersWrapInTime();
    void captionsAndTextsWrap_data();
    void captionsAndTextsWrap();
    void paperFollowsWidthUntilChosen();
    void rowsReadWholeWithTheirTypes();
    void rowsKeptLeanAndTotalled();
    void realsWrittenAsKeyText();
};

void TstReportPages::pageIndexMatchesFullLayout_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"grouped, with sub-rows and wrapped texts", "rows of one height", "grouped rows of one height"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The page index, made at once or a first page at a time, breaks every page where the full
// layout does, which measures every row and looks at every value of every column.
void TstReportPages::pageIndexMatchesFullLayout()
{
    QFETCH(QString, kind);
    const Report r = reportOfKind(kind);
    const QList<Page> full = layoutPages(r);
    const ReportPages pages(r);
    QVERIFY(pages.count() > 10);
    QVERIFY(pages.complete());
    QCOMPARE(pages.count(), full.size());
    // made on demand, out of order and twice: the same page as the run from the first page
    const int middle = pages.count() / 2;
    for (int p : {pages.count() - 1, 0, middle, 1, middle})
        QCOMPARE(dump(pages.page(p)), dump(full.at(p)));

    // the first page before the others are counted, its number of pages still pending; then the
    // rest of the index, in short turns, to the same pages
    ReportPages first(r, paperTwips(r.page.pageLayout()), ReportPages::FirstPage);
    QVERIFY(!first.complete());
    QVERIFY(first.count() >= 1 && first.count() < full.size());
    const Page pending = first.page(0);
    QVERIFY(pending.countPending);
    QCOMPARE(dump(pending), dump(full.at(0)).replace(QStringLiteral("共 %1 页").arg(full.size()), QStringLiteral("共 … 页")));
    while (!first.more(1)) {
    }
    QCOMPARE(first.count(), full.size());
    for (int p : {0, middle, pages.count() - 1}) {
        QVERIFY(!first.page(p).countPending);
        QCOMPARE(dump(first.page(p)), dump(full.at(p)));
    }
    if (kind != QLatin1String("grouped, with sub-rows and wrapped texts"))
        return;

    // every machine once, in order; a page that begins inside a department names it again
    QStringList seen;
    for (int p = 0; p < full.size(); ++p) {
        const QStringList texts = full.at(p).text().split(QLatin1Char('\n'));
        bool department = false;
        for (const QString &t : texts) {
            department = department || t.startsWith(QStringLiteral("部门："));
            if (t.startsWith(QLatin1Char('M')) && t.size() == 6) {
                QVERIFY2(department, qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(t)));
                seen << t;
            }
        }
        QVERIFY2(texts.contains(QStringLiteral("第 %1 页 共 %2 页").arg(p + 1).arg(full.size())), qPrintable(QString::number(p)));
    }
    QCOMPARE(seen.size(), 400);
    QStringList sorted = seen;
    sorted.sort();
    QCOMPARE(seen, sorted);
    QVERIFY(full.last().text().contains(QStringLiteral("共400台")));
    QVERIFY(full.last().text().contains(QStringLiteral("制表：张三")));
}

void TstReportPages::previewOfTwoThousandPagesGivesMemoryBack()
{
    auto show = [](const Report &r, ReportPages &pages) {
        auto preview = std::make_unique<ReportPreview>(r, pages, printing::programPrinter(), nullptr, r.name);
        preview->resize(1000, 700);
        preview->show();
        return preview;
    };
    { // what the first preview of a run sets up once: the printer, the window's style, the faces
        const Report small = plantReport(50);
        ReportPages pages(small);
        const auto preview = show(small, pages);
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    }
    const Report r = plantReport(25000);
    trimMemory();
    const double before = rssMiB();
    {
        ReportPages pages(r);
        QVERIFY2(pages.count() >= 2000, qPrintable(QString::number(pages.count())));
        const auto shown = show(r, pages);
        ReportPreview &preview = *shown;
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // the page box takes the user to a page; the view follows and makes only what it shows
        QSpinBox *box = preview.pageBox();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("1500"));
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(preview.currentPage(), 1500);
        preview.showPage(pages.count());
        preview.view()->viewport()->repaint();
        QCOMPARE(box->value(), pages.count());
        QVERIFY(preview.view()->madePages() <= 6);
        if (kResidentSizeTellsHeap)
            QVERIFY2(rssMiB() - before < 60, qPrintable(QString::number(rssMiB() - before)));
    }
    trimMemory();
    if (kResidentSizeTellsHeap)
        QVERIFY2(rssMiB() - before < 4, qPrintable(QString::number(rssMiB() - before)));
}

void TstReportPages::cancelledPdfLeavesNoFile()
{
    const Report r = plantReport(600);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("清单.pdf"));
    int asked = 0;
    QCOMPARE(exportPdf(r, target, [&](int page, int) { ++asked; return page < 3; }), PrintResult::Cancelled);
    QCOMPARE(asked, 3);
    QCOMPARE(filesIn(dir.path()), QStringList());

    // an older file of that name stays as it was; a print cancelled from its progress says so
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        printing::Script script;
        script.pdfPath = target;
        script.cancelAtPage = 2;
        msg::Script boxes;
        QVERIFY(!print(r, nullptr));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("打印已取消，没有生成文件。")});
    }
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("清单.pdf")});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    old.close();

    // done to the end, the file takes the target's name
    QCOMPARE(exportPdf(r, target, {}), PrintResult::Printed);
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("清单.pdf")});
    QVERIFY(QFileInfo(target).size() > 1000);
    // the suite's database is never a PDF's target
    files::guardInstallation(dir.path());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("data")));
    QString why;
    QCOMPARE(exportPdf(r, dir.filePath(QStringLiteral("data/equipmentdata.db")), {}, &why), PrintResult::Failed);
    QCOMPARE(why, files::kDataFileRefused);
    QVERIFY(filesIn(dir.filePath(QStringLiteral("data"))).isEmpty());
}

void TstReportPages::printToFile_data()
{
    QTest::addColumn<bool>("dataFile"); // the file chosen is the user database
    QTest::addColumn<int>("fault");     // injected into the file's writes
    QTest::addColumn<QString>("message");
    QTest::newRow("written") << false << 0 << "";
    QTest::newRow("the user database") << true << 0 << "不能覆盖正在使用的数据库文件！";
    QTest::newRow("disk full") << false << int(ENOSPC) << "磁盘已满";
}

// Printing to a file (the print dialog's "Print to File") goes through the file guard: a data
// file of the suite is refused, a failure keeps the file before it and says why in Chinese.
void TstReportPages::printToFile()
{
    QFETCH(bool, dataFile);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString target = guardedFile(dir, dataFile ? QStringLiteral("data/user.db") : QStringLiteral("打印.pdf"));
    const QByteArray before = fileBytes(target);
    const QString folder = QFileInfo(target).absolutePath();
    const QStringList filesBefore = filesIn(folder);

    const Report r = plantReport(60);
    printing::Script script;
    script.pdfPath = target;
    msg::Script boxes;
    bool printed = false;
    {
        std::optional<files::SafeFile::InjectedFault> injected;
        if (fault)
            injected.emplace(fault);
        printed = print(r, nullptr);
    }
    QCOMPARE(printed, message.isEmpty());
    QCOMPARE(filesIn(folder), filesBefore);
    if (message.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
        QVERIFY(fileBytes(target).startsWith("%PDF"));
    } else {
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.texts().first().contains(message), qPrintable(boxes.texts().first()));
        QCOMPARE(fileBytes(target), before);
    }
}

// 打印 in the preview, printed to a file that is the user database: refused, the database intact.
void TstReportPages::previewPrintsToDataFile()
{
    QTemporaryDir dir;
    const QString users = guardedFile(dir, QStringLiteral("data/user.db"));
    const Report r = plantReport(60);
    ReportPages pages(r);
    ReportPreview preview(r, pages, printing::programPrinter(), nullptr, r.name);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *bar = preview.findChild<QToolBar *>(QStringLiteral("previewBar"));
    auto *printCommand = preview.findChild<QAction *>(QStringLiteral("print"));
    QVERIFY(bar && printCommand);
    QWidget *button = bar->widgetForAction(printCommand);
    QVERIFY(button);

    printing::Script script;
    script.pdfPath = users;
    msg::Script boxes;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{QString(files::kDataFileRefused)});
    QCOMPARE(fileBytes(users), QByteArray("old"));
}

void TstReportPages::figuresAndCodesStayOnOneLine_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("equipment number") << QVariant(QStringLiteral("H32-00015A")) << QString() << QStringLiteral("H32-00015A");
    QTest::newRow("size") << QVariant(QStringLiteral("Φ400×1000")) << QString() << QStringLiteral("Φ400×1000");
    QTest::newRow("count") << QVariant(18285) << QString() << QStringLiteral("18285");
    QTest::newRow("money") << QVariant(3596960.6) << QStringLiteral("\"￥\"#,##0.00") << QStringLiteral("￥3,596,960.60");
}

// A narrow column of figures or codes takes the width of its widest value, from the spare room
// of its neighbours, from a smaller face, and only then from the text column, which wraps.
void TstReportPages::figuresAndCodesStayOnOneLine()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    const QString remark = QStringLiteral("主轴箱润滑油位偏低需要检修");
    Report r;
    r.stretchColumns = false;
    r.width = 6000;
    r.columns << column(QStringLiteral("v"), QStringLiteral("值"), 700) << column(QStringLiteral("n"), QStringLiteral("序号"), 900)
              << column(QStringLiteral("t"), QStringLiteral("说明"), 4400);
    r.columns[0].format = format;
    r.rows = RowSet({QStringLiteral("v"), QStringLiteral("n"), QStringLiteral("t")}, {{value, 1, remark}, {value, 2, remark}});
    Label under = placedLabel(QStringLiteral("under"), QStringLiteral("￥"), 0, 0, 0, Align::Right);
    under.firstColumn = under.lastColumn = 0; // a footer figure follows its column's new width
    r.reportFooter.labels << under;
    for (double floor : {0.0, 10.0}) {
        r.floorPoints = floor;
        const Page page = layoutPages(r).first();
        const QStringList lines = page.text().split(QLatin1Char('\n'));
        QCOMPARE(lines.count(text), 2);
        double right = 0;
        for (const PageLine &l : page.lines)
            right = std::max(right, l.line.x2());
        QCOMPARE(right, double(r.page.margins.left + 6000)); // the report keeps its width
        double cellRight = 0;
        for (const PageText &t : page.texts) {
            if (t.text == text) {
                QVERIFY(t.points >= (floor > 0 ? floor : 10.5 * 0.8));
                cellRight = t.box.right();
            }
        }
        QCOMPARE(page.texts.last().text, QStringLiteral("￥"));
        QCOMPARE(page.texts.last().box.right(), cellRight);
    }
    // the remark column gave way last, and wraps without losing a character
    r.floorPoints = 0;
    const QString all = layoutPages(r).first().text().remove(QLatin1Char('\n'));
    QVERIFY(all.contains(remark + QStringLiteral("2")) || all.contains(remark));
    QCOMPARE(all.count(QStringLiteral("主轴箱")), 2);
}

void TstReportPages::codeWholeWhenSparedRoomFallsJustShort_data()
{
    QTest::addColumn<QString>("family"); // the rows' face; empty: the report face
    QTest::addColumn<QString>("code");   // the widest value of the code column
    QTest::newRow("class code of the ledger") << QString() << QStringLiteral("NDG");
    QTest::newRow("code whose letters kern apart") << QStringLiteral("DejaVu Sans") << QStringLiteral("LAA");
}

// A code column narrower than its widest code takes the room a column of figures beside it can
// spare. Where that falls a fraction of a twip short of the code's width, the code still stands
// whole on one line in every row, in a face whose kerning sets it a little wider than the sum of
// its letters too.
void TstReportPages::codeWholeWhenSparedRoomFallsJustShort()
{
    QFETCH(QString, family);
    QFETCH(QString, code);
    auto table = [&](double points, int codeWidth, int figuresWidth) {
        Report r;
        r.stretchColumns = false;
        r.rowPoints = points;
        r.rowFace = TextFace(false, false, family);
        r.columns << column(QStringLiteral("c"), QStringLiteral("类别"), codeWidth)
                  << column(QStringLiteral("n"), QString(), figuresWidth, Align::Right)
                  << column(QStringLiteral("t"), QStringLiteral("说明"), 3000);
        r.width = codeWidth + figuresWidth + 3000;
        r.rows = RowSet({QStringLiteral("c"), QStringLiteral("n"), QStringLiteral("t")},
                        {{code, 1, QStringLiteral("主轴箱")}, {QStringLiteral("A"), 2, QStringLiteral("导轨")}, {code, 3, QString()}});
        return r;
    };
    Typesetter ts;
    auto fitted = [&](const Report &r) {
        return fitColumns(r.columns, r.rows, {}, 0, r.width, false, r.rowPoints, r.floorPoints, r.headPoints, ts, r.rowFace);
    };
    int tried = 0;
    for (double points = 9; points <= 14; points += 0.25) {
        // the width the code column takes where the figures spare enough, and the width the
        // figures keep where they spare all they can
        const ColumnFit roomy = fitted(table(points, 100, 5000));
        const double codeNeeds = roomy.x.at(1) - roomy.x.at(0);
        const ColumnFit tight = fitted(table(points, 1, 400));
        const double figuresKeep = tight.x.at(2) - tight.x.at(1);
        QVERIFY(figuresKeep < 400);
        // designed widths in whole twips that leave the code column this much short
        const double both = codeNeeds + figuresKeep;
        const double shortBy = both - std::floor(both);
        if (shortBy < 0.02 || shortBy > 0.48)
            continue;
        const int codeWidth = int(std::floor(codeNeeds)) - 12;
        const Report r = table(points, codeWidth, int(std::floor(both)) - codeWidth);
        const ColumnFit fit = fitted(r);
        QVERIFY(fit.x.at(1) - fit.x.at(0) < codeNeeds);
        QCOMPARE(fit.x.at(2), std::floor(both)); // the figures gave all they spare
        QCOMPARE(fit.points.at(0), points);
        const QStringList texts = layoutPages(r).first().text().split(QLatin1Char('\n'));
        QVERIFY2(texts.count(code) == 2, qPrintable(QStringLiteral("%1 points: %2").arg(points).arg(texts.join(u'|'))));
        ++tried;
    }
    QVERIFY(tried > 0);
}

void TstReportPages::captionsAndTextsWrap_data()
{
    QTest::addColumn<bool>("heading"); // the text is the column's caption, else its value
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ruler"); // the column's inner width is the width of this text
    QTest::addColumn<double>("share"); // times this
    QTest::addColumn<QStringList>("lines"); // empty: lines that fit and keep every character
    QTest::addColumn<QString>("face"); // "own" 10.5 points, "smaller" below it, "floor" 8.4 points

    auto row = [](const char *name, bool heading, const char *text, const char *ruler, double share,
                  std::initializer_list<const char *> lines, const char *face) {
        QStringList expected;
        for (const char *l : lines)
            expected << QString::fromUtf8(l);
        QTest::newRow(name) << heading << QString::fromUtf8(text) << QString::fromUtf8(ruler) << share << expected
                            << QString::fromLatin1(face);
    };
    row("designed caption that fits", true, "计划停\n机台时", "计划停", 1.02, {"计划停", "机台时"}, "own");
    row("designed caption in a narrow column", true, "计划停\n机台时", "计划停", 0.95, {"计划停", "机台时"}, "smaller");
    row("caption kept on one line", true, "润滑点编号", "润滑点编号", 0.9, {"润滑点编号"}, "smaller");
    row("caption too wide at the floor", true, "设备使用部门", "设备", 1.02, {"设备", "使用", "部门"}, "floor");
    row("after a hyphen", false, "热处理车间-2工段", "热处理车间-", 1.02, {"热处理车间-", "2工段"}, "own");
    row("after a slash", false, "钳工/电工/焊工", "钳工/电工", 1.02, {"钳工/", "电工/焊工"}, "own");
    row("between Chinese words", false, "一车间 热处理工段", "一车间 热处", 1.02, {"一车间", "热处理工段"}, "own");
    row("between words", false, "gear box cover", "gear box co", 1.02, {"gear box", "cover"}, "own");
    row("Chinese without blanks", false, "主轴箱润滑油位偏低需要检修", "主轴箱润滑", 1.02,
        {"主轴箱润滑", "油位偏低需", "要检修"}, "own");
    row("no comma at a line's start", false, "主轴箱润滑油位偏低，需要检修", "主轴箱润滑油位偏低", 1.02,
        {"主轴箱润滑油位偏", "低，需要检修"}, "own");
    row("a word longer than the line", false, "ABCDEFGHJKLMNPQRSTUVWXYZ", "ABCDEFGHJK", 1.02, {}, "own");
}

// A caption's lines as the design broke them stay whole, in a smaller face down to the floor if
// need be, and the heading row grows with the lines it has; texts break at word ends first.
void TstReportPages::captionsAndTextsWrap()
{
    QFETCH(bool, heading);
    QFETCH(QString, text);
    QFETCH(QString, ruler);
    QFETCH(double, share);
    QFETCH(QStringList, lines);
    QFETCH(QString, face);
    Typesetter ts;
    const double inner = ts.width(ruler, 10.5, false) * share;
    Report r;
    r.stretchColumns = false;
    r.width = int(std::ceil(inner + 2 * kCellPadX));
    r.columns << column(QStringLiteral("v"), heading ? text : QStringLiteral("值"), r.width);
    r.columns[0].fit = Fit::Wrap;
    r.rows = RowSet({QStringLiteral("v")}, {{heading ? QStringLiteral("1") : text}});
    const Page page = layoutPages(r).first();

    // heading: the caption's lines, then the value; else the caption, then the value's lines
    const QList<PageText> texts = heading ? page.texts.mid(0, page.texts.size() - 1) : page.texts.mid(1);
    QStringList printed;
    for (const PageText &t : std::as_const(texts))
        printed << t.text;
    if (lines.isEmpty()) {
        QVERIFY(printed.size() > 1);
        QCOMPARE(printed.join(QString()), text);
        for (const PageText &t : std::as_const(texts))
            QVERIFY2(ts.width(t.text, t.points, false) <= inner, qPrintable(t.text));
    } else {
        QCOMPARE(printed, lines);
    }
    for (const PageText &t : std::as_const(texts)) {
        if (face == QLatin1String("own"))
            QCOMPARE(t.points, 10.5);
        else if (face == QLatin1String("floor"))
            QCOMPARE(t.points, 8.4);
        else
            QVERIFY2(t.points < 10.5 && t.points >= 8.4, qPrintable(QString::number(t.points)));
        QCOMPARE(t.points, texts.first().points); // one face for the whole caption
    }
    if (heading) // the row under the heading begins below its last line
        QVERIFY(page.texts.last().box.top() > texts.last().box.bottom());
}

void TstReportPages::wideCharactersWrapInTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("full"); // every line but the last is as long as its room allows
    auto repeated = [](std::initializer_list<char32_t> from, char32_t span, int count) {
        QString s;
        for (int i = 0; i < count; ++i) {
            for (char32_t u : from)
                s += QString::fromUcs4(std::array<char32_t, 1>{u == 0x200D ? u : u + char32_t(i) % span}.data(), 1);
        }
        return s;
    };
    QTest::newRow("CJK extension B") << repeated({0x20000}, 0xA6D0, 1600) << true;
    QTest::newRow("emoji") << repeated({0x1F600}, 0x50, 1600) << true;
    QTest::newRow("emoji joined into one picture") << repeated({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467}, 1, 400) << false;
}

// A name of characters beyond the basic plane wraps in a column as quickly as any other: no
// surrogate pair is split, every line fits, no character is lost, and the line count agrees.
void TstReportPages::wideCharactersWrapInTime()
{
    QFETCH(QString, text);
    QFETCH(bool, full);
    const double width = 1580; // the name column of the ledger print, inside its padding
    Typesetter ts;
    QElapsedTimer clock;
    clock.start();
    const QStringList lines = ts.wrap(text, width, 9, false);
    const int count = ts.lineCount(text, width, 9, false);
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));

    QCOMPARE(count, lines.size());
    QVERIFY(lines.size() > 10);
    QCOMPARE(lines.join(QString()), text);
    const QFontMetricsF metrics(reportFont(9, false));
    qsizetype at = 0;
    for (const QString &line : lines) {
        QVERIFY(!line.isEmpty());
        QVERIFY2(!line.front().isLowSurrogate() && !line.back().isHighSurrogate(), qPrintable(line));
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        at += line.size();
        if (full && at < text.size()) // the next character would not have fitted
            QVERIFY(metrics.horizontalAdvance(line + text.sliced(at, 2)) > width * 0.985 - 1);
    }
}

void TstReportPages::paperFollowsWidthUntilChosen()
{
    Report wide;
    wide.width = 17715;
    wide.page.usePrinterPaper = true;
    wide.page.margins = Margins{567, 1134, 567, 1134};
    Report narrow = wide;
    narrow.width = 9000;

    QPrinter printer(QPrinter::HighResolution);
    applyPage(wide, printer); // A4 upright cannot hold it: A3 across
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A3);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(fitsPrinterPaper(wide, printer));
    applyPage(narrow, printer);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // "打印机设置" with A4 across: kept for every later print; the wide report no longer fits
    QTimer::singleShot(0, [] {
        auto *dlg = qobject_cast<printing::PrinterSetupDialog *>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        dlg->paperBox()->setCurrentIndex(dlg->paperBox()->findData(int(QPageSize::A4)));
        dlg->landscapeButton()->setChecked(true);
        dlg->accept();
    });
    QVERIFY(printing::printerSetup(printer, nullptr, QStringLiteral("打印机设置")));
    QVERIFY(printing::paperChosen(printer));
    applyPage(wide, printer);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(!fitsPrinterPaper(wide, printer));
}

// A whole plant's rows as the engine stores them: whole numbers, reals, texts shared down a
// column, Null, a column whose type changes on the way, bound values, and a watch that hears the
// read go on.
void TstReportPages::rowsReadWholeWithTheirTypes()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (n INTEGER, r REAL, s TEXT, m)")));
    QVERIFY(q.exec(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000) "
                                  "INSERT INTO t SELECT i, i / 4.0, CASE WHEN i % 3 = 0 THEN NULL ELSE '车间' || (i % 7) END, "
                                  "CASE WHEN i < 15000 THEN i ELSE 'A-' || i END FROM k")));
    QList<int> heard;
    DbError e;
    RowSet rows;
    {
        const ReadWatch watch([&](int n) { heard << n; });
        rows = RowSet::query(db, QStringLiteral("SELECT n, r, s AS Dept, m FROM t WHERE n > ? ORDER BY n"), {QVariant(10)}, &e);
    }
    QVERIFY2(e.ok(), qPrintable(e.text));
    QCOMPARE(heard, (QList<int>{8192, 16384}));
    QCOMPARE(rows.size(), 19990);
    QCOMPARE(rows.value(0, QStringLiteral("N")), QVariant(qlonglong(11)));
    QCOMPARE(rows.value(0, 1).metaType().id(), int(QMetaType::Double));
    QCOMPARE(rows.value(0, 1).toDouble(), 2.75);
    QCOMPARE(rows.value(0, QStringLiteral("dept")), QVariant(QStringLiteral("车间4")));
    QVERIFY(rows.value(1, QStringLiteral("dept")).isNull());
    QCOMPARE(rows.value(1, QStringLiteral("dept")).metaType().id(), int(QMetaType::QString));
    QCOMPARE(rows.value(14988, 3), QVariant(qlonglong(14999)));
    QCOMPARE(rows.value(14989, 3), QVariant(QStringLiteral("A-15000")));
    QCOMPARE(rows.row(19989), (QVariantList{qlonglong(20000), 5000.0, QStringLiteral("车间1"), QStringLiteral("A-20000")}));
    QVERIFY(rows.value(19990, 0).isNull() && rows.value(0, 4).isNull());

    // an error leaves the set empty and says why
    const RowSet none = RowSet::query(db, QStringLiteral("SELECT nothing FROM t"), {}, &e);
    QVERIFY(!e.ok());
    QVERIFY(none.isEmpty() && none.columns().isEmpty());
}


// The preview shows the first page while the pages are still being counted: "共 … 页", the page
// box up to the pages known, 末页 disabled; the window answers the user meanwhile; the count,
// the page box's range, 末页 and the page footers follow. 打印 waits for the whole count.
void TstReportPages::previewShowsFirstPageBeforeTheCount()
{
    // big enough that its count takes many turns however fast the machine: waiting for the window
    // and one pass of the events can each run several
    const Report r = plantReport(100000);
    const int total = ReportPages(r).count();
    ReportPages pages(r, paperTwips(r.page.pageLayout()), ReportPages::FirstPage);
    ReportPreview preview(r, pages, printing::programPrinter(), nullptr, r.name);
    preview.resize(1000, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *count = preview.findChild<QLabel *>(QStringLiteral("pageCount"));
    auto *last = preview.findChild<QAction *>(QStringLiteral("lastPage"));
    QVERIFY(count && last);
    QVERIFY(!pages.complete());
    QCOMPARE(count->text(), QStringLiteral(" 页，共 … 页 "));
    QVERIFY(!last->isEnabled());
    QVERIFY(preview.pageBox()->maximum() < total);
    preview.view()->viewport()->repaint();
    QVERIFY(preview.view()->madePages() >= 1);

    // a key the user presses is taken between two turns of the counting
    QTest::keyClick(preview.view(), Qt::Key_PageDown);
    QCOMPARE(preview.currentPage(), 2);
    QCoreApplication::processEvents();
    QVERIFY(!pages.complete());
    QTRY_VERIFY_WITH_TIMEOUT(pages.complete(), 60000);
    QCOMPARE(pages.count(), total);
    QCOMPARE(count->text(), QStringLiteral(" 页，共 %1 页 ").arg(total));
    QVERIFY(last->isEnabled());
    QCOMPARE(preview.pageBox()->maximum(), total);
    QTest::keyClick(preview.view(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(preview.currentPage(), total);
    QVERIFY(pages.page(0).text().contains(QStringLiteral("第 1 页 共 %1 页").arg(total)));

    // printed from a preview that is still counting: every page, numbered with the whole count
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("清单.pdf"));
    const Report small = plantReport(3000);
    ReportPages counting(small, paperTwips(small.page.pageLayout()), ReportPages::FirstPage);
    ReportPreview second(small, counting, printing::programPrinter(), nullptr, small.name);
    QVERIFY(!counting.complete());
    printing::Script script;
    script.pdfPath = pdf;
    second.print();
    QVERIFY(counting.complete());
    QCOMPARE(fileBytes(pdf).count("/Type /Page\n") + fileBytes(pdf).count("/Type /Page\r"), qsizetype(counting.count()));
}

// Closed while it counts the pages, the preview stops counting and gives its memory back.
void TstReportPages::previewClosedWhileCounting()
{
    const Report r = plantReport(25000);
    trimMemory();
    const double before = rssMiB();
    bool counting = false;
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        counting = preview->findChild<QLabel *>(QStringLiteral("pageCount"))->text().contains(QStringLiteral("…"));
        preview->findChild<QAction *>(QStringLiteral("close"))->trigger();
    });
    preview(r, nullptr, r.name);
    QVERIFY(counting);
    QCoreApplication::processEvents();
    trimMemory();
    if (kResidentSizeTellsHeap)
        QVERIFY2(rssMiB() - before < 4, qPrintable(QString::number(rssMiB() - before)));
}

namespace {
// A plant's worth of values: whole numbers and reals about zero, a text for every row, a few
// dates, codes, values of mixed kinds and a column of Null.
RowSet measuredRows()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("measured"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE t (n INTEGER, r REAL, big REAL, txt TEXT, code TEXT, d TEXT, m, e)"));
    q.exec(QStringLiteral(
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 6000) "
        "INSERT INTO t SELECT CASE WHEN i % 97 = 0 THEN NULL ELSE i - 3100 END, "
        "CASE WHEN i % 89 = 0 THEN NULL WHEN i = 17 THEN -0.004 ELSE (i - 2500) * 1.005 / 3 END, "
        "i * 98765.4321, "
        "CASE WHEN i = 5000 THEN '两行' || char(10) || '说明' WHEN i % 100 = 0 THEN '设备 ' || i ELSE '设备' || i END, "
        "'H32-' || i, '2024-0' || (i % 9 + 1) || '-15', "
        "CASE WHEN i % 2 = 0 THEN i ELSE 'A-' || i END, NULL FROM k"));
    RowSet rows = RowSet::query(db, QStringLiteral("SELECT * FROM t"));
    return rows;
}
} // namespace

void TstReportPages::columnMeasureFromValuesIsEveryRows_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("format");
    const QList<std::pair<const char *, const char *>> cases{
        {"n", ""},   {"n", "0.00"},  {"n", "#,##0"},          {"n", "是/否"},          {"r", "0.00"},
        {"r", "#,##0.00"}, {"r", "\"￥\"#,##0.00"}, {"r", "0.00%"}, {"r", "0.000000"}, {"r", ""},
        {"big", "#,##0.00"}, {"big", "0"}, {"txt", ""}, {"code", ""}, {"d", "yyyy-MM-dd"}, {"d", ""},
        {"m", ""},   {"m", "0.0"},   {"e", "0.00"},           {"none", ""},
    };
    for (const auto &[field, format] : cases)
        QTest::addRow("%s %s", field, format) << QString::fromLatin1(field) << QString::fromUtf8(format);
}

// A column measured from the values it holds (figures by their smallest and largest) comes out
// as measured from every row's printed cell: the same widest text, one-word look and line breaks,
// and the same column widths and faces.
void TstReportPages::columnMeasureFromValuesIsEveryRows()
{
    QFETCH(QString, field);
    QFETCH(QString, format);
    static const RowSet rows = measuredRows();
    QCOMPARE(rows.size(), 6000);
    Column c = column(field, field, 1200);
    c.format = format;
    Typesetter ts;
    for (double points : {9.0, 10.5}) {
        const ColumnMeasure fast = measureColumn(c, rows, points, ts);
        const ColumnMeasure each = measureEveryRow(c, rows, points, ts);
        QCOMPARE(fast.widest, each.widest);
        QCOMPARE(fast.words, each.words);
        QCOMPARE(fast.broken, each.broken);
    }
    const QList<Column> columns{column(QStringLiteral("code"), QStringLiteral("编号"), 1000), c,
                                column(QStringLiteral("txt"), QStringLiteral("说明"), 3000)};
    const ColumnFit fast = fitColumns(columns, rows, {}, 0, 5200, true, 9, 0, 9, ts, {}, &measureColumn);
    const ColumnFit each = fitColumns(columns, rows, {}, 0, 5200, true, 9, 0, 9, ts, {}, &measureEveryRow);
    QCOMPARE(fast.x, each.x);
    QCOMPARE(fast.points, each.points);
    QCOMPARE(fast.single, each.single);
}

// The rows are kept by kind: a column of thousands of different texts, texts shared down a
// column, Null and an empty text alike as group keys, numbers of mixed kinds; columns read only
// for their sums, summed as the engine's TOTAL() sums them.
void TstReportPages::rowsKeptLeanAndTotalled()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lean"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (i INTEGER, txt TEXT, dept TEXT, m, v REAL, w)")));
    QVERIFY(q.exec(QStringLiteral(
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 9000) "
        "INSERT INTO t SELECT i, '设备' || i, CASE WHEN i % 5 = 0 THEN NULL WHEN i % 5 = 1 THEN '' ELSE '车间' || (i / 1000) END, "
        "CASE i % 3 WHEN 0 THEN 5 WHEN 1 THEN 5.0 ELSE '5' END, CASE WHEN i % 4 = 0 THEN NULL ELSE i * 0.37 END, "
        "CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN i WHEN 2 THEN '12.5' ELSE '7x' END FROM k")));
    const QString select = QStringLiteral("SELECT i, txt, dept, m, v, w FROM t ORDER BY i");
    ReadPlan plan;
    plan.keptColumns = 5; // w only summed
    plan.expectedRows = 9000;
    plan.totalled = {0, 4, 5};
    DbError e;
    const RowSet rows = RowSet::query(db, select, {}, plan, &e);
    QVERIFY2(e.ok(), qPrintable(e.text));
    QCOMPARE(rows.size(), 9000);
    QCOMPARE(rows.columns(), (QStringList{"i", "txt", "dept", "m", "v"}));
    QCOMPARE(rows.value(8999, QStringLiteral("txt")), QVariant(QStringLiteral("设备9000")));
    QCOMPARE(rows.value(4500, 1), QVariant(QStringLiteral("设备4501")));
    QCOMPARE(rows.held(1), RowSet::Held::Texts);
    QCOMPARE(rows.held(4), RowSet::Held::Reals);
    QVERIFY(rows.value(3, QStringLiteral("v")).isNull());
    QCOMPARE(rows.value(2, QStringLiteral("v")).toDouble(), 3 * 0.37);
    QVERIFY(rows.value(4, QStringLiteral("dept")).isNull());
    QCOMPARE(rows.value(5, QStringLiteral("dept")), QVariant(QStringLiteral("")));
    QCOMPARE(rows.value(6, QStringLiteral("dept")), QVariant(QStringLiteral("车间0")));
    QCOMPARE(rows.value(2, QStringLiteral("m")), QVariant(QStringLiteral("5")));
    QVERIFY(rows.entries(2) <= 12); // the departments once each

    // group keys as keyText() gives them, without making the values
    for (const auto &[a, b, c] : {std::tuple{4, 5, 2}, std::tuple{6, 7, 2}, std::tuple{4, 6, 2}, std::tuple{0, 1, 3},
                                  std::tuple{0, 2, 3}, std::tuple{0, 1, 1}, std::tuple{10, 10, 1}, std::tuple{1, 2, 4}}) {
        QCOMPARE(rows.sameKey(a, b, c), keyText(rows.value(a, c)) == keyText(rows.value(b, c)));
    }
    QVERIFY(rows.sameKey(4, 5, 2)); // Null and an empty text
    QVERIFY(rows.sameKey(0, 2, 3)); // 5, 5.0 and '5'

    // the sums are the engine's TOTAL() of the same rows
    QVERIFY(q.exec(QStringLiteral("SELECT TOTAL(i), TOTAL(v), TOTAL(w) FROM t")) && q.next());
    QCOMPARE(rows.totals().size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rows.totals().at(i), q.value(i).toDouble());
    q.finish();
}

// A real written directly is the text keyText() makes of it: whole numbers, money and measures
// of a few decimals, values near the 15-digit and 1e-4 edges, and any bits at all.
void TstReportPages::realsWrittenAsKeyText()
{
    QList<double> values{0.0, -0.0, 0.5, -0.25, 0.1, 0.0001, 0.00012, 0.00009999, 1e-5, 2.675, 1.005, 100.0,
                         123456789012.345, 12345678901234.5, 999999999999999.0, 1e15, 1e16, -1e15 + 0.5,
                         99999.999999, 0.123456789, 1.0 / 3, 1e100, -7.25e-8, 5e-324, 1.7976931348623157e308};
    quint64 seed = 20261213;
    auto next = [&seed] { seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; return seed >> 11; };
    for (int i = 0; i < 60000; ++i) {
        const double cents = double(qint64(next() % 4000000000000ULL) - 2000000000000LL);
        values << cents / 100 << cents / 1000 << cents / 1e6 << double(next() % 100000) / 7;
        const quint64 bits = next() << 11 | (next() & 0x7ff);
        const double any = std::bit_cast<double>(bits);
        if (std::isfinite(any))
            values << any;
    }
    char16_t text[kRealTextRoom];
    for (double d : std::as_const(values)) {
        const QString written = QString(reinterpret_cast<const QChar *>(text), realKeyText(d, text));
        if (written != keyText(QVariant(d)))
            QFAIL(qPrintable(QStringLiteral("%1: %2, not %3").arg(d, 0, 'g', 17).arg(written, keyText(QVariant(d)))));
    }
}

QTEST_MAIN(TstReportPages)
#include "tst_report_pages.moc"
