#pragma once
#include "gui/FixedDialog.h"

#include <QDialog>
#include <QLayout>

namespace tarvel {

// tarvel's dialogs of fixed size: the suite's fixed-dialog flags (a close box, or for the save
// prompt none), and a size that follows the layout and cannot be dragged. Modal dialogs are
// centred on their owner.
using qorva::gui::fixedDialogFlags;

// Applies the flags to `dialog` and fixes its size to its layout's (call once the layout is built),
// so the window manager learns the fixed size when the dialog is first mapped.
inline void makeFixedDialog(QDialog *dialog, bool closeBox = true)
{
    dialog->setWindowFlags(fixedDialogFlags(closeBox));
    if (QLayout *layout = dialog->layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->activate();
    }
}

} // namespace tarvel
