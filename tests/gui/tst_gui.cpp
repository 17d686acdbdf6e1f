// The GUI seams: scripted message boxes, byte limits on entries, dialogs, processes, printing.
#include "core/EntryKeys.h"
#include "core/FileGuard.h"
#include "core/Paths.h"
#include "fixture/Controls.h"
#include "fixture/TempBase.h"
#include "fixture/Typing.h"
#include "gui/AppInit.h"
#include "gui/ByteLimitGuard.h"
#include "gui/Desktop.h"
#include "gui/FileDialogs.h"
#include "gui/KeyFilter.h"
#include "gui/MessageBox.h"
#include "gui/PrinterSetupDialog.h"
#include "gui/Printing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace qorva;

class TstGui : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardButtonsInChinese();
    void messageScript();
    void byteLimitRestoresLastAccepted();
    void keyFilterJudgesTheCharacterTyped_data();
    void keyFilterJudgesTheCharacterTyped();
    void keyFilterJudgesPaste_data();
    void keyFilterJudgesPaste();
    void seamsRecord();
    void boxOfAWindowNotYetShown();
    void windowsKeptInTheWorkArea_data();
    void windowsKeptInTheWorkArea();
    void printerSetupPrintsNothing();
    void fileDialogsKeepTheDatabaseLocks_data();
    void fileDialogsKeepTheDatabaseLocks();
    void dialogsRefuseDataFilesInUse_data();
    void dialogsRefuseDataFilesInUse();
    void dialogsGoWithTheirOwner_data();
    void dialogsGoWithTheirOwner();
};

void TstGui::standardButtonsInChinese()
{
    gui::initApplication(*qApp);
    QMessageBox box(QMessageBox::Question, QStringLiteral("操作提示"), QStringLiteral("继续吗？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')).left(1), QStringLiteral("是"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')).left(1), QStringLiteral("否"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')).left(2), QStringLiteral("取消"));
    // Padded pick lists line up: one byte of code page 936 is one column of the fixed-pitch face.
    for (int px : {12, 13, 16}) {
        const QFontMetrics fm(gui::fixedPitchCjkFont(px));
        QCOMPARE(fm.horizontalAdvance(QStringLiteral("i")), fm.horizontalAdvance(QStringLiteral("W")));
        QCOMPARE(fm.horizontalAdvance(QStringLiteral("车")), 2 * fm.horizontalAdvance(QStringLiteral("W")));
    }
}

void TstGui::messageScript()
{
    msg::Script s;
    s.answer(QMessageBox::No);
    QVERIFY(!msg::askYesNo(nullptr, QStringLiteral("删除吗？")));
    QVERIFY(msg::askYesNo(nullptr, QStringLiteral("再删除吗？"))); // default button Yes
    msg::warning(nullptr, QStringLiteral("出错了"), msg::kTitleInfo);
    QCOMPARE(s.count(), 3);
    QCOMPARE(s.shown().at(0).answer, QMessageBox::No);
    QCOMPARE(s.shown().at(2).title, QStringLiteral("提示信息"));
    QCOMPARE(s.shown().at(2).icon, msg::Icon::Warning);
    QCOMPARE(s.lastText(), QStringLiteral("出错了"));
    {
        msg::Script inner;
        msg::information(nullptr, QStringLiteral("内层"));
        QCOMPARE(inner.count(), 1);
    }
    QCOMPARE(s.count(), 3);
}

void TstGui::byteLimitRestoresLastAccepted()
{
    msg::Script s;
    QLineEdit edit;
    ByteLimitGuard::attach(&edit, 4, {QStringLiteral("输入内容长度不能超过4个字符！")});
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    edit.insert(QStringLiteral("车")); // 4 bytes: accepted
    QCOMPARE(edit.text(), QStringLiteral("ab车"));
    QCOMPARE(s.count(), 0);
    QTest::keyClicks(&edit, QStringLiteral("c")); // 5 bytes: refused
    QCOMPARE(edit.text(), QStringLiteral("ab车"));
    QCOMPARE(s.count(), 1);
    QCOMPARE(s.lastText(), QStringLiteral("输入内容长度不能超过4个字符！"));
    edit.setText(QStringLiteral("长长长长长")); // a paste that is too long is refused as a whole
    QCOMPARE(edit.text(), QStringLiteral("ab车"));

    QComboBox combo;
    combo.setEditable(true);
    ByteLimitGuard::attach(&combo, 2, {}); // silent
    combo.setEditText(QStringLiteral("车"));
    combo.setEditText(QStringLiteral("车床"));
    QCOMPARE(combo.currentText(), QStringLiteral("车"));
    QCOMPARE(s.count(), 2);
}

namespace {

// A key as the keyboard sends it on X11: its key code and the text it carries.
void press(QWidget *w, int key, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

void TstGui::keyFilterJudgesTheCharacterTyped_data()
{
    QTest::addColumn<QString>("before"); // the caret at the end
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message"); // empty: none
    const QString notDigit = QStringLiteral("项目编号必须为阿拉伯数字！");
    const QString tooLong = QStringLiteral("项目编号只有4位！");
    QTest::newRow("digit") << "01" << int(Qt::Key_2) << "2" << "012" << "";
    QTest::newRow("letter") << "01" << int(Qt::Key_A) << "a" << "01" << notDigit;
    QTest::newRow("full-width digit") << "01" << 0 << "２" << "01" << notDigit;
    QTest::newRow("fifth character") << "0101" << int(Qt::Key_1) << "1" << "0101" << tooLong;
    QTest::newRow("Enter is judged") << "01" << int(Qt::Key_Return) << "\r" << "01" << notDigit;
    // keys that type nothing pass, also in a full field
    QTest::newRow("Backspace") << "0101" << int(Qt::Key_Backspace) << "\b" << "010" << "";
    QTest::newRow("Delete carries 0x7f") << "0101" << int(Qt::Key_Delete) << "\x7f" << "010" << "";
    QTest::newRow("Home") << "0101" << int(Qt::Key_Home) << "" << "0101" << "";
    QTest::newRow("Tab") << "0101" << int(Qt::Key_Tab) << "\t" << "0101" << "";
    QTest::newRow("Ctrl+A") << "0101" << int(Qt::Key_A) << "\x01" << "0101" << "";
}

void TstGui::keyFilterJudgesTheCharacterTyped()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(QString, message);
    msg::Script boxes;
    QLineEdit edit(before);
    DigitFilter::attach(&edit, DigitRule{.maxChars = 4});
    // Delete removes the character after the caret, so it stands before the last one for it.
    edit.setCursorPosition(key == Qt::Key_Delete ? int(before.size()) - 1 : int(before.size()));
    press(&edit, key, text, text == QLatin1String("\x01") ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(edit.text(), after);
    QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(boxes.lastText(), message);

    // a read-only entry is left alone: nothing is judged
    edit.setReadOnly(true);
    press(&edit, Qt::Key_A, QStringLiteral("a"));
    QCOMPARE(boxes.count(), message.isEmpty() ? 0 : 1);
}

void TstGui::keyFilterJudgesPaste_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+V") << "keys";
    QTest::newRow("Shift+Insert") << "insert";
    QTest::newRow("context menu") << "menu";
    QTest::newRow("drag and drop") << "drop";
    QTest::newRow("input method") << "im";
}

void TstGui::keyFilterJudgesPaste()
{
    QFETCH(QString, how);
    msg::Script boxes;
    QLineEdit amount;
    amount.resize(200, 24);
    AmountFilter::attach(&amount);
    QSignalSpy edited(&amount, &QLineEdit::textEdited);
    // Text pasted goes in as typed: it stops at the third decimal, as typing does (and the
    // full stop after it is never reached).
    const QString pasted = QStringLiteral("1.2345。x");
    QGuiApplication::clipboard()->setText(pasted);
    if (how == QLatin1String("keys")) {
        press(&amount, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    } else if (how == QLatin1String("insert")) {
        press(&amount, Qt::Key_Insert, QString(), Qt::ShiftModifier);
    } else if (how == QLatin1String("menu")) {
        amount.show();
        QVERIFY(test::pasteFromMenu(&amount, pasted));
    } else if (how == QLatin1String("drop")) {
        test::dropText(&amount, pasted);
    } else {
        QInputMethodEvent im;
        im.setCommitString(pasted);
        QApplication::sendEvent(&amount, &im);
    }
    QCOMPARE(amount.text(), QStringLiteral("1.23"));
    QVERIFY(!edited.isEmpty()); // the window hears of it as of typing
    QCOMPARE(boxes.count(), 0);

    // the full stop is refused with its warning, as when typed
    QLineEdit digits;
    AmountFilter::attach(&digits);
    QGuiApplication::clipboard()->setText(QStringLiteral("7。5"));
    press(&digits, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    QCOMPARE(digits.text(), QStringLiteral("7"));
    QCOMPARE(boxes.lastText(), kFullStopMessage);
}

void TstGui::seamsRecord()
{
    filedlg::Script f;
    f.answer(QStringLiteral("/tmp/a.db"));
    QCOMPARE(filedlg::saveFileName(nullptr, QStringLiteral("备份")), QStringLiteral("/tmp/a.db"));
    QCOMPARE(filedlg::openFileName(nullptr, QStringLiteral("恢复")), QString()); // nothing left: cancelled
    QCOMPARE(f.asked().size(), 2);
    QCOMPARE(f.asked().at(1).kind, QStringLiteral("open"));

    desktop::Script d;
    QVERIFY(desktop::startDetached(QStringLiteral("/opt/x/morbane")));
    QVERIFY(desktop::openDocument(QStringLiteral("/opt/x/help/a.odt")));
    QCOMPARE(d.started, QStringList{QStringLiteral("/opt/x/morbane")});
    QCOMPARE(d.opened.size(), 1);
}

// A program that refuses to start shows its box before its main window is on the screen: the
// box stands in the middle of the screen, wide enough for its whole title.
void TstGui::boxOfAWindowNotYetShown()
{
    QWidget notShown;
    QRect shown;
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->frameGeometry();
            box->accept();
        }
    });
    msg::warning(&notShown, QStringLiteral("登录错误！"));
    QVERIFY(shown.isValid());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2((shown.center() - screen.center()).manhattanLength() < 40, qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
    QVERIFY(shown.width() >= msg::titleWidthNeeded(msg::kTitleOperation));
}

void TstGui::windowsKeptInTheWorkArea_data()
{
    QTest::addColumn<QPoint>("placed"); // the client area's top left, from the work area's
    QTest::newRow("title bar above the top") << QPoint(40, -100);
    QTest::newRow("past the bottom right corner") << QPoint(10000, 10000);
    QTest::newRow("left of the screen") << QPoint(-200, 30);
}

// A window placed partly outside the work area is moved in, frame and title bar included.
void TstGui::windowsKeptInTheWorkArea()
{
    QFETCH(QPoint, placed);
    gui::initApplication(*qApp);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog d;
    d.setGeometry(QRect(area.topLeft() + QPoint(std::min(placed.x(), area.width() - 100), std::min(placed.y(), area.height() - 50)),
                        QSize(300, 200)));
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(area.contains(d.frameGeometry()), 1000);
    QCOMPARE(d.size(), QSize(300, 200)); // moved, never shrunk
}

void TstGui::printerSetupPrintsNothing()
{
    QPrinter printer;
    printing::PrinterSetupDialog dlg(printer, nullptr, QStringLiteral("打印机设置"));
    QStringList captions;
    for (const QPushButton *b : dlg.findChildren<QPushButton *>())
        captions << b->text();
    QCOMPARE(captions, (QStringList{"确定", "取消"}));
    dlg.landscapeButton()->setChecked(true);
    dlg.paperBox()->setCurrentIndex(dlg.paperBox()->findData(int(QPageSize::A3)));
    dlg.accept();
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A3);
}

namespace {

// Whether another process could take a write lock over the whole of `path` now: a child process
// tries. While this process reads the database, SQLite's read locks on the database file and on
// its shared-memory file stop it.
bool anotherProcessCanLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        ::_exit(fd >= 0 && ::fcntl(fd, F_SETLK, &whole) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `act` on the modal dialog of type D that the next step shows.
template <class D>
void onModal(const std::function<void(D *)> &act)
{
    test::onNextModal([act](QWidget *w) {
        if (auto *d = qobject_cast<D *>(w))
            act(d);
    });
}

// Waits until `model` has listed `folder` and learnt what it wants to know of its files.
bool waitListed(QFileSystemModel *model, const QString &folder)
{
    bool listed = false;
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    const auto c = QObject::connect(model, &QFileSystemModel::directoryLoaded, [&](const QString &path) {
        listed = listed || QFileInfo(path).canonicalFilePath() == wanted;
    });
    const bool inTime = QTest::qWaitFor([&] { return listed; }, 5000);
    QObject::disconnect(c);
    QTest::qWait(50);
    return inTime;
}

// Closes the toolkit's own message boxes as they come by Escape (No, or OK), keeping their texts.
struct BoxCloser {
    QStringList texts;
    QTimer timer;
    BoxCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    texts << box->text();
                    QTest::keyClick(box, Qt::Key_Escape);
                }
        });
        timer.start(20);
    }
};

// Reads the database of `tb` and keeps the read open, so the connection holds SQLite's read
// locks; checks that another process cannot lock the files then.
void holdRead(test::TempBase &tb, QSqlQuery &read)
{
    const QString db = equipmentDbPath(tb.base());
    read = QSqlQuery(tb.equipment());
    QVERIFY(read.exec(QStringLiteral("BEGIN")));
    QVERIFY(read.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && read.next());
    QVERIFY(QFile::exists(db + QStringLiteral("-shm")));
    QVERIFY(!anotherProcessCanLock(db));
    QVERIFY(!anotherProcessCanLock(db + QStringLiteral("-shm")));
}

} // namespace

void TstGui::fileDialogsKeepTheDatabaseLocks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("open") << QStringLiteral("open");
    QTest::newRow("save") << QStringLiteral("save");
    QTest::newRow("save, the database named") << QStringLiteral("save named");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("print to a file") << QStringLiteral("print");
    QTest::newRow("print to a hard link to the database") << QStringLiteral("print, linked");
}

// A dialog that lists the data folder while the program reads the database leaves SQLite's locks
// alone: it judges the files by their names and never opens one, so another program still cannot
// take the database for itself (nor, when it closes, take itself for the last user and delete the
// log under this one).
void TstGui::fileDialogsKeepTheDatabaseLocks()
{
    QFETCH(QString, kind);
    test::TempBase tb;
    const QString folder = dataDir(tb.base());
    const QString db = equipmentDbPath(tb.base());
    QSqlQuery read;
    holdRead(tb, read);

    msg::Script boxes;
    BoxCloser qtBoxes;
    bool listed = false;
    auto listThenCancel = [&](QFileDialog *d) {
        listed = waitListed(d->findChild<QFileSystemModel *>(), folder);
        d->reject();
    };
    if (kind == QLatin1String("open")) {
        onModal<QFileDialog>(listThenCancel);
        QCOMPARE(filedlg::openFileName(nullptr, QStringLiteral("打开"), folder), QString());
    } else if (kind == QLatin1String("save")) {
        onModal<QFileDialog>(listThenCancel);
        QCOMPARE(filedlg::saveFileName(nullptr, QStringLiteral("另存为"), folder), QString());
    } else if (kind == QLatin1String("save named")) {
        // a name given to the dialog (the print dialog's browse button passes the name typed)
        onModal<QFileDialog>(listThenCancel);
        QCOMPARE(filedlg::saveFileName(nullptr, QStringLiteral("另存为"), db + QStringLiteral("-shm")), QString());
    } else if (kind == QLatin1String("folder")) {
        onModal<QFileDialog>(listThenCancel);
        QCOMPARE(filedlg::existingDirectory(nullptr, QStringLiteral("请选择数据源路径："), folder), QString());
    } else {
        // The print dialog's file: its browse button, its completer over the folder typed, and
        // printing to the database file itself, or to another name of it.
        QString printed = db;
        if (kind == QLatin1String("print, linked")) {
            printed = QDir(tb.base()).filePath(QStringLiteral("report.pdf"));
            QVERIFY(::link(QFile::encodeName(db).constData(), QFile::encodeName(printed).constData()) == 0);
        }
        bool completed = false;
        QStringList refused;
        onModal<QPrintDialog>([&](QPrintDialog *d) {
            auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *browse = d->findChild<QToolButton *>(QStringLiteral("fileBrowser"));
            if (!printers || !name || !browse)
                return d->reject();
            printers->setCurrentIndex(printers->count() - 1);
            name->setText(QDir(folder).filePath(QStringLiteral("print.pdf")));
            onModal<QFileDialog>(listThenCancel);
            browse->click();

            name->clear();
            name->setFocus();
            // Typed as a person types: at each "/" the completer lists the folder typed so far.
            auto *model = qobject_cast<QFileSystemModel *>(name->completer() ? name->completer()->model() : nullptr);
            for (const QChar c : folder + QLatin1Char('/')) {
                QTest::keyClick(name, c.toLatin1());
                if (c == QLatin1Char('/') && model)
                    completed = waitListed(model, name->text());
            }

            name->setText(printed);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            refused = boxes.texts();
            if (d->isVisible())
                d->reject();
        });
        QPrinter printer;
        QVERIFY(!printing::choosePrinter(printer, nullptr));
        QVERIFY(completed);
        QCOMPARE(refused, QStringList{files::kDataFileRefused});
    }
    QVERIFY(listed);
    QVERIFY(!anotherProcessCanLock(db));
    QVERIFY(!anotherProcessCanLock(db + QStringLiteral("-shm")));
    QVERIFY2(qtBoxes.texts.isEmpty(), qPrintable(qtBoxes.texts.join(QLatin1Char('|'))));
}

void TstGui::dialogsRefuseDataFilesInUse_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("windowText"); // the window's own text for the refusal, if any
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("typed"); // the data file's name typed; another than its own is a hard link to it
    const QString database = QString::fromLatin1(kEquipmentDbFile);
    QTest::newRow("save") << QStringLiteral("save") << QString() << files::kDataFileRefused
                          << QStringLiteral("导出.xlsx") << database;
    QTest::newRow("open") << QStringLiteral("open") << QString() << files::kDataFileNotRead
                          << QStringLiteral("旧数据.mdb") << database;
    const QString own = QStringLiteral("文件路径错误，请更改路径或文件名！");
    QTest::newRow("save, the window's text") << QStringLiteral("save") << own << own << QStringLiteral("备份.db")
                                             << database;
    QTest::newRow("save, a hard link to the database")
        << QStringLiteral("save") << QString() << files::kDataFileRefused << QStringLiteral("导出.xlsx")
        << QStringLiteral("report.pdf");
}

// A data file in use, typed into the dialog by any of its names, is refused there (in a save
// dialog before the question whether to replace it), the dialog stays open for another name, and
// the program keeps its locks on the database.
void TstGui::dialogsRefuseDataFilesInUse()
{
    QFETCH(QString, kind);
    QFETCH(QString, windowText);
    QFETCH(QString, refusal);
    QFETCH(QString, other);
    QFETCH(QString, typed);
    test::TempBase tb;
    const QString folder = dataDir(tb.base());
    const QString db = equipmentDbPath(tb.base());
    if (kind == QLatin1String("open")) {
        QFile existing(QDir(folder).filePath(other));
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    if (const QString link = QDir(folder).filePath(typed); !QFileInfo::exists(link))
        QVERIFY(::link(QFile::encodeName(db).constData(), QFile::encodeName(link).constData()) == 0);
    QSqlQuery read;
    holdRead(tb, read);
    msg::Script boxes;
    BoxCloser qtBoxes;
    bool stayed = false;
    onModal<QFileDialog>([&](QFileDialog *d) {
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        name->selectAll();
        test::typeText(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        stayed = d->isVisible();
        name->selectAll();
        test::typeText(name, other);
        QTest::keyClick(name, Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
    const QString chosen =
        kind == QLatin1String("save")
            ? filedlg::saveFileName(nullptr, QStringLiteral("另存为"), folder, {}, filedlg::Overwrite::Ask, windowText)
            : filedlg::openFileName(nullptr, QStringLiteral("打开"), folder, {}, windowText);
    QVERIFY(stayed);
    QCOMPARE(boxes.texts(), QStringList{refusal});
    QVERIFY2(qtBoxes.texts.isEmpty(), qPrintable(qtBoxes.texts.join(QLatin1Char('|'))));
    QCOMPARE(QFileInfo(chosen).absoluteFilePath(), QFileInfo(QDir(folder).filePath(other)).absoluteFilePath());
    QVERIFY(!anotherProcessCanLock(db));
    QVERIFY(!anotherProcessCanLock(db + QStringLiteral("-shm")));
}

void TstGui::dialogsGoWithTheirOwner_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("message box") << QStringLiteral("box");
    QTest::newRow("file dialog") << QStringLiteral("file");
    QTest::newRow("print dialog") << QStringLiteral("print");
    QTest::newRow("printer set-up") << QStringLiteral("setup");
}

// The window that owns a modal dialog is destroyed while the dialog runs (closed from outside,
// say): the dialog goes with it, once, and the call returns as if it had been cancelled.
void TstGui::dialogsGoWithTheirOwner()
{
    QFETCH(QString, kind);
    auto *owner = new QWidget;
    owner->show();
    const QPointer<QWidget> alive(owner);
    test::onNextModal([owner](QWidget *dialog) {
        if (dialog && dialog->parentWidget() == owner)
            delete owner;
    });
    QPrinter printer;
    if (kind == QLatin1String("box"))
        QVERIFY(!msg::askYesNo(owner, QStringLiteral("继续吗？")));
    else if (kind == QLatin1String("file"))
        QCOMPARE(filedlg::saveFileName(owner, QStringLiteral("另存为")), QString());
    else if (kind == QLatin1String("print"))
        QVERIFY(!printing::choosePrinter(printer, owner));
    else
        QVERIFY(!printing::printerSetup(printer, owner, QStringLiteral("打印机设置")));
    QVERIFY(!alive);
}

QTEST_MAIN(TstGui)
#include "tst_gui.moc"
