#pragma once
#include <QString>
#include "core/DbError.h"
#include "plans/core/CareKind.h"
#include "plans/core/Execution.h"

#include <QList>
#include <QSqlDatabase>

#include <memory>

class QWidget;

namespace tarvel {

// The entries of the result dialog of one row besides status and date: the note of spot
// inspection and condition monitoring, or what lubrication records besides (lubricant, quantity,
// who did it). The dialog places the widget under the date, loads the row into it, and writes
// its values with the result (ResultScope::OneRow: in every case).
class ResultFields {
public:
    virtual ~ResultFields() = default;
    virtual QWidget *widget(QWidget *parent) = 0;
    // Shows the row's fields; `read` receives them as read.
    virtual qorva::DbError load(const QSqlDatabase &db, const CareKind &kind, qint32 mainId, qorva::RowSnapshot *read) = 0;
    // The fields as the entries hold them, named as the dialog names them.
    virtual QList<FieldValue> values() const = 0;
    // Why the values cannot be written (a number too large for its column); empty when they can.
    virtual QString refusal() const { return {}; }
    virtual void setReadOnly(bool readOnly) = 0;
};

// "情况说明：" with the row's note (kind.note), at most 50 bytes of code page 936; several lines
// or one.
std::unique_ptr<ResultFields> noteField(bool severalLines);

} // namespace tarvel
