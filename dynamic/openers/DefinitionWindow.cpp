/*
 * Names of the machine list buttons, and the default refill of a definition window's list.
 */
#include "openers/DefinitionWindow.h"

#include "openers/MachineList.h"

namespace tarvel {

QString listButton(const QString &name, MachineListId which)
{
    // For example, "Command_del" becomes "Command_del1" for List2.
    return which == MachineListId::List2 ? name + QLatin1Char('1') : name;
}

QStringList listEntryButtons(MachineListId which)
{
    QStringList names;
    for (const char *name : {"Command_del", "Command_selall", "Command_selnone", "Command_filter"})
        names << listButton(QString::fromLatin1(name), which);
    return names;
}

void DefinitionWindow::init_list(const MachineRows &rows, MachineList *alist) { fillMachineList(alist, rows); }

} // namespace tarvel
