#include "shared/GridColumns.h"

#include "report/Format.h"

#include <QHeaderView>
#include <QTableView>

namespace quillet {

void setupGrid(QTableView *grid, const QString &name)
{
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    grid->setItemDelegate(new FormatDelegate(grid));
}

void showColumns(QTableView *grid, const QStringList &fields, const QList<GridColumn> &columns)
{
    QHeaderView *header = grid->horizontalHeader();
    QList<QString> formats(fields.size());
    QList<bool> shown(fields.size(), false);
    int visual = 0;
    for (const GridColumn &c : columns) {
        int logical = -1;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
                logical = i;
        }
        if (logical < 0)
            continue;
        shown[logical] = true;
        formats[logical] = QString::fromUtf8(c.format);
        header->moveSection(header->visualIndex(logical), visual++);
    }
    for (int i = 0; i < fields.size(); ++i)
        grid->setColumnHidden(i, !shown.at(i));
    if (auto *d = dynamic_cast<FormatDelegate *>(grid->itemDelegate()))
        d->setFormats(formats);
    for (const GridColumn &c : columns) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).compare(QLatin1String(c.field), Qt::CaseInsensitive) != 0)
                continue;
            grid->resizeColumnToContents(i); // the caption and the values in view
            grid->setColumnWidth(i, std::max(c.twips / 15, grid->columnWidth(i)));
        }
    }
}

void FormatDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant v = index.data();
    const QString format = m_formats.value(index.column());
    if (!format.isEmpty())
        option->text = qorva::report::formatValue(v, format);
    const int type = v.typeId();
    if (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int)
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace quillet
