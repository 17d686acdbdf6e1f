/*
 * Maps form names to window factories in a static hash that registerWindow fills. Registering a
 * name again replaces its factory. showWindow looks the name up and builds either the registered
 * window or a notice dialog, then runs it modally.
 */
#include "shell/WindowCatalog.h"

#include "gui/Modal.h"
#include "shared/FixedDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace tarvel {

namespace {

QHash<QString, WindowFactory> &catalog()
{
    static QHash<QString, WindowFactory> windows;
    return windows;
}

// The stand-in for a window whose area is not built yet.
QDialog *notAvailable(QWidget *owner, const QString &formName, const QString &caption)
{
    // The title and the notice fall back to the form name when no caption is given. For example,
    // showWindow("Form_x", w) titles the notice "Form_x".
    auto *d = new QDialog(owner);
    d->setObjectName(formName);
    d->setWindowTitle(caption.isEmpty() ? formName : caption);
    auto *layout = new QVBoxLayout(d);
    auto *label = new QLabel(QStringLiteral("“%1”功能尚未提供。").arg(caption.isEmpty() ? formName : caption), d);
    label->setObjectName(QStringLiteral("Label_notice"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(280, 60);
    layout->addWidget(label);
    auto *buttons = new QDialogButtonBox(d);
    QPushButton *ok = buttons->addButton(QStringLiteral("确  定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Command_ok"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    layout->addWidget(buttons);
    makeFixedDialog(d);
    return d;
}

} // namespace

void registerWindow(const QString &formName, WindowFactory factory) { catalog().insert(formName, std::move(factory)); }

bool isRegistered(const QString &formName) { return catalog().contains(formName); }

void showWindow(const QString &formName, QWidget *owner, const QString &caption)
{
    const auto it = catalog().constFind(formName);
    // A registered factory may return null. The check below then skips exec and nothing is shown.
    qorva::gui::Modal<QDialog> window(it != catalog().constEnd() ? (*it)(owner)
                                                                 : notAvailable(owner, formName, caption));
    if (window)
        window->exec();
}

} // namespace tarvel
