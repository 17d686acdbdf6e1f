#pragma once
#include "core/RowEdit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tarvel {

// The save of a row the record, plan, order and list windows read before the user edited it,
// run inside the caller's writing transaction: writes only the fields of `edit` (those the user
// changed). When another program changed one of them meanwhile, nothing is written and
// `conflicts` names them for the window to ask (gui::settleConflicts). A row another program
// deleted is DbError::rowGone() (qorva::kRowGoneText), also when the user changed nothing.
qorva::DbError applyRowEdit(const QSqlDatabase &db, const qorva::RowEdit &edit, QList<qorva::FieldConflict> *conflicts);

// The row of `table` a window read, for the statements its save or delete runs (RowKey::stillThere,
// remove, a RowEdit): the row's key `keyColumn` (`table`'s own key, or a column of a list the
// window read by it) and the columns that tell the row read from a row given that key since (keys
// are given again), each with the value the window read of it. Every value is compared as it is
// stored (RowKey::asRead: IS, with the column's collation): a Null only with a Null, a number only
// with that number (2.5 is not 2, 'x3' is not 0), a text only with that text. So the value passed
// is the one the query gave (a QVariant, or a text read as a QString, which keeps a Null), never
// an int or a text made of it. Every key check of the record, plan, order and list windows is
// built here.
qorva::RowKey rowAsRead(const QString &table, const QString &keyColumn, const QVariant &key,
                        std::initializer_list<std::pair<QString, QVariant>> asRead = {});

// Whether the user chose another machine in the equipment box of a record or plan being edited:
// its key or the number the box shows differ from those shown when editing began. (A box that
// shows no number keeps the key chosen before it.)
inline bool machineChanged(qint32 sbnm, const QString &number, qint32 shownSbnm, const QString &shownNumber)
{
    return sbnm != shownSbnm || number != shownNumber;
}

// A whole number as stored: the value of an integer read (a plan's origin, an order's plan);
// nothing for a Null, a fraction or a text, which name no row by number.
std::optional<qint64> storedWholeNumber(const QVariant &value);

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
