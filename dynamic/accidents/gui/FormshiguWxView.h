#pragma once
#include "accidents/core/RecordKind.h"
#include "accidents/core/RecordStore.h"

#include <QDialog>

namespace tarvel {

// "查看设备维修计划" (FormshiguWxView, FormguzhangWxView): read-only, the machine of a record and
// the repair plan now in force for it, with whether it has been repaired.
class FormshiguWxView : public QDialog {
    Q_OBJECT
public:
    FormshiguWxView(const RecordKind &kind, const RecordRow &record, QWidget *owner);

};

} // namespace tarvel
