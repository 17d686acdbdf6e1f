/*
 * Sets up read-only list grids and shows a chosen set of columns from a query's fields. GridModel
 * is a proxy that keeps a caption and a display format for each field. showColumns fills those
 * from the GridColumn list and binds the proxy to the grid. It then orders and hides sections to
 * match the list and widens each shown column to at least its width in twips.
 */
#include "shared/GridColumns.h"

#include "report/Format.h"

#include <QHeaderView>
#include <QTableView>

namespace quillet {

namespace {
constexpr int kMeasuredRows = 40;
} // namespace

void setupGrid(QTableView *grid, const QString &name)
{
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep a fixed height of the font's height plus 6 pixels, so rows are never sized to
    // their contents.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    // Columns fit the rows of the first screen or so: a grid not yet shown would otherwise measure
    // its first thousand rows, reading pages of the list it shows for nothing.
    grid->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
    grid->verticalHeader()->setResizeContentsPrecision(kMeasuredRows);
}

void GridModel::setColumns(const QStringList &fields, const QList<GridColumn> &columns)
{
    // Both lists are indexed by the field's position in the result, not by the column list. Names
    // match without regard to case. Fields the list does not name keep empty text and show as the
    // source gives them.
    m_formats = QList<QString>(fields.size());
    m_captions = QList<QString>(fields.size());
    for (const GridColumn &c : columns) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) {
                m_formats[i] = QString::fromUtf8(c.format);
                m_captions[i] = QString::fromUtf8(c.caption);
            }
        }
    }
    // The captions changed without a new model, so the header is told to redraw them.
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return QIdentityProxyModel::data(index, role);
    // Formats work on the raw value, not on the source's display text.
    const QVariant v = QIdentityProxyModel::data(index, Qt::EditRole);
    const int type = v.typeId();
    if (role == Qt::TextAlignmentRole) {
        // Only integers and doubles are right-aligned; every other value takes the view's default
        // alignment.
        const bool number = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
        return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    const QString format = m_formats.value(index.column());
    if (format.isEmpty())
        return QIdentityProxyModel::data(index, role);
    return qorva::report::formatValue(v, format);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && !m_captions.value(section).isEmpty())
        return m_captions.at(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

void showColumns(QTableView *grid, GridModel *model, const QStringList &fields, const QList<GridColumn> &columns)
{
    model->setColumns(fields, columns);
    // Captions are set before the model is bound, so the header shows them from the first paint.
    if (grid->model() != model)
        grid->setModel(model);
    QHeaderView *header = grid->horizontalHeader();
    QList<bool> shown(fields.size(), false);
    int visual = 0;
    for (const GridColumn &c : columns) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).compare(QLatin1String(c.field), Qt::CaseInsensitive) != 0)
                continue;
            shown[i] = true;
            // Sections move into the column list's order: the n-th match goes to visual place n,
            // whatever its place in the result.
            header->moveSection(header->visualIndex(i), visual++);
        }
    }
    for (int i = 0; i < fields.size(); ++i)
        grid->setColumnHidden(i, !shown.at(i));
    for (const GridColumn &c : columns) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).compare(QLatin1String(c.field), Qt::CaseInsensitive) != 0)
                continue;
            grid->resizeColumnToContents(i); // the caption and the values in view
            // The least width is twips / 15 pixels, so a 1515-twip column gets at least 101
            // pixels, more if its caption or values need it.
            grid->setColumnWidth(i, std::max(c.twips / 15, grid->columnWidth(i)));
        }
    }
}

} // namespace quillet
