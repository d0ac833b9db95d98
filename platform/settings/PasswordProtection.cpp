#include "PasswordProtection.h"

#include "SecretKey.h"
#include "app/Exception.h"

#include <sodium.h>

namespace settings {
namespace {

const QString marker = QStringLiteral("$ksb1$");
constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype macSize = crypto_secretbox_MACBYTES;

unsigned char* bytesOf(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

void wipe(QByteArray& array)
{
    sodium_memzero(array.data(), static_cast<size_t>(array.size()));
}

} // namespace

bool isProtectedSecret(const QString& text)
{
    return text.startsWith(marker);
}

QString protectSecret(const QString& secret)
{
    const SecretKey key(SecretKey::WhenMissing::Create);
    QByteArray plain = secret.toUtf8();
    QByteArray sealed(nonceSize + macSize + plain.size(), Qt::Uninitialized);
    unsigned char* nonce = bytesOf(sealed);
    randombytes_buf(nonce, nonceSize);
    crypto_secretbox_easy(nonce + nonceSize, bytesOf(plain), static_cast<unsigned long long>(plain.size()),
                          nonce, key.bytes());
    wipe(plain);
    return marker
        + QString::fromLatin1(sealed.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString restoreSecret(const QString& stored)
{
    if (!isProtectedSecret(stored))
        return stored;
    auto decoded = QByteArray::fromBase64Encoding(
        stored.sliced(marker.size()).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < nonceSize + macSize)
        throw app::Exception(QStringLiteral("The stored password cannot be restored: its protected form is damaged"));
    const SecretKey key(SecretKey::WhenMissing::Fail);
    QByteArray& sealed = decoded.decoded;
    const unsigned char* nonce = bytesOf(sealed);
    QByteArray plain(sealed.size() - nonceSize - macSize, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(bytesOf(plain), nonce + nonceSize,
                                   static_cast<unsigned long long>(sealed.size() - nonceSize), nonce,
                                   key.bytes())
        != 0)
        throw app::Exception(QStringLiteral(
            "The stored password cannot be restored: it was protected with another key or has been altered"));
    const QString secret = QString::fromUtf8(plain);
    wipe(plain);
    return secret;
}

} // namespace settings

