#pragma once

class QTableView;

namespace tarvel {

// The grid's current row (-1 for none).
int currentGridRow(const QTableView *grid);
// Makes row `row` of a grid current and shows it; a row outside the grid leaves none current.
void setCurrentGridRow(QTableView *grid, int row);

} // namespace tarvel
