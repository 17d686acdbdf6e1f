#include "exchange/DbfTable.h"

#include "core/FileGuard.h"
#include "core/Gbk.h"
#include "exchange/OldDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <shapefil.h>

namespace qorva::ledger {

namespace {

// Not a table of the expected format: the number the previous version's messages carried.
constexpr int kNotATable = 3274;

constexpr qint64 kFileHeader = 32;  // the table's own header
constexpr qint64 kDescriptor = 32;  // one field's descriptor
constexpr char kHeaderEnd = '\x0d'; // ends the descriptors
constexpr char kMemoEnd = '\x1a'; // ends a dBASE III memo
// Begins a dBASE IV memo, before its length (these eight bytes included).
constexpr char kMemoMark[] = "\xff\xff\x08\x00";
// A memo text without its end mark is taken up to here.
constexpr qint64 kMemoMost = 1 << 20;

quint32 littleEndian(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint32(uchar(b.at(at + i)));
    return v;
}

// Whether the header of the table `dbf` tells the truth about its file: every field has a width
// and the widths add up to the record length less the deletion mark, so every field lies inside
// the record; the header length holds the descriptors and their end mark; and the file is as long
// as the header and the records it counts. The reading library trusts all of it: a field of width
// 0 that the record length still counts shifts every later field, and a short header makes the
// descriptors read as rows. The bytes are read through the library's own handle, so what is
// checked is the file it reads.
bool headerIsTrue(DBFHandle dbf)
{
    const SAHooks &io = dbf->sHooks;
    if (io.FSeek(dbf->fp, 0, SEEK_END) != 0)
        return false;
    const quint64 size = io.FTell(dbf->fp);
    QByteArray head(kFileHeader, '\0');
    if (io.FSeek(dbf->fp, 0, SEEK_SET) != 0 || io.FRead(head.data(), 1, SAOffset(kFileHeader), dbf->fp) != SAOffset(kFileHeader))
        return false;
    const quint64 records = littleEndian(head, 4, 4);
    const qint64 headerLength = littleEndian(head, 8, 2);
    const qint64 recordLength = littleEndian(head, 10, 2);
    if (headerLength <= kFileHeader || quint64(headerLength) > size)
        return false;
    head.resize(headerLength);
    const SAOffset rest = SAOffset(headerLength - kFileHeader);
    if (io.FRead(head.data() + kFileHeader, 1, rest, dbf->fp) != rest)
        return false;
    qint64 widths = 0;
    qint64 at = kFileHeader;
    for (; at < headerLength && head.at(at) != kHeaderEnd; at += kDescriptor) {
        if (at + kDescriptor >= headerLength)
            return false; // the descriptor, or the end mark after it, runs past the header
        const int width = uchar(head.at(at + 16));
        if (width == 0)
            return false;
        widths += width;
    }
    if (at >= headerLength || widths + 1 != recordLength)
        return false;
    return size >= quint64(headerLength) + records * quint64(recordLength);
}

// Set when the file the reading library asked for was refused as a data file of the suite.
thread_local bool t_refusedDataFile = false;

// The reading library's file opening: it opens the table by the name it is given with ".dbf" or
// ".DBF", and looks for a code page file beside it. A data file of the suite, by any of those
// names, is not opened: closing it would drop this process's SQLite locks on it.
SAFile openUnlessDataFile(const char *name, const char *access)
{
    if (files::isGuarded(QFile::decodeName(name))) {
        t_refusedDataFile = true;
        return nullptr;
    }
    static const SAHooks plain = [] {
        SAHooks h;
        SASetupDefaultHooks(&h);
        return h;
    }();
    return plain.FOpen(name, access);
}

// The memo file of the table `path`: the same name with ".dbt", letter case ignored.
QString memoFileOf(const QString &path)
{
    const QFileInfo table(path);
    const QString wanted = table.completeBaseName() + QStringLiteral(".dbt");
    const QDir dir = table.absoluteDir();
    if (QFileInfo::exists(dir.filePath(wanted)))
        return dir.filePath(wanted);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &n : names) {
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    }
    return dir.filePath(wanted);
}

} // namespace

struct DbfTable::Handle {
    DBFHandle dbf = nullptr;
};

std::unique_ptr<DbfTable> DbfTable::open(const QString &path, DbError *err)
{
    const auto refuse = [&] {
        *err = DbError::make(kNotATable, QStringLiteral("“%1”不是可以读取的 dBASE 文件。").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    };
    const auto refuseDataFile = [&] {
        *err = DbError::make(olderr::kFileInUse, files::kDataFileNotRead);
        return nullptr;
    };
    if (files::isGuarded(path))
        return refuseDataFile();
    SAHooks io;
    SASetupDefaultHooks(&io);
    io.FOpen = openUnlessDataFile;
    t_refusedDataFile = false;
    DBFHandle dbf = DBFOpenLL(QFile::encodeName(path).constData(), "rb", &io);
    if (!dbf)
        return t_refusedDataFile ? refuseDataFile() : refuse();
    if (!headerIsTrue(dbf)) {
        DBFClose(dbf);
        return refuse();
    }
    std::unique_ptr<DbfTable> t(new DbfTable);
    t->m_h = new Handle{dbf};
    t->m_rows = DBFGetRecordCount(dbf);
    for (int i = 0; i < DBFGetFieldCount(dbf); ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf, i, name, &width, &decimals);
        Column c;
        c.name = fromGbk(QByteArray(name)).trimmed();
        c.type = DBFGetNativeFieldType(dbf, i);
        c.offset = dbf->panFieldOffset[i];
        c.width = dbf->panFieldSize[i];
        t->m_byName.insert(c.name.toUpper(), int(t->m_columns.size()));
        t->m_columns << c;
    }
    if (!t->memoColumns().isEmpty()) {
        t->m_memoPath = memoFileOf(path);
        if (files::isGuarded(t->m_memoPath))
            return refuseDataFile();
        auto memo = std::make_unique<QFile>(t->m_memoPath);
        if (memo->open(QIODevice::ReadOnly)) {
            // dBASE IV keeps the length of its blocks in the header; dBASE III leaves it 0
            const QByteArray head = memo->read(22);
            const quint32 block = head.size() == 22 ? littleEndian(head, 20, 2) : 0;
            if (block >= 64)
                t->m_memoBlock = block;
            t->m_memo = std::move(memo);
        }
    }
    return t;
}

QStringList DbfTable::memoColumns() const
{
    QStringList out;
    for (const Column &c : m_columns) {
        if (c.type == 'M')
            out << c.name;
    }
    return out;
}

QVariant DbfTable::memoText(QByteArrayView field, int column) const
{
    // The field holds the number of the memo's first block, in digits; 0 or blank: no memo.
    const QByteArray digits = field.toByteArray().trimmed();
    if (digits.isEmpty() || !m_memo)
        return {};
    bool ok = false;
    const qint64 block = digits.toLongLong(&ok);
    if (ok && block == 0)
        return {};
    const auto unreadable = [&] {
        m_unreadable.insert({m_row, column});
        return QVariant();
    };
    // The block must begin inside the memo file. Bounded so, its offset cannot overflow: a
    // number made to wrap round would land on another row's memo.
    const qint64 size = m_memo->size();
    if (!ok || block < 0 || size <= 0 || block > (size - 1) / m_memoBlock)
        return unreadable();
    const qint64 at = block * m_memoBlock;
    if (!m_memo->seek(at))
        return unreadable();
    QByteArray text;
    QByteArray chunk = m_memo->read(m_memoBlock);
    if (chunk.startsWith(QByteArrayView(kMemoMark, 4)) && chunk.size() >= 8) {
        // dBASE IV: the text's length follows the mark
        const qint64 stated = qint64(littleEndian(chunk, 4, 4)) - 8;
        if (stated < 0 || !m_memo->seek(at + 8))
            return unreadable();
        text = m_memo->read(std::min(stated, kMemoMost));
    } else {
        while (!chunk.isEmpty() && text.size() < kMemoMost) {
            const qsizetype end = chunk.indexOf(kMemoEnd);
            text += end < 0 ? chunk : chunk.first(end);
            if (end >= 0)
                break;
            chunk = m_memo->read(m_memoBlock);
        }
    }
    if (text.isEmpty())
        return {};
    return QVariant(m_decoder.decode(text));
}

DbfTable::~DbfTable()
{
    if (m_h) {
        DBFClose(m_h->dbf);
        delete m_h;
    }
}

bool DbfTable::read(int row)
{
    m_row = row;
    m_record = DBFReadTuple(m_h->dbf, row);
    m_deleted = m_record && m_record[0] == '*';
    return m_record != nullptr;
}

QVariant DbfTable::value(int column) const
{
    if (!m_record || column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_columns.at(column);
    QByteArrayView raw(m_record + c.offset, c.width);
    // Blanks around the value carry nothing for numbers, dates and logicals; a text keeps its
    // leading blanks, which are part of a code.
    qsizetype end = raw.size();
    while (end > 0 && (raw.at(end - 1) == ' ' || raw.at(end - 1) == '\0'))
        --end;
    raw = raw.first(end);
    if (c.type == 'M')
        return memoText(raw, column);
    // A type this reader does not know is read as text, as the other system wrote it.
    if (!QByteArrayLiteral("NFDL").contains(c.type)) {
        if (raw.isEmpty())
            return {};
        return QVariant(m_decoder.decode(raw));
    }
    const QByteArray field = raw.toByteArray().trimmed();
    switch (c.type) {
    case 'D':
        if (field.isEmpty() || field == "00000000")
            return {};
        if (field.size() == 8)
            return QVariant(QString::fromLatin1(field.left(4) + '.' + field.mid(4, 2)));
        return QVariant(QString::fromLatin1(field));
    case 'L':
        if (field.isEmpty() || field == "?")
            return {};
        return QVariant(qint64(QByteArrayLiteral("TtYy").contains(field.at(0)) ? 1 : 0));
    default: // N, F
        if (field.isEmpty() || field.count('*') == field.size())
            return {};
        return QVariant(QString::fromLatin1(field));
    }
}

} // namespace qorva::ledger
