/*
 * Writes the ledger out in two forms. toDatabase attaches a SafeFile's temporary path as schema
 * exp, recreates basedata and department there from their stored create statements and copies all
 * their rows in one transaction. toWorkbook streams machines joined with their department into an
 * xlsx file through libxlsxwriter in constant-memory mode, reading them page by page in
 * equipment-number order. Both write only to the temporary path and call commit only when that
 * writing succeeded, so an error leaves any file already at `path` as it was.
 */
#include "exchange/LedgerExport.h"

#include "core/Database.h"
#include "core/SafeFile.h"
#include "core/SheetText.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>

#include <xlsxwriter.h>

namespace qorva::ledger {

namespace {

// Exported files are the user's own.
constexpr unsigned kExportMode = 0600;
// Machines read per statement while the workbook is written.
constexpr int kPage = 500;

// Selects in sheetColumns order, so column c of every result row is column c of the sheet;
// toWorkbook relies on columns 0 and 1 being EQUIPMENTNO and EQUIPMENTNAME. The trailing space
// lets a WHERE clause follow.
QString sheetSelect()
{
    QStringList names;
    for (const auto &c : LedgerExport::sheetColumns())
        names << (c.first == QLatin1String("Depart") ? QStringLiteral("department.Depart")
                                                     : QStringLiteral("basedata.\"%1\"").arg(c.first));
    return QStringLiteral("SELECT %1 FROM basedata JOIN department ON basedata.BMNM = department.bmnm ").arg(names.join(u','));
}

// The create statement of `table` in the equipment database, made for the attached file `exp`.
QString createIn(const QSqlDatabase &db, const QString &table, DbError *err)
{
    QString text = sql::scalar(db, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
                               {table}, err)
                       .toString();
    // Replaces only the leading "CREATE TABLE name", quoted or not, so the column definitions and
    // constraints are kept: `CREATE TABLE basedata (` becomes `CREATE TABLE exp."basedata" (`.
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"?\\w+\"?"),
                                         QRegularExpression::CaseInsensitiveOption);
    return text.replace(head, QStringLiteral("CREATE TABLE exp.\"%1\"").arg(table));
}

} // namespace

const QList<QPair<QString, QString>> &LedgerExport::sheetColumns()
{
    static const QList<QPair<QString, QString>> c{
        {"EQUIPMENTNO", "设备编号"},
        {"EQUIPMENTNAME", "设备名称"},
        {"MODEL", "型号"},
        {"PATTERN", "规格"},
        {"PRODUCEDDATE", "生产年月"},
        {"PRODUCEDNATIONALITY", "生产国别"},
        {"PRODUCEDWORKS", "生产厂名"},
        {"PRODUCEDSN", "出厂编号"},
        {"INSTALLEDDATE", "安装年月"},
        {"DATEFROM", "始用年月"},
        {"MACHINEQUOTIETY", "机械复杂系数"},
        {"ELECTRICQUOTIETY", "电气复杂系数"},
        {"ELECTROMOTORNUMBER", "电动机台数"},
        {"TOTALPOWER", "电动机总功率(KW)"},
        {"VALUE", "原值(元)"},
        {"Depart", "使用部门"},
        {"SORT", "类别"},
        {"LABEL", "标识"},
        {"CHARACTER", "特征"},
        {"LIFESPAN", "耐用年限"},
        {"DEPRECIATEDVALUE", "已折旧额(元)"},
        {"SEALEDDATE", "封存年月"},
        {"MAINMOTORNUMBER", "主电动机台数"},
        {"MAINMOTORPOWER", "主电动机功率(KW)"},
        {"OUTLINESIZE", "外形尺寸"},
        {"WEIGHT", "重量(Kg)"},
        {"REMARK", "备注"},
        {"MONTHDEPRECIATIONRATE", "月折旧率"},
        {"PUREVALUE", "净值(元)"},
        {"DEPRECIATEDTIME", "已折旧年月"},
        {"MONTHDEPRECIATIONVALUE", "月折旧额(元)"},
        {"SEALEDNOW", "当前封存"},
        {"SEALEDONCE", "曾经封存"},
        {"SEALEDTOTAL", "累计封存"},
        {"NEWQUOTIETY", "新度系数"},
        {"nextljzj", "初始已折旧额(元)"},
        {"c0v0", "原始原值(元)"},
        {"c0p0", "原始净值(元)"},
        {"c1v1", "变更一原值(元)"},
        {"c1p1", "变更一净值(元)"},
        {"c2v2", "变更二原值(元)"},
        {"c2p2", "变更二净值(元)"},
        {"c3v3", "变更三原值(元)"},
        {"c3p3", "变更三净值(元)"},
        {"canzhi", "残值率"},
    };
    return c;
}

QString LedgerExport::workbookName(const QDate &day)
{
    // The parts are not zero-padded: month 3 and day 5 end the name in "35".
    return QStringLiteral("basedata_%1%2%3.xlsx").arg(day.year()).arg(day.month()).arg(day.day());
}

DbError LedgerExport::toDatabase(const QString &path) const
{
    files::SafeFile out(path);
    out.setMode(kExportMode);
    if (!out.open())
        return out.error();
    // Attaching the temporary path puts every write below into the passing file only.
    DbError e = sql::exec(m_db, QStringLiteral("ATTACH DATABASE ? AS exp"), {out.temporaryPath()});
    if (e)
        return e;
    // The new file is written in one transaction; the equipment database is only read.
    e = sql::exec(m_db, QStringLiteral("BEGIN"));
    for (const char *table : {"basedata", "department"}) {
        const QString name = QString::fromLatin1(table);
        if (!e) {
            const QString create = createIn(m_db, name, &e);
            if (!e)
                e = sql::exec(m_db, create);
        }
        if (!e)
            e = sql::exec(m_db, QStringLiteral("INSERT INTO exp.\"%1\" SELECT * FROM main.\"%1\"").arg(name));
    }
    if (!e)
        e = sql::exec(m_db, QStringLiteral("COMMIT"));
    // Its own result is ignored so the first error is kept.
    if (e)
        sql::exec(m_db, QStringLiteral("ROLLBACK"));
    // Detached after errors too, so the connection does not keep exp attached; a detach error is
    // returned only when nothing failed before it.
    const DbError detached = sql::exec(m_db, QStringLiteral("DETACH DATABASE exp"));
    if (!e)
        e = detached;
    if (e)
        return e; // the passing file goes with `out`
    if (!out.commit())
        return out.error();
    return {};
}

bool LedgerExport::sheetHasRows(DbError *err) const
{
    // The same join as the workbook, so a machine whose BMNM matches no department does not count;
    // the value is valid only when a row came back.
    return sql::scalar(m_db, QStringLiteral("SELECT 1 FROM basedata JOIN department ON basedata.BMNM = department.bmnm LIMIT 1"),
                       {}, err)
        .isValid();
}

DbError LedgerExport::toWorkbook(const QString &path, const SheetHooks &hooks, bool *stopped, QStringList *cutRows) const
{
    *stopped = false;
    if (cutRows)
        cutRows->clear();
    files::SafeFile out(path);
    out.setMode(kExportMode);
    if (!out.open())
        return out.error();
    // Rows go to the file as they are written, so the memory stays the same for any ledger.
    lxw_workbook_options options{};
    // In this mode libxlsxwriter writes each row out once a later row begins, so rows must be
    // written in rising order, as `r` is.
    options.constant_memory = LXW_TRUE;
    const QByteArray temporary = QFile::encodeName(out.temporaryPath());
    lxw_workbook *book = workbook_new_opt(temporary.constData(), &options);
    if (!book) {
        // workbook_new_opt gives null when it cannot start the file; errno is handed to SafeFile
        // as the cause.
        out.fail(errno);
        return out.error();
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const QList<QPair<QString, QString>> &columns = sheetColumns();
    for (int c = 0; c < columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), columns.at(c).second.toUtf8().constData(), nullptr);

    const QString select = sheetSelect();
    DbError e;
    // Counts on through both queries, so the rows stay contiguous.
    lxw_row_t r = 1;
    auto writeRows = [&](const QList<QVariantList> &rows) {
        for (const QVariantList &row : rows) {
            if (hooks.machine)
                hooks.machine(row.at(0).toString(), row.at(1).toString());
            bool cut = false;
            for (int c = 0; c < row.size(); ++c) {
                // Checked before every cell, so a stop can leave a row partly written; its written
                // cells stay in the file.
                if (hooks.running && !hooks.running()) {
                    *stopped = true;
                    return;
                }
                const QVariant &v = row.at(c);
                // Null cells stay empty; strings go through cellText, which may cut them and set
                // `cut`; every other type is written as a number.
                if (!v.isNull()) {
                    if (v.typeId() == QMetaType::QString) {
                        const QByteArray text = workbook::cellText(v.toString(), &cut);
                        worksheet_write_string(sheet, r, lxw_col_t(c), text.constData(), nullptr);
                    } else {
                        worksheet_write_number(sheet, r, lxw_col_t(c), v.toDouble(), nullptr);
                    }
                }
                if (hooks.yield)
                    hooks.yield();
            }
            // A row is named once, however many of its cells were cut.
            if (cut && cutRows)
                *cutRows << workbook::cutRowName(r, row.at(0).toString());
            ++r;
        }
    };
    // Machines without a number come first, then the others by number, a page per statement.
    writeRows(sql::readRows(m_db, select + QStringLiteral("WHERE basedata.EQUIPMENTNO IS NULL ORDER BY basedata.EQUIPMENTID"),
                            {}, &e));
    // Keyset paging: each page starts after the last number of the one before, kPage at a time;
    // 1200 machines give pages of 500, 500 and 200, then an empty page that ends the loop.
    QVariantList last; // the number the next page starts after; none for the first page
    while (!e && !*stopped) {
        const QList<QVariantList> page = sql::readRows(
            m_db,
            select + (last.isEmpty() ? QStringLiteral("WHERE basedata.EQUIPMENTNO IS NOT NULL ")
                                     : QStringLiteral("WHERE basedata.EQUIPMENTNO > ? "))
                + QStringLiteral("ORDER BY basedata.EQUIPMENTNO LIMIT %1").arg(kPage),
            last, &e);
        if (e || page.isEmpty())
            break;
        writeRows(page);
        last = {page.last().at(0)};
    }
    // Closed in every case to release the workbook; its result matters only when reading
    // succeeded.
    const lxw_error closed = workbook_close(book);
    if (e) {
        // A read error discards the passing file, and the read error, not the close result, is
        // returned.
        out.fail(EIO);
        return e; // the old file stays
    }
    if (closed != LXW_NO_ERROR) {
        // errno tells the cause only when a file could not be created; other close errors pass 0.
        out.fail(closed == LXW_ERROR_CREATING_TMPFILE || closed == LXW_ERROR_CREATING_XLSX_FILE ? errno : 0);
        return out.error();
    }
    // A stopped run is committed too, so the partial workbook replaces the target.
    if (!out.commit())
        return out.error();
    return {};
}

} // namespace qorva::ledger
