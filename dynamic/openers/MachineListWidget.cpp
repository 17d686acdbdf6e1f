/*
 * Fills and reads plain QListWidget machine lists. Each item carries its display text, its machine
 * key under Qt::UserRole and a tick box, and the readers recover keys, ticks and texts from those
 * items.
 */
#include "openers/MachineListWidget.h"

#include "core/Gbk.h"

#include <QListWidget>

namespace tarvel {

namespace {

QListWidgetItem *makeEntry(const QString &text, qint32 key, bool ticked)
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, key);
    // Adds the tick box to the item's default flags.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

void fillMachineList(QListWidget *list, const MachineRows &rows)
{
    // Updates stay off while the list is cleared and refilled, so it is repainted once rather than
    // per item.
    list->setUpdatesEnabled(false);
    list->clear();
    for (const MachineRow &r : rows)
        list->addItem(makeEntry(qorva::pickListEntry(r.no, r.name), r.id, false));
    list->setUpdatesEnabled(true);
}

QListWidgetItem *appendMachineEntry(QListWidget *list, const QString &text, qint32 key, bool ticked)
{
    QListWidgetItem *item = makeEntry(text, key, ticked);
    list->addItem(item);
    return item;
}

// A null item gives -1.
qint32 machineKey(const QListWidgetItem *item) { return item ? item->data(Qt::UserRole).toInt() : -1; }

QList<qint32> tickedKeys(const QListWidget *list)
{
    QList<qint32> keys;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            keys.append(machineKey(list->item(i)));
    }
    return keys;
}

QHash<qint32, QString> entriesByKey(const QListWidget *list)
{
    QHash<qint32, QString> texts;
    for (int i = 0; i < list->count(); ++i)
        texts.insert(machineKey(list->item(i)), list->item(i)->text());
    return texts;
}

QStringList entryTexts(const QListWidget *list, const QList<qint32> &keys)
{
    const QHash<qint32, QString> texts = entriesByKey(list);
    QStringList out;
    for (const qint32 k : keys)
        out << texts.value(k).simplified();
    return out;
}

} // namespace tarvel
