#pragma once
#include "definitions/core/Kind.h"

#include "core/DbError.h"
#include "core/RowEdit.h"
#include "shared/MachineRows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvel {

// Templates of definition items: each kind has a header table (*_mbmc: number, name) and a row
// table (*_mbmx) whose rows go with their header (the schema cascades the delete). A template
// row holds the kind's template columns; applying a template copies its rows column for column
// into a machine, a category or the work list of the kind.

struct TemplateHeader {
    qint64 mbbh = 0;
    QString mbmc;
};

// The refusal of a name for a new template ("请输入模板名称！", "输入名称已经存在，请重新输入！"),
// or an empty text. Names are compared without leading and trailing blanks.
QString checkNewTemplateName(const QSqlDatabase &db, const DefinitionKind &kind, const QString &name,
                             qorva::DbError *err = nullptr);
// Stores template `mbbh` named `name` (as typed) with `rows` (values in column order) in one
// transaction. Text Nulls become empty texts, a Null cycle 0; a Null in a required column, or
// no rows at all, stops the save with nothing written.
qorva::DbError saveTemplate(const QSqlDatabase &db, const DefinitionKind &kind, qint64 mbbh, const QString &name,
                     const QList<QVariantList> &rows);
// Stores a new template as saveTemplate does, numbered the largest number plus one (1 for none),
// the number drawn inside the same transaction; `mbbh` receives it. A name another program took
// meanwhile writes nothing: the error carries the refusal of checkNewTemplateName(), which
// `refusal` receives.
qorva::DbError saveNewTemplate(const QSqlDatabase &db, const DefinitionKind &kind, const QString &name,
                               const QList<QVariantList> &rows, qint64 *mbbh = nullptr, QString *refusal = nullptr);

// The templates of a kind in name order.
QList<TemplateHeader> listTemplates(const QSqlDatabase &db, const DefinitionKind &kind, qorva::DbError *err = nullptr);
// The rows of a template: the select for a grid (rowid, then the kind's fields), bound to mbbh.
QString templateRowsSelect(const DefinitionKind &kind);

// A template is named by its number only while it still has the name the window read (`read`):
// the numbers are drawn as the largest plus one, so a new template takes the number of the newest
// one once that is deleted. A template deleted or renamed since the read is DbError::rowGone(),
// nothing written.

// Deletes the template (its rows go with it).
qorva::DbError deleteTemplate(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read);
// The name `name` for the template the window read as `read` (its mbmc); nothing is written when
// the name is the one read.
qorva::DbError renameTemplate(const QSqlDatabase &db, const DefinitionKind &kind, qint64 mbbh,
                              const qorva::RowSnapshot &read, const QString &name,
                              QList<qorva::FieldConflict> *conflicts);

// Applying, each in one transaction (a savepoint inside an open one): replaces the machine rows
// of each machine of `machines` (as the window listed them: key and number), the rows of one
// category, or the whole work list, by the template's rows. A machine another program deleted or
// renumbered meanwhile is given no items: without `gone` it is DbError::rowGone() and nothing is
// replaced; with `gone` it is skipped and listed there.
qorva::DbError applyTemplateToMachines(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read,
                                       const MachineRows &machines, QList<qint64> *gone = nullptr);
qorva::DbError applyTemplateToCategory(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read,
                                       const QString &code);
qorva::DbError applyTemplateToWorkList(const QSqlDatabase &db, const DefinitionKind &kind, const TemplateHeader &read);

} // namespace tarvel
