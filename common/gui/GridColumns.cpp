#include "gui/GridColumns.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace qorva::gui {

namespace {

constexpr int kNarrowest = 36;
constexpr int kWidest = 260;
constexpr int kSpare = 10; // room beside the text, as the base-code lists keep
constexpr int kRowsMeasured = 200;

void fitNow(QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    const QHeaderView *header = grid->horizontalHeader();
    const QAbstractItemView *view = grid; // sizeHintForColumn is public there
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const int need = std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c)) + kSpare;
        grid->setColumnWidth(c, std::clamp(need, kNarrowest, kWidest));
    }
}

} // namespace

void fitColumnsToContents(QTableView *grid)
{
    // The first rows stand for the rest: a list of the whole plant is not measured row by row.
    grid->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
    fitNow(grid);
    if (const QAbstractItemModel *model = grid->model()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid] { fitNow(grid); });
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, grid, [grid] { fitNow(grid); });
    }
}

} // namespace qorva::gui
