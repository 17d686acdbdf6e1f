/*
 * Holds the rules and the writes of the classification codes in itemcode. find reads a row and its
 * RowSnapshot for the change and delete dialogs. add and update run the empty and duplicate checks
 * inside the same transaction as their write, so a code another program stores meanwhile is still
 * caught. update and remove reach the row by rowid only while it still holds the item and code
 * read.
 */
#include "basecodes/ItemCodes.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QSqlRecord>

namespace qorva::ledger {

const QStringList &ItemCodes::items()
{
    static const QStringList list{QStringLiteral("类别"), QStringLiteral("标识"), QStringLiteral("特征")};
    return list;
}

bool ItemCodes::positionKeyAllowed(const QString &item, QChar key)
{
    if (item.isEmpty())
        return false;
    // Backspace (0x08) passes whatever the item, so a wrong digit can always be erased.
    if (key == QChar(0x08))
        return true;
    // For 特征 the positions run 0 to 2 and for every other item 0 to 3; for 类别, '3' passes and '4'
    // does not.
    const QChar last = item == QStringLiteral("特征") ? QLatin1Char('2') : QLatin1Char('3');
    return key >= QLatin1Char('0') && key <= last;
}

QString ItemCodes::deliveredMessage(const ItemCode &c)
{
    return c.item + QStringLiteral("为\"%1\"的项目代码是原始存在的，不能删除！").arg(c.code);
}

std::optional<ItemCode> ItemCodes::find(const QString &item, const QString &code, DbError *err, RowSnapshot *read) const
{
    QSqlQuery q = sql::run(m_db,
                           QStringLiteral("SELECT rowid, Item, CodeNo, code, Explain, ifzhejiu, ifhuizong, ifdongtai, "
                                          "ifdantai, ifdelete FROM itemcode WHERE code = ? AND Item = ? LIMIT 1"),
                           {code, item}, err);
    // When no row matches, the result is nullopt and `read` is left untouched.
    if (!q.next())
        return std::nullopt;
    if (read)
        *read = RowSnapshot(q.record());
    ItemCode c;
    c.rowid = q.value(0).toLongLong();
    c.item = q.value(1).toString();
    c.codeNo = q.value(2).toString();
    c.code = q.value(3).toString();
    c.explain = q.value(4).toString();
    c.ifzhejiu = q.value(5).toInt() != 0;
    c.ifhuizong = q.value(6).toInt() != 0;
    c.ifdongtai = q.value(7).toInt() != 0;
    c.ifdantai = q.value(8).toInt() != 0;
    c.ifdelete = q.value(9).toInt() != 0;
    return c;
}

Check ItemCodes::checkFields(const ItemCode &c, const Given *given) const
{
    // With no given set, every field is checked, as for an add. With a set, only the touched
    // fields are checked, so a box that shows an over-long stored text as empty is not refused.
    const auto checked = [given](Field f) { return !given || given->contains(f); };
    // The first empty field found is the refusal. Code and explain are trimmed and item is not, so
    // a code made only of spaces is refused.
    if (checked(Code) && c.code.trimmed().isEmpty())
        return Refusal{QStringLiteral("“项目代码”不能为空！"), Code};
    if (checked(Item) && c.item.isEmpty())
        return Refusal{QStringLiteral("“项目名称”不能为空！"), Item};
    if (checked(Explain) && c.explain.trimmed().isEmpty())
        return Refusal{QStringLiteral("“代码说明”不能为空！"), Explain};
    if (checked(CodeNo) && c.codeNo.trimmed().isEmpty())
        return Refusal{QStringLiteral("“所属第几位码”不能为空！"), CodeNo};
    return std::nullopt;
}

Check ItemCodes::checkUnique(const ItemCode &c, qint64 exceptRowid, DbError *err) const
{
    // A duplicate is the same code and item on another row. An add passes 0 as exceptRowid; a
    // change passes the row's own rowid so the row is not its own duplicate. The refusal selects
    // the whole code text.
    const QVariant hit = sql::scalar(m_db, QStringLiteral("SELECT 1 FROM itemcode WHERE code = ? AND Item = ? AND rowid <> ?"),
                                     {c.code, c.item, exceptRowid}, err);
    if (hit.isValid())
        return Refusal{QStringLiteral("请确定“项目代码”不能重复！"), Code, true};
    return std::nullopt;
}

Check ItemCodes::checkAdd(const ItemCode &c, DbError *err) const
{
    if (Check r = checkFields(c, nullptr))
        return r;
    return checkUnique(c, 0, err);
}

ItemCode ItemCodes::merged(const ItemCode &loaded, const ItemCode &c, const Given &given)
{
    // The merge starts from the loaded row, so the fields outside given, and rowid and ifdelete,
    // stay as read.
    ItemCode m = loaded;
    if (given.contains(Item))
        m.item = c.item;
    if (given.contains(Code))
        m.code = c.code;
    if (given.contains(Explain))
        m.explain = c.explain;
    if (given.contains(CodeNo))
        m.codeNo = c.codeNo;
    if (given.contains(IfZhejiu))
        m.ifzhejiu = c.ifzhejiu;
    if (given.contains(IfHuizong))
        m.ifhuizong = c.ifhuizong;
    if (given.contains(IfDongtai))
        m.ifdongtai = c.ifdongtai;
    if (given.contains(IfDantai))
        m.ifdantai = c.ifdantai;
    return m;
}

Check ItemCodes::checkEdit(const ItemCode &loaded, const ItemCode &c, const Given &given, DbError *err) const
{
    const ItemCode m = merged(loaded, c, given);
    if (Check r = checkFields(m, &given))
        return r;
    // The duplicate query runs only when the code changed other than in letter case, or the item
    // changed. For example, changing "a" to "A" under the same item skips it.
    if (m.code.compare(loaded.code, Qt::CaseInsensitive) != 0 || m.item != loaded.item)
        return checkUnique(m, loaded.rowid, err);
    return std::nullopt;
}

DbError ItemCodes::add(const ItemCode &c, Check *refusal) const
{
    if (refusal)
        refusal->reset();
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        // The duplicate check runs in the writing transaction: another program may add the code too.
        if (const Check r = checkAdd(c, &e); e || r)
            return e ? e : refusalOutcome(r, refusal);
        return sql::exec(m_db,
                         QStringLiteral("INSERT INTO itemcode (code, Item, Explain, CodeNo, ifzhejiu, ifhuizong, ifdongtai, "
                                        "ifdantai) VALUES (?,?,?,?,?,?,?,?)"),
                         {c.code, c.item, c.explain, c.codeNo, int(c.ifzhejiu), int(c.ifhuizong), int(c.ifdongtai),
                          int(c.ifdantai)});
    });
}

DbError ItemCodes::update(const RowSnapshot &read, const ItemCode &loaded, const ItemCode &c, const Given &given,
                         QList<FieldConflict> *conflicts, Check *refusal) const
{
    // conflicts is written without a null check, so the caller must always pass one.
    conflicts->clear();
    if (refusal)
        refusal->reset();
    // The row is reached only while it is the code read: its rowid goes to the next code added
    // once it is deleted.
    RowEdit edit(QStringLiteral("itemcode"), QStringLiteral("rowid = ?"), {loaded.rowid}, read);
    // Item and code join the row's condition, so a row whose rowid now belongs to another code is
    // not written.
    edit.asRead(QStringLiteral("Item")).asRead(QStringLiteral("code"));
    // Only the fields in given are queued, each with its caption for the conflict report, and the
    // flags are written as 0 or 1.
    const auto write = [&](Field f, const char *column, const char *caption, const QVariant &value) {
        if (given.contains(f))
            edit.changed(QLatin1String(column), QString::fromUtf8(caption), value);
    };
    write(Code, "code", "项目代码", c.code);
    write(Item, "Item", "项目名称", c.item);
    write(Explain, "Explain", "代码说明", c.explain);
    write(CodeNo, "CodeNo", "所属第几位码", c.codeNo);
    write(IfZhejiu, "ifzhejiu", "是否不参与折旧", int(c.ifzhejiu));
    write(IfHuizong, "ifhuizong", "是否可状态管理", int(c.ifhuizong));
    write(IfDongtai, "ifdongtai", "是否可动态管理", int(c.ifdongtai));
    write(IfDantai, "ifdantai", "是否不作为单台设备管理", int(c.ifdantai));
    return inTransaction(m_db, [&]() -> DbError {
        DbError e;
        if (const Check r = checkEdit(loaded, c, given, &e); e || r)
            return e ? e : refusalOutcome(r, refusal);
        // The conflicts are copied out before the error is returned, so the caller gets them
        // whatever the outcome.
        const RowEdit::Result r = edit.applyChecked(m_db);
        *conflicts = r.conflicts;
        return r.error;
    });
}

RowKey ItemCodes::rowKey(const ItemCode &loaded)
{
    RowKey key(QStringLiteral("itemcode"), QStringLiteral("rowid = ?"), {loaded.rowid});
    key.asRead(QStringLiteral("Item"), loaded.item).asRead(QStringLiteral("code"), loaded.code);
    return key;
}

DbError ItemCodes::remove(const ItemCode &loaded) const
{
    return inTransaction(m_db, [&] { return rowKey(loaded).remove(m_db); });
}

} // namespace qorva::ledger
