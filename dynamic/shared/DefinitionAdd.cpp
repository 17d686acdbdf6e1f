/*
 * Writes the first placeholder definition rows for machines chosen in the add-equipment picker.
 * insertDefinitionStart writes the rows of one machine for one definition kind.
 * addDefinitionStarts runs over the chosen machines in one transaction. For each machine it checks
 * that the machine is still as listed, skips the machines that already have definitions, and calls
 * the caller's hooks.
 */
#include "shared/DefinitionAdd.h"

#include "core/DateMath.h"
#include "core/Database.h"
#include "core/Transaction.h"

using namespace qorva;

namespace tarvel {

// The date is written as ISO text. Plan tags and Whqk have no starting rows, so they fall through
// to error code 1.
DbError insertDefinitionStart(const QSqlDatabase &db, AddTag tag, const QString &level, qint32 key, const QDate &today)
{
    const QString date = toIsoDate(today);
    const QString table = definitionTable(tag, level);
    switch (tag) {
    case AddTag::BydyList1:
        return sql::exec(db,
                         QStringLiteral("INSERT INTO %1 (sbnm,dw,rq,byzq,jhsy,jhtj,jhgs) VALUES (?,'月',?,0,0,0,0)").arg(table),
                         {key, date});
    case AddTag::BydyList2:
        return sql::exec(db, QStringLiteral("INSERT INTO %1 (sbnm,xmbh,xmmc,byyq,zrz) VALUES (?,'00','','','')").arg(table),
                         {key});
    case AddTag::Whdy:
        // If the criteria row fails, the item row is never attempted.
        if (DbError e = sql::exec(db, QStringLiteral("INSERT INTO wh_bz (sbnm,zxs,fxs) VALUES (?,0,0)"), {key}))
            return e;
        return sql::exec(db, QStringLiteral("INSERT INTO wh_xmdy (sbnm,xmbh,xmmc,whbz,zx) VALUES (?,'00','','','否')"),
                         {key});
    case AddTag::Djdy:
        return sql::exec(db,
                         QStringLiteral("INSERT INTO dj_jcddy (sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcrq,zrz) "
                                        "VALUES (?,'00','',0,'天','',?,'')"),
                         {key, date});
    case AddTag::Ztjcdy:
        return sql::exec(db,
                         QStringLiteral("INSERT INTO ztjc_jcddy (sbnm,jcdbh,jcdmc,jczq,dw,jcyq,jcsd,jcrq,zrz) "
                                        "VALUES (?,'00','',0,'天','','',?,'')"),
                         {key, date});
    case AddTag::Rhdy:
        return sql::exec(db,
                         QStringLiteral("INSERT INTO rh_rhddy (sbnm,rhdbh,rhdmc,rhclnm,rhclde,rhlx,rhzq,dw,rq,zrz) "
                                        "VALUES (?,'00','',1,0,'',0,'天',?,'')"),
                         {key, date});
    case AddTag::Tsdy:
        return sql::exec(db, QStringLiteral("INSERT INTO ts_dy (sbnm,jhts,zdts) VALUES (?,0,0)"), {key});
    default:
        break;
    }
    return DbError::make(1, QStringLiteral("选择错误！"));
}

// An empty machine list still runs beforeCommit and commits an empty transaction. Any error
// returns before commit.
DbError addDefinitionStarts(const QSqlDatabase &db, AddTag tag, const QString &level, const MachineRows &machines,
                            const QDate &today, const AddHooks &hooks)
{
    Transaction t(db);
    if (!t.ok())
        return t.error();
    for (const MachineRow &machine : machines) {
        const qint32 key = machine.id;
        // A machine another program deleted or renumbered since the picker listed it gets no rows.
        if (DbError e = machineAsListed(db, machine))
            return e;
        // A machine another program added to this definition meanwhile keeps what it has.
        DbError looked;
        const QVariant defined = sql::scalar(
            db, QStringLiteral("SELECT 1 FROM %1 WHERE sbnm=? LIMIT 1").arg(definitionTable(tag, level)), {key}, &looked);
        if (looked)
            return looked;
        if (!defined.isValid()) {
            if (DbError e = insertDefinitionStart(db, tag, level, key, today))
                return e;
        }
        // added runs for every machine, both those just given rows and those that already had
        // definitions.
        if (hooks.added)
            hooks.added(key);
    }
    // beforeCommit runs once, after every machine has been handled, and still inside the
    // transaction.
    if (hooks.beforeCommit)
        hooks.beforeCommit();
    return t.commit();
}

} // namespace tarvel
