#include "report/RowSet.h"

#include "core/Database.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

#include <cmath>

namespace qorva::report {

namespace {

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
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

bool bindAll(sqlite3_stmt *st, const QVariantList &binds)
{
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
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st, i + 1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            rc = sqlite3_bind_text16(st, i + 1, v.toDate().toString(Qt::ISODate).utf16(), -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text16(st, i + 1, v.toDateTime().toString(Qt::ISODateWithMs).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        default: {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

constexpr int kTellEvery = 8192; // rows between two reports to a ReadWatch

ReadWatch *&innermostWatch()
{
    static ReadWatch *watch = nullptr;
    return watch;
}

} // namespace

ReadWatch::ReadWatch(std::function<void(int)> heard) : m_heard(std::move(heard)), m_outer(innermostWatch())
{
    innermostWatch() = this;
}

ReadWatch::~ReadWatch() { innermostWatch() = m_outer; }

void ReadWatch::tell(int rows)
{
    if (ReadWatch *w = innermostWatch(); w && w->m_heard)
        w->m_heard(rows);
}

// Reads a statement's rows into the column stores. A text met before in its column (the one
// above it, or one of the first few thousand distinct ones) points at the same entry.
class RowSetReader {
public:
    explicit RowSetReader(RowSet::Store &store) : m_s(store) {}

    void read(sqlite3_stmt *st, int i)
    {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: {
            const qint64 n = sqlite3_column_int64(st, i);
            if (!m_s.coded && n != RowSet::kNull)
                m_s.addNumber(n);
            else
                coded(QVariant(qlonglong(n)));
            break;
        }
        case SQLITE_NULL:
            if (!m_s.coded)
                m_s.addNumber(RowSet::kNull);
            else
                coded(QVariant(QMetaType::fromType<QString>()));
            break;
        case SQLITE_FLOAT:
            coded(QVariant(sqlite3_column_double(st, i)));
            break;
        case SQLITE_BLOB:
            coded(QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i))));
            break;
        default:
            text(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
            break;
        }
    }

private:
    // A number, Null or blob; numbers met before point at their entry.
    void coded(const QVariant &v)
    {
        m_s.toCodes();
        m_lastBytes = QByteArray();
        if (!m_s.codes.isEmpty() && sameValue(m_s.dict.at(m_s.codes.last()), v)) {
            m_s.addCode(m_s.codes.last());
            return;
        }
        const bool number = v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong;
        const QPair<int, double> key{v.metaType().id(), v.toDouble()};
        if (number) {
            const auto it = m_numbers.constFind(key);
            if (it != m_numbers.constEnd() && sameValue(m_s.dict.at(*it), v)) {
                m_s.addCode(*it);
                return;
            }
        }
        m_s.dict << v;
        m_s.addCode(quint32(m_s.dict.size() - 1));
        if (number && m_numbers.size() < kMaxKept)
            m_numbers.insert(key, quint32(m_s.dict.size() - 1));
    }

    void text(const char *p, int length)
    {
        m_s.toCodes();
        const QByteArrayView bytes(p, length);
        if (!m_lastBytes.isNull() && QByteArrayView(m_lastBytes) == bytes) {
            m_s.addCode(m_lastCode);
            return;
        }
        const auto it = m_seen.constFind(bytes);
        if (it != m_seen.constEnd()) {
            const auto &[keptBytes, code] = m_kept.at(*it);
            m_lastBytes = keptBytes;
            m_lastCode = code;
            m_s.addCode(code);
            return;
        }
        m_s.dict << QVariant(QString::fromUtf8(bytes));
        m_lastCode = quint32(m_s.dict.size() - 1);
        m_lastBytes = QByteArray(p, length);
        if (m_kept.size() < kMaxKept) {
            m_kept.append({m_lastBytes, m_lastCode});
            m_seen.insert(QByteArrayView(m_kept.last().first), int(m_kept.size() - 1));
        }
        m_s.addCode(m_lastCode);
    }

    static constexpr qsizetype kMaxKept = 4096; // distinct texts looked up per column
    RowSet::Store &m_s;
    QByteArray m_lastBytes; // null: the row above held no text
    quint32 m_lastCode = 0;
    QList<QPair<QByteArray, quint32>> m_kept; // the looked-up texts and their entries
    QHash<QByteArrayView, int> m_seen;        // a kept text's bytes (which never move) -> m_kept
    QHash<QPair<int, double>, quint32> m_numbers; // a number's type and value -> its entry
};

void RowSet::Store::toCodes()
{
    if (coded)
        return;
    coded = true;
    QHash<qint64, quint32> entries;
    codes.reserve(numbers.size());
    for (qint64 n : std::as_const(numbers)) {
        auto it = entries.find(n);
        if (it == entries.end()) {
            dict << (n == kNull ? QVariant(QMetaType::fromType<QString>()) : QVariant(qlonglong(n)));
            it = entries.insert(n, quint32(dict.size() - 1));
        }
        codes << *it;
    }
    numbers = QList<qint64>();
}

void RowSet::Store::addNumber(qint64 n) { numbers << n; }
void RowSet::Store::addCode(quint32 code) { codes << code; }

void RowSet::Store::add(const QVariant &v)
{
    if (!coded && v.isNull()) {
        numbers << kNull;
        return;
    }
    if (!coded && isWholeNumber(v) && v.toLongLong() != kNull) {
        numbers << v.toLongLong();
        return;
    }
    toCodes();
    if (!codes.isEmpty() && sameValue(dict.at(codes.last()), v)) {
        codes << codes.last();
        return;
    }
    dict << v;
    codes << quint32(dict.size() - 1);
}

void RowSet::Store::squeeze()
{
    numbers.squeeze();
    codes.squeeze();
    dict.squeeze();
}

RowSet::RowSet(const QStringList &columns, const QList<QVariantList> &rows) : m_columns(columns)
{
    for (int i = int(m_columns.size()) - 1; i >= 0; --i) { // backwards, so the first of a name wins
        m_index.insert(m_columns.at(i).toLower(), i);
        m_exact.insert(m_columns.at(i), i);
    }
    m_stores.resize(m_columns.size());
    for (const QVariantList &row : rows)
        append(row);
}

RowSet RowSet::query(const QSqlDatabase &db, const QString &text, const QVariantList &binds, DbError *err)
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
        const int n = sqlite3_column_count(st);
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(st, i)));
        out = RowSet(names);
        std::vector<RowSetReader> readers;
        readers.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            readers.emplace_back(out.m_stores[i]);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                readers[std::size_t(i)].read(st, i);
            if (++out.m_count % kTellEvery == 0)
                ReadWatch::tell(out.m_count);
        }
        if (rc != SQLITE_DONE)
            e = engineError();
    }
    sqlite3_finalize(st);
    if (e)
        out = RowSet();
    for (Store &s : out.m_stores)
        s.squeeze();
    if (err)
        *err = e;
    return out;
}

int RowSet::column(const QString &name) const
{
    const auto it = m_exact.constFind(name);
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
    if (r < 0 || r >= m_count || c < 0 || c >= m_stores.size())
        return {};
    const Store &s = m_stores.at(c);
    if (s.coded)
        return s.dict.at(s.codes.at(r));
    const qint64 n = s.numbers.at(r);
    return n == kNull ? QVariant(QMetaType::fromType<QString>()) : QVariant(qlonglong(n));
}

void RowSet::forEachValue(int c, const std::function<void(const QVariant &)> &fn) const
{
    if (c < 0 || c >= m_stores.size() || m_count == 0)
        return;
    const Store &s = m_stores.at(c);
    if (s.coded) {
        for (const QVariant &v : s.dict)
            fn(v);
        return;
    }
    for (qsizetype r = 0; r < s.numbers.size(); ++r) {
        if (r == 0 || s.numbers.at(r) != s.numbers.at(r - 1))
            fn(value(int(r), c));
    }
}

void RowSet::append(const QVariantList &row)
{
    for (qsizetype c = 0; c < m_stores.size(); ++c)
        m_stores[c].add(c < row.size() ? row.at(c) : QVariant());
    ++m_count;
}

QString keyText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString(); // whole numbers and texts as they are: "0101" stays "0101"
    }
}

} // namespace qorva::report
