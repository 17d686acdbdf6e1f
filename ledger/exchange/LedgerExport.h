#pragma once
#include "core/DbError.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace qorva::ledger {

// The ledger handed to other programs: the machine and department tables copied whole into a new
// database file, or the machines with a department as a workbook of 45 columns. Either file is
// written under a passing name beside the target and takes its name only when complete, and
// neither may replace a file of the suite's data.
class LedgerExport {
public:
    explicit LedgerExport(const QSqlDatabase &db) : m_db(db) {}

    // The workbook's columns: the column read and the heading of row 1.
    static const QList<QPair<QString, QString>> &sheetColumns();
    // "basedata_" with the year, month and day without leading zeros, ".xlsx".
    static QString workbookName(const QDate &day);

    // A new database file at `path` with the tables `basedata` and `department`, every row and
    // column; a file of that name is replaced only when the new one is complete.
    DbError toDatabase(const QString &path) const;

    // Whether a machine with a department is there to go into the workbook.
    bool sheetHasRows(DbError *err) const;

    struct SheetHooks {
        std::function<bool()> running;                                    // false: stop at the next cell
        std::function<void(const QString &no, const QString &name)> machine; // the machine being written
        std::function<void()> yield;                                      // after every cell
    };
    // The workbook: row 1 the headings, then one row per machine with a department, by equipment
    // number. `stopped` is set when `running` said no; the rows and cells written so far are saved.
    // A text longer than a cell holds is cut to the cell's limit, and its row named in `cutRows`
    // ("第5行（设备编号A01）") for the user to be told (workbook::cutRowsNote).
    DbError toWorkbook(const QString &path, const SheetHooks &hooks, bool *stopped, QStringList *cutRows = nullptr) const;

private:
    QSqlDatabase m_db;
};

inline const QString kExportDone = QStringLiteral("数据导出成功！");
inline const QString kExporting = QStringLiteral("正在导出数据，请稍候...");
inline const QString kNoMachines = QStringLiteral("设备的基础数据表中没有数据！");
inline const QString kExportStopped =
    QStringLiteral("数据导出被意外终止，这将导致电子表格中的数据不够完整，您在需要时可以重新进行导出！");

} // namespace qorva::ledger
