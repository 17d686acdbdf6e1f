/*
 * Opens the several-machine intactness item window and names its score entry Text_fs, when the
 * kind has an "fs" field.
 */
#include "intactness/gui/Form_whdy_define.h"

#include "definitions/gui/ItemFields.h"

#include <QWidget>

namespace tarvel {

Form_whdy_define::Form_whdy_define(const QSqlDatabase &db, QWidget *owner)
    : MultiMachineWindow(db, templateKind(KindId::Wh), owner)
{
    if (QWidget *score = fields()->entry(kind().indexOf(QStringLiteral("fs"))))
        score->setObjectName(QStringLiteral("Text_fs"));
}

} // namespace tarvel
