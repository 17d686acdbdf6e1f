#pragma once
#include "accidents/core/RecordStore.h"
#include "repairs/core/RowsModel.h"

namespace tarvel {

// The record list as the grid shows it: the thirteen columns of the list, the five amounts with
// two decimals, read-only. The rows are read whole, so no statement stays open.
class RecordRowsModel : public RowsModel<RecordRow> {
public:
    explicit RecordRowsModel(const QStringList &captions, QObject *parent = nullptr);

    // The text of a cell, as shown.
    static QString cellText(const RecordRow &r, int column);
};

} // namespace tarvel
