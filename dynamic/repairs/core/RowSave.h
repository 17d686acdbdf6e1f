#pragma once
#include "core/RowEdit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace tarvel {

// The save of a row the record, plan, order and list windows read before the user edited it,
// run inside the caller's writing transaction: writes only the fields of `edit` (those the user
// changed). When another program changed one of them meanwhile, nothing is written and
// `conflicts` names them for the window to ask (gui::settleConflicts). A row another program
// deleted is DbError::rowGone() (qorva::kRowGoneText), also when the user changed nothing.
qorva::DbError applyRowEdit(const QSqlDatabase &db, const qorva::RowEdit &edit, QList<qorva::FieldConflict> *conflicts);

// A key text the window read (a sheet number, a day, a name), bound for `ifnull(column, '') = ?`:
// the lists read a Null as an empty text, so an empty one read stands for Null too.
inline QVariant textAsRead(const QString &text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

// A figure box of the record, plan and order windows: what it holds now, what it showed when the
// row was read, and its caption.
struct FigureBox {
    const QString &typed;
    const QString &shown;
    QString caption;
};
// The refusal of the first figure too large to be held (it would be stored as 0): “<caption>”的数值
// 超出允许的范围！; empty when none is. A figure of an edited row left as shown is not checked again:
// another program, an import or an older version may have stored one the box would refuse.
// `*at` gives the place of the box refused among `boxes`.
QString figureRefusal(bool edited, std::initializer_list<FigureBox> boxes, int *at = nullptr);

} // namespace tarvel
