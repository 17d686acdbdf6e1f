#pragma once

class QTableView;

namespace qorva::gui {

// Sizes every shown column of the grid for its caption and its longest value (among the first
// two hundred rows and those in view), now and at each reading of its model, within bounds that keep a long remark
// from taking the whole grid; the last column takes the room left over.
void fitColumnsToContents(QTableView *grid);

} // namespace qorva::gui
