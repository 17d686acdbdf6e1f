/*
 * Reads and sets a table view's current row through the index of column 0 in its model.
 */
#include "shared/GridRows.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace tarvel {

int currentGridRow(const QTableView *grid)
{
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void setCurrentGridRow(QTableView *grid, int row)
{
    // A grid with no model counts as having no rows, so any row clears the current index.
    if (!grid->model() || row < 0 || row >= grid->model()->rowCount()) {
        if (grid->selectionModel())
            grid->selectionModel()->clearCurrentIndex();
        return;
    }
    const QModelIndex index = grid->model()->index(row, 0);
    grid->setCurrentIndex(index);
    grid->scrollTo(index);
}

} // namespace tarvel
