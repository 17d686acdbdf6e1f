#pragma once
#include "core/DbError.h"
#include "core/RowEdit.h"
#include "lubrication/core/MaterialCodes.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tarvel {

// The lubricant materials (rh_cldy): the master list every lubrication point, plan row and
// oil-use figure takes its material from. Key 1 is the no-material row that new points carry,
// hidden from every list; key 2 is the group "00".
inline constexpr qint64 kNoMaterial = 1;

struct Material {
    qint64 clnm = 0;
    QString clbh; // code: 2, 4 or 6 digits
    QString clmc; // name
    QString clph; // grade
    QString sccj; // manufacturer
    QString gys;  // supplier
    QString zt;   // current condition
    QString dw;   // unit of measure
    QVariant dj;  // planned unit price; Null for none
};

// Creates rows 1 and 2 together, in one transaction, when the table is empty; a table that
// holds rows is left as it is. `created` tells whether they were written.
qorva::DbError ensureReservedMaterials(const QSqlDatabase &db, bool *created = nullptr);

// Every material but the no-material row, by code.
QList<Material> readMaterials(const QSqlDatabase &db, qorva::DbError *err = nullptr);
// One material by key; clnm 0 when there is none.
Material readMaterial(const QSqlDatabase &db, qint64 clnm, qorva::DbError *err = nullptr);

// The code rules (MaterialCodes.h) are applied inside the writing transaction to the codes the
// table holds then, so a code another program has added or removed meanwhile counts; `refusal`
// receives the rule that stops the write (CodeCheck::Ok when it is done).

// Writes a new material, numbered the largest key plus one (drawn in the same transaction, above
// every material a point, template, month or forecast still names); `m.clnm` receives it. Texts
// are stored trimmed.
qorva::DbError insertMaterial(const QSqlDatabase &db, Material &m, CodeCheck *refusal);
// A material is reached by its key only while it still has the code the window read: the keys
// are drawn as the largest plus one, so a new material takes the key of the newest one once that
// is deleted.

// Writes the columns of material `m.clnm` that differ from `read`, what the window read of it
// (materialSnapshot), its texts as given (the window trims what the user typed, the code too, and
// keeps what the user did not type in); its code changes from the one read.
// A column also changed in the table since the read is not overwritten: nothing is written and
// `conflicts` names them. A material another program deleted or gave another code is
// DbError::rowGone(), also when nothing differs.
qorva::DbError updateMaterial(const QSqlDatabase &db, const Material &m, const qorva::RowSnapshot &read,
                              CodeCheck *refusal, QList<qorva::FieldConflict> *conflicts);
// The columns of `m` as a window read them.
qorva::RowSnapshot materialSnapshot(const Material &m);

// Deleting material `clnm`, read with the code `code`. The code rules refuse "00" and a group
// that has members in the table (Refused, with the rule). A material that a lubrication point, a
// row of the several-machine work list, a template row, a plan row (planned or actual material)
// or a forecast row names is kept, and the delete is refused with kMaterialInUse: the grids join
// their rows to the materials, so those rows would drop out of them. A material no longer in the
// table with that code (another program deleted or renumbered it meanwhile, and maybe gave its
// key to a new one) is Failed with DbError::rowGone().
enum class MaterialDelete { Deleted, Refused, InUse, Failed };
struct MaterialDeleteResult {
    MaterialDelete outcome = MaterialDelete::Deleted;
    CodeCheck refusal = CodeCheck::Ok;
    qorva::DbError error;
};
MaterialDeleteResult deleteMaterial(const QSqlDatabase &db, qint64 clnm, const QString &code);
inline const QString kMaterialInUse = QStringLiteral("此材料正在使用中，不能删除！");

// The price as typed: the number its leading digits and decimal point form, 0 when there is none
// ("12.5" 12.5, "" 0, "3.5元" 3.5).
double priceFromText(const QString &text);

} // namespace tarvel
