#include "plans/gui/DialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace tarvel {

QPushButton *addOkCancel(QDialog *dialog, QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确  定"), dialog);
    ok->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), dialog);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

} // namespace tarvel
