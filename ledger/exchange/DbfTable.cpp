#include "exchange/DbfTable.h"

#include "core/Gbk.h"

#include <QDir>
#include <QFile>

#include <shapefil.h>

namespace qorva::ledger {

// Not a table of the expected format: the number the previous version's messages carried.
constexpr int kNotATable = 3274;

struct DbfTable::Handle {
    DBFHandle dbf = nullptr;
};

std::unique_ptr<DbfTable> DbfTable::open(const QString &path, DbError *err)
{
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf) {
        *err = DbError::make(kNotATable, QStringLiteral("“%1”不是可以读取的 dBASE 文件。").arg(QDir::toNativeSeparators(path)));
        return nullptr;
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
    return t;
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
    if (c.type == 'C' || c.type == 'M') {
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
