/*
 * Wraps libsodium password hashing: hash makes the stored string and matches checks typed text
 * against it, and both first pass through ready().
 */
#include "login/Passwords.h"

#include <sodium.h>

namespace qorva::launcher::passwords {

namespace {

bool ready()
{
    // The function-local static runs sodium_init only on the first call; a failure is remembered,
    // and both functions then refuse.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

} // namespace

std::optional<QString> hash(const QString &password)
{
    if (!ready())
        return std::nullopt;
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool matches(const QString &storedColumn, const QString &typed)
{
    // An empty column matches only empty typed text, without calling libsodium.
    if (storedColumn.isEmpty())
        return typed.isEmpty();
    if (!ready())
        return false;
    const QByteArray stored = storedColumn.toLatin1();
    // Verification needs a NUL-terminated string that fits inside crypto_pwhash_STRBYTES, so a
    // longer column is refused before the call.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

} // namespace qorva::launcher::passwords
