/*
 * Builds the dBASE import tab: choosing a folder fills a sortable list of its .dbf files, and
 * importing the chosen file runs a DbaseImport on this page's call stack, with hooks that show its
 * questions, warnings and progress in the window. While a run goes, the start button becomes the
 * stop button, the other controls and the first tab are locked, and m_import points at the run so
 * startOrStop can ask it to stop. Each hook touches the page only while a QPointer shows the page
 * still exists; once the page is gone, the run is abandoned and runImport returns without touching
 * any member. The emptying button empties the equipment database after a question.
 */
#include "exchange/DbaseImportPage.h"

#include "exchange/DatabaseEmptying.h"
#include "exchange/DbaseRules.h"
#include "exchange/FrmdbDialog.h"
#include "exchange/frmdbasetoaccess.h"
#include "gui/BusyCursor.h"
#include "gui/FileDialogs.h"
#include "gui/FileIcons.h"
#include "gui/MessageBox.h"
#include "gui/Modal.h"
#include "shared/Controls.h"
#include "shared/Session.h"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

namespace qorva::ledger {

namespace {

const QString kChooseFolder = QStringLiteral("请选择数据源路径：");
const QString kStart = QStringLiteral("导入数据");
const QString kStop = QStringLiteral("取消导入");
// The window is serviced this often while a run goes.
constexpr qint64 kYieldMs = 30;

// The day a file was made, as the system writes short dates; the day it was last written where
// the file system keeps no day of making.
QString fileDay(const QFileInfo &fi)
{
    QDateTime when = fi.birthTime();
    if (!when.isValid())
        when = fi.lastModified();
    // The date is taken in UTC, so a file written near midnight may show the UTC day rather than
    // the local one; with no valid time at all the column stays empty.
    return when.isValid() ? QLocale().toString(when.toUTC().date(), QLocale::ShortFormat) : QString();
}

} // namespace

DbaseImportPage::DbaseImportPage(frmdbasetoaccess &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    auto *note1 = blueLabel(QStringLiteral("本页导入其它设备管理系统以 dBASE III 文件（*.dbf）保存的设备数据。"), this);
    auto *note2 = blueLabel(QStringLiteral("该系统的数据分存于三个文件：设备台帐文件、报废设备文件和调拨设备文件，请逐个选择导入。"), this);
    note2->setWordWrap(true);
    cmdselect = makeButton(this, QStringLiteral("cmdselect"), QStringLiteral("选择路径"));
    Label1 = new QLabel(kChooseFolder, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(300);
    // A long path is cut at the window's edge, not widening it.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("文件名"), QStringLiteral("大小"), QStringLiteral("类型"), QStringLiteral("日期")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(true);
    // Index -1 marks no column as sorted, so the list keeps the directory's case-insensitive name
    // order until a header is clicked.
    ListView1->header()->setSortIndicator(-1, Qt::AscendingOrder);
    ListView1->setColumnWidth(0, 160);
    ListView1->setColumnWidth(1, 70);
    ListView1->setColumnWidth(2, 120);
    ListView1->setMinimumHeight(180);
    cmddatain = makeButton(this, QStringLiteral("cmddatain"), kStart);
    cmddatain->setEnabled(false);
    cmdclear = makeButton(this, QStringLiteral("cmdclear"), QStringLiteral("清空数据库"));
    // The icon cache starts with an empty "dummy" entry; fillList puts it back in that same state
    // before each listing.
    ImageList1.insert(QStringLiteral("dummy"), QIcon());

    auto *lay = new QGridLayout(this);
    lay->addWidget(note1, 0, 0, 1, 2);
    lay->addWidget(note2, 1, 0, 1, 2);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(Label1, 1);
    folderRow->addWidget(cmdselect);
    lay->addLayout(folderRow, 2, 0, 1, 2);
    lay->addWidget(ListView1, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmddatain);
    buttons->addWidget(cmdclear);
    lay->addLayout(buttons, 4, 0, 1, 2);

    connect(cmdselect, &QPushButton::clicked, this, &DbaseImportPage::chooseFolder);
    connect(cmddatain, &QPushButton::clicked, this, &DbaseImportPage::startOrStop);
    connect(cmdclear, &QPushButton::clicked, this, &DbaseImportPage::emptyDatabase);
    connect(ListView1, &QTreeWidget::currentItemChanged, this, &DbaseImportPage::enableImportByItem);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &DbaseImportPage::sortBy);
}

DbaseImportPage::~DbaseImportPage() = default;

void DbaseImportPage::setClearEnabled(bool on) { cmdclear->setEnabled(on); }

void DbaseImportPage::chooseFolder()
{
    QString folder = filedlg::existingDirectory(&m_window, QStringLiteral("请选择数据源路径： "), m_folder);
    if (folder.isEmpty())
        return;
    // The trailing separator gives the folder the form that fillList expects.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // For an unreadable folder, m_folder, the label and the list all stay as they were; the
    // message carries the number 13.
    if (!QDir(folder).isReadable()) {
        msg::critical(&m_window,
                      QStringLiteral("异常错误 %1无法读取文件夹“%2”  来自于dBASE").arg(13).arg(QDir::toNativeSeparators(folder)),
                      kProgramTitle);
        return;
    }
    m_folder = folder;
    Label1->setText(QStringLiteral("当前路径：") + QDir::toNativeSeparators(folder));
    Label1->setToolTip(Label1->text());
    fillList(folder);
}

void DbaseImportPage::fillList(const QString &folder)
{
    BusyCursor busy;
    ListView1->clear();
    // Clearing the list leaves no current item, so the import button is turned off with it.
    cmddatain->setEnabled(false);
    ImageList1.clear();
    ImageList1.insert(QStringLiteral("dummy"), QIcon());
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.dbf")}); // letter case ignored
    // Hidden is included so that hidden .dbf files are listed as well.
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QFileInfoList files = dir.entryInfoList();
    // For a folder without dBASE files, the list stays empty and the import button stays off.
    if (files.isEmpty()) {
        msg::warning(&m_window, kNoDbaseFiles);
        return;
    }
    // Types and icons by the file names: a file is opened only to be imported.
    const QAbstractFileIconProvider &icons = *gui::fileNameIcons();
    int added = 0;
    for (const QFileInfo &fi : files) {
        // The lower-cased type is the cache key, so the first file of each type supplies the icon
        // that every later file of that type shares.
        const QString type = icons.type(fi).toLower();
        if (!ImageList1.contains(type))
            ImageList1.insert(type, icons.icon(fi));
        // The shown name is lower-cased, but the full path kept under Qt::UserRole is what
        // runImport opens.
        auto *item = new QTreeWidgetItem(ListView1, {fi.fileName().toLower(), dbaseFileSize(fi.size()), type, fileDay(fi)});
        item->setIcon(0, ImageList1.value(type));
        item->setData(0, Qt::UserRole, fi.absoluteFilePath());
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // No events are processed during the listing, so the view is repainted every 25 items to
        // show its progress under the busy cursor.
        if (++added % 25 == 0)
            ListView1->viewport()->repaint();
    }
    // Only the name, size and type columns are fitted to their contents; the date column keeps its
    // width.
    for (int c = 0; c < 3; ++c)
        ListView1->resizeColumnToContents(c);
}

void DbaseImportPage::enableImportByItem()
{
    // While a run goes, the button is the stop button, and a change of the current item must not
    // turn it off.
    if (isRunning())
        return;
    const QTreeWidgetItem *item = ListView1->currentItem();
    cmddatain->setEnabled(item && !item->text(0).isEmpty());
}

void DbaseImportPage::sortBy(int column)
{
    // Each click reverses the order whatever column it hits; m_order starts at Descending, so the
    // first click sorts ascending, and a click on a second column then sorts that column
    // descending.
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(column, m_order);
    ListView1->header()->setSortIndicator(column, m_order);
}

void DbaseImportPage::startOrStop()
{
    // The button's text is the only state kept: kStart when idle, kStop while a run goes.
    if (cmddatain->text() == kStart) {
        runImport();
        return;
    }
    // A stop request: the run asks before it stores its next machine.
    if (m_import)
        m_import->requestStop();
}

void DbaseImportPage::emptyDatabase()
{
    // The question defaults to No.
    if (!msg::askWarning(&m_window, kEmptyQuestion, msg::kTitleOperation, QMessageBox::No))
        return;
    DbError e;
    {
        // The busy cursor is scoped to the emptying alone, so it is already gone when a message
        // appears.
        BusyCursor busy;
        e = DatabaseEmptying(m_window.session().equipment()).run();
    }
    if (e) {
        msg::warning(&m_window, emptyingFailure(e.code, e.text, false));
        return;
    }
    // The emptying button is turned off only after a successful emptying; after a failure it stays
    // available.
    cmdclear->setEnabled(false);
}

OverwriteAnswer DbaseImportPage::askOverwrite(const QString &question)
{
    // The answer is read back from the window's PdCancel, PdAll and flag after exec; if the dialog
    // tests false or PdCancel is set, the answer is Closed.
    gui::Modal dialog(new FrmdbDialog(m_window));
    dialog->setQuestion(question);
    dialog->exec();
    if (!dialog || m_window.PdCancel)
        return OverwriteAnswer::Closed;
    if (m_window.PdAll)
        return m_window.flag ? OverwriteAnswer::AllYes : OverwriteAnswer::AllNo;
    return m_window.flag ? OverwriteAnswer::Yes : OverwriteAnswer::No;
}

void DbaseImportPage::stepFailed(const DbaseStepError &e)
{
    if (e.missingColumn) {
        // Only the first missing column since the page was made gets the warning; std::exchange
        // sets the flag and returns its old value, so later missing columns stay silent.
        if (!std::exchange(m_missingReported, true))
            msg::warning(&m_window, kMissingColumnWarning, QStringLiteral("警告"));
        return;
    }
    // Every other failed step gets its own message.
    msg::critical(&m_window, DbaseImport::stepErrorMessage(e), kProgramTitle);
}

void DbaseImportPage::yield()
{
    if (m_sinceYield.elapsed() < kYieldMs)
        return;
    // The progress text reaches the label only here, so the label may lag behind the run by up to
    // kYieldMs.
    Label1->setText(m_progress);
    const QPointer<DbaseImportPage> alive(this);
    QCoreApplication::processEvents();
    if (alive) // the window may have been destroyed meanwhile
        m_sinceYield.restart();
}

void DbaseImportPage::runImport()
{
    const QTreeWidgetItem *item = ListView1->currentItem();
    // This repeats the check of enableImportByItem, since the list may have changed since the
    // button was enabled.
    if (!item || item->text(0).isEmpty())
        return;
    // yield writes the progress into the folder label, so the label's text is saved here and put
    // back after the run.
    const QString remembered = Label1->text();
    const QString path = item->data(0, Qt::UserRole).toString();
    // The table name is the file name without its four-character ".dbf"; for example, "sb.dbf"
    // gives "sb".
    const QString table = item->text(0).left(item->text(0).size() - 4);
    // These window fields are reset so that an "all" answer from a previous run does not answer
    // this run's first question.
    m_window.PdAll = false;
    m_window.flag = false;
    cmddatain->setText(kStop);
    // Only the stop button works while the run goes.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdselect, cmdclear, ListView1})
        w->setEnabled(false);
    m_window.lockFirstTab(true);

    // A question, a message or a yield runs the event loop, and the window may be destroyed in it
    // (closed from outside, the program ending), the page with it. The run is the caller's, so it
    // outlives the page; a hook works the page only while it is there, and once it has gone the
    // run is abandoned and nothing of the page is touched again.
    const QPointer<DbaseImportPage> alive(this);
    // The run lives on this stack frame; m_import is set only while run() is on the stack.
    DbaseImport import(m_window.session().equipment());
    m_import = &import;
    // alive is tested both before and after the work, because the work itself may run the event
    // loop and destroy the page.
    const auto onPage = [&alive, &import](const auto &work) {
        if (alive)
            work();
        if (!alive)
            import.abandon();
    };
    DbaseImport::Hooks hooks;
    hooks.askOverwrite = [&](const QString &q) {
        // These defaults are what a hook returns once the page is gone: Closed for the overwrite
        // question and true (stop) for the confirmation.
        OverwriteAnswer a = OverwriteAnswer::Closed;
        onPage([&] { a = askOverwrite(q); });
        return a;
    };
    hooks.confirmStop = [&] {
        bool stop = true;
        onPage([&] { stop = msg::askWarning(&m_window, kStopQuestion); });
        return stop;
    };
    // Progress is only stored here; yield shows it.
    hooks.progress = [&](const QString &text) { onPage([&] { m_progress = text; }); };
    hooks.yield = [&] { onPage([&] { yield(); }); };
    hooks.stepFailed = [&](const DbaseStepError &e) { onPage([&] { stepFailed(e); }); };
    hooks.notice = [&](const QString &text) { onPage([&] { msg::warning(&m_window, text); }); };
    // The timer starts here, so the first yield waits a full kYieldMs.
    m_sinceYield.start();
    const DbaseImport::Outcome outcome = import.run(path, table, hooks);
    if (!alive)
        return; // the page went with its window
    // m_import must be cleared before enableImportByItem, which does nothing while isRunning() is
    // true.
    m_import = nullptr;

    cmddatain->setText(kStart);
    Label1->setText(remembered);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdselect, cmdclear, ListView1})
        w->setEnabled(true);
    m_window.lockFirstTab(false);
    enableImportByItem();
    // The closing message: why the run failed, and the memos it could not read.
    QStringList closing;
    // Stopped and Cancelled runs end silently; a failure message and the memo notice are shown
    // together in one warning.
    if (outcome.end == DbaseImport::End::Failed)
        closing << outcome.message;
    if (!outcome.memoNotice.isEmpty())
        closing << outcome.memoNotice;
    if (!closing.isEmpty())
        msg::warning(&m_window, closing.join(QLatin1Char('\n')));
}

} // namespace qorva::ledger
