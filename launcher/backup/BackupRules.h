#pragma once
#include "core/DbError.h"
#include "session/SubMain.h"

#include <QDate>

#include <functional>

namespace qorva::launcher {

// Backup and restore of the databases of one program area (the area being administered):
// the equipment database for "固定资产" and "状态管理"; the spare-parts program's databases
// (data/kfb.mdb and the yearly stores <n>/<yyyy>/ck.mdb beside the programs) for "备品备件".
// The equipment database is replaced only while no other program of the suite holds it.
class BackupRules {
public:
    explicit BackupRules(SubMain &app) : m_app(app) {}

    // The area's backup record in backupinfo.
    struct Record {
        bool present = false;
        QString date;
        QString version;
        QString path;
    };
    Record record(DbError *err = nullptr) const;
    QString recordSort() const; // "设备表" or "备件表"

    struct Result {
        enum class Kind { Done, Cancelled, Refused, Failed };
        Kind kind = Kind::Done;
        QString message; // shown as it stands; empty when cancelled
    };
    // Asks the user for the target of one backup file, offering `defaultName`; the chosen full
    // path, or "" when cancelled.
    using AskTarget = std::function<QString(const QString &defaultName, const QString &filter)>;
    Result backup(const AskTarget &ask);

    // The checks of the source box before the restore asks its questions (a data file of the
    // suite among them): the refusal, or "".
    QString checkSource(const QString &text) const;
    // The check of a browsed source: the refusal, or "".
    QString checkBrowsed(const QString &path) const;
    // `sourceTitle` is the file name kept from the last browse; the yearly stores take their
    // number and year from it.
    Result restore(const QString &source, const QString &sourceTitle);

    // The file dialog filters of the area.
    QString saveFilter(bool access) const;
    QString openFilter() const;

    // "<stem><year><month><day><suffix>", month and day without leading zeros.
    static QString defaultName(const QString &stem, const QDate &day, const QString &suffix);
    // A yearly-store backup name "ck_<n>_<yyyy>_...": store 1 to 5, year 1990 to `currentYear`.
    static bool storeFromTitle(const QString &title, int currentYear, int *store, int *year);

    QString equipmentPath() const;
    QString sparesPath() const;
    QString storePath(int store, int year) const;
    QString compactionPath() const;

    // Opens the equipment database for a moment: whether it can be used at all.
    DbError probeEquipment() const;
    // Whether `path` names a file the suite is using (a database, its log, lock or shared-memory
    // file, the spare-parts databases), by any name or path that reaches it: a backup never
    // overwrites one and a restore never reads one.
    bool isLiveFile(const QString &path) const;

    static inline const QString kVersion = QStringLiteral("V3.0");
    static inline const QString kBusyMessage =
        QStringLiteral("本次操作没有成功，请在窗口中关闭数据库，若已关闭，请退出系统后再试！");
    static inline const QString kBackupDone = QStringLiteral("提示：数据库备份成功！");
    static inline const QString kRestoreDone = QStringLiteral("提示：数据库恢复成功！");
    static inline const QString kTargetIsDatabase = QStringLiteral("文件路径错误，请更改路径或文件名！");
    static inline const QString kSourceIsDatabase = QStringLiteral("文件路径错误，请更改文件路径！");
    static inline const QString kEmptySource = QStringLiteral("文件路径不能为空！");
    static inline const QString kMismatch = QStringLiteral("源数据库文件与本系统数据库不符，不能恢复！");
    static inline const QString kOldVersion =
        QStringLiteral("系统检测到源数据库文件为V3.0以下版本，请使用系统中\"数据导入\"来进行恢复！");
    static inline const QString kStoreName = QStringLiteral("系统检测到该文件名与上次备份时的不符，不能进行恢复！");
    static inline const QString kUseLedgerAreas =
        QStringLiteral("该数据库文件不能恢复，若要恢复，请在\"固定资产\"或\"动态管理\"中完成！");

private:
    bool sparesArea() const;
    Result askTarget(const AskTarget &ask, const QString &database, const QString &defaultName, bool access,
                     QString *target) const;
    Result backupEquipment(const AskTarget &ask, const QString &sort);
    Result replaceEquipment(const QString &source);
    DbError compactOverLive(const QString &source, bool fromLive);
    bool liveHasTable(const QString &name, DbError *err) const;
    DbError writeRecord(const QString &sort, const QString &target);
    DbError appendRecord(const QString &sort, const QString &target);
    static Result failed(const DbError &e);
    static Result fileFailed(const DbError &e);

    SubMain &m_app;
};

} // namespace qorva::launcher
