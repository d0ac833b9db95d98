#pragma once

#include "app/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

// Gives every test its own empty configuration folder ($XDG_CONFIG_HOME), the store looking there.
class FreshConfigFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previous_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()));
    }

    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous_); }

    QString configFolder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

// The message of the app::Exception that `action` throws; "(no error)" when it throws none.
inline QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const app::Exception& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// The permission bits of a file or folder; -1 when it does not exist.
inline int modeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

inline QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(contents), contents.size());
}
