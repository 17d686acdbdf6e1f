#pragma once
#include "core/DbError.h"

#include <QStringList>
#include <Qt>

class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace tarvel {

// What the plan dialogs share in their look: a fixed border with a caption and a close box but no
// minimise or maximise box, and the row of "确  定" (Command1) and "取  消" (Command2, which
// closes without writing) centred under the fields.
inline constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Adds the two buttons to `layout` and returns "确  定".
QPushButton *addOkCancel(QDialog *dialog, QBoxLayout *layout);

// The row "部门：" with the department list (Combo1) of a print window, added to `layout`.
QComboBox *addDepartmentRow(QWidget *parent, QBoxLayout *layout);
// The department list of a print window: "全部" and `departments`, "全部" chosen; nothing when
// there is none. A failed reading (`err`) is shown over `window`.
void addDepartmentChoices(QWidget *window, QComboBox *combo, const QStringList &departments, const qorva::DbError &err);

} // namespace tarvel
