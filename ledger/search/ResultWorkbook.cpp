#include "search/ResultWorkbook.h"

#include "core/Paths.h"
#include "search/ResultFields.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <xlsxwriter.h>

namespace qorva::ledger {

namespace {

constexpr int kRowsPerRead = 500;

// The fields of the sheet's columns, in column order.
QList<int> sheetFields()
{
    QList<int> out;
    const QList<ResultField> &fields = resultFields();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).sheet[0] != '\0')
            out << i;
    }
    return out;
}

// True when `path` names one of the suite's data files under `base`.
bool isSuiteDataFile(const QString &path, const QString &base)
{
    const QFileInfo target(path);
    const QString dir = QFileInfo(target.absolutePath()).canonicalFilePath();
    const QString wanted = dir.isEmpty() ? target.absoluteFilePath() : QDir(dir).filePath(target.fileName());
    for (const QString &db : {equipmentDbPath(base), userDbPath(base)}) {
        const QString canonicalDb = QFileInfo(db).canonicalFilePath();
        const QString known = canonicalDb.isEmpty() ? QFileInfo(db).absoluteFilePath() : canonicalDb;
        for (const char *suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
            if (wanted == known + QLatin1String(suffix))
                return true;
        }
    }
    const QString canonical = target.canonicalFilePath(); // a link to a data file
    return !canonical.isEmpty() && canonical != wanted && isSuiteDataFile(canonical, base);
}

void writeValue(lxw_worksheet *sheet, lxw_row_t r, lxw_col_t c, const QVariant &v)
{
    if (v.isNull())
        return;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        worksheet_write_number(sheet, r, c, v.toDouble(), nullptr);
        break;
    default: {
        const QByteArray text = v.toString().toUtf8();
        if (!text.isEmpty())
            worksheet_write_string(sheet, r, c, text.constData(), nullptr);
        break;
    }
    }
}

// The cause of a failed rename in words.
QString renameError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘已满");
    case EROFS:
        return QStringLiteral("磁盘只读");
    case EISDIR:
        return QStringLiteral("已有同名的文件夹");
    default:
        return QStringLiteral("系统错误 %1").arg(error);
    }
}

QString libraryError(lxw_error e)
{
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("无法在该文件夹中创建文件（没有写入权限或磁盘已满）");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足");
    default:
        return QStringLiteral("写入文件失败（磁盘已满或设备错误）");
    }
}

} // namespace

QStringList resultWorkbookHeadings()
{
    QStringList out;
    for (int f : sheetFields())
        out << QString::fromUtf8(resultFields().at(f).sheet);
    return out;
}

QString resultWorkbookName(const QDate &day)
{
    return QStringLiteral("设备查询结果_%1.xlsx").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString writeResultWorkbook(const QSqlDatabase &db, const QString &path, const QList<qint64> &ids, const QString &base,
                            const std::function<void(int)> &progress)
{
    if (isSuiteDataFile(path, base))
        return QStringLiteral("不能覆盖正在使用的数据库文件！");
    const QFileInfo target(path);
    QString temporary;
    {
        QTemporaryFile reserve(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
        if (!reserve.open())
            return QStringLiteral("无法在文件夹 %1 中写入文件（没有写入权限或磁盘已满）").arg(target.absolutePath());
        temporary = reserve.fileName();
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to the file as they are written
    lxw_workbook *book = workbook_new_opt(temporaryName.constData(), &options);
    if (!book) {
        QFile::remove(temporary);
        return QStringLiteral("无法创建工作簿 %1").arg(path);
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const QList<int> fields = sheetFields();
    for (int c = 0; c < fields.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), resultFields().at(fields.at(c)).sheet, nullptr);

    QString failure;
    int written = 0;
    for (int first = 0; first < ids.size() && failure.isEmpty(); first += kRowsPerRead) {
        DbError e;
        const QList<QVariantList> rows = readResultRows(db, ids.mid(first, kRowsPerRead), &e);
        if (e) {
            failure = e.text;
            break;
        }
        for (const QVariantList &row : rows) {
            ++written;
            for (int c = 0; c < fields.size(); ++c)
                writeValue(sheet, lxw_row_t(written), lxw_col_t(c), row.at(fields.at(c)));
            if (progress)
                progress(written);
        }
    }
    const lxw_error closed = workbook_close(book);
    if (failure.isEmpty() && closed != LXW_NO_ERROR)
        failure = libraryError(closed);
    // A document for the desktop is the user's own.
    if (failure.isEmpty() && !QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner))
        failure = QStringLiteral("无法设置文件 %1 的权限").arg(path);
    if (failure.isEmpty()
        && std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        failure = QStringLiteral("无法保存文件 %1：%2").arg(path, renameError(errno));
    if (!failure.isEmpty())
        QFile::remove(temporary);
    return failure;
}

} // namespace qorva::ledger
