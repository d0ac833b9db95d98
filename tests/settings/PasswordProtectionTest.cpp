#include "settings/PasswordProtection.h"
#include "settings/Registry.h"
#include "settings/StoreLocation.h"

#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using settings::isProtectedSecret;
using settings::protectSecret;
using settings::restoreSecret;

const QString anotherKeyOrAltered = QStringLiteral(
    "The stored password cannot be restored: it was protected with another key or has been altered");
const QString damagedForm = QStringLiteral("The stored password cannot be restored: its protected form is damaged");

class PasswordProtection : public FreshConfigFolder {};

TEST_F(PasswordProtection, ASecretComesBackAsItWas)
{
    const QString secrets[] = {
        QStringLiteral("s3cr3t"),
        QStringLiteral("Пароль с пробелами"),
        QStringLiteral("a;b=c\"d'e"),
        QString(),
        QString(300, u'x'),
    };
    for (const QString& secret : secrets) {
        const QString stored = protectSecret(secret);
        EXPECT_TRUE(isProtectedSecret(stored));
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$ksb1$")));
        EXPECT_EQ(restoreSecret(stored), secret);
    }
}

TEST_F(PasswordProtection, TheProtectedFormFitsInAConnectionString)
{
    const QString stored = protectSecret(QStringLiteral("Пароль;с=разделителями"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\$ksb1\\$[A-Za-z0-9_-]+$")).match(stored).hasMatch())
        << stored.toStdString();
}

TEST_F(PasswordProtection, EachProtectionDiffers)
{
    EXPECT_NE(protectSecret(QStringLiteral("same")), protectSecret(QStringLiteral("same")));
}

TEST_F(PasswordProtection, APlainValuePassesUnchanged)
{
    const QString plain[] = {QString(), QStringLiteral("sa"), QStringLiteral("$ksb"), QStringLiteral("ksb1$x")};
    for (const QString& value : plain) {
        EXPECT_FALSE(isProtectedSecret(value));
        EXPECT_EQ(restoreSecret(value), value);
    }
    EXPECT_FALSE(QFile::exists(settings::keyFilePath()));
}

TEST_F(PasswordProtection, WithoutTheKeyFileNothingIsRestored)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    ASSERT_TRUE(QFile::remove(settings::keyFilePath()));
    EXPECT_EQ(errorOf([&] { restoreSecret(stored); }),
              QStringLiteral("The stored password cannot be restored: the key file '%1' is missing")
                  .arg(settings::keyFilePath()));
    EXPECT_FALSE(QFile::exists(settings::keyFilePath()));
}

TEST_F(PasswordProtection, AnotherKeyRestoresNothing)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    ASSERT_TRUE(QFile::remove(settings::keyFilePath()));
    protectSecret(QStringLiteral("makes a new key"));
    EXPECT_EQ(errorOf([&] { restoreSecret(stored); }), anotherKeyOrAltered);
}

TEST_F(PasswordProtection, AnAlteredOrShortenedFormRestoresNothing)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    QString flipped = stored;
    flipped[stored.size() - 3] = flipped[stored.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_EQ(errorOf([&] { restoreSecret(flipped); }), anotherKeyOrAltered);
    EXPECT_EQ(errorOf([&] { restoreSecret(stored.chopped(4)); }), anotherKeyOrAltered);

    const QString damaged[] = {
        QStringLiteral("$ksb1$"),
        QStringLiteral("$ksb1$AAAA"),
        stored + u'=',
        stored + u'!',
        stored + u'й',
        stored.left(20) + u' ' + stored.sliced(20),
    };
    for (const QString& value : damaged)
        EXPECT_EQ(errorOf([&] { restoreSecret(value); }), damagedForm) << value.toStdString();
}

TEST_F(PasswordProtection, ADamagedKeyFileIsReported)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    writeFile(settings::keyFilePath(), "short");
    const QString message = QStringLiteral("The password key file '%1' is damaged").arg(settings::keyFilePath());
    EXPECT_EQ(errorOf([&] { restoreSecret(stored); }), message);
    EXPECT_EQ(errorOf([] { protectSecret(QStringLiteral("s3cr3t")); }), message);
}

TEST_F(PasswordProtection, AKeyFileThatCannotBeMadeIsReported)
{
    writeFile(settings::storeFolder(), "a file where the folder belongs");
    EXPECT_EQ(errorOf([] { protectSecret(QStringLiteral("s3cr3t")); }),
              QStringLiteral("The password key file '%1' cannot be created").arg(settings::keyFilePath()));
}

TEST_F(PasswordProtection, TheSettingsFileNeverHoldsTheSecret)
{
    const QString secrets[] = {QStringLiteral("Zx9-plain-ascii"), QStringLiteral("Пароль;секрет")};
    for (const QString& secret : secrets) {
        settings::TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Ostrand\\"), true));
        registry.WriteString(QStringLiteral("A"), QStringLiteral("User ID=sa;Password=") + protectSecret(secret));

        const QByteArray file = contentsOf(settings::settingsFilePath());
        EXPECT_TRUE(file.contains("Password=$ksb1$"));
        EXPECT_FALSE(file.contains(secret.toUtf8()));
        EXPECT_FALSE(file.contains(secret.toLatin1()));
        EXPECT_FALSE(contentsOf(settings::keyFilePath()).contains(secret.toUtf8()));
    }
}

} // namespace
