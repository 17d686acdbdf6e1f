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

namespace qorva::test {

struct DbfField {
    QString name;
    char type = 'C'; // C, N, D, L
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

// A dBASE III memo file: the header block, then each text (code page 936) from the start of a
// block of 512 bytes, ended by two 0x1A. Returns the first block of each text, as the memo
// field of a row names it.
inline QList<int> writeDbt(const QString &path, const QStringList &texts)
{
    constexpr int kBlock = 512;
    QByteArray bytes(kBlock, '\0');
    QList<int> blocks;
    for (const QString &t : texts) {
        blocks << int(bytes.size() / kBlock);
        bytes += toGbk(t) + "\x1a\x1a";
        bytes += QByteArray((kBlock - bytes.size() % kBlock) % kBlock, '\0');
    }
    const quint32 next = quint32(bytes.size() / kBlock);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(next >> (8 * i) & 0xff);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return blocks;
}

} // namespace qorva::test
