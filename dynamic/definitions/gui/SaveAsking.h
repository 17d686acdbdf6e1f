#pragma once
#include "definitions/core/ItemEditor.h" // EditOutcome

#include "gui/EditConflicts.h"

class QWidget;

namespace tarvel {

// 保存 of the row an editor (ItemEditor, MaterialEditor) edits: when fields the user changed were
// also changed in the file meanwhile, asks the user and saves again with the answer; the outcome
// stays Conflicted (no message, the input kept) when the user goes back to editing (取消).
template <class Editor>
EditOutcome saveAsking(Editor &editor, QWidget *parent)
{
    EditOutcome o = editor.saveEdit();
    while (o.status == EditOutcome::Conflicted
           && qorva::gui::settleConflicts(parent, editor.currentSnapshot(), o.conflicts))
        o = editor.saveEdit();
    return o;
}

} // namespace tarvel
