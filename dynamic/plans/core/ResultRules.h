#pragma once
#include <QStringView>

namespace tarvel {

// What recording a result does, for a plan row (or all rows of a machine in one status) that
// goes from status `from` to status `to`. Executed means "已实施" or "已实施但有问题".
//
//   from -> to                   row status  actual date  definition's last date
//   not done -> executed         to          := D         := D
//   executed -> other executed   to          := D         := D
//   executed -> same             (stays)     := D         := D
//   executed -> not done         to          cleared      := the row's previous date (kept when it has none)
//   not done -> not done         (stays)     (stays)      (stays)
//
// The result dialog of one row also writes the row's own fields (the note, and what a kind
// records besides) in every case; the several-machine dialog never writes them, and writes
// nothing at all from "not done" to "not done".
enum class ResultScope { OneRow, Machines };

struct ResultWrite {
    enum class Actual { Keep, Set, Clear };
    enum class LastDate { Keep, ToActual, ToPrevious };

    bool setsStatus = false; // the rows take the new status and leave the list of the old one
    Actual actual = Actual::Keep;
    LastDate lastDate = LastDate::Keep;
    bool writesFields = false; // the note and the kind's own fields of one row

    bool writesRows() const { return setsStatus || actual != Actual::Keep || writesFields; }
    bool operator==(const ResultWrite &) const = default;
};

bool isExecuted(QStringView status);

ResultWrite resultWrite(QStringView from, QStringView to, ResultScope scope);

} // namespace tarvel
