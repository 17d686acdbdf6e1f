#pragma once
#include "shared/MachineRows.h"

#include <QString>
#include <QStringList>

namespace tarvel {

class MachineList;

enum class MachineListId { List1, List2 };

// The name of a button of a machine list: `name` for List1, `name` followed by "1" for List2 of
// Form_bydy ("Command_del1").
QString listButton(const QString &name, MachineListId which);
// The buttons that follow whether the list has entries: "Command_del", "Command_selall",
// "Command_selnone" and "Command_filter" of the list.
QStringList listEntryButtons(MachineListId which);

// What the shared dialogs use of a definition window: Form_bydy (maintenance, two machine lists
// and a level), Form_djdy, Form_ztjcdy, Form_rhdy, Form_whdy and Form_tsdy.
//
// A window takes part by deriving from QWidget and from this class, with its form name as
// objectName ("Form_djdy"); the dialogs find it by the caller tag (see OpenerLookup.h).
// Besides these members the dialogs switch controls of the window by name, so the window names
// them so: the toolbar action "edit" of Toolbar1, and the buttons of List1 "Command_del",
// "Command_selall", "Command_selnone", "Command_filter", "Command_all" (of List2 of Form_bydy:
// "Command_del1" ... "Command_all1").
//
// Used by the condition picker (refills a list through init_list, sets ib_filter / ib_filter1,
// then List1_Click / List2_Click, or clear_display when nothing was found) and by the
// add-equipment picker (clears ib_listselect, appends ticked entries, sets it again, then calls
// the click member; after a failed add it takes its entries out again).
class DefinitionWindow {
public:
    virtual ~DefinitionWindow() = default;

    QString is_string;            // maintenance level "by1" / "by2" (Form_bydy only)
    qint32 il_sbnm = -1;          // key of the machine shown, −1 for none
    QString is_sbbh;              // its number as the list showed it (a write for it checks both)
    bool ib_listselect = true;    // List1_Click and List2_Click act only while true
    bool ib_filter = false;       // List1 shows a filtered set
    bool ib_filter1 = false;      // List2 shows a filtered set (Form_bydy)
    bool ib_move_complete = false; // a change of the grid's current row fills the item fields only while true

    // The machine list: List1, or List2 of Form_bydy (openers/MachineList.h).
    virtual MachineList *machineList(MachineListId which) = 0;
    // Shows the machine of the list's current entry; does nothing while ib_listselect is false.
    virtual void List1_Click() = 0;
    virtual void List2_Click() {}
    // Empties `alist` and fills it with one entry per row; the default does just that.
    virtual void init_list(const MachineRows &rows, MachineList *alist);
    // After a filter found nothing: the window's loaders called with the key −1 and its detail
    // fields emptied (for Form_djdy: retrieve_djdy(−1), the point fields empty, Combo1 "天",
    // DTPicker1 today; each window as its own list says).
    virtual void clear_display(MachineListId which) = 0;
};

// A window with savers the save prompt calls: the definition windows (but Form_tsdy), their
// multi-machine editors (Form_bydy_define, Form_djdy_define, ...) and Form_rhcl.
class SaveTarget {
public:
    virtual ~SaveTarget() = default;

    bool ib_save_add = true; // true while items are browsed or edited, false while a new one is typed

    // Validates and stores the new row typed into the entry fields, and returns to editing.
    virtual void save_add() = 0;
    // The same, then clears the fields for the next new row.
    virtual void save_and_add() = 0;
};

} // namespace tarvel
