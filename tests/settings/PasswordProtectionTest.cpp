/*
 * Tests how stored passwords are protected: protectSecret turns a secret into a $ksb1$ form using
 * a key file in the settings store, restoreSecret turns it back, and isProtectedSecret and
 * isWholeProtectedForm tell such forms from plain values. Each test starts without a key file, so
 * the first protection creates one; KnownKey instead writes a fixed key so forms kept from before
 * can still be checked. Failures are compared by their exact message text.
 */
#include "settings/PasswordProtection.h"
#include "settings/Registry.h"
#include "settings/StoreLocation.h"

#include "support/FreshConfigFolder.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using settings::isProtectedSecret;
using settings::isWholeProtectedForm;
using settings::protectSecret;
using settings::restoreSecret;

// Altered content and a wrong key give the same message, so a form that decodes but does not open
// cannot be told apart by cause.
const QString anotherKeyOrAltered = QStringLiteral(
    "The stored password cannot be restored: it was protected with another key or has been altered");
// For a form whose characters or length cannot even be decoded.
const QString damagedForm = QStringLiteral("The stored password cannot be restored: its protected form is damaged");

class PasswordProtection : public FreshConfigFolder {};

TEST_F(PasswordProtection, ASecretComesBackAsItWas)
{
    // Covers non-ASCII text, the separators of a connection string, an empty secret and a long
    // one.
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
        EXPECT_TRUE(isWholeProtectedForm(stored));
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$ksb1$")));
        EXPECT_EQ(restoreSecret(stored), secret);
    }
}

struct SecretCase {
    const char* title;
    QString secret;
};

void PrintTo(const SecretCase& c, std::ostream* out)
{
    *out << c.title;
}

class EverySecret : public PasswordProtection, public ::testing::WithParamInterface<SecretCase> {};

TEST_P(EverySecret, ComesBackUnitForUnit)
{
    // Comparing sizes first shows whether a unit was dropped or replaced, since a lone surrogate
    // is a single UTF-16 unit with no valid UTF-8 form.
    const QString restored = restoreSecret(protectSecret(GetParam().secret));
    EXPECT_EQ(restored.size(), GetParam().secret.size());
    EXPECT_EQ(restored, GetParam().secret);
}

// Lone surrogates in every position must survive as they are, as must a valid pair.
INSTANTIATE_TEST_SUITE_P(
    Table, EverySecret,
    ::testing::Values(SecretCase{"unpaired high surrogate", u"pa\xD83Dss"_s},
                      SecretCase{"unpaired low surrogate", u"pa\xDE00ss"_s},
                      SecretCase{"high surrogate at the end", u"pass\xD83D"_s},
                      SecretCase{"low surrogate first", u"\xDE00pass"_s},
                      SecretCase{"low before high", u"\xDE00\xD83D"_s},
                      SecretCase{"unpaired surrogates only", u"\xD800\xD800\xDFFF"_s},
                      SecretCase{"valid pair", u"pa\U0001F600ss"_s},
                      SecretCase{"Cyrillic", u"Пароль ёлка"_s},
                      SecretCase{"unpaired surrogate beside Cyrillic", u"Пар\xDC01оль"_s},
                      SecretCase{"empty", QString()}));

struct EarlierFormCase {
    const char* title;
    QString stored;
    QString secret;
};

void PrintTo(const EarlierFormCase& c, std::ostream* out)
{
    *out << c.title;
}

// A key file whose forms are written out below.
class KnownKey : public PasswordProtection {
protected:
    void SetUp() override
    {
        PasswordProtection::SetUp();
        // The store folder must exist before the key file can be written into it.
        ASSERT_TRUE(QDir().mkpath(settings::storeFolder()));
        writeFile(settings::keyFilePath(),
                  QByteArray::fromHex("26cb3ddd4830c16bbc2307ef9374242225c7757e31211668f6df1db003860108"));
    }
};

// Values protected by the version before unpaired surrogates were kept.
class EarlierForm : public KnownKey, public ::testing::WithParamInterface<EarlierFormCase> {};

TEST_P(EarlierForm, StillRestores)
{
    EXPECT_EQ(restoreSecret(GetParam().stored), GetParam().secret);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EarlierForm,
    ::testing::Values(
        EarlierFormCase{"ASCII", u"$ksb1$JwN1IW8fipfndrMtot6Nv4yLypWWu2Gf86K7ngR4m-CDHVMT6gnuU8amibSNtg"_s, u"s3cr3t"_s},
        EarlierFormCase{"Cyrillic", u"$ksb1$lolROHKTKOTA7l203AN7TA7icCp4Njjol985dB6BF2IBqUE7IGRIG03_J3bEejI6Rx64uQ"_s,
                        u"Пароль"_s},
        EarlierFormCase{"empty", u"$ksb1$SWWnZqktoIyX_3lU_OWlHUbrgqVUoeV6z52o2gfnVbmtSYBjA4mBuw"_s, QString()},
        EarlierFormCase{"valid pair", u"$ksb1$QPaYWa1zQthbLZ4C5vnOfUIUOCmXfXvAT2Tx-Pizv-ptFxnhVnDYoUTIlZDQ"_s,
                        u"\U0001F600x"_s}));

TEST_F(KnownKey, ASealedTextOfHalfAUnitIsDamaged)
{
    // Seals the bytes FF 61: the mark of a secret kept as UTF-16 units, then one byte of a unit.
    EXPECT_EQ(errorOf([] { restoreSecret(u"$ksb1$l9S40otRxdEfnQHpL_zi0Ple54yk8P-juSptpMFrLzyohQmO5ipHD-tr"_s); }),
              damagedForm);
}

TEST_F(PasswordProtection, TheProtectedFormFitsInAConnectionString)
{
    const QString stored = protectSecret(QStringLiteral("Пароль;с=разделителями"));
    // Only the prefix, letters, digits, _ and - are allowed, with no padding, so the form holds no
    // ; or = that would split a connection string.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\$ksb1\\$[A-Za-z0-9_-]+$")).match(stored).hasMatch())
        << stored.toStdString();
}

TEST_F(PasswordProtection, EachProtectionDiffers)
{
    // Two protections of one secret differ, so equal stored forms do not reveal equal passwords.
    EXPECT_NE(protectSecret(QStringLiteral("same")), protectSecret(QStringLiteral("same")));
}

TEST_F(PasswordProtection, APlainValuePassesUnchanged)
{
    // Neither "$ksb" nor "ksb1$x" carries the full $ksb1$ prefix, so both pass as plain text.
    const QString plain[] = {QString(), QStringLiteral("sa"), QStringLiteral("$ksb"), QStringLiteral("ksb1$x")};
    for (const QString& value : plain) {
        EXPECT_FALSE(isProtectedSecret(value));
        EXPECT_FALSE(isWholeProtectedForm(value));
        EXPECT_EQ(restoreSecret(value), value);
    }
    // Handling plain values must not create a key file.
    EXPECT_FALSE(QFile::exists(settings::keyFilePath()));
}

TEST_F(PasswordProtection, WithoutTheKeyFileNothingIsRestored)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    ASSERT_TRUE(QFile::remove(settings::keyFilePath()));
    EXPECT_EQ(errorOf([&] { restoreSecret(stored); }),
              QStringLiteral("The stored password cannot be restored: the key file '%1' is missing")
                  .arg(settings::keyFilePath()));
    // A failed restore does not make a new key file in place of the missing one.
    EXPECT_FALSE(QFile::exists(settings::keyFilePath()));
}

TEST_F(PasswordProtection, AnotherKeyRestoresNothing)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    ASSERT_TRUE(QFile::remove(settings::keyFilePath()));
    // A protection after the removal writes a new key, which cannot open the old form.
    protectSecret(QStringLiteral("makes a new key"));
    EXPECT_EQ(errorOf([&] { restoreSecret(stored); }), anotherKeyOrAltered);
}

TEST_F(PasswordProtection, AnAlteredOrShortenedFormRestoresNothing)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    QString flipped = stored;
    // Swapping one character near the end for another letter of the alphabet keeps the form
    // decodable, so only the key check can catch it.
    flipped[stored.size() - 3] = flipped[stored.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_EQ(errorOf([&] { restoreSecret(flipped); }), anotherKeyOrAltered);
    EXPECT_TRUE(isWholeProtectedForm(flipped)) << "an altered box is still reported as altered";
    // Cutting four characters still leaves decodable text, which then fails as altered, not as
    // damaged.
    EXPECT_EQ(errorOf([&] { restoreSecret(stored.chopped(4)); }), anotherKeyOrAltered);

    // None of these decodes: an empty body, one too short, a padding sign, a character outside the
    // alphabet, or a blank inside.
    const QString damaged[] = {
        QStringLiteral("$ksb1$"),
        QStringLiteral("$ksb1$AAAA"),
        stored + u'=',
        stored + u'!',
        stored + u'й',
        stored.left(20) + u' ' + stored.sliced(20),
    };
    for (const QString& value : damaged) {
        EXPECT_EQ(errorOf([&] { restoreSecret(value); }), damagedForm) << value.toStdString();
        EXPECT_FALSE(isWholeProtectedForm(value)) << value.toStdString();
    }
}

TEST_F(PasswordProtection, ADamagedKeyFileIsReported)
{
    const QString stored = protectSecret(QStringLiteral("s3cr3t"));
    // A key file of the wrong length is reported on restore and on protect alike.
    writeFile(settings::keyFilePath(), "short");
    const QString message = QStringLiteral("The password key file '%1' is damaged").arg(settings::keyFilePath());
    EXPECT_EQ(errorOf([&] { restoreSecret(stored); }), message);
    EXPECT_EQ(errorOf([] { protectSecret(QStringLiteral("s3cr3t")); }), message);
}

TEST_F(PasswordProtection, AKeyFileThatCannotBeMadeIsReported)
{
    // A plain file where the store folder belongs keeps the folder, and so the key file, from
    // being made.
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
        // The protected form is written inside a connection string, the way one is stored in the
        // settings.
        registry.WriteString(QStringLiteral("A"), QStringLiteral("User ID=sa;Password=") + protectSecret(secret));

        const QByteArray file = contentsOf(settings::settingsFilePath());
        EXPECT_TRUE(file.contains("Password=$ksb1$"));
        // Looks for both the UTF-8 and the Latin-1 bytes of the secret, in the settings file and
        // in the key file.
        EXPECT_FALSE(file.contains(secret.toUtf8()));
        EXPECT_FALSE(file.contains(secret.toLatin1()));
        EXPECT_FALSE(contentsOf(settings::keyFilePath()).contains(secret.toUtf8()));
    }
}

} // namespace
