// The test desktop on a loaded machine: ctest starts the desktop tests together, and there an X server has
// taken up to 14 s to report its display. A desktop whose server and window manager are that slow still comes
// up, given the whole time the test allows for it.
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/seat/app/startup/TestDesktop.h"

namespace {

// A program of the folder's that waits `seconds` and then becomes the real one, arguments and output alike.
void WriteSlowStart(const QTemporaryDir& folder, const QString& program, int seconds)
{
    const QString real = QStandardPaths::findExecutable(program);
    ASSERT_FALSE(real.isEmpty()) << program.toStdString();
    QFile script(folder.filePath(program));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nsleep " + QByteArray::number(seconds) + "\nexec '" + real.toLocal8Bit() + "' \"$@\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFile::ExeOwner));
}

// PATH with a folder in front, for as long as the object lives.
class PathInFront final
{
public:
    explicit PathInFront(const QString& folder) : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", folder.toLocal8Bit() + ':' + m_saved);
    }
    ~PathInFront() { qputenv("PATH", m_saved); }
    PathInFront(const PathInFront&) = delete;
    PathInFront& operator=(const PathInFront&) = delete;

private:
    QByteArray m_saved;
};

TEST(TestDesktopTest, ASlowServerAndWindowManagerStillMakeADesktop)
{
    const QStringList missing = TestDesktop::MissingPrograms();
    if (!missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.join(u' ').toStdString();
    QTemporaryDir slow;
    ASSERT_TRUE(slow.isValid());
    // Each slower than the ten seconds a desktop used to give each of them.
    ASSERT_NO_FATAL_FAILURE(WriteSlowStart(slow, QStringLiteral("Xvfb"), 12));
    ASSERT_NO_FATAL_FAILURE(WriteSlowStart(slow, QStringLiteral("openbox"), 11));
    const PathInFront path(slow.path());

    TestDesktop desktop;
    EXPECT_TRUE(desktop.Start(false)) << desktop.Error().toStdString();
}

} // namespace
