/*
 * Writes a chosen material into a definition window's entries. The key goes through the editor as
 * a user edit, while the name and grade are only set as text in their line edits.
 */
#include "lubrication/gui/MaterialTarget.h"

#include "definitions/gui/ItemFields.h"

#include <QLineEdit>

namespace tarvel {

void writePointMaterial(ItemFields *fields, qint64 clnm, const QString &name, const QString &grade)
{
    ItemEditor *editor = fields->editor();
    const DefinitionKind &kind = editor->kind();
    editor->userEdit(kind.indexOf(QStringLiteral("rhclnm")), clnm);
    // The looked-up name and grade follow the key.
    for (const auto &[column, text] : {std::pair{QStringLiteral("rhclmc"), name}, std::pair{QStringLiteral("rhclph"), grade}}) {
        // An entry that is not a QLineEdit is skipped without notice.
        if (auto *edit = qobject_cast<QLineEdit *>(fields->entry(kind.indexOf(column))))
            edit->setText(text);
    }
}

} // namespace tarvel
