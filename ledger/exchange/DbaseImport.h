#pragma once
#include "core/DbError.h"
#include "exchange/DbaseRules.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace qorva::ledger {

class DbfTable;

// The answer to "设备编号…已存在，覆盖它吗？": 是, 否, 全部是, 全部否, or the dialog closed without one.
enum class OverwriteAnswer { Yes, No, AllYes, AllNo, Closed };

// A step of a row's conversion that failed; the conversion goes on with its next step.
struct DbaseStepError {
    bool missingColumn = false; // the file lacks a column the step reads
    int code = 0;
    QString text;
    QString source;
};

// The import of one dBASE file of the other equipment system: every row becomes a machine, or
// overwrites the machine of the same equipment number after a question; its department is made
// when missing, its codes moved into the ledger's positions and its state recorded. The rows are
// stored in batches (a short transaction each); a batch is committed before every question, so a
// stop keeps the machines stored before it and no question waits with the database held.
class DbaseImport {
public:
    struct Hooks {
        std::function<OverwriteAnswer(const QString &question)> askOverwrite;
        // "数据导入被意外终止…现在终止吗？": true to stop.
        std::function<bool()> confirmStop;
        // The row being imported, for the progress line.
        std::function<void(const QString &text)> progress;
        // Lets the window handle what is pending (a stop request among it).
        std::function<void()> yield;
        std::function<void(const DbaseStepError &)> stepFailed;
        // Told once, before the first row: the memo fields stay empty (memoMissingNotice).
        std::function<void(const QString &text)> notice;
    };

    enum class End {
        Done,      // every row was read
        Stopped,   // the user confirmed a stop
        Cancelled, // the overwrite question was closed without an answer
        Failed,    // the run could not go on; `message` says why
        Abandoned, // its window went (abandon()); nothing more was asked or told
    };
    struct Outcome {
        End end = End::Done;
        int stored = 0; // machines added or overwritten
        QString message;
        // The memos whose text could not be read from the memo file and were imported empty, and
        // what the user is told of them once the run has ended (unreadableMemoNotice).
        int unreadableMemos = 0;
        QString memoNotice;
    };

    explicit DbaseImport(const QSqlDatabase &db);
    ~DbaseImport();

    // Imports the table `table` (the file's name without its extension) from the file `path`.
    Outcome run(const QString &path, const QString &table, const Hooks &hooks);

    // A stop request: the run asks before it stores its next row.
    void requestStop() { m_running = false; }
    bool running() const { return m_running; }
    // The window the hooks work went while one of them ran the event loop: the run stores what it
    // has stored so far and ends at once, calling no hook again.
    void abandon() { m_abandoned = true; }

    // `Update_position`: converts the current row of `source` into the machine `id` (a new one when
    // `isNew`) and writes its department and state rows. The run calls it inside its transaction.
    void Update_position(const DbfTable &source, qint64 id, bool isNew);

    // The messages of a run that could not go on.
    static QString formatMessage(const QString &table);
    static QString unknownColumnMessage(const QString &table);
    static QString stepErrorMessage(const DbaseStepError &e);
    // A file that ends before the rows its header counts: the format message, the row where it
    // ended and the machines stored before it, which stay.
    static QString endedEarlyMessage(const QString &table, int row, int stored);
    // The memo fields of `table` stay empty: their file `memoFile` is not there.
    static QString memoMissingNotice(const QString &table, const QStringList &columns, const QString &memoFile);
    // `count` memos of `table` could not be read from their file `memoFile` and stayed empty.
    static QString unreadableMemoNotice(const QString &table, int count, const QString &memoFile);

private:
    struct Plan;
    struct Writer;
    Outcome importRows(DbfTable &source, const QString &table, const Hooks &hooks);
    QVariant read(const DbfTable &source, int column, const char *name);
    void fail(int code, const QString &text, const QString &source);
    qint64 departmentFor(const QVariant &name, const QVariant &number, bool *failed);
    void writeState(qint64 id, const QVariant &time, const QVariant &memo, const StateRow &state);

    QSqlDatabase m_db;
    bool m_running = false;
    bool m_abandoned = false;
    std::unique_ptr<Plan> m_plan;
    std::unique_ptr<Writer> m_writer;
    const Hooks *m_hooks = nullptr;
    QList<DbaseStepError> m_failed; // the failed steps of the row being converted
    bool m_missingReported = false;
};

inline const QString kStopQuestion = QStringLiteral("数据导入被意外终止，这将导致数据库中的数据不完整，现在终止吗？");
inline const QString kMissingColumnWarning =
    QStringLiteral("一个字段无法找到，系统将忽略该字段信息继续执行，数据导入完毕以后请用户自行检查是否有某字段内容丢失！");
inline const QString kNoDbaseFiles = QStringLiteral("当前路径下没有发现dbase数据库文件！");

} // namespace qorva::ledger
