/*
 * Reads and writes rh_cldy, the material table, through parameterised SQL; reads return Material
 * values. Each write runs in one transaction that first reads the stored codes and applies the
 * code rules to them, so a refusal writes nothing. Updates and deletes reach a row by its key only
 * while it still has the code the window read. An update writes only the columns that differ from
 * the snapshot taken at reading, and reports the columns changed since then as conflicts. A delete
 * is also refused while any column listed in kUsers names the material.
 */
#include "lubrication/core/Materials.h"

#include "definitions/core/ItemEditor.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlQuery>

#include <iterator>

using namespace qorva;

namespace tarvel {

namespace {

// This column order fixes the indexes fromRow reads, the bind order of values and
// materialSnapshot, and the captions in updateMaterial, so all of them must change together.
constexpr auto kColumns = "clnm,clbh,clmc,clph,sccj,gys,zt,dw,dj";

Material fromRow(const QSqlQuery &q)
{
    Material m;
    m.clnm = q.value(0).toLongLong();
    m.clbh = q.value(1).toString();
    m.clmc = q.value(2).toString();
    m.clph = q.value(3).toString();
    m.sccj = q.value(4).toString();
    m.gys = q.value(5).toString();
    m.zt = q.value(6).toString();
    m.dw = q.value(7).toString();
    m.dj = q.value(8);
    return m;
}

// Trims, and turns a null string into an empty one, so the bound value is an empty text rather
// than a null string.
QString text(const QString &s) { return s.trimmed().isNull() ? QStringLiteral("") : s.trimmed(); }

// Material `clnm` while it still has the code `code` the window read.
RowKey materialKey(qint64 clnm, const QVariant &code)
{
    return RowKey(QStringLiteral("rh_cldy"), QStringLiteral("clnm=?"), {clnm}).asRead(QStringLiteral("clbh"), code);
}

QVariantList values(const Material &m)
{
    // Same order as kColumns; the price stays a QVariant, so a Null price is bound as it is.
    return {m.clnm, text(m.clbh), text(m.clmc), text(m.clph), text(m.sccj), text(m.gys), text(m.zt), text(m.dw), m.dj};
}

// Every column that names a material: the points, the work list, the templates, the plan rows
// (planned and actual) and the forecasts of both kinds.
constexpr const char *kUsers[][2] = {
    {"rh_rhddy", "rhclnm"}, {"rh_temp", "rhclnm"},     {"rh_mbmx", "rhclnm"},     {"rhjh_mx", "rhclnm"},
    {"rhjh_mx", "sjrhcl"},  {"rhjh_mx_yc", "rhclnm"}, {"rhjh_mx_yyyc", "rhclnm"},
};

// The codes of every material but the no-material row, as the table holds them now.
QStringList storedCodes(const QSqlDatabase &db, DbError *err)
{
    QStringList out;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT clbh FROM rh_cldy WHERE clnm<>?"), {kNoMaterial}, err);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

DbError ensureReservedMaterials(const QSqlDatabase &db, bool *created)
{
    if (created)
        *created = false;
    DbError err;
    // Returns at once when the count is above zero or the query failed; when it goes on, err is
    // empty and the table holds no rows.
    if (sql::scalar(db, QStringLiteral("SELECT COUNT(*) AS rs_count FROM rh_cldy"), {}, &err).toLongLong() > 0 || err)
        return err;
    err = inTransaction(db, [&] {
        const QString insert = QStringLiteral("INSERT INTO rh_cldy (%1) VALUES (?,?,'','','','','','',0)").arg(QLatin1String(kColumns));
        if (DbError e = sql::exec(db, insert, {kNoMaterial, QStringLiteral("")}))
            return e;
        // Row 1 gets an empty code and row 2 the code "00", both with a price of 0, written in the
        // same transaction.
        return sql::exec(db, insert, {kNoMaterial + 1, QStringLiteral("00")});
    });
    if (!err && created)
        *created = true;
    return err;
}

QList<Material> readMaterials(const QSqlDatabase &db, DbError *err)
{
    QList<Material> out;
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT %1 FROM rh_cldy WHERE clnm<>? ORDER BY clbh").arg(QLatin1String(kColumns)),
                           {kNoMaterial}, err);
    while (q.next())
        out << fromRow(q);
    return out;
}

Material readMaterial(const QSqlDatabase &db, qint64 clnm, DbError *err)
{
    QSqlQuery q = sql::run(db, QStringLiteral("SELECT %1 FROM rh_cldy WHERE clnm=?").arg(QLatin1String(kColumns)), {clnm}, err);
    // No matching row gives a default Material, whose clnm of 0 the callers test for.
    return q.next() ? fromRow(q) : Material{};
}

DbError insertMaterial(const QSqlDatabase &db, Material &m, CodeCheck *refusal)
{
    qint64 key = 0;
    *refusal = CodeCheck::Ok;
    const DbError err = inTransaction(db, [&](const Transaction &t) {
        DbError e;
        const QStringList codes = storedCodes(db, &e);
        if (e)
            return e;
        // The code is trimmed before the check, matching the trimmed value that values() writes.
        if ((*refusal = checkNewCode(codes, m.clbh.trimmed())) != CodeCheck::Ok)
            return DbError{}; // nothing written
        key = sql::nextKey(t, QStringLiteral("rh_cldy"), QStringLiteral("clnm"), &e);
        if (e)
            return e;
        Material row = m;
        row.clnm = key;
        return sql::exec(db, QStringLiteral("INSERT INTO rh_cldy (%1) VALUES (?,?,?,?,?,?,?,?,?)").arg(QLatin1String(kColumns)),
                         values(row));
    });
    // m.clnm takes the new key only when the row was written; after a refusal or an error it stays
    // as it was.
    if (!err && *refusal == CodeCheck::Ok)
        m.clnm = key;
    return err;
}

RowSnapshot materialSnapshot(const Material &m)
{
    RowSnapshot read;
    const QStringList columns = QString::fromLatin1(kColumns).split(QLatin1Char(','));
    // The values untrimmed and in kColumns order, so the snapshot matches what was read.
    const QVariantList row{m.clnm, m.clbh, m.clmc, m.clph, m.sccj, m.gys, m.zt, m.dw, m.dj};
    for (int i = 0; i < columns.size(); ++i)
        read.set(columns.at(i), row.at(i));
    return read;
}

DbError updateMaterial(const QSqlDatabase &db, const Material &m, const RowSnapshot &read, CodeCheck *refusal,
                       QList<FieldConflict> *conflicts)
{
    *refusal = CodeCheck::Ok;
    conflicts->clear();
    // The texts as given, the code too: the window trims what the user typed and keeps what it
    // left alone (a code stored with blanks around it stays so when the user did not type in it).
    const auto asGiven = [](const QString &t) { return t.isNull() ? QStringLiteral("") : t; };
    const QVariantList typed{m.clnm,         asGiven(m.clbh), asGiven(m.clmc), asGiven(m.clph), asGiven(m.sccj),
                             asGiven(m.gys), asGiven(m.zt),   asGiven(m.dw),   m.dj};
    const QVariant readCode = read.value(QStringLiteral("clbh"));
    const RowKey key = materialKey(m.clnm, readCode);
    RowEdit edit(key, read);
    const char *const captions[] = {"材料编号", "材料名称", "材料牌号", "生产厂家", "供应商", "目前状况", "计量单位", "计划单价"};
    const QStringList columns = QString::fromLatin1(kColumns).split(QLatin1Char(','));
    // Starting at 1 skips clnm, the key; captions[i - 1] pairs each other column with its caption.
    for (int i = 1; i < columns.size(); ++i)
        edit.field(columns.at(i), QString::fromUtf8(captions[i - 1]), typed.at(i));
    return inTransaction(db, [&] {
        DbError e;
        const QStringList codes = storedCodes(db, &e);
        if (e)
            return e;
        if ((e = key.stillThere(db)))
            return e; // deleted or renumbered meanwhile
        // The code rules judge a change of the code the user made, from the code stored now.
        const QString from = edit.columns().contains(QStringLiteral("clbh")) ? readCode.toString() : m.clbh.trimmed();
        if ((*refusal = checkCodeChange(codes, from, m.clbh.trimmed())) != CodeCheck::Ok)
            return DbError{}; // nothing written
        const RowEdit::Result r = edit.apply(db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

MaterialDeleteResult deleteMaterial(const QSqlDatabase &db, qint64 clnm, const QString &code)
{
    MaterialDeleteResult r;
    QStringList tests;
    for (const auto &user : kUsers)
        tests << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2=?)").arg(QLatin1String(user[0]), QLatin1String(user[1]));
    const QString inUse = QStringLiteral("SELECT ") + tests.join(QStringLiteral(" OR "));
    // One bind per EXISTS test, each one the key: the seven tests take seven copies of clnm.
    const QVariantList binds(int(std::size(kUsers)), clnm);
    const RowKey key = materialKey(clnm, code);
    bool used = false;
    r.error = inTransaction(db, [&] {
        // Key 1 is reported as row-gone before anything is read.
        if (clnm == kNoMaterial)
            return DbError::rowGone(); // never listed, never deleted
        DbError e;
        const QStringList codes = storedCodes(db, &e);
        if (e)
            return e;
        if ((e = key.stillThere(db)))
            return e; // another program deleted or renumbered it meanwhile
        if ((r.refusal = checkCodeDelete(codes, code)) != CodeCheck::Ok)
            return DbError{}; // nothing deleted
        // One query ORs together an EXISTS test for each kUsers column; true means some row still
        // names the material.
        used = sql::scalar(db, inUse, binds, &e).toBool();
        if (e || used)
            return e;
        return key.remove(db);
    });
    // An error outranks a refusal, and a refusal outranks in-use; the outcome is Deleted only when
    // none of them happened.
    r.outcome = r.error                          ? MaterialDelete::Failed
        : r.refusal != CodeCheck::Ok             ? MaterialDelete::Refused
        : used                                   ? MaterialDelete::InUse
                                                 : MaterialDelete::Deleted;
    return r;
}

double priceFromText(const QString &text) { return numberFromText(text, true).toDouble(); }

} // namespace tarvel
