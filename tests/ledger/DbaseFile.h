#pragma once
// dBASE III files written in a test, with names and texts in code page 936, as the other
// equipment system keeps them.
#include "core/Gbk.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <shapefil.h>

#include <algorithm>

namespace qorva::test {

struct DbfField {
    QString name;
    char type = 'C'; // C, N, D, L, M, or a type the reader does not know
    int width = 20;
    int decimals = 0;
};

// A text field of `width` bytes.
inline DbfField text(const QString &name, int width = 20) { return DbfField{name, 'C', width, 0}; }

// Writes `rows` (one text per field; an empty text leaves the field blank) into a new file.
inline QString writeDbf(const QString &path, const QList<DbfField> &fields, const QList<QStringList> &rows)
{
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    if (!h)
        qFatal("cannot create %s", qPrintable(path));
    for (const DbfField &f : fields) {
        if (DBFAddNativeFieldType(h, toGbk(f.name).constData(), f.type, f.width, f.decimals) < 0)
            qFatal("cannot add the field %s", qPrintable(f.name));
    }
    for (int r = 0; r < rows.size(); ++r) {
        // A new record starts blank; each value is written as its bytes.
        DBFWriteNULLAttribute(h, r, 0);
        for (int c = 0; c < rows.at(r).size() && c < fields.size(); ++c) {
            const QByteArray bytes = toGbk(rows.at(r).at(c));
            if (!bytes.isEmpty())
                DBFWriteAttributeDirectly(h, r, c, const_cast<char *>(bytes.constData()));
        }
    }
    DBFClose(h);
    return path;
}

// A memo file: the header block, then each text (code page 936) from the start of a block.
// dBASE III (`block` 0): blocks of 512 bytes, a text ended by two 0x1A. dBASE IV: blocks of
// `block` bytes (the header says how long), a text after a mark FF FF 08 00 and its length with
// those eight bytes, no end mark. Returns the first block of each text, as the memo field of a
// row names it.
inline QList<int> writeDbt(const QString &path, const QStringList &texts, int block = 0)
{
    const int size = block > 0 ? block : 512;
    QByteArray bytes(std::max(size, 512), '\0');
    if (block > 0) {
        bytes[20] = char(block & 0xff);
        bytes[21] = char(block >> 8 & 0xff);
    }
    QList<int> blocks;
    for (const QString &t : texts) {
        blocks << int(bytes.size() / size);
        const QByteArray text = toGbk(t);
        if (block > 0) {
            const quint32 length = quint32(text.size() + 8);
            bytes += QByteArray("\xff\xff\x08\x00", 4);
            for (int i = 0; i < 4; ++i)
                bytes += char(length >> (8 * i) & 0xff);
            bytes += text;
        } else {
            bytes += text + "\x1a\x1a";
        }
        bytes += QByteArray((size - bytes.size() % size) % size, '\0');
    }
    const quint32 next = quint32(bytes.size() / size);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(next >> (8 * i) & 0xff);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return blocks;
}

} // namespace qorva::test
