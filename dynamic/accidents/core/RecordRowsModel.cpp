/*
 * Presents record rows to the grid through the shared rows model. Rows are keyed by record number,
 * and columns 8 to 12 are handed over as the amount columns.
 */
#include "accidents/core/RecordRowsModel.h"

namespace tarvel {

namespace {
// Equals kRecordAmountField, the index of the first amount in the field list.
inline constexpr int kFirstAmount = 8;
} // namespace

RecordRowsModel::RecordRowsModel(const QStringList &captions, QObject *parent)
    : RowsModel<RecordRow>(
          captions, &RecordRowsModel::cellText, [](const RecordRow &r) { return r.nm; },
          {kFirstAmount, kFirstAmount + 1, kFirstAmount + 2, kFirstAmount + 3, kFirstAmount + 4}, parent)
{
}

QString RecordRowsModel::cellText(const RecordRow &r, int column)
{
    switch (column) {
    case 0:
        return r.equipmentNo;
    case 1:
        return r.equipmentName;
    case 2:
        return r.model;
    case 3:
        return r.depart;
    case 4:
        return r.fsrq;
    case 5:
        return r.zrr;
    case 6:
        return r.sgnx;
    case 7:
        return r.sgyy;
    default:
        break;
    }
    // Columns 8 to 12 map to amounts 0 to 4, so column 10 gives wxgs; any other column gives an
    // empty text.
    const int amount = column - kFirstAmount;
    if (amount < 0 || amount >= kAmountCount)
        return {};
    return amountText(r.amounts[amount]);
}

} // namespace tarvel
