/*
 * Builds the controls shared by the record, plan and order windows: date boxes that show stored
 * date text, a tracker of the user's date picks, toolbars, dialog buttons, read-only grids and the
 * equipment chooser. MachineChoice keeps only equipment numbers in its list model and reads a
 * machine's facts from the database each time an entry is chosen, filling three line edits. Its
 * list must be in the database's NOCASE order for indexOf's halving search to hit; a linear scan
 * is the fallback.
 */
#include "repairs/gui/WindowParts.h"

#include "core/Clock.h"
#include "core/DateMath.h"
#include "core/KeyedRows.h"
#include "gui/DatePickerBox.h"
#include "gui/DatePicks.h"
#include "gui/MessageBox.h"
#include "repairs/core/Messages.h"
#include "shell/Submain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QAbstractListModel>
#include <QTableView>
#include <QToolBar>

using namespace qorva;

namespace tarvel {

namespace {

// Characters an equipment number takes in the pick lists.
constexpr int kEquipmentNoWidth = 12;

} // namespace

QDate startDay()
{
    // Start-up text that does not parse gives an invalid date, and the clock's today is used
    // instead.
    const QDate day = parseDate(today_text());
    return day.isValid() ? day : Clock::today();
}

void showStoredDate(DatePickerBox *box, const QString &stored, bool withMonth, bool withDay)
{
    // Positions assume "yyyy.mm.dd": the year is the first four characters, the month characters
    // six and seven, the day the last two. For example, "2023.02.30" gives 2023, 2 and 30, and the
    // day is clamped to 28.
    const int year = stored.left(4).toInt();
    const int month = withMonth ? stored.mid(5, 2).toInt() : 1;
    const int day = withDay ? stored.right(2).toInt() : 1;
    // Blocked so that setting the picker is not counted as a user pick by DatePicks and fires no
    // other date handler.
    const QSignalBlocker block(box->picker());
    if (year > 0 && month >= 1 && month <= 12 && day >= 1)
        box->picker()->setDate(QDate(year, month, std::min(day, lastDayOfMonth(year, month).day())));
    else
        setDateOrEmpty(box->picker(), QDate()); // no date: none, not the date of the row shown before
    // The box text is the stored text unchanged, whatever the picker was set to.
    box->setText(stored);
}

DatePicks::DatePicks(DatePickerBox *box) : QObject(box), m_box(box)
{
    // Either a date change or the box's own picked signal marks a pick; the flag stays set until
    // reset().
    connect(box->picker(), &QDateEdit::dateChanged, this, [this] { m_picked = true; });
    connect(box, &DatePickerBox::picked, this, [this] { m_picked = true; });
}

QString DatePicks::entered(const QString &shown) const { return m_picked ? m_box->shownText() : shown; }

QToolBar *keyedToolbar(QWidget *owner, const QList<ToolButton> &buttons, QHash<QString, QAction *> &actions)
{
    auto *toolbar = new QToolBar(owner);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolButton &b : buttons) {
        QAction *a = toolbar->addAction(QString::fromUtf8(b.caption));
        const QString key = QString::fromLatin1(b.key);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tip));
        // The owner is the connection's context, so the handler is disconnected once the owner is
        // destroyed.
        QObject::connect(a, &QAction::triggered, owner, b.run);
        actions.insert(key, a);
    }
    return toolbar;
}

QDialogButtonBox *okCancelButtons(QDialog *dialog, const std::function<void()> &confirm, const QString &cancelName,
                                  const QString &okCaption, const QString &cancelCaption)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(okCaption, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    cancel->setObjectName(cancelName);
    // Only confirm runs on OK; the dialog stays open unless confirm accepts or closes it. As the
    // default button, OK also answers Enter.
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QTableView *listGrid(const QString &name, QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at 22 pixels and columns default to 86 until fitListColumns widens them.
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setDefaultSectionSize(86);
    return grid;
}

void fitListColumns(QTableView *grid, const QHash<int, QStringList> &possible)
{
    QAbstractItemModel *model = grid->model();
    QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics fm(grid->font());
    // Padding per cell is twice the focus frame margin plus one, plus 8; a margin of 2 gives 14
    // pixels.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 8;
    // The rows of the first page at most: a list of the whole plant is not read for its widths.
    const int rows = std::min(model->rowCount(), qorva::kKeyedPageRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = header->sectionSizeHint(c);
        for (int r = 0; r < rows; ++r)
            width = std::max(width, fm.horizontalAdvance(model->index(r, c).data().toString()) + margins);
        for (const QString &text : possible.value(c))
            width = std::max(width, fm.horizontalAdvance(text) + margins);
        grid->setColumnWidth(c, width);
    }
}

// The numbers of the equipment box, held in one block; an entry's text is made when it is shown.
class MachineNumbersModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setNumbers(TextColumn numbers)
    {
        // The reset around the swap makes views drop their indexes into the old numbers.
        beginResetModel();
        m_numbers = std::move(numbers);
        endResetModel();
    }
    const TextColumn &numbers() const { return m_numbers; }

    // A flat list: only the invalid root index has rows.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_numbers.size(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Display and edit roles both give the number, so the combo box's current text is the
        // number itself.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_numbers.at(index.row());
    }

private:
    TextColumn m_numbers;
};

MachineChoice::MachineChoice(QComboBox *combo, QLineEdit *name, QLineEdit *model, QLineEdit *depart)
    : QObject(combo), m_combo(combo), m_boxes{name, model, depart}, m_numbers(new MachineNumbersModel(this))
{
    m_combo->setModel(m_numbers);
    if (auto *view = qobject_cast<QListView *>(m_combo->view()))
        view->setUniformItemSizes(true);
    m_combo->setMaxVisibleItems(20);
    // As wide as a number can be, not measured over the whole plant's numbers.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(kEquipmentNoWidth);
    connect(m_combo, &QComboBox::currentIndexChanged, this, &MachineChoice::chooseIndex);
}

DbError MachineChoice::load(const QSqlDatabase &db)
{
    m_db = db;
    DbError err;
    TextColumn numbers = readMachineNumbers(db, &err);
    // Blocked so that the reset and the cleared index do not call chooseIndex, which would read
    // the database and empty the boxes; m_chosen is left unchanged.
    const QSignalBlocker block(m_combo);
    m_numbers->setNumbers(std::move(numbers));
    m_combo->setCurrentIndex(-1);
    // The list is replaced even when err is set; the caller decides what to report.
    return err;
}

namespace {

// The order of equipment numbers in the database (NOCASE): the bytes of their UTF-8, the case of
// the Latin letters aside.
int compareNumbers(QByteArrayView a, QByteArrayView b)
{
    // Only ASCII A to Z are folded; every other byte, including each byte of a multibyte UTF-8
    // character, compares as unsigned. For example, "ab" equals "AB", and "A1" sorts before "a10"
    // because it is the shorter one with a common prefix.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        uchar x = uchar(a.at(i)), y = uchar(b.at(i));
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

// The list is in the database's number order, so a number is found by halving; should the
// halving miss it, it is looked for entry by entry.
int MachineChoice::indexOf(const QString &no) const
{
    if (no.isEmpty())
        return -1;
    const QByteArray wanted = no.toUtf8();
    const TextColumn &numbers = m_numbers->numbers();
    // A lower-bound search: first ends at the first entry not below wanted.
    int first = 0, count = numbers.size();
    while (count > 0) {
        const int half = count / 2;
        if (compareNumbers(numbers.utf8(first + half), wanted) < 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    if (first < numbers.size() && compareNumbers(numbers.utf8(first), wanted) == 0)
        return first;
    // Reached only when the list is not in this order or the number is absent.
    for (int i = 0; i < numbers.size(); ++i) {
        if (compareNumbers(numbers.utf8(i), wanted) == 0)
            return i;
    }
    return -1;
}

void MachineChoice::choose(const QString &no)
{
    const int index = indexOf(no);
    // Setting the same index emits no currentIndexChanged, so chooseIndex is called directly to
    // read the facts again.
    if (index == m_combo->currentIndex())
        chooseIndex(index); // the boxes follow even when the entry stays
    else
        m_combo->setCurrentIndex(index);
}

QString MachineChoice::number() const { return m_combo->currentIndex() >= 0 ? m_combo->currentText() : QString(); }

void MachineChoice::chooseIndex(int index)
{
    std::optional<MachineFacts> m;
    DbError err;
    // An index of -1 or out of range skips the read, so err stays clear and no warning is shown.
    if (index >= 0 && index < m_numbers->rowCount())
        m = readMachineByNumber(m_db, m_numbers->numbers().at(index), &err);
    if (!m) {
        for (QLineEdit *box : m_boxes)
            box->clear();
        // Warns only for a failed read; a machine the read does not find just empties the boxes.
        if (err)
            msg::warning(m_combo->window(), unknownErrorText(err));
        return;
    }
    m_boxes[0]->setText(m->name);
    m_boxes[1]->setText(m->model);
    m_boxes[2]->setText(m->depart);
    // The id changes only on a successful read; clearing the choice keeps the previous one.
    m_chosen = m->id;
}

} // namespace tarvel
