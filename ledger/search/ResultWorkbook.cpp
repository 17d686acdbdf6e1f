#include "search/ResultWorkbook.h"

#include "core/SafeFile.h"
#include "core/SheetText.h"
#include "search/ResultFields.h"

#include <QDate>
#include <QFile>

#include <cerrno>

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

// Writes a value into its cell; sets `*cut` when a text was longer than a cell holds and was cut.
void writeValue(lxw_worksheet *sheet, lxw_row_t r, lxw_col_t c, const QVariant &v, bool *cut)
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
        const QByteArray text = workbook::cellText(v.toString(), cut);
        if (!text.isEmpty())
            worksheet_write_string(sheet, r, c, text.constData(), nullptr);
        break;
    }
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

QString writeResultWorkbook(const QSqlDatabase &db, const QString &path, const QList<qint64> &ids,
                            const std::function<void(int)> &progress)
{
    files::SafeFile out(path);
    out.setMode(0600); // a document for the desktop is the user's own
    if (!out.open())
        return out.error().text;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to the file as they are written
    const QByteArray temporaryName = QFile::encodeName(out.temporaryPath());
    lxw_workbook *book = workbook_new_opt(temporaryName.constData(), &options);
    if (!book) {
        out.fail(); // the cause is guessed from the disk
        return out.error().text;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const QList<int> fields = sheetFields();
    for (int c = 0; c < fields.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), resultFields().at(fields.at(c)).sheet, nullptr);

    DbError read;
    int written = 0;
    QStringList cutRows;
    const int numberField = resultFieldIndex(QStringLiteral("EQUIPMENTNO"));
    for (int first = 0; first < ids.size() && !read; first += kRowsPerRead) {
        const QList<QVariantList> rows = readResultRows(db, ids.mid(first, kRowsPerRead), &read);
        for (const QVariantList &row : rows) {
            ++written;
            bool cut = false;
            for (int c = 0; c < fields.size(); ++c)
                writeValue(sheet, lxw_row_t(written), lxw_col_t(c), row.at(fields.at(c)), &cut);
            if (cut)
                cutRows << workbook::cutRowName(written, row.at(numberField).toString());
            if (progress)
                progress(written);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR && !read)
        out.fail(); // the cause is guessed from the disk
    if (read)
        return read.text; // the temporary file goes with `out`
    if (!out.commit())
        return out.error().text;
    return workbook::cutRowsNote(cutRows);
}

} // namespace qorva::ledger
