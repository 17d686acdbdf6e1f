#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"

#include <QSqlDatabase>
#include <QString>

#include <array>

namespace qorva::ledger {

// The page margins of the ledger's prints as the margins window edits them: millimetres in the
// first row of `yebianju`, in the order left, right, top, bottom. The prints read the same row
// (report::readMargins); an empty table keeps the margins each report was designed with.
using MarginTexts = std::array<QString, 4>;

// A margin box takes at most this many characters.
inline constexpr int kMarginBoxChars = 5;
// A margin lies between 0 and this many millimetres, typed or stepped by the arrows.
inline constexpr double kMaxMargin = 100;
// The boxes' labels, in the order of MarginTexts.
inline const std::array<QString, 4> kMarginCaptions{QStringLiteral("左边距"), QStringLiteral("右边距"),
                                                    QStringLiteral("上边距"), QStringLiteral("下边距")};

// What the window shows: the first row's margins, or 1, 1, 24, 24 when the table is empty.
// `read`, when given, receives the row's columns as read (absent when the table is empty).
MarginTexts marginTexts(const QSqlDatabase &db, DbError *err = nullptr, RowSnapshot *read = nullptr);

// Stores the texts in the first row, adding the row with all four when the table was empty when
// the window read it; an empty box stores 0. A text that is no number (two points, say) stores
// nothing and is refused with kMarginNotNumber, one over kMaxMargin with the range message naming
// its box. Of a row that is there, only the margins the user edited are checked and written: a
// box marked in `edited`, or whose text differs from `shown` (the texts the window showed; a
// stored figure too long for its box shows cut, and stays as stored unless the user edits the
// box, even back to what it showed). When one of them was changed in the file too since `read`,
// nothing is written and `conflicts` names it. A row read that another program deleted
// meanwhile is DbError::rowGone() and nothing is written. One transaction.
DbError saveMargins(const QSqlDatabase &db, const MarginTexts &texts, const RowSnapshot &read, const MarginTexts &shown,
                    QList<FieldConflict> *conflicts, const std::array<bool, 4> &edited = {});
inline const QString kMarginNotNumber = QStringLiteral("数据类型转换错误。");

} // namespace qorva::ledger
