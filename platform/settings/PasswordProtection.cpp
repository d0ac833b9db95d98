#include "PasswordProtection.h"

#include "SecretKey.h"
#include "app/Exception.h"

#include <QtEndian>
#include <sodium.h>

#include <optional>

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

app::Exception damaged()
{
    return app::Exception(QStringLiteral("The stored password cannot be restored: its protected form is damaged"));
}

// UTF-8 cannot carry an unpaired surrogate, so a secret that holds one is sealed as this byte, which never
// occurs in UTF-8, followed by its UTF-16 units, little-endian. Every other secret is sealed as its UTF-8,
// as it always has been, so that forms made before still restore.
constexpr char utf16Tag = '\xFF';

QByteArray plainTextOf(const QString& secret)
{
    if (secret.isValidUtf16())
        return secret.toUtf8();
    QByteArray plain(1 + secret.size() * 2, utf16Tag);
    qToLittleEndian<char16_t>(secret.utf16(), secret.size(), plain.data() + 1);
    return plain;
}

// Nothing for a tagged text that is no whole number of units.
std::optional<QString> secretOf(const QByteArray& plain)
{
    if (!plain.startsWith(utf16Tag))
        return QString::fromUtf8(plain);
    if (plain.size() % 2 == 0)
        return std::nullopt;
    QString secret(plain.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(plain.constData() + 1, secret.size(), secret.data());
    return secret;
}

// The nonce and box a protected form holds; nothing when the text after the marker is not unpadded
// base64url or too short to hold them.
std::optional<QByteArray> sealedBytesOf(const QString& stored)
{
    auto decoded = QByteArray::fromBase64Encoding(
        stored.sliced(marker.size()).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < nonceSize + macSize)
        return std::nullopt;
    return std::move(decoded.decoded);
}

} // namespace

bool isProtectedSecret(const QString& text)
{
    return text.startsWith(marker);
}

bool isWholeProtectedForm(const QString& text)
{
    return isProtectedSecret(text) && sealedBytesOf(text).has_value();
}

QString protectSecret(const QString& secret)
{
    const SecretKey key(SecretKey::WhenMissing::Create);
    QByteArray plain = plainTextOf(secret);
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
    std::optional<QByteArray> sealedBytes = sealedBytesOf(stored);
    if (!sealedBytes)
        throw damaged();
    const SecretKey key(SecretKey::WhenMissing::Fail);
    QByteArray& sealed = *sealedBytes;
    const unsigned char* nonce = bytesOf(sealed);
    QByteArray plain(sealed.size() - nonceSize - macSize, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(bytesOf(plain), nonce + nonceSize,
                                   static_cast<unsigned long long>(sealed.size() - nonceSize), nonce,
                                   key.bytes())
        != 0)
        throw app::Exception(QStringLiteral(
            "The stored password cannot be restored: it was protected with another key or has been altered"));
    const std::optional<QString> secret = secretOf(plain);
    wipe(plain);
    if (!secret)
        throw damaged();
    return *secret;
}

} // namespace settings

