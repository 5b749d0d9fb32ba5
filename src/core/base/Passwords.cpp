/*
 * Hashes and checks passwords with libsodium's password-hash strings. initSodium runs sodium_init
 * once per process through a static local and raises Error on failure. Both entry points call it
 * first and trim the password before use.
 */
#include "core/base/Passwords.h"

#include "core/base/Errors.h"

#include <sodium.h>

namespace cs {
namespace {

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        RaiseError(QStringLiteral("无法初始化密码库"));
}

} // namespace

QString HashPassword(const QString& password)
{
    initSodium();
    const QByteArray plain = password.trimmed().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive CPU and memory limits are used; any failure here is reported to the user as lack
    // of memory.
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        RaiseError(QStringLiteral("内存不足，无法保存密码"));
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& storedHash, const QString& password)
{
    initSodium();
    const QByteArray hash = storedHash.toLatin1();
    // An empty or oversized stored value is refused before libsodium sees it; the hash plus its
    // terminator must fit in STRBYTES.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = password.trimmed().toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
}

} // namespace cs
