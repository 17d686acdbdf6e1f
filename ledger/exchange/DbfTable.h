#pragma once
#include "core/DbError.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

namespace qorva::ledger {

// A dBASE III file, read with shapelib. Names and texts are in code page 936; the columns are
// found by their decoded names, letter case ignored. The texts of memo fields are read from the
// memo file beside the table (the same name with ".dbt"), when it is there, of dBASE III or IV.
class DbfTable {
public:
    struct Column {
        QString name;
        char type = 'C'; // C text, N and F numbers, D date, L logical, M memo; any other is read as text
        int offset = 0;
        int width = 0;
    };

    // Null, with `err` set, when the file cannot be read as a dBASE table, or when it or its memo
    // file is a data file of the suite (files::kDataFileNotRead; refused before either is opened,
    // since closing it would drop this process's SQLite locks on it). The header is checked
    // first, since the reading library trusts it: the field widths must add up to the record
    // length less the deletion mark, the header must hold the field descriptors and their end
    // mark, and the file must be as long as the header and the records it counts.
    static std::unique_ptr<DbfTable> open(const QString &path, DbError *err);
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    const QList<Column> &columns() const { return m_columns; }
    // The column named `name`, -1 when the file has none.
    int column(const QString &name) const { return m_byName.value(name.toUpper(), -1); }
    int rowCount() const { return m_rows; }

    // Makes row `row` the current one; false when it cannot be read. A row marked deleted is
    // read but deleted() says so.
    bool read(int row);
    bool deleted() const { return m_deleted; }
    // A field of the current row: Null when blank; text without its trailing blanks; a number
    // as its text; a date as "yyyy.mm"; a logical as 1 or 0; a memo as its text, Null when the
    // memo file is missing or the text is not in it; a field of a type not known here as text.
    QVariant value(int column) const;

    // The names of the memo fields.
    QStringList memoColumns() const;
    // The memo file the memo fields need, and whether it was found.
    QString memoPath() const { return m_memoPath; }
    bool memoFileMissing() const { return !memoColumns().isEmpty() && !m_memo; }
    // The memos read so far (row and field, each once) whose text could not be read from the
    // memo file: a block number that is no number or lies beyond the file's end, or a dBASE IV
    // text whose stated length is shorter than its own mark. Their value is Null.
    int unreadableMemos() const { return int(m_unreadable.size()); }

private:
    DbfTable() = default;
    QVariant memoText(QByteArrayView field, int column) const;
    struct Handle;
    Handle *m_h = nullptr;
    QList<Column> m_columns;
    QHash<QString, int> m_byName;
    int m_rows = 0;
    int m_row = -1;
    const char *m_record = nullptr;
    bool m_deleted = false;
    QString m_memoPath;
    std::unique_ptr<QFile> m_memo;
    qint64 m_memoBlock = 512; // dBASE III; a dBASE IV memo file says its own
    mutable QSet<std::pair<int, int>> m_unreadable;
    mutable QStringDecoder m_decoder{"GBK", QStringConverter::Flag::Stateless};
};

} // namespace qorva::ledger
