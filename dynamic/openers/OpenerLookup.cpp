/*
 * Finds a dialog's opener by walking up from a widget through its parents, and switches named
 * controls of a window on or off.
 */
#include "openers/OpenerLookup.h"

#include <QAction>
#include <QWidget>

namespace tarvel {

QWidget *findOpener(QWidget *from, const QString &formName)
{
    // The walk starts at from itself; the name comparison ignores case.
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (w->objectName().compare(formName, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

void setNamedEnabled(QWidget *window, const QStringList &names, bool enabled)
{
    if (!window)
        return;
    for (const QString &name : names) {
        // A widget of that name comes first, then an action; names matching neither are skipped.
        if (auto *w = window->findChild<QWidget *>(name))
            w->setEnabled(enabled);
        else if (auto *a = window->findChild<QAction *>(name))
            a->setEnabled(enabled);
    }
}

} // namespace tarvel
