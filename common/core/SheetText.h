#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qorva::workbook {

// A cell of a workbook holds at most this many characters; the workbook writer refuses a longer
// text and leaves the cell empty.
inline constexpr int kCellTextMost = 32767;

// `text` as a cell holds it, in UTF-8 for the workbook writer: the whole text, or its first
// 32,767 characters when it is longer (a character of two UTF-16 units is never split, so the
// UTF-8 form ends on a whole character). `*cut` is set when the text was shortened and left as it
// is otherwise, so that one flag tells whether any cell of a row was cut.
QByteArray cellText(const QString &text, bool *cut);

// A row with a text cut, as cutRowsNote() names it: "第5行（设备编号A01）" for the row numbered 4
// from 0 in the sheet.
QString cutRowName(qsizetype sheetRow, const QString &number);

// What the user is told after a workbook was written with texts cut: the rows (as `rows` names
// them, "第5行（设备编号A01）"), the first twenty of them and how many there were.
QString cutRowsNote(const QStringList &rows);

} // namespace qorva::workbook
