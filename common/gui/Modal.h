#pragma once
#include <QPointer>

namespace qorva::gui {

// A modal dialog made on the heap with its owner window as parent, run with exec():
//
//     gui::Modal dialog(new SomeDialog(this));
//     dialog->exec();
//     if (!dialog)
//         return; // the owner went while the dialog ran
//
// The owner may be destroyed while the dialog runs (its window closed from outside, the program
// ending); the dialog then goes with it, where one on the stack would be freed a second time. The
// holder then holds nothing, exec() has returned QDialog::Rejected, and the caller leaves at once
// without touching its window, which is gone (and the caller with it, when it was that window).
// Otherwise the dialog is deleted when the holder goes out of scope.
template <class D>
class Modal {
public:
    explicit Modal(D *dialog) : m_dialog(dialog) {}
    ~Modal() { delete m_dialog.data(); }
    Modal(const Modal &) = delete;
    Modal &operator=(const Modal &) = delete;

    D *operator->() const { return m_dialog.data(); }
    D &operator*() const { return *m_dialog; }
    D *get() const { return m_dialog.data(); }
    // False once the dialog went with its owner.
    explicit operator bool() const { return !m_dialog.isNull(); }

private:
    QPointer<D> m_dialog;
};

} // namespace qorva::gui
