#pragma once
#include "core/DbError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace qorva::ledger {

// A table of the previous version's database, read once from its first row to its last.
class OldTable {
public:
    virtual ~OldTable() = default;
    virtual QStringList columns() const = 0;
    // The next row, its values in the order of columns() (a null QVariant for Null); false at the
    // end or on a reading error (`err` then says which).
    virtual bool next(QVariantList *row, DbError *err) = 0;
};

// The previous version's database: its tables by name (letter case ignored).
class OldDatabase {
public:
    virtual ~OldDatabase() = default;
    virtual QStringList tables() const = 0;
    // Null, with `err` set, when the table cannot be read.
    virtual std::unique_ptr<OldTable> table(const QString &name, DbError *err) = 0;
};

// Opens an Access database file of the previous version for reading (mdbtools). Old Jet 3 files
// keep their text in code page 936. Null, with `err` set, when the file is missing or is no
// Access database this reader can open.
std::unique_ptr<OldDatabase> openAccessDatabase(const QString &path, DbError *err);

// A database held in memory: what tests and benchmarks import from.
class MemoryOldDatabase : public OldDatabase {
public:
    struct Table {
        QStringList columns;
        QList<QVariantList> rows;
    };
    void add(const QString &name, const Table &t) { m_tables.insert(name.toLower(), {name, t}); }
    Table *find(const QString &name);

    QStringList tables() const override;
    std::unique_ptr<OldTable> table(const QString &name, DbError *err) override;

private:
    QHash<QString, QPair<QString, Table>> m_tables;
};

// The errors of reading an old database: the numbers the previous version's messages carried.
namespace olderr {
inline constexpr int kFileNotFound = 3024;
inline constexpr int kFileInUse = 3045;
inline constexpr int kNotADatabase = 3343;
inline constexpr int kTableMissing = 3078;
inline constexpr int kColumnMissing = 3265;
inline constexpr int kBadValue = 3421;
inline constexpr int kReadFailed = 3049;
} // namespace olderr

} // namespace qorva::ledger
