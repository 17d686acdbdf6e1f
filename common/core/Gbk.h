#pragma once
#include <QString>

namespace qorva {

// Entry limits count bytes of the text's code-page-936 (GBK) form: a Chinese character is two
// bytes, an ASCII character one.
int gbkLength(const QString &text);
bool fitsBytes(const QString &text, int maxBytes);
// The longest head of `text` that fits in `maxBytes` (never splits a character).
QString gbkLeft(const QString &text, int maxBytes);
// Pads `text` with blanks on the right to `width` bytes (no change when it is already wider).
QString gbkPadRight(const QString &text, int width);

// An equipment pick-list entry: the equipment number padded with blanks to 12 bytes, then the
// equipment name. Shown in a fixed-pitch face the columns line up.
QString pickListEntry(const QString &equipmentNo, const QString &equipmentName);
inline constexpr int kPickListNumberWidth = 12;

// GBK conversion of whole texts (old files, dBASE tables).
QByteArray toGbk(const QString &text);
QString fromGbk(const QByteArray &bytes);

} // namespace qorva
