#pragma once
#include "core/DbError.h"

#include <QList>

namespace tarvel {

class ItemEditor;

// A window whose item grid and entries run on an ItemEditor: the template-name dialog reads the
// rows of its grid, the template manager resets it after applying a template.
class ItemEditorHost {
public:
    virtual ~ItemEditorHost() = default;
    virtual ItemEditor *itemEditor() = 0;
    // After a template replaced the rows shown: 保存 and 取消 off, 添加 and 删除 on, the grid
    // on, ib_save_add true (for a definition window only while it is in its editing state).
    virtual void afterTemplateApplied() = 0;
};

// A several-machine definition window: its work list is applied to the machines ticked in its
// opener's list.
class WorkListHost : public ItemEditorHost {
public:
    // Replaces the items of every ticked machine by the work list in its own transaction, then
    // shows its own error, or what applied() shows.
    virtual qorva::DbError multidefine() = 0;
    // The same without a message, inside the caller's transaction: a ticked machine another
    // program deleted is skipped and listed in `gone`.
    virtual qorva::DbError applyToTicked(QList<qint64> *gone) = 0;
    // After the work list was applied and its transaction ended: the machines found gone are told
    // and leave the opener's list, and the opener shows its items again.
    virtual void applied(const QList<qint64> &gone) = 0;
    // Reloads the work list into the grid.
    virtual void retrieve_temp() = 0;
};

} // namespace tarvel
