/*
 * Checks SingleInstance, which lets the first process for a caption claim a lock and a local
 * server, while later starts pass a request to it instead. The second instance runs on its own
 * thread and the test thread keeps processing events, because the first instance can only accept
 * connections and emit RequestReceived while events are processed. The tests cover delivery order,
 * that a second instance leaves the first's lock and socket alone, that the lock goes away on
 * destruction, naming from the caption, the folder chosen from XDG_RUNTIME_DIR, and replacement of
 * a stale socket file.
 */
#include "platform/instance/SingleInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

namespace {

QString UniqueCaption()
{
    // A fresh UUID keeps captions, and so lock and socket names, apart between tests and runs.
    return QStringLiteral("网吧客户端-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Passes `request` from another thread, as a second process would, while this thread serves the first.
bool PassFromSecond(const QString& caption, const QByteArray& request, int timeoutMs = 3000)
{
    // Stays -1 until the thread has finished, which tells the loop below when to stop pumping
    // events.
    std::atomic<int> result = -1;
    std::thread second([&] {
        SingleInstance instance(caption);
        if (instance.Claim()) {
            result = 2; // wrongly became a first instance
            return;
        }
        result = instance.Pass(request, timeoutMs) ? 1 : 0;
    });
    // The extra 2000 ms lets Pass use its whole timeout before the loop gives up; join waits for
    // the thread either way.
    QDeadlineTimer deadline(timeoutMs + 2000);
    while (result < 0 && !deadline.hasExpired()) {
        // Pumping events here lets the first instance's server accept the connection and read the
        // request.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    second.join();
    return result == 1;
}

} // namespace

TEST(SingleInstanceTest, TheFirstGetsTheRequestsOfLaterStarts)
{
    const QString caption = UniqueCaption();
    SingleInstance first(caption);
    ASSERT_TRUE(first.Claim());
    QList<QByteArray> requests;
    QObject::connect(
        &first, &SingleInstance::RequestReceived, &first, [&](const QByteArray& r) { requests.append(r); });
    EXPECT_TRUE(PassFromSecond(caption, "2"));
    EXPECT_TRUE(PassFromSecond(caption, "0"));
    // Requests arrive in the order they were passed, with the bytes unchanged.
    EXPECT_EQ(requests, QList<QByteArray>({"2", "0"}));
}

TEST(SingleInstanceTest, ASecondInstanceLeavesTheFirstsLockAndSocketAlone)
{
    const QString caption = UniqueCaption();
    SingleInstance first(caption);
    ASSERT_TRUE(first.Claim());
    {
        SingleInstance second(caption);
        // Claim fails because the first instance holds the lock; both derive the same server name
        // from the caption.
        EXPECT_FALSE(second.Claim());
        EXPECT_EQ(second.ServerName(), first.ServerName());
    }
    // After the second is gone, the first still holds the lock and still answers.
    EXPECT_TRUE(QFile::exists(first.LockFilePath()));
    int received = 0;
    QObject::connect(&first, &SingleInstance::RequestReceived, &first, [&] { ++received; });
    EXPECT_TRUE(PassFromSecond(caption, "3"));
    EXPECT_EQ(received, 1);
}

TEST(SingleInstanceTest, TheLockGoesWithTheFirstInstance)
{
    const QString caption = UniqueCaption();
    QString lockPath;
    {
        SingleInstance first(caption);
        ASSERT_TRUE(first.Claim());
        lockPath = first.LockFilePath();
    }
    // Destroying the first instance removes its lock file, so a later instance with the same
    // caption can claim.
    EXPECT_FALSE(QFile::exists(lockPath));
    SingleInstance next(caption);
    EXPECT_TRUE(next.Claim());
}

TEST(SingleInstanceTest, NamesDependOnTheCaptionAndAreFileSafe)
{
    const SingleInstance a(QStringLiteral("Morlet网吧Taverno-客户端"));
    const SingleInstance b(QStringLiteral("Morlet网吧Ostrel"));
    // Names differ between captions and stay the same for the same caption.
    EXPECT_NE(a.ServerName(), b.ServerName());
    EXPECT_EQ(a.ServerName(), SingleInstance(QStringLiteral("Morlet网吧Taverno-客户端")).ServerName());
    // Only the file-name part is checked here; the folder is checked by the runtime-folder test.
    const QString fileName = QFileInfo(a.ServerName()).fileName();
    for (const QChar c : fileName)
        EXPECT_TRUE(c.isLetterOrNumber() || c == u'-') << fileName.toStdString();
}

TEST(SingleInstanceTest, LockAndSocketLiveInTheUsersRuntimeFolder)
{
    // The old value, and whether the variable was set at all, are kept so they can be restored
    // after the cases.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    struct Case
    {
        QByteArray variable; // empty: unset
        QString folder;
    };
    // Only an absolute, existing folder is used; an unset, relative or missing value falls back to
    // QDir::tempPath().
    const Case cases[] = {
        {QFile::encodeName(runtime.path()), runtime.path()},
        {QByteArray(), QDir::tempPath()},
        {"relative/folder", QDir::tempPath()},
        {QFile::encodeName(runtime.filePath(QStringLiteral("missing"))), QDir::tempPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.toStdString());
        if (c.variable.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", c.variable);
        const QString caption = UniqueCaption();
        SingleInstance first(caption);
        ASSERT_TRUE(first.Claim());
        EXPECT_EQ(QFileInfo(first.LockFilePath()).absolutePath(), c.folder);
        EXPECT_EQ(QFileInfo(first.ServerName()).absolutePath(), c.folder);
        EXPECT_TRUE(QFileInfo::exists(first.LockFilePath()));
        EXPECT_TRUE(QFileInfo::exists(first.ServerName())); // the socket
        // A request must still get through the socket in each folder.
        EXPECT_TRUE(PassFromSecond(caption, "1"));
    }
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

TEST(SingleInstanceTest, NoFirstInstanceMeansNoHandOver)
{
    const SingleInstance lonely(UniqueCaption());
    // Pass fails when no first instance is listening.
    EXPECT_FALSE(lonely.Pass("1", 200));
}

TEST(SingleInstanceTest, ASocketLeftByADeadInstanceIsReplaced)
{
    const QString caption = UniqueCaption();
    // A throwaway instance only works out the name; it claims nothing.
    const QString name = SingleInstance(caption).ServerName();
    // A socket file nobody serves, as a crashed instance would leave it.
    QFile stale(name);
    // An empty plain file at the socket's path; Claim must treat it as stale and put a working
    // server in its place.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance first(caption);
    ASSERT_TRUE(first.Claim());
    int received = 0;
    QObject::connect(&first, &SingleInstance::RequestReceived, &first, [&] { ++received; });
    EXPECT_TRUE(PassFromSecond(caption, "1"));
    EXPECT_EQ(received, 1);
}
