// The previous version's Access files, read with mdbtools' libmdb.
#include "exchange/OldDatabase.h"

#include "core/FileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// libmdb's header needs glib's first.
#include <glib.h>
#include <mdbtools.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace qorva::ledger {

namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied, because the pointer getenv returns may be invalidated by the setenv
    // below.
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        // An unset variable is unset again rather than left set to an empty value.
        if (m_had)
            setenv(m_name, m_old.constData(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    bool m_had = false;
    QByteArray m_old;
};

// Numbers written by the library with a point, whatever the program's locale.
class ScopedCNumbers {
public:
    // The C numeric rules are applied on top of a copy of the global locale, so only number
    // formatting changes, and uselocale limits the change to the calling thread. If newlocale
    // fails, nothing is switched.
    ScopedCNumbers() : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE)))
    {
        if (m_c)
            m_old = uselocale(m_c);
    }
    ~ScopedCNumbers()
    {
        if (m_c) {
            // The thread's previous locale is restored before the temporary one is freed, because
            // a locale still in use must not be freed.
            uselocale(m_old);
            freelocale(m_c);
        }
    }
    ScopedCNumbers(const ScopedCNumbers &) = delete;
    ScopedCNumbers &operator=(const ScopedCNumbers &) = delete;

private:
    locale_t m_c;
    locale_t m_old = LC_GLOBAL_LOCALE;
};

QString nativePath(const QString &path) { return QDir::toNativeSeparators(path); }

class MdbTable : public OldTable {
public:
    MdbTable(MdbTableDef *table, QString name) : m_table(table), m_name(std::move(name))
    {
        MdbHandle *mdb = table->entry->mdb;
        mdb_read_columns(m_table);
        // Each column gets a buffer of the handle's bind size plus one terminating zero, and the
        // library writes each fetched value and its length into these.
        const std::size_t size = mdb->bind_size;
        m_values.resize(m_table->num_cols);
        m_lengths.resize(m_table->num_cols, 0);
        for (unsigned int i = 0; i < m_table->num_cols; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, i));
            m_columns << QString::fromUtf8(col->name);
            m_types.push_back(col->col_type);
            m_values[i].resize(qsizetype(size) + 1, '\0');
            // libmdb numbers bound columns from 1, so column i binds as i + 1.
            mdb_bind_column(m_table, int(i) + 1, m_values[i].data(), &m_lengths[i]);
        }
        // Rewinding makes the first next() return the first row.
        mdb_rewind_table(m_table);
    }
    ~MdbTable() override { mdb_free_tabledef(m_table); }

    QStringList columns() const override { return m_columns; }

    bool next(QVariantList *row, DbError *) override
    {
        // The locale switch covers the fetch itself, so numbers are formatted with a point for the
        // length of each call.
        ScopedCNumbers numbers;
        if (!mdb_fetch_row(m_table))
            return false;
        row->clear();
        for (int i = 0; i < m_columns.size(); ++i) {
            const int length = m_lengths[std::size_t(i)];
            // The library gives Null and an empty text alike as an empty value.
            if (length <= 0 && m_types[std::size_t(i)] != MDB_BOOL)
                *row << QVariant();
            else
                *row << QVariant(QString::fromUtf8(m_values[i].constData(), length));
        }
        return true;
    }

private:
    MdbTableDef *m_table;
    QString m_name;
    QStringList m_columns;
    std::vector<int> m_types;
    std::vector<QByteArray> m_values;
    std::vector<int> m_lengths;
};

class MdbDatabase : public OldDatabase {
public:
    MdbDatabase(MdbHandle *mdb, QString path) : m_mdb(mdb), m_path(std::move(path)) {}
    ~MdbDatabase() override { mdb_close(m_mdb); }

    QStringList tables() const override
    {
        QStringList out;
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            // Only user tables are listed; system catalog entries are skipped.
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                out << QString::fromUtf8(entry->object_name);
        }
        return out;
    }

    std::unique_ptr<OldTable> table(const QString &name, DbError *err) override
    {
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            // Names match case-insensitively, and the first matching catalog entry is the one
            // used.
            if (entry->object_type != MDB_TABLE || QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            MdbTableDef *def = mdb_read_table(entry);
            if (!def) {
                *err = DbError::make(olderr::kReadFailed, QStringLiteral("无法读取文件“%1”中的表“%2”。").arg(nativePath(m_path), name));
                return nullptr;
            }
            // From here the MdbTable owns `def` and frees it in its destructor.
            return std::make_unique<MdbTable>(def, name);
        }
        *err = DbError::make(olderr::kTableMissing, QStringLiteral("文件“%1”中找不到表“%2”。").arg(nativePath(m_path), name));
        return nullptr;
    }

private:
    MdbHandle *m_mdb;
    QString m_path;
};

} // namespace

std::unique_ptr<OldDatabase> openAccessDatabase(const QString &path, DbError *err)
{
    if (!QFileInfo(path).isFile()) {
        *err = DbError::make(olderr::kFileNotFound, QStringLiteral("找不到文件“%1”。").arg(nativePath(path)));
        return nullptr;
    }
    // A database of the suite in use is not read: closing it here would drop its SQLite locks.
    if (files::isGuarded(path)) {
        *err = DbError::make(olderr::kFileInUse, files::kDataFileNotRead);
        return nullptr;
    }
    MdbHandle *mdb = nullptr;
    {
        // Text of old Jet 3 files is in code page 936; everything comes out as UTF-8.
        ScopedEnv jet3("MDB_JET3_CHARSET", "CP936");
        ScopedEnv out("MDBICONV", "UTF-8");
        ScopedEnv outOld("MDB_ICONV", "UTF-8");
        // The three variables are set only while mdb_open runs; they are restored or unset as soon
        // as the block ends.
        mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    }
    // A file that opens but has no readable catalog is reported the same way as one that is not a
    // database, and the handle is closed first.
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
        if (mdb)
            mdb_close(mdb);
        *err = DbError::make(olderr::kNotADatabase,
                             QStringLiteral("“%1”不是可以识别的 Access 数据库文件，或者文件已损坏。").arg(nativePath(path)));
        return nullptr;
    }
    // Dates are formatted with points, in year, month, day order.
    mdb_set_date_fmt(mdb, "%Y.%m.%d");
    mdb_set_shortdate_fmt(mdb, "%Y.%m.%d");
    mdb_set_boolean_fmt_numbers(mdb);
    return std::make_unique<MdbDatabase>(mdb, path);
}

MemoryOldDatabase::Table *MemoryOldDatabase::find(const QString &name)
{
    // The name is lowercased before the lookup, so it matches only keys held in lower case.
    auto it = m_tables.find(name.toLower());
    return it == m_tables.end() ? nullptr : &it->second;
}

QStringList MemoryOldDatabase::tables() const
{
    QStringList out;
    // The names come back in the container's key order.
    for (const auto &t : m_tables)
        out << t.first;
    return out;
}

std::unique_ptr<OldTable> MemoryOldDatabase::table(const QString &name, DbError *err)
{
    class Rows : public OldTable {
    public:
        // The reader keeps a reference to the table, so the database must outlive it.
        explicit Rows(const Table &t) : m_t(t) {}
        QStringList columns() const override { return m_t.columns; }
        bool next(QVariantList *row, DbError *) override
        {
            // Rows come out in stored order; at the end next() returns false and sets no error.
            if (m_at >= m_t.rows.size())
                return false;
            *row = m_t.rows.at(m_at++);
            return true;
        }

    private:
        const Table &m_t;
        qsizetype m_at = 0;
    };
    const Table *t = find(name);
    if (!t) {
        *err = DbError::make(olderr::kTableMissing, QStringLiteral("找不到表“%1”。").arg(name));
        return nullptr;
    }
    return std::make_unique<Rows>(*t);
}

} // namespace qorva::ledger
