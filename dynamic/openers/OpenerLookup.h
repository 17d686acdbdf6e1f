#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace tarvel {

// How a shared dialog reaches the window that opened it. The caller tag names the opener by its
// form name in lower case ("form_djdy" for Form_djdy); dialogs are shown with their opener as
// owner, so the opener is the dialog itself or one of its owners. The form name is the window's
// objectName. Null when no owner carries that name.
QWidget *findOpener(QWidget *from, const QString &formName);

template <class Interface>
Interface *findOpenerAs(QWidget *from, const QString &formName)
{
    return dynamic_cast<Interface *>(findOpener(from, formName));
}

// Enables or disables controls of `window` by their names: buttons and other widgets by
// objectName, toolbar buttons by the objectName of their action (the toolbar key, e.g. "edit").
void setNamedEnabled(QWidget *window, const QStringList &names, bool enabled);

} // namespace tarvel
