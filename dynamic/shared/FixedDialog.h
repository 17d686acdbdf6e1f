#pragma once
#include <QDialog>
#include <QLayout>

namespace tarvel {

// The one place where tarvel makes a dialog of fixed size: a title bar with a close box (or,
// for the save prompt, without one), no minimise or maximise box under any window manager, and
// a size that follows its contents and cannot be dragged. Modal dialogs are centred on their owner.
inline Qt::WindowFlags fixedDialogFlags(bool closeBox = true)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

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
