/*
 * Converts texts to and from GBK bytes, and measures, cuts and pads them by their GBK byte length.
 * The cutting and padding helpers rest on gbkLength, which counts ASCII directly and encodes the
 * whole text through toGbk once any other character appears.
 */
#include "core/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qorva {

QByteArray toGbk(const QString &text)
{
    QStringEncoder enc("GBK");
    // When no GBK codec is available, the local 8-bit encoding stands in, so byte lengths then
    // follow that encoding.
    return enc.isValid() ? QByteArray(enc(text)) : text.toLocal8Bit();
}

QString fromGbk(const QByteArray &bytes)
{
    QStringDecoder dec("GBK");
    return dec.isValid() ? QString(dec(bytes)) : QString::fromLocal8Bit(bytes);
}

int gbkLength(const QString &text)
{
    // Fast path for the usual case; characters GBK cannot encode count as one byte ('?').
    int n = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            ++n;
        } else {
            return int(toGbk(text).size());
        }
    }
    return n;
}

bool fitsBytes(const QString &text, int maxBytes) { return gbkLength(text) <= maxBytes; }

QString gbkLeft(const QString &text, int maxBytes)
{
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured as one unit so a cut never falls between its halves. For
        // example, "a中b" with maxBytes 3 counts 1 + 2 = 3 and then stops before "b", keeping "a中".
        const int step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int len = gbkLength(text.mid(i, step));
        if (bytes + len > maxBytes)
            break;
        bytes += len;
        i += step;
    }
    return text.left(i);
}

QString gbkPadRight(const QString &text, int width)
{
    const int len = gbkLength(text);
    // Padding only adds, so a text already 12 bytes or wider is returned whole.
    return len >= width ? text : text + QString(width - len, QLatin1Char(' '));
}

QString pickListEntry(const QString &equipmentNo, const QString &equipmentName)
{
    return gbkPadRight(equipmentNo, kPickListNumberWidth) + equipmentName;
}

} // namespace qorva
