/*
 * The list window shared by the base-code tables. The constructor builds a read-only, single-row
 * grid over ListModel, with three buttons that dispatch to the subclass's addNew, edit and remove.
 * reread reloads the query, shows only the Setup columns in Setup order, sizes them and picks a
 * current row; load calls it and then widens the grid. Buttons are re-enabled by row count each
 * time the window activates, and afterDelete handles a list that a delete left empty.
 */
#include "basecodes/BaseCodeList.h"

#include "core/QueryRowsModel.h"
#include "gui/BusyCursor.h"
#include "gui/MessageBox.h"
#include "shared/Session.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace qorva::ledger {

namespace {

constexpr int kColumnSpare = 16; // pixels beyond a column's widest text

// The list query's rows, read completely, under the grid's captions; yes/no columns read 是 or 否.
class ListModel : public qorva::QueryRowsModel {
public:
    // Flag fields are kept by name and matched against the query's field names without regard to
    // case.
    ListModel(QStringList flagFields, QObject *parent) : qorva::QueryRowsModel(parent), m_flagFields(std::move(flagFields)) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = qorva::QueryRowsModel::data(index, role);
        // Only DisplayRole is translated; other roles keep the stored number. A null or
        // non-numeric value reads 否, since toInt gives 0.
        if (role == Qt::DisplayRole && isFlag(index.column()))
            return v.toInt() != 0 ? QStringLiteral("是") : QStringLiteral("否");
        return v;
    }

private:
    bool isFlag(int column) const
    {
        return column >= 0 && column < fieldNames().size() && m_flagFields.contains(fieldNames().at(column), Qt::CaseInsensitive);
    }
    QStringList m_flagFields;
};

} // namespace

BaseCodeList::BaseCodeList(Session &session, QWidget *owner, const Setup &setup)
    : LedgerDialog(owner), m_session(session), m_setup(setup)
{
    setObjectName(setup.form);
    setWindowTitle(setup.caption);
    setPlacement(Place::OnMainWindow, setup.topTwips);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height is the font's line height plus 6 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(560, 300);

    m_add = new QPushButton(QStringLiteral("添  加"), this);
    m_add->setObjectName(QStringLiteral("cmdAddNew"));
    m_edit = new QPushButton(QStringLiteral("修  改"), this);
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_delete = new QPushButton(QStringLiteral("删  除"), this);
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    connect(m_add, &QPushButton::clicked, this, [this] { addNew(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_add, m_edit, m_delete})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_grid);
    lay->addLayout(buttons);

    QStringList flags;
    for (const Column &c : setup.columns) {
        if (c.flag)
            flags << QLatin1String(c.field);
    }
    m_model = new ListModel(flags, this);
    for (const Column &c : setup.columns)
        m_model->setCaption(QLatin1String(c.field), QString::fromUtf8(c.caption));
    m_model->setObjectName(QStringLiteral("Data1"));
    m_grid->setModel(m_model);
}

bool BaseCodeList::load()
{
    // A failed read is reported, but load still returns true, so the window opens with whatever
    // rows the model holds.
    if (DbError e = reread()) {
        unsetCursor();
        msg::warning(this, e.text);
    }
    // Wide enough to show every column of the list, and record selectors for hundreds of rows, up
    // to the screen's width.
    const int selectors = std::max(m_grid->verticalHeader()->sizeHint().width(),
                                   m_grid->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 8);
    int width = selectors + m_grid->frameWidth() * 2 + 24;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!m_grid->isColumnHidden(c))
            width += m_grid->columnWidth(c);
    }
    const QScreen *screen = this->screen();
    const int widest = screen ? screen->availableGeometry().width() - 60 : 1200;
    // Example: columns summing to 900 on a 1920-pixel screen give widest 1860 and a width of 900.
    // On a screen narrower than 620 pixels, the inner max keeps the upper bound at 560, so clamp
    // stays valid.
    m_grid->setMinimumWidth(std::clamp(width, 560, std::max(560, widest)));
    updateButtons();
    return true;
}

int BaseCodeList::rowCount() const { return m_model->rowCount(); }

int BaseCodeList::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QVariant BaseCodeList::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_model->rowCount())
        return {};
    return m_model->value(row, field);
}

DbError BaseCodeList::reread(const std::function<bool(int)> &match, int fallback)
{
    BusyCursor busy;
    // The column layout below runs even when the reload failed; the error is returned only at the
    // end.
    const DbError e = m_model->reload(m_session.equipment(), m_setup.query);
    // Only the grid's columns show, in their order.
    QHeaderView *header = m_grid->horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnHidden(c, true);
    for (int i = 0; i < m_setup.columns.size(); ++i) {
        const int c = m_model->fieldIndex(QLatin1String(m_setup.columns.at(i).field));
        if (c < 0)
            continue;
        m_grid->setColumnHidden(c, false);
        // Moves the column from wherever it shows to position i. A Setup field missing from the
        // query is skipped and leaves its position to the next one.
        header->moveSection(header->visualIndex(c), i);
    }
    // Every column as wide as the longest text it can hold (digits or Chinese characters), its
    // caption, or (for rows brought in from elsewhere) its widest text, with room to spare; the
    // last one takes what is left.
    const QFontMetricsF fm(m_grid->font());
    const int margins = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 1;
    for (const Column &col : m_setup.columns) {
        const int c = m_model->fieldIndex(QLatin1String(col.field));
        if (c < 0)
            continue;
        // In code page 936 a Chinese character takes two bytes, so `bytes` is measured as that
        // many digits or half as many 中. Example: bytes 10 compares ten '0' with five 中 and takes
        // the wider.
        const int longest = int(std::ceil(std::max(fm.horizontalAdvance(QString(col.bytes, QLatin1Char('0'))),
                                                   fm.horizontalAdvance(QString(col.bytes / 2, QChar(0x4E2D)))))); // 中
        // (From the texts and the caption, never from the width shown: the last column's is stretched.)
        const QAbstractItemView *view = m_grid;
        // Called through QAbstractItemView because QTableView redeclares sizeHintForColumn as
        // protected.
        const int shown = std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c));
        // Example: content 80 pixels, longest 95 and margins 7 give max(80, 102) + 16 = 118.
        m_grid->setColumnWidth(c, std::max(shown, longest + margins) + kColumnSpare);
    }
    const int n = m_model->rowCount();
    // With no rows nothing is made current, so currentRow() returns -1.
    if (n == 0)
        return e;
    int row = -1;
    // The first matching row wins; the loop stops as soon as row is set.
    for (int r = 0; match && r < n && row < 0; ++r) {
        if (match(r))
            row = r;
    }
    if (row < 0)
        row = std::clamp(fallback, 0, n - 1);
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->scrollTo(m_grid->currentIndex());
    return e;
}

void BaseCodeList::updateButtons()
{
    const bool rows = rowCount() > 0;
    m_edit->setEnabled(rows);
    m_delete->setEnabled(rows);
}

void BaseCodeList::afterDelete()
{
    // Returns early while rows remain or when the Setup has no message (the company record).
    if (rowCount() > 0 || m_setup.emptyMessage.isEmpty())
        return;
    m_edit->setEnabled(false);
    m_delete->setEnabled(false);
    writeStatus(this, statusText());
    msg::warning(this, m_setup.emptyMessage);
}

bool BaseCodeList::event(QEvent *e)
{
    // Runs each time the window becomes active, for example after a modal dialog closes.
    if (e->type() == QEvent::WindowActivate)
        updateButtons();
    return LedgerDialog::event(e);
}

} // namespace qorva::ledger
