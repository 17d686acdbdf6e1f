/*
 * Keeps the material window's state apart from its widgets: the rows read from the table, the
 * current row, the eight entry texts with a touched flag each, and the add and pending flags. It
 * reports changes through signals the window listens to. Browsing calls setCurrent, which refills
 * the fields and the snapshot of the row as read; userEdit marks fields touched and sets pending;
 * startAdd clears the fields for a new material. saveNew, saveEdit, undo and deleteCurrent end
 * that state, each returning an EditOutcome and, on success, rereading or refreshing the rows so
 * the grid matches the table.
 */
#include "lubrication/core/MaterialEditor.h"

#include "lubrication/core/MaterialCodes.h"

#include "core/Numbers.h"

using namespace qorva;

namespace tarvel {

namespace {

constexpr int kCode = int(MaterialField::Code);
constexpr int kName = int(MaterialField::Name);

// A Null price shows as an empty text, any other as up to 15 significant digits, so 12.5 shows as
// "12.5" without trailing zeros.
QString priceText(const QVariant &dj) { return dj.isNull() ? QString() : QString::number(dj.toDouble(), 'g', 15); }

QStringList fieldsOf(const Material &m)
{
    // The order follows MaterialField (code, name, grade, maker, unit, price, supplier,
    // condition), not the column order of the table.
    return {m.clbh, m.clmc, m.clph, m.sccj, m.dw, priceText(m.dj), m.gys, m.zt};
}

} // namespace

MaterialEditor::MaterialEditor(const QSqlDatabase &db, QObject *parent) : QObject(parent), m_db(db)
{
    // Eight slots must exist before any fill, because userEdit and typed index m_fields and
    // m_touched with at().
    for (int i = 0; i < kMaterialFields; ++i)
        m_fields << QString();
    m_touched = QList<bool>(kMaterialFields, false);
}

DbError MaterialEditor::open()
{
    m_saveAdd = true;
    m_pending = false;
    if (DbError e = ensureReservedMaterials(m_db))
        return e;
    return reload();
}

DbError MaterialEditor::reload(const QString &code)
{
    DbError err;
    QList<Material> rows = readMaterials(m_db, &err);
    if (err)
        return err;
    m_rows = std::move(rows);
    Q_EMIT rowsLoaded();
    // The first row is current unless `code` matches one; when codes repeat, the last match wins,
    // and an empty list gives -1.
    int at = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size() && !code.isEmpty(); ++i) {
        if (m_rows.at(i).clbh == code)
            at = i;
    }
    setCurrent(at);
    return {};
}

QStringList MaterialEditor::codes() const
{
    QStringList out;
    for (const Material &m : m_rows)
        out << m.clbh;
    return out;
}

void MaterialEditor::setCurrent(int row)
{
    // A row past the end clamps to the last row; an empty list gives -1, which fill treats as no
    // row.
    m_current = row < m_rows.size() ? row : int(m_rows.size()) - 1;
    fill();
    Q_EMIT currentChanged(m_current);
}

void MaterialEditor::fill()
{
    m_read = m_current >= 0 ? materialSnapshot(m_rows.at(m_current)) : RowSnapshot();
    m_fields = m_current >= 0 ? fieldsOf(m_rows.at(m_current)) : QStringList(kMaterialFields, QString());
    m_touched = QList<bool>(kMaterialFields, false);
    Q_EMIT fieldsFilled();
}

void MaterialEditor::userEdit(MaterialField f, const QString &text)
{
    if (m_fields.at(int(f)) == text)
        return;
    m_fields[int(f)] = text;
    m_touched[int(f)] = true;
    setPending(true);
}

void MaterialEditor::setPending(bool on)
{
    if (m_pending == on)
        return;
    m_pending = on;
    Q_EMIT stateChanged();
}

Material MaterialEditor::typed() const
{
    Material m;
    // Only the code is trimmed here; saveEdit trims the other touched texts, and insertMaterial
    // writes every text trimmed.
    m.clbh = m_fields.at(kCode).trimmed();
    m.clmc = m_fields.at(kName);
    m.clph = m_fields.at(int(MaterialField::Grade));
    m.sccj = m_fields.at(int(MaterialField::Maker));
    m.gys = m_fields.at(int(MaterialField::Supplier));
    m.zt = m_fields.at(int(MaterialField::Condition));
    m.dw = m_fields.at(int(MaterialField::Unit));
    // The price becomes a double, 0 for an empty text, so a material built here never carries a
    // Null price.
    m.dj = priceFromText(m_fields.at(int(MaterialField::Price)));
    return m;
}

void MaterialEditor::startAdd()
{
    m_saveAdd = false;
    m_fields = QStringList(kMaterialFields, QString());
    m_touched = QList<bool>(kMaterialFields, false);
    Q_EMIT fieldsFilled();
    // Cleared first so that setPending(true) always emits stateChanged, even when a change was
    // already pending.
    m_pending = false;
    setPending(true);
}

EditOutcome MaterialEditor::checkPrice(bool editing) const
{
    const QString &price = m_fields.at(int(MaterialField::Price));
    if (editing && m_current >= 0 && !m_touched.at(int(MaterialField::Price)))
        return EditOutcome::ok(); // a price left as shown is not checked again
    if (numberFits(price, true))
        return EditOutcome::ok();
    return EditOutcome::refused(num::outOfRange(QStringLiteral("计划单价")), int(MaterialField::Price));
}

EditOutcome MaterialEditor::saveNew()
{
    if (EditOutcome price = checkPrice(false); !price.done())
        return price;
    Material m = typed();
    CodeCheck c = CodeCheck::Ok;
    if (DbError e = insertMaterial(m_db, m, &c))
        return EditOutcome::failed(e);
    // A refused code writes nothing, and the focus goes back to the code entry.
    if (c != CodeCheck::Ok)
        return EditOutcome::refused(codeMessage(c), kCode);
    m_saveAdd = true;
    m_pending = false;
    // Making the new row current refills the fields; stateChanged is emitted by hand because
    // m_pending was cleared without setPending.
    const DbError e = reload(m.clbh);
    Q_EMIT stateChanged();
    return e ? EditOutcome::failed(e) : EditOutcome::ok(kCode);
}

EditOutcome MaterialEditor::saveEdit()
{
    if (m_current < 0)
        return EditOutcome::failed(DbError::rowGone());
    if (EditOutcome price = checkPrice(true); !price.done())
        return price;
    const Material &was = m_rows.at(m_current);
    Material m = typed();
    // The key is the current row's, since typed() leaves clnm at 0.
    m.clnm = was.clnm;
    // A field the user did not type in keeps what the row holds (blanks around a code or a text, a
    // price of more places): only what the user changed is written.
    const auto keep = [&](MaterialField f, QString *value, const QString &stored) {
        *value = m_touched.at(int(f)) ? value->trimmed() : stored;
    };
    keep(MaterialField::Code, &m.clbh, was.clbh);
    keep(MaterialField::Name, &m.clmc, was.clmc);
    keep(MaterialField::Grade, &m.clph, was.clph);
    keep(MaterialField::Maker, &m.sccj, was.sccj);
    keep(MaterialField::Unit, &m.dw, was.dw);
    keep(MaterialField::Supplier, &m.gys, was.gys);
    keep(MaterialField::Condition, &m.zt, was.zt);
    if (!m_touched.at(int(MaterialField::Price)))
        m.dj = was.dj;
    CodeCheck c = CodeCheck::Ok;
    QList<FieldConflict> conflicts;
    if (DbError e = updateMaterial(m_db, m, m_read, &c, &conflicts)) {
        if (e.isRowGone())
            return dropGone(e);
        return EditOutcome::failed(e);
    }
    if (!conflicts.isEmpty())
        return EditOutcome::conflicted(conflicts);
    // A refused renumbering puts the old code back into the entry; for "00" the focus goes to the
    // name, since that code can never change.
    if (c == CodeCheck::Renumber00 || c == CodeCheck::RenumberParent) {
        m_fields[kCode] = was.clbh;
        Q_EMIT fieldsFilled();
        return EditOutcome::refused(codeMessage(c), c == CodeCheck::Renumber00 ? kName : kCode);
    }
    if (c != CodeCheck::Ok)
        return EditOutcome::refused(codeMessage(c), kCode);
    // The grid keeps its order until it is read again; the saved row shows what the file holds
    // now (another program's changes, the stored values the user took).
    setPending(false);
    DbError e;
    const Material stored = readMaterial(m_db, m.clnm, &e);
    if (e)
        return EditOutcome::failed(e);
    // readMaterial returns clnm 0 when the key is no longer found.
    if (stored.clnm == 0) {
        // deleted right after the save
        const DbError r = reload();
        return EditOutcome::failed(r ? r : DbError::rowGone());
    }
    // Only this row is replaced, so the grid keeps its order even when the code changed.
    m_rows[m_current] = stored;
    Q_EMIT rowsLoaded();
    Q_EMIT currentChanged(m_current);
    fill();
    return EditOutcome::ok();
}

EditOutcome MaterialEditor::dropGone(const DbError &err)
{
    // The change typed for it has nowhere to go: the rows as the file holds them now, the grid
    // staying where it was.
    const int row = m_current;
    m_saveAdd = true;
    setPending(false);
    if (DbError e = reload())
        return EditOutcome::failed(e);
    // The same row index, or the last row when the list got shorter; reload had made the first row
    // current.
    setCurrent(qMin(row, int(m_rows.size()) - 1));
    return EditOutcome::failed(err);
}

EditOutcome MaterialEditor::undo()
{
    int focus = -1;
    if (!m_saveAdd) {
        m_saveAdd = true;
        // Leaving add mode sends the focus to the name entry; undoing a row edit asks for no
        // focus.
        focus = kName;
    }
    fill();
    // Set before setPending(false) so stateChanged is always emitted and the command states follow
    // the refilled fields.
    m_pending = true;
    setPending(false);
    return EditOutcome::ok(focus);
}

EditOutcome MaterialEditor::checkDelete() const
{
    if (m_current < 0)
        return EditOutcome::failed(DbError::rowGone());
    if (CodeCheck c = checkCodeDelete(codes(), m_rows.at(m_current).clbh); c != CodeCheck::Ok)
        return EditOutcome::refused(codeMessage(c), -1);
    return EditOutcome::ok();
}

EditOutcome MaterialEditor::deleteCurrent()
{
    const EditOutcome allowed = checkDelete();
    if (!allowed.done())
        return allowed;
    // Copies: the rows are read again below, which lets go of the one shown.
    const qint64 clnm = m_rows.at(m_current).clnm;
    const QString code = m_rows.at(m_current).clbh;
    const MaterialDeleteResult r = deleteMaterial(m_db, clnm, code);
    if (r.outcome == MaterialDelete::Refused)
        return EditOutcome::refused(codeMessage(r.refusal), -1);
    // A material still named elsewhere is refused with a fixed text rather than a code rule.
    if (r.outcome == MaterialDelete::InUse)
        return EditOutcome::refused(kMaterialInUse, -1);
    if (r.outcome == MaterialDelete::Failed) {
        if (r.error.isRowGone()) // the rows as the file holds them now
            reload(code);
        return EditOutcome::failed(r.error);
    }
    if (DbError e = reload())
        return EditOutcome::failed(e);
    return EditOutcome::ok();
}

} // namespace tarvel
