/*
 * Reads the rows of a SQLite query into per-column stores, each held in the most compact form its
 * values allow, and answers lookups over them. Every column starts as whole numbers. A StoreWriter
 * turns it into reals or texts when the first non-Null value is of that kind, and into a mixed
 * dictionary of QVariants once a value breaks the pattern, replaying the rows already kept. Texts
 * and mixed values are codes into deduplicated entries, and large buffers live in PodBuffer.
 * RowSet shares its stores copy-on-write through data(). query also sums chosen columns and
 * reports progress to the innermost ReadWatch.
 */
#include "report/RowSet.h"

#include "report/Format.h"

#include "core/Database.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorva::report {

namespace {

// Null in a column of reals: a NaN of its own (no value read is NaN: such a column goes mixed).
constexpr quint64 kNullRealBits = 0x7ff8'dead'beef'0001ULL;
constexpr double kNullReal = std::bit_cast<double>(kNullRealBits);
// Compared by bits, since a NaN never equals itself under ==.
bool isNullReal(double d) { return std::bit_cast<quint64>(d) == kNullRealBits; }

// Every store hands out Null this way, whatever the column's kind, so Nulls from any column look
// alike.
QVariant nullValue() { return QVariant(QMetaType::fromType<QString>()); }

// Bool and ULongLong are left out; variant() sends them to other(), so they land in a mixed
// column.
bool isWholeNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Stricter than QVariant's ==, which can match values of different types; those must stay
    // separate entries of a mixed dictionary.
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

bool bindAll(sqlite3_stmt *st, const QVariantList &binds)
{
    // Value i goes to placeholder i + 1, as SQLite counts from 1; the first failing bind stops the
    // loop so the caller reads the engine's error.
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        int rc = SQLITE_OK;
        switch (v.isNull() ? QMetaType::UnknownType : v.metaType().id()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(st, i + 1);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
            break;
        // Unsigned 64-bit values may not fit in int64, so they are bound as doubles.
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st, i + 1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT has SQLite copy the bytes, as the temporaries die at the end of the
            // case.
            rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // Dates and date-times are bound as ISO text.
            rc = sqlite3_bind_text16(st, i + 1, v.toDate().toString(Qt::ISODate).utf16(), -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text16(st, i + 1, v.toDateTime().toString(Qt::ISODateWithMs).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        default: {
            const QString s = v.toString();
            // The length is given in bytes, two per UTF-16 unit.
            rc = sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// One value added to a sum as the engine's TOTAL() adds it: Null left out (false), anything else
// as the real the engine reads from it (a text or blob by the number it begins with).
bool totalTerm(sqlite3_stmt *st, int i, double *term)
{
    if (sqlite3_column_type(st, i) == SQLITE_NULL)
        return false;
    *term = sqlite3_column_double(st, i);
    return true;
}

constexpr int kTellEvery = 8192; // rows between two reports to a ReadWatch

// One process-wide pointer to the innermost live ReadWatch; watches nest like a stack.
ReadWatch *&innermostWatch()
{
    static ReadWatch *watch = nullptr;
    return watch;
}

} // namespace

// Pushes itself, remembering the outer watch that the destructor restores, so watches must end in
// the reverse order of their creation.
ReadWatch::ReadWatch(std::function<void(int)> heard) : m_heard(std::move(heard)), m_outer(innermostWatch())
{
    innermostWatch() = this;
}

ReadWatch::~ReadWatch() { innermostWatch() = m_outer; }

// Only the innermost watch hears, and nothing happens when none is alive or it has no callback.
void ReadWatch::tell(int rows)
{
    if (ReadWatch *w = innermostWatch(); w && w->m_heard)
        w->m_heard(rows);
}

namespace {

// An array of plain values. A large one is mapped from the system page by page: growing moves
// its pages rather than copying them, cutting it to its size when the rows are all read gives the
// rest back, and freeing it gives all of it back at once.
template <typename T>
class PodBuffer {
    // Elements are moved with memcpy and never constructed or destroyed, so T must be trivially
    // copyable.
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PodBuffer() = default;
    PodBuffer(qsizetype n, T v)
    {
        reserve(n);
        std::fill_n(m_p, n, v);
        m_n = n;
    }
    PodBuffer(const PodBuffer &o) { append(o.m_p, o.m_n); }
    PodBuffer(PodBuffer &&o) noexcept
        : m_p(std::exchange(o.m_p, nullptr)), m_n(std::exchange(o.m_n, 0)), m_cap(std::exchange(o.m_cap, 0)),
          m_mapped(std::exchange(o.m_mapped, 0))
    {
    }
    // Taking the argument by value lets one operator serve both copy and move; o's destructor
    // frees the old array.
    PodBuffer &operator=(PodBuffer o) noexcept
    {
        std::swap(m_p, o.m_p);
        std::swap(m_n, o.m_n);
        std::swap(m_cap, o.m_cap);
        std::swap(m_mapped, o.m_mapped);
        return *this;
    }
    // resizeTo(0) frees whichever kind of memory holds the array.
    ~PodBuffer() { resizeTo(0); }

    qsizetype size() const { return m_n; }
    bool isEmpty() const { return m_n == 0; }
    const T *data() const { return m_p; }
    const T &at(qsizetype i) const { return m_p[i]; }
    const T &last() const { return m_p[m_n - 1]; }
    const T *begin() const { return m_p; }
    const T *end() const { return m_p + m_n; }

    void push(T v)
    {
        // Doubling from 16 keeps pushes amortised constant.
        if (m_n == m_cap) [[unlikely]]
            resizeTo(std::max<qsizetype>(16, 2 * m_cap));
        m_p[m_n++] = v;
    }
    void append(const T *p, qsizetype n)
    {
        if (n <= 0)
            return;
        if (m_n + n > m_cap)
            resizeTo(std::max<qsizetype>(m_n + n, 2 * m_cap));
        std::memcpy(m_p + m_n, p, std::size_t(n) * sizeof(T));
        m_n += n;
    }
    void reserve(qsizetype n)
    {
        if (n > m_cap)
            resizeTo(n);
    }
    void squeeze()
    {
        if (m_cap > m_n)
            resizeTo(m_n);
    }

private:
    // Arrays of 64 KiB or more are mapped.
    static constexpr std::size_t kMappedFrom = std::size_t(64) << 10; // bytes

    void resizeTo(qsizetype cap)
    {
        const std::size_t want = std::size_t(cap) * sizeof(T);
#if defined(Q_OS_LINUX)
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        // Mapped sizes round up to whole pages, so m_cap can exceed cap. For example, 4096-byte
        // pages and 70000 bytes wanted map 73728 bytes, which hold 9216 doubles.
        const std::size_t pages = (want + page - 1) / page * page;
        if (m_mapped && want >= kMappedFrom) { // moved, not copied
            // MREMAP_MAYMOVE lets the address change, so m_p is reassigned.
            void *p = mremap(m_p, m_mapped, pages, MREMAP_MAYMOVE);
            if (p == MAP_FAILED)
                qBadAlloc();
            m_p = static_cast<T *>(p);
            m_mapped = pages;
            m_cap = qsizetype(pages / sizeof(T));
            return;
        }
        if (want >= kMappedFrom) {
            // Going from allocator memory to a mapping copies the kept elements, then frees the
            // old block.
            void *p = mmap(nullptr, pages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED)
                qBadAlloc();
            if (m_n > 0)
                std::memcpy(p, m_p, std::size_t(m_n) * sizeof(T));
            std::free(m_p);
            m_p = static_cast<T *>(p);
            m_mapped = pages;
            m_cap = qsizetype(pages / sizeof(T));
            return;
        }
        if (m_mapped) {
            // Shrinking below the threshold moves the elements back to malloc memory; cap 0, from
            // the destructor, only unmaps.
            T *p = want > 0 ? static_cast<T *>(std::malloc(want)) : nullptr;
            if (want > 0 && !p)
                qBadAlloc();
            if (p && m_n > 0)
                std::memcpy(p, m_p, std::size_t(std::min(m_n, cap)) * sizeof(T));
            munmap(m_p, m_mapped);
            m_p = p;
            m_mapped = 0;
            m_cap = cap;
            return;
        }
#endif
        if (cap == 0) {
            std::free(m_p);
            m_p = nullptr;
        } else {
            void *p = std::realloc(m_p, want);
            if (!p)
                qBadAlloc();
            m_p = static_cast<T *>(p);
        }
        m_cap = cap;
    }

    T *m_p = nullptr;
    qsizetype m_n = 0;
    qsizetype m_cap = 0;
    std::size_t m_mapped = 0; // bytes mapped; 0: from the allocator
};

// A read whole number equal to kNull cannot be kept as a whole; whole() turns the column mixed
// instead.
constexpr qint64 kNull = std::numeric_limits<qint64>::min();       // Null in a column of whole numbers
constexpr quint32 kNullEntry = std::numeric_limits<quint32>::max(); // Null in a column of texts

} // namespace

// One column. Wholes: `wholes` (kNull for Null). Reals: `reals` (a NaN of its own for Null).
// Texts: `codes` into the entries, each entry's bytes in `bytes` up to its end in `ends`
// (kNullEntry for Null). Mixed: `codes` into `dict`.
struct Store {
    // Every column starts as wholes; only a StoreWriter changes the kind.
    RowSet::Held kind = RowSet::Held::Wholes;
    bool valued = false; // a value other than Null has been kept
    bool nulls = false;  // a Null has been kept
    PodBuffer<qint64> wholes;
    PodBuffer<double> reals;
    PodBuffer<quint32> codes;
    PodBuffer<char> bytes;
    PodBuffer<quint32> ends;
    QList<QVariant> dict;

    QByteArrayView text(quint32 entry) const
    {
        // ends holds cumulative byte offsets, so entry e runs from the end of entry e - 1 (or 0)
        // to ends[e]. With ends {3, 5, 9}, entry 2 is bytes 5 to 9.
        const quint32 begin = entry == 0 ? 0 : ends.at(entry - 1);
        return QByteArrayView(bytes.data() + begin, ends.at(entry) - begin);
    }
    // A text column builds a new QString on each read.
    QVariant at(qsizetype r) const;
    void reserve(qsizetype rows);
    // The mixed dictionary is left as it is.
    void squeeze()
    {
        wholes.squeeze();
        reals.squeeze();
        codes.squeeze();
        bytes.squeeze();
        ends.squeeze();
    }
};

struct RowSet::Data {
    QList<Store> stores;
};

RowSet::Data &RowSet::data()
{
    // Copy-on-write: Data is made on first use and copied when another RowSet shares it, so
    // writing never changes what another RowSet sees. Readers go through m_data directly.
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

QVariant Store::at(qsizetype r) const
{
    switch (kind) {
    case RowSet::Held::Wholes: {
        const qint64 n = wholes.at(r);
        return n == kNull ? nullValue() : QVariant(qlonglong(n));
    }
    case RowSet::Held::Reals: {
        const double d = reals.at(r);
        return isNullReal(d) ? nullValue() : QVariant(d);
    }
    case RowSet::Held::Texts: {
        const quint32 code = codes.at(r);
        return code == kNullEntry ? nullValue() : QVariant(QString::fromUtf8(text(code)));
    }
    case RowSet::Held::Mixed:
        return dict.at(codes.at(r));
    }
    return {};
}

void Store::reserve(qsizetype rows)
{
    // Only the buffer that gets one element per row is reserved; text bytes and ends are sized in
    // text() once kSizedAt rows are seen.
    if (rows <= 0)
        return;
    switch (kind) {
    case RowSet::Held::Wholes:
        wholes.reserve(rows);
        break;
    case RowSet::Held::Reals:
        reals.reserve(rows);
        break;
    case RowSet::Held::Texts:
    case RowSet::Held::Mixed:
        codes.reserve(rows);
        break;
    }
}

// Writes the values of one column into its store as they come, changing how the column holds
// them when a value of another kind arrives.
class StoreWriter {
public:
    StoreWriter(Store &store, qsizetype expected) : m_s(store), m_expected(expected)
    {
        // Expected 0, as append() passes, reserves nothing.
        m_s.reserve(expected);
        // A writer over an existing text column can still reuse the entry of the row above. The
        // hash lookup starts off, so only the writer that turns the column into texts uses it.
        if (m_s.kind == RowSet::Held::Texts && !m_s.codes.isEmpty())
            m_last = m_s.codes.last();
    }

    qsizetype rows() const
    {
        switch (m_s.kind) {
        case RowSet::Held::Wholes:
            return m_s.wholes.size();
        case RowSet::Held::Reals:
            return m_s.reals.size();
        default:
            return m_s.codes.size();
        }
    }

    // A Null does not set valued, so Nulls followed by reals or texts still leave the column free
    // to change kind.
    void null()
    {
        m_s.nulls = true;
        switch (m_s.kind) {
        case RowSet::Held::Wholes:
            m_s.wholes.push(kNull);
            break;
        case RowSet::Held::Reals:
            m_s.reals.push(kNullReal);
            break;
        case RowSet::Held::Texts:
            m_s.codes.push(kNullEntry);
            break;
        case RowSet::Held::Mixed:
            mixed(nullValue());
            break;
        }
    }

    void whole(qint64 n)
    {
        // A whole arriving in any other kind, or equal to kNull, turns the column mixed.
        if (m_s.kind == RowSet::Held::Wholes && n != kNull) {
            m_s.wholes.push(n);
            m_s.valued = true;
            return;
        }
        toMixed();
        mixed(QVariant(qlonglong(n)));
    }

    void real(double d)
    {
        // A real turns an all-Null column of wholes into reals. A NaN, or a real after wholes or
        // texts, makes the column mixed; for example, 1 then 2.5 gives a mixed column with entries
        // 1 and 2.5.
        if (m_s.kind == RowSet::Held::Wholes && !m_s.valued)
            toReals();
        if (m_s.kind == RowSet::Held::Reals && !std::isnan(d)) {
            m_s.reals.push(d);
            m_s.valued = true;
            return;
        }
        toMixed();
        mixed(QVariant(d));
    }

    void text(const char *p, qsizetype n)
    {
        if (m_s.kind == RowSet::Held::Wholes && !m_s.valued)
            toTexts();
        // Byte offsets must stay below kNullEntry in a quint32; past that the column goes mixed.
        if (m_s.kind != RowSet::Held::Texts || quint64(m_s.bytes.size()) + quint64(n) >= kNullEntry) {
            toMixed();
            mixed(QVariant(QString::fromUtf8(QByteArrayView(p, n))));
            return;
        }
        m_s.valued = true;
        // At the 512th row, with more than 1024 expected, bytes and ends are reserved by expected
        // / 512 plus 10%. For example, 6000 bytes and 10000 expected give 1.1 * 10000 / 512 =
        // 21.484375, so 128906 + 64 = 128970 bytes.
        if (m_s.codes.size() == kSizedAt && m_expected > 2 * kSizedAt) {
            // the texts of the rows so far tell how much the rows expected will need
            const double share = 1.1 * double(m_expected) / double(kSizedAt);
            m_s.bytes.reserve(qsizetype(double(m_s.bytes.size()) * share) + 64);
            m_s.ends.reserve(qsizetype(double(m_s.ends.size()) * share) + 16);
        }
        const QByteArrayView bytes(p, n);
        // A text equal to the row above reuses its entry without hashing.
        if (m_last != kNullEntry && m_s.text(m_last) == bytes) {
            m_s.codes.push(m_last);
            return;
        }
        // Open addressing with linear probing. On a miss the free slot is claimed for the entry
        // about to be appended (ends.size() is its index), and control falls through to append it.
        if (m_looking) {
            const size_t hash = qHash(bytes);
            for (size_t i = hash & kSlotMask;; i = (i + 1) & kSlotMask) {
                const quint32 slot = m_slots[i];
                if (slot == 0) {
                    m_slots[i] = quint32(m_s.ends.size()) + 1;
                    break;
                }
                if (m_s.text(slot - 1) == bytes) {
                    m_last = slot - 1;
                    m_s.codes.push(m_last);
                    return;
                }
            }
        }
        m_s.bytes.append(p, n);
        m_s.ends.push(quint32(m_s.bytes.size()));
        m_last = quint32(m_s.ends.size() - 1);
        m_s.codes.push(m_last);
        if (m_looking && m_s.ends.size() >= kLooked) {
            m_looking = false; // many different texts: only the row above is looked at from here on
            m_slots = {};
        }
    }

    // The rows are all read: the stores cut to their size.
    void finish() { m_s.squeeze(); }

    // Any value, by its type.
    void variant(const QVariant &v)
    {
        // Nullness is checked first, so a null int goes to null() rather than whole(0).
        if (v.isNull())
            null();
        else if (isWholeNumber(v))
            whole(v.toLongLong());
        else if (v.metaType().id() == QMetaType::Double)
            real(v.toDouble());
        else if (v.metaType().id() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            text(utf8.constData(), utf8.size());
        } else {
            other(v);
        }
    }

    // A value that only a column of mixed values holds (a blob, a date, a flag).
    void other(const QVariant &v)
    {
        toMixed();
        mixed(v);
    }

private:
    static constexpr qsizetype kLooked = 4096;        // distinct texts of a column looked up
    static constexpr size_t kSlotMask = 2 * kLooked - 1; // the lookup's slots, at most half full
    static constexpr qsizetype kSizedAt = 512;          // rows read before a column of texts is sized

    void toReals()
    {
        // Called only while no value was kept, so every earlier row was Null and becomes
        // kNullReal.
        m_s.kind = RowSet::Held::Reals;
        m_s.reals = PodBuffer<double>(m_s.wholes.size(), kNullReal);
        m_s.wholes = {};
        m_s.reserve(m_expected);
    }

    void toTexts()
    {
        m_s.kind = RowSet::Held::Texts;
        // As in toReals, every earlier row is Null; the hash lookup starts here.
        m_s.codes = PodBuffer<quint32>(m_s.wholes.size(), kNullEntry);
        m_s.wholes = {};
        m_s.reserve(m_expected);
        m_slots.assign(kSlotMask + 1, 0);
        m_looking = true;
    }

    void toMixed()
    {
        if (m_s.kind == RowSet::Held::Mixed)
            return;
        // Taken before the move, while rows() still reads the old kind.
        const qsizetype n = rows();
        Store old = std::move(m_s);
        m_s = Store();
        m_s.kind = RowSet::Held::Mixed;
        m_s.valued = old.valued;
        m_s.nulls = old.nulls;
        m_s.reserve(std::max(m_expected, n));
        m_slots = {};
        // Each kept row is replayed through mixed(), so earlier values become dictionary entries
        // in row order.
        for (qsizetype r = 0; r < n; ++r)
            mixed(old.at(r));
    }

    // A value of a mixed column: one met before (the row above, or one of the first few
    // thousand distinct ones) points at the same entry.
    void mixed(const QVariant &v)
    {
        // The row above is checked first; then m_seen, keyed by type and text, with sameValue
        // confirming the hit. Once m_seen holds kLooked keys, new values are appended without
        // lookup, so the dictionary may hold a value more than once.
        if (!m_s.codes.isEmpty() && sameValue(m_s.dict.at(m_s.codes.last()), v)) {
            m_s.codes.push(m_s.codes.last());
            return;
        }
        const QPair<int, QString> key{v.metaType().id(), v.isNull() ? QString() : v.toString()};
        if (const auto it = m_seen.constFind(key); it != m_seen.constEnd() && sameValue(m_s.dict.at(*it), v)) {
            m_s.codes.push(*it);
            return;
        }
        m_s.dict.append(v);
        m_s.codes.push(quint32(m_s.dict.size() - 1));
        if (m_seen.size() < kLooked)
            m_seen.insert(key, quint32(m_s.dict.size() - 1));
    }

    Store &m_s;
    qsizetype m_expected;
    quint32 m_last = kNullEntry; // the text entry of the row above
    bool m_looking = false;
    std::vector<quint32> m_slots; // entry + 1 of a looked-up text, by its hash; 0 free
    QHash<QPair<int, QString>, quint32> m_seen; // a mixed value's type and text -> its entry
};

RowSet::RowSet(const QStringList &columns, const QList<QVariantList> &rows) : m_columns(columns)
{
    for (int i = int(m_columns.size()) - 1; i >= 0; --i) { // backwards, so the first of a name wins
        m_index.insert(m_columns.at(i).toLower(), i);
        m_exact.insert(m_columns.at(i), i);
    }
    // One store per column, even with no rows.
    data().stores.resize(m_columns.size());
    for (const QVariantList &row : rows)
        append(row);
}

RowSet RowSet::query(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
{
    return query(db, text, binds, ReadPlan{}, err);
}

// Prepares the text as UTF-16, binds, steps every row into the column writers, and sums the
// totalled columns along the way. A missing handle, a failed prepare or bind, or a step ending
// other than SQLITE_DONE yields an empty RowSet, with the error in err when err is given.
RowSet RowSet::query(const QSqlDatabase &db, const QString &text, const QVariantList &binds, const ReadPlan &plan,
                     DbError *err)
{
    DbError e;
    RowSet out;
    sqlite3 *handle = nativeHandle(db);
    sqlite3_stmt *st = nullptr;
    auto engineError = [&] {
        return DbError::fromEngine(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
    };
    if (!handle) {
        e = DbError::make(1, QStringLiteral("数据库没有打开"));
    } else if (sqlite3_prepare16_v2(handle, text.utf16(), int(text.size() * 2), &st, nullptr) != SQLITE_OK) {
        e = engineError();
    } else if (!bindAll(st, binds)) {
        e = engineError();
    } else {
        const int all = sqlite3_column_count(st);
        // A negative keptColumns keeps every column; otherwise only the first ones are stored,
        // while totals may name any column of the statement.
        const int n = plan.keptColumns < 0 ? all : std::min(all, plan.keptColumns);
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(st, i)));
        out = RowSet(names);
        std::vector<StoreWriter> writers;
        writers.reserve(std::size_t(n));
        // Taken once, after out owns its only Data, so the writers' references into stores stay
        // valid through the read.
        Data &stores = out.data();
        for (int i = 0; i < n; ++i)
            writers.emplace_back(stores.stores[i], plan.expectedRows);
        QList<int> totalled;
        for (int c : plan.totalled)
            totalled << (c >= 0 && c < all ? c : -1);
        QList<double> totals(totalled.size(), 0.0);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                StoreWriter &w = writers[std::size_t(i)];
                // Each value goes by the type SQLite reports for this row, so a column can change
                // kind partway through the read.
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    w.whole(sqlite3_column_int64(st, i));
                    break;
                case SQLITE_FLOAT:
                    w.real(sqlite3_column_double(st, i));
                    break;
                case SQLITE_NULL:
                    w.null();
                    break;
                case SQLITE_BLOB:
                    w.other(QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)),
                                                sqlite3_column_bytes(st, i))));
                    break;
                default: {
                    // Reading the length after sqlite3_column_text gives the UTF-8 length of that
                    // text.
                    const char *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                    w.text(p, sqlite3_column_bytes(st, i));
                    break;
                }
                }
            }
            for (qsizetype t = 0; t < totalled.size(); ++t) {
                if (totalled.at(t) < 0)
                    continue;
                if (double term = 0; totalTerm(st, totalled.at(t), &term))
                    totals[t] += term;
            }
            // m_count counts the rows kept; every kTellEvery-th row is reported.
            if (++out.m_count % kTellEvery == 0)
                ReadWatch::tell(out.m_count);
        }
        if (rc != SQLITE_DONE)
            e = engineError();
        for (StoreWriter &w : writers)
            w.finish();
        out.m_totals = totals;
    }
    // Finalizing a null statement, left by a failed prepare, does nothing.
    sqlite3_finalize(st);
    if (e)
        out = RowSet();
    if (err)
        *err = e;
    return out;
}

int RowSet::column(const QString &name) const
{
    const auto it = m_exact.constFind(name);
    // An exact match comes first, then a case-insensitive one; -1 when neither exists.
    return it != m_exact.constEnd() ? *it : m_index.value(name.toLower(), -1);
}

QVariantList RowSet::row(int r) const
{
    QVariantList out;
    for (int c = 0; c < m_columns.size(); ++c)
        out << value(r, c);
    return out;
}

QVariant RowSet::value(int r, int c) const
{
    // Out of range gives an invalid QVariant, unlike a kept Null.
    if (r < 0 || r >= m_count || c < 0 || c >= m_columns.size())
        return {};
    return m_data->stores.at(c).at(r);
}

void RowSet::forEachValue(int c, const std::function<void(const QVariant &)> &fn) const
{
    // Wholes and reals skip runs of equal neighbours, so a value that recurs apart is passed
    // again. Texts pass Null first when any, then each entry in order. Mixed passes each
    // dictionary entry.
    if (c < 0 || c >= m_columns.size() || m_count == 0)
        return;
    const Store &s = m_data->stores.at(c);
    switch (s.kind) {
    case Held::Wholes:
        for (qsizetype r = 0; r < s.wholes.size(); ++r) {
            if (r == 0 || s.wholes.at(r) != s.wholes.at(r - 1))
                fn(s.at(r));
        }
        break;
    case Held::Reals:
        for (qsizetype r = 0; r < s.reals.size(); ++r) {
            if (r == 0 || std::bit_cast<quint64>(s.reals.at(r)) != std::bit_cast<quint64>(s.reals.at(r - 1)))
                fn(s.at(r));
        }
        break;
    case Held::Texts:
        if (s.nulls)
            fn(nullValue());
        for (qsizetype i = 0; i < s.ends.size(); ++i)
            fn(QVariant(QString::fromUtf8(s.text(quint32(i)))));
        break;
    case Held::Mixed:
        for (const QVariant &v : s.dict)
            fn(v);
        break;
    }
}

bool RowSet::sameKey(int r1, int r2, int c) const
{
    // Out-of-range rows or columns compare their keyText, where an invalid value gives the empty
    // text.
    if (c < 0 || c >= m_columns.size() || r1 < 0 || r2 < 0 || r1 >= m_count || r2 >= m_count)
        return keyText(value(r1, c)) == keyText(value(r2, c));
    const Store &s = m_data->stores.at(c);
    switch (s.kind) {
    case Held::Wholes:
        return s.wholes.at(r1) == s.wholes.at(r2); // Null's key is empty, a number's never
    case Held::Reals: {
        const double a = s.reals.at(r1), b = s.reals.at(r2);
        if (std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b))
            return true;
        if (isNullReal(a) || isNullReal(b))
            return false;
        return keyText(a) == keyText(b); // different reals may print alike
    }
    case Held::Texts: {
        const quint32 a = s.codes.at(r1), b = s.codes.at(r2);
        if (a == b)
            return true;
        if (a == kNullEntry || b == kNullEntry) // Null and an empty text share the empty key
            return s.text(a == kNullEntry ? b : a).isEmpty();
        const QByteArrayView ta = s.text(a), tb = s.text(b);
        if (ta == tb)
            return true;
        // Different bytes are different texts unless a broken sequence reads as another one.
        auto ascii = [](QByteArrayView v) {
            return std::all_of(v.begin(), v.end(), [](char ch) { return uchar(ch) < 0x80; });
        };
        // Pure ASCII decodes byte for byte, so decoding is compared only when both texts hold
        // other bytes.
        return !ascii(ta) && !ascii(tb) && QString::fromUtf8(ta) == QString::fromUtf8(tb);
    }
    case Held::Mixed: {
        const quint32 a = s.codes.at(r1), b = s.codes.at(r2);
        // Different entries can share a key; for example, the whole 5 and the text "5".
        return a == b || keyText(s.dict.at(a)) == keyText(s.dict.at(b));
    }
    }
    return false;
}

RowSet::Held RowSet::held(int c) const
{
    // Invalid columns report Mixed, so the range and forEach lookups find nothing in them.
    return c >= 0 && c < m_columns.size() ? m_data->stores.at(c).kind : Held::Mixed;
}

bool RowSet::range(int c, double *low, double *high) const
{
    // Nulls are skipped; false, with low and high untouched, when every row is Null or the column
    // does not hold reals.
    if (held(c) != Held::Reals)
        return false;
    bool any = false;
    for (double d : m_data->stores.at(c).reals) {
        if (isNullReal(d))
            continue;
        *low = any ? std::min(*low, d) : d;
        *high = any ? std::max(*high, d) : d;
        any = true;
    }
    return any;
}

bool RowSet::range(int c, qint64 *low, qint64 *high) const
{
    // As for reals, with kNull skipped.
    if (held(c) != Held::Wholes)
        return false;
    bool any = false;
    for (qint64 n : m_data->stores.at(c).wholes) {
        if (n == kNull)
            continue;
        *low = any ? std::min(*low, n) : n;
        *high = any ? std::max(*high, n) : n;
        any = true;
    }
    return any;
}

void RowSet::forEachReal(int c, const std::function<void(double)> &fn) const
{
    if (held(c) != Held::Reals)
        return;
    const PodBuffer<double> &reals = m_data->stores.at(c).reals;
    for (qsizetype r = 0; r < reals.size(); ++r) {
        const double d = reals.at(r);
        // Nulls and runs of equal neighbours are skipped.
        if (!isNullReal(d) && (r == 0 || std::bit_cast<quint64>(d) != std::bit_cast<quint64>(reals.at(r - 1))))
            fn(d);
    }
}

void RowSet::forEachText(int c, const std::function<void(QByteArrayView)> &fn) const
{
    if (held(c) != Held::Texts)
        return;
    const Store &s = m_data->stores.at(c);
    // Each distinct entry in order of first appearance; Null is not passed.
    for (qsizetype i = 0; i < s.ends.size(); ++i)
        fn(s.text(quint32(i)));
}

qint64 RowSet::entry(int r, int c) const
{
    // A Null text, a whole, a real or an out-of-range cell gives -1; in a mixed column a Null has
    // a code like any value.
    if (r < 0 || r >= m_count || c < 0 || c >= m_columns.size())
        return -1;
    const Store &s = m_data->stores.at(c);
    if (s.kind == Held::Mixed)
        return s.codes.at(r);
    if (s.kind == Held::Texts && s.codes.at(r) != kNullEntry)
        return s.codes.at(r);
    return -1;
}

qsizetype RowSet::entries(int c) const
{
    if (c < 0 || c >= m_columns.size())
        return 0;
    const Store &s = m_data->stores.at(c);
    return s.kind == Held::Texts ? s.ends.size() : s.kind == Held::Mixed ? s.dict.size() : 0;
}

void RowSet::append(const QVariantList &row)
{
    Data &d = data();
    // A short row is padded with invalid QVariants, which variant() keeps as Null; extra values
    // are ignored.
    for (qsizetype c = 0; c < d.stores.size(); ++c)
        StoreWriter(d.stores[c], 0).variant(c < row.size() ? row.at(c) : QVariant());
    ++m_count;
}

QString keyText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        char16_t text[kRealTextRoom];
        // realKeyText writes into the stack buffer and returns the length used.
        return QString(reinterpret_cast<const QChar *>(text), realKeyText(v.toDouble(), text));
    }
    default:
        return v.toString(); // whole numbers and texts as they are: "0101" stays "0101"
    }
}

} // namespace qorva::report
