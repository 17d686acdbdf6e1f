#pragma once
#include "shared/MachineRows.h"

#include <QHash>
#include <QList>

class QListWidget;
class QListWidgetItem;

namespace tarvel {

// The machine lists of tarvel: one entry per machine, the equipment number padded with blanks to
// 12 bytes of code page 936 followed by the name, the machine key as item data (Qt::UserRole) and
// a tick box.

// Empties `list` and adds one unticked entry per row, in order.
void fillMachineList(QListWidget *list, const MachineRows &rows);
// Appends an entry with the given text and key, ticked or not; returns it.
QListWidgetItem *appendMachineEntry(QListWidget *list, const QString &text, qint32 key, bool ticked);
// The key of an entry (−1 for none).
qint32 machineKey(const QListWidgetItem *item);
// The keys of the ticked entries, in list order.
QList<qint32> tickedKeys(const QListWidget *list);
// The entries' texts by key.
QHash<qint32, QString> entriesByKey(const QListWidget *list);
// The entries' texts of some keys, in the order of `keys`, blanks simplified.
QStringList entryTexts(const QListWidget *list, const QList<qint32> &keys);

} // namespace tarvel
