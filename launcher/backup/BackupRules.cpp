/*
 * Backs up and restores the databases of the area named by the session's current subsystem. The
 * equipment SQLite database is compacted and copied out, or replaced by a checked, compacted copy,
 * and both happen only under an exclusive in-use lock. The spare-parts Access file and each yearly
 * store file are copied one at a time. Every outcome is a Result whose kind is done, cancelled,
 * refused or failed, carrying the text to show. Each backup writes or extends a backupinfo row
 * keyed by the area's Sort text, which record() reads back. Targets come from the caller's
 * AskTarget callback, and askTarget vets each one before anything is written.
 */
#include "backup/BackupRules.h"

#include "backup/DatabaseFiles.h"
#include "core/Clock.h"
#include "core/DateMath.h"
#include "core/InUseLock.h"
#include "core/Numbers.h"
#include "core/Paths.h"
#include "session/ProgramAreas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qorva::launcher {

namespace {

using Kind = BackupRules::Result::Kind;

// The two Sort keys of backupinfo; recordSort picks one by area, and backup files the spare-parts
// area's records under kSparesSort.
const QString kEquipmentSort = QStringLiteral("设备表");
const QString kSparesSort = QStringLiteral("备件表");
// Only writeRecord puts this lead in front of a path; appendRecord adds later paths after a bare
// semicolon.
const QString kPathLead = QStringLiteral("备份路径：");
// Yearly stores are numbered 1 to 5 and dated from 1990. backup walks this range up to the current
// year, and storeFromTitle accepts the same bounds.
constexpr int kFirstStore = 1;
constexpr int kLastStore = 5;
constexpr int kFirstStoreYear = 1990;

BackupRules::Result done(const QString &message) { return {Kind::Done, message}; }
BackupRules::Result refused(const QString &message) { return {Kind::Refused, message}; }

bool endsWithCi(const QString &text, const QString &suffix) { return text.endsWith(suffix, Qt::CaseInsensitive); }

} // namespace

// Only the spare-parts subsystem is told apart; every other area is handled as an equipment area.
bool BackupRules::sparesArea() const { return m_app.current_subsystem == kAreaSpares; }

QString BackupRules::recordSort() const { return sparesArea() ? kSparesSort : kEquipmentSort; }

QString BackupRules::equipmentPath() const { return equipmentDbPath(m_app.base); }
QString BackupRules::sparesPath() const { return QDir(dataDir(m_app.base)).filePath(QStringLiteral("kfb.mdb")); }
QString BackupRules::compactionPath() const { return QDir(dataDir(m_app.base)).filePath(QStringLiteral("test.db")); }

QString BackupRules::storePath(int store, int year) const
{
    // Example: store 3, year 2020 gives "<base>/3/2020/ck.mdb".
    return QDir(m_app.base).filePath(QStringLiteral("%1/%2/ck.mdb").arg(store).arg(year));
}

QString BackupRules::saveFilter(bool access) const
{
    // true offers Access files and false offers SQLite files; both end with an all-files entry.
    return access ? QStringLiteral("Microsoft Access 数据库(*.mdb);;All Files(*)")
                  : QStringLiteral("SQLite 数据库(*.db);;All Files(*)");
}

QString BackupRules::openFilter() const
{
    // A restore in the spare-parts area may take either kind, since an equipment database can also
    // be restored there.
    return sparesArea() ? QStringLiteral("Microsoft Access 数据库(*.mdb);;SQLite 数据库(*.db);;All Files(*)")
                        : saveFilter(false);
}

QString BackupRules::defaultName(const QString &stem, const QDate &day, const QString &suffix)
{
    // Each part is appended as a plain number, so month 3 and day 7 add "37" rather than "0307".
    return stem + QString::number(day.year()) + QString::number(day.month()) + QString::number(day.day()) + suffix;
}

bool BackupRules::storeFromTitle(const QString &title, int currentYear, int *store, int *year)
{
    // Titles shorter than 13 characters are refused before any character is read, so the indexes 3
    // to 8 used below are in range.
    if (title.size() < 13 || !title.startsWith(QLatin1String("ck_"), Qt::CaseInsensitive))
        return false;
    // The store digit sits at index 3 and must be '1' to '5'; index 4 must be '_'.
    const QChar n = title.at(3);
    if (n < QLatin1Char('1') || n > QLatin1Char('5') || title.at(4) != QLatin1Char('_'))
        return false;
    // Four digits: no sign, point or exponent passes for a year.
    const QString digits = title.mid(5, 4);
    for (const QChar c : digits) {
        // QChar::isDigit also accepts non-ASCII decimal digits; the code-point test keeps only 0
        // to 9.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    // The year must lie from 1990 to currentYear. Example: "ck_2_2019_..." gives store 2 and year
    // 2019 when currentYear is 2019 or later.
    const std::optional<qint64> y = num::parseWhole(digits, kFirstStoreYear, currentYear);
    if (!y)
        return false;
    *store = n.digitValue();
    *year = int(*y);
    return true;
}

BackupRules::Record BackupRules::record(DbError *err) const
{
    DbError e;
    QSqlQuery q = sql::run(m_app.userDb(),
                           QStringLiteral("SELECT backupdate, BackupVersion, backuppath FROM backupinfo WHERE Sort = ?"),
                           {recordSort()}, &e);
    Record r;
    // Only the first matching row is read. A failed query or no row leaves present false and the
    // strings empty.
    if (!e && q.next())
        r = {true, q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    // err is optional; when it is given, it receives the query's error even though r is still
    // returned.
    if (err)
        *err = e;
    return r;
}

DbError BackupRules::writeRecord(const QString &sort, const QString &target)
{
    const QSqlDatabase db = m_app.userDb();
    // One value list serves both statements. Sort comes last to match the WHERE of the UPDATE and
    // the last column of the INSERT.
    const QVariantList values{toIsoDate(Clock::today()), kVersion, kPathLead + QDir::toNativeSeparators(target), sort};
    DbError e;
    QSqlQuery q = sql::run(db, QStringLiteral("UPDATE backupinfo SET backupdate = ?, BackupVersion = ?, backuppath = ? "
                                              "WHERE Sort = ?"),
                           values, &e);
    // Any error, or an update that touched a row, ends here. A row is inserted only when no row
    // had this Sort, so this method never adds a second row for a Sort that already has one.
    if (e || sql::affected(q) > 0)
        return e;
    return sql::exec(db, QStringLiteral("INSERT INTO backupinfo (backupdate, BackupVersion, backuppath, Sort) "
                                        "VALUES (?,?,?,?)"),
                     values);
}

DbError BackupRules::appendRecord(const QString &sort, const QString &target)
{
    // IFNULL keeps a NULL path from turning the whole SQLite || expression into NULL. When no row
    // has this Sort, the UPDATE changes nothing.
    return sql::exec(m_app.userDb(),
                     QStringLiteral("UPDATE backupinfo SET backuppath = IFNULL(backuppath, '') || ';' || ? WHERE Sort = ?"),
                     {QDir::toNativeSeparators(target), sort});
}

BackupRules::Result BackupRules::failed(const DbError &e)
{
    // A busy database gets the fixed advice to close it; any other error shows its numbered text.
    return {Kind::Failed, e.isBusy() ? kBusyMessage : numberedErrorText(e)};
}

// A copy the file system refused carries the system's error number, which says nothing of a
// busy database (EIO has the number of SQLite's busy code).
BackupRules::Result BackupRules::fileFailed(const DbError &e) { return {Kind::Failed, numberedErrorText(e)}; }

DbError BackupRules::probeEquipment() const
{
    DbError e;
    // Opening read-only and counting sqlite_master makes the engine read the file's header and
    // schema; the error of either step is returned.
    Connection c = Connection::open(equipmentPath(), &e, OpenMode::ReadOnly);
    if (!e)
        sql::scalar(c.db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), {}, &e);
    return e;
}

bool BackupRules::liveHasTable(const QString &name, DbError *err) const
{
    // The table list is read without a quick check. When it fails, the probe supplies a specific
    // error, and if the probe passes anyway, a code-1 error naming the file is used, so a failed
    // read never returns with *err empty.
    const files::TableList tables = files::tablesOf(equipmentPath(), false);
    if (!tables.ok) {
        *err = probeEquipment();
        if (!*err)
            *err = DbError::make(1, QStringLiteral("不能读取数据库：%1").arg(QDir::toNativeSeparators(equipmentPath())));
        return false;
    }
    *err = {};
    return files::hasTable(tables.names, name);
}

BackupRules::Result BackupRules::askTarget(const AskTarget &ask, const QString &database, const QString &defaultName,
                                           bool access, QString *target) const
{
    *target = ask(defaultName, saveFilter(access));
    if (target->isEmpty())
        return {Kind::Cancelled, {}};
    // A target is refused when it is the database being backed up or any live file, reached by
    // whatever name.
    if (files::sameFile(*target, database) || isLiveFile(*target))
        return refused(kTargetIsDatabase);
    return done({});
}

// Compacts the equipment database in place through the compaction file, then copies it to the
// target. Needs the database free of every other program of the suite.
BackupRules::Result BackupRules::backupEquipment(const AskTarget &ask, const QString &sort)
{
    const QString live = equipmentPath();
    QString target;
    // The target is asked for before the lock is taken, so no dialog waits while the database is
    // held.
    Result asked = askTarget(ask, live, defaultName(QStringLiteral("equipmentdata_"), Clock::today(), QStringLiteral(".db")),
                             false, &target);
    if (asked.kind != Kind::Done)
        return asked;

    const auto lock = InUseLock::tryAcquire(live, InUseLock::Mode::Exclusive);
    // An empty lock means the exclusive hold was not granted; nothing has been touched at this
    // point.
    if (!lock)
        return {Kind::Failed, kBusyMessage};
    // The live file is compacted and put back in place first, so the copy taken next is the
    // compacted database.
    if (DbError e = compactOverLive(live, true))
        return failed(e);
    // A copy error carries the system's error number, so fileFailed is used rather than failed.
    if (DbError e = files::copyFile(live, target, files::Copy::Backup))
        return fileFailed(e);
    // The record is written only after the copy has succeeded.
    if (DbError e = writeRecord(sort, target))
        return failed(e);
    return done({});
}

BackupRules::Result BackupRules::backup(const AskTarget &ask)
{
    const QDate today = Clock::today();
    if (!sparesArea()) {
        Result r = backupEquipment(ask, kEquipmentSort);
        // backupEquipment reports Done with an empty message; the success text is added here.
        return r.kind == Kind::Done ? done(kBackupDone) : r;
    }

    // The spare-parts area backs the equipment database up as well when it is not the
    // ledger's own (an equipment database of this version holds "yizhuang").
    DbError e;
    // liveHasTable also returns false on error, so e must be checked before its answer is used.
    const bool ledgerDatabase = liveHasTable(QStringLiteral("yizhuang"), &e);
    if (e)
        return failed(e);
    if (!ledgerDatabase) {
        // This records the equipment copy under kSparesSort with an "equipmentdata_..." path. That
        // path is what makes sameBackup below true on the same day.
        Result r = backupEquipment(ask, kSparesSort);
        if (r.kind != Kind::Done)
            return r;
    }

    QString target;
    Result asked = askTarget(ask, sparesPath(), defaultName(QStringLiteral("kfb_"), today, QStringLiteral(".mdb")), true,
                             &target);
    if (asked.kind != Kind::Done)
        return asked;
    // Errors of this copy carry the system's error number.
    if ((e = files::copyFile(sparesPath(), target, files::Copy::Backup)))
        return fileFailed(e);
    const Record before = record(&e);
    if (e)
        return failed(e);
    // Trace: the equipment backup above wrote today's date and "备份路径：.../equipmentdata_...db".
    // sameBackup is then true, so ";.../kfb_...mdb" is appended rather than overwriting that row.
    const bool sameBackup = before.present && before.date == toIsoDate(today)
        && before.path.contains(QLatin1String("equipmentdata"), Qt::CaseInsensitive);
    if ((e = sameBackup ? appendRecord(kSparesSort, target) : writeRecord(kSparesSort, target)))
        return failed(e);

    // Each existing store file gets its own dialog, in store order and then year order, and
    // missing ones are skipped. A cancel returns at once, leaving earlier copies and records in
    // place.
    for (int store = kFirstStore; store <= kLastStore; ++store) {
        for (int year = kFirstStoreYear; year <= today.year(); ++year) {
            const QString file = storePath(store, year);
            if (!QFileInfo(file).isFile())
                continue;
            // Example default: store 3, year 2020 gives "ck_3_2020_" plus today's digits and
            // ".mdb", which storeFromTitle parses back on restore.
            asked = askTarget(ask, file,
                              QStringLiteral("ck_%1_%2_").arg(store).arg(year)
                                  + defaultName({}, today, QStringLiteral(".mdb")),
                              true, &target);
            if (asked.kind != Kind::Done)
                return asked;
            if ((e = files::copyFile(file, target, files::Copy::Backup)))
                return fileFailed(e);
            // Every store's target is added to the spare-parts row after the kfb path.
            if ((e = appendRecord(kSparesSort, target)))
                return failed(e);
        }
    }
    return done(kBackupDone);
}

QString BackupRules::checkSource(const QString &text) const
{
    const QString source = text.trimmed();
    // Whitespace-only input counts as empty.
    if (source.isEmpty())
        return kEmptySource;
    // The spare-parts area accepts .mdb or .db and the other areas accept only .db, with letter
    // case ignored.
    if (sparesArea()) {
        if (!endsWithCi(source, QStringLiteral(".mdb")) && !endsWithCi(source, QStringLiteral(".db")))
            return QStringLiteral("请确定源文件的后缀名为\"mdb\"！");
    } else if (!endsWithCi(source, QStringLiteral(".db"))) {
        return QStringLiteral("请确定源文件的后缀名为\"db\"！");
    }
    // A data file typed in the box is refused as a browsed one is, before any question.
    return checkBrowsed(QDir::fromNativeSeparators(source));
}

// An empty string means the path is accepted.
QString BackupRules::checkBrowsed(const QString &path) const { return isLiveFile(path) ? kSourceIsDatabase : QString(); }

// Delegates with the session's base folder, which the check measures live files against.
bool BackupRules::isLiveFile(const QString &path) const { return qorva::files::isDataFile(path, m_app.base); }

// Writes a compacted copy of `source` beside the equipment database and puts it in the
// database's place. The caller holds the database exclusively.
DbError BackupRules::compactOverLive(const QString &source, bool fromLive)
{
    QString copy = compactionPath();
    // Without the alternate name, the remove below would delete the source before it is read.
    if (files::sameFile(source, copy)) // a source that happens to bear the compaction file's name
        copy = QDir(dataDir(m_app.base)).filePath(QStringLiteral("test-restore.db"));
    // A leftover from an earlier run is removed, since compactInto needs a target that does not
    // exist.
    QFile::remove(copy);
    // On failure compactInto removes the copy itself. fromLive chooses a read-write connection for
    // the live database.
    DbError e = files::compactInto(source, copy, fromLive);
    // A failed replacement removes the copy. On success the copy was renamed into place, so
    // nothing remains to remove.
    if (!e && (e = files::replaceDatabase(copy, equipmentPath())))
        QFile::remove(copy);
    return e;
}

// Puts a checked copy of `source` in place of the equipment database, while no other program
// of the suite holds it.
BackupRules::Result BackupRules::replaceEquipment(const QString &source)
{
    // This is the same exclusive hold as backup, refused with kBusyMessage while another program
    // holds the database.
    const auto lock = InUseLock::tryAcquire(equipmentPath(), InUseLock::Mode::Exclusive);
    if (!lock)
        return {Kind::Failed, kBusyMessage};
    if (DbError e = compactOverLive(source, false))
        return failed(e);
    return done(kRestoreDone);
}

BackupRules::Result BackupRules::restore(const QString &sourceText, const QString &sourceTitle)
{
    const QString source = sourceText.trimmed();
    // A live file is refused before anything in it is read.
    if (isLiveFile(source))
        return refused(kSourceIsDatabase);
    // check runs SQLite's quick check. Unreadable, damaged or unrecognised files end as kMismatch.
    const files::TableList tables = files::tablesOf(source, true);
    if (!tables.ok)
        return refused(kMismatch);
    // An equipment database is an SQLite file with a basedata table.
    const bool equipment = !tables.access && files::hasTable(tables.names, QStringLiteral("basedata"));

    // Nothing is replaced by a file that lacks a table of the equipment database or a key of one.
    if (!sparesArea()) {
        // Equipment areas need basedata, then yizhuang (its absence means an older version), then
        // every delivered table with its key columns.
        if (!equipment)
            return refused(kMismatch);
        if (!files::hasTable(tables.names, QStringLiteral("yizhuang")))
            return refused(kOldVersion);
        if (!files::hasDeliveredTables(source, {}))
            return refused(kMismatch);
        return replaceEquipment(source);
    }

    // An equipment database is recognised first, so it is never taken for a yearly store.
    if (equipment) {
        DbError e;
        // In the spare-parts area an equipment database is restored only when the live one lacks
        // yizhuang. liveHasTable is false on error too, so e is checked next.
        if (liveHasTable(QStringLiteral("yizhuang"), &e))
            return refused(kUseLedgerAreas);
        if (e)
            return failed(e);
        // The source must lack yizhuang as well, and the delivered-table check skips that table.
        if (tables.names.contains(QStringLiteral("yizhuang"))
            || !files::hasDeliveredTables(source, {QStringLiteral("yizhuang")}))
            return refused(kMismatch);
        return replaceEquipment(source);
    }
    // The spare-parts program's databases are Access files.
    if (!tables.access)
        return refused(kMismatch);
    // A file with a kfb table replaces the spare-parts database as a plain copy in Restore mode.
    if (files::hasTable(tables.names, QStringLiteral("kfb"))) {
        if (DbError e = files::copyFile(source, sparesPath(), files::Copy::Restore))
            return fileFailed(e);
        return done(kRestoreDone);
    }
    // A file with a bjlb table is a yearly store, placed by the number and year in the last
    // browsed title. Example: "ck_4_2018_..." goes to "<base>/4/2018/ck.mdb".
    if (files::hasTable(tables.names, QStringLiteral("bjlb"))) {
        int store = 0;
        int year = 0;
        if (!storeFromTitle(sourceTitle, Clock::today().year(), &store, &year))
            return refused(kStoreName);
        const QString target = storePath(store, year);
        // The store's folder is made first, since the year folder may not exist yet.
        DbError e = files::makeFolder(QFileInfo(target).absolutePath());
        if (e || (e = files::copyFile(source, target, files::Copy::Restore)))
            return fileFailed(e);
        return done(kRestoreDone);
    }
    // An Access file with neither table is refused.
    return refused(kMismatch);
}

} // namespace qorva::launcher
