/*
 * Tests how the seat server picks its port. SeatPortFromText turns the text of the prot key into a
 * port. StartSeatServer reads that key from the [custom] section of server.ini and either listens
 * on the port or returns a failure text naming it.
 */
#include "counter/core/seatserver/SeatServer.h"

#include <gtest/gtest.h>

#include "tests/support/LoopbackSocket.h"
#include "common/settings/SettingsStore.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Discards everything; these tests only need the server to start.
class NoSinks final : public SeatMessageSink, public SeatCloseSink
{
public:
    void OnSeatMessage(qint32, qint32, const QByteArray&) override {}
    void OnSeatClose(qint32, const QString&) override {}
};

TEST(SeatServerStartTest, PortRule)
{
    const struct
    {
        QString text;
        quint16 port;
    } cases[] = {
        {QString(), 20166},
        {QStringLiteral("0"), 20166},
        {QStringLiteral("65536"), 20166},
        {QStringLiteral(" 20167 "), 20167},
        {QStringLiteral("abc"), 20166},
        {QStringLiteral("20168abc"), 20168},
        {QStringLiteral("70000"), 4464},
        {QStringLiteral("-1"), 65535},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(SeatPortFromText(entry.text), entry.port) << entry.text.toStdString();
}

class SeatServerStartFolderTest : public ::testing::Test
{
protected:
    void WritePort(const QString& text) const
    {
        // Writes an ini with CRLF line ends and the key spelled prot.
        folder.WriteFile(QStringLiteral("server.ini"), "[custom]\r\nprot=" + text.toLatin1() + "\r\n");
    }
    SeatServerStartOptions Options()
    {
        SeatServerStartOptions options;
        options.address = QStringLiteral("127.0.0.1");
        return options;
    }

    TempProgramFolder folder;
    SettingsStore settings{SettingsStore::FilePathIn(folder.Path())};
    NoSinks sinks;
};

TEST_F(SeatServerStartFolderTest, ListensOnThePortOfServerIni)
{
    const quint16 port = UnusedPort();
    WritePort(QStringLiteral(" %1 ").arg(port));
    SeatServer server;
    // nullopt means the server started.
    EXPECT_EQ(StartSeatServer(server, sinks, sinks, settings, Options()), std::nullopt);
    EXPECT_EQ(server.Port(), port);
    EXPECT_TRUE(LoopbackSocket::Connect(port).IsValid());
}

TEST_F(SeatServerStartFolderTest, PortInUseReturnsTheFailureNamingTheRealPort)
{
    // Holds the port open, so the start must fail, leave server.Port() at 0 and name that port in
    // its text.
    const LoopbackListener taken;
    ASSERT_NE(taken.Port(), 0);
    WritePort(QString::number(taken.Port()));
    SeatServer server;
    const std::optional<QString> failure = StartSeatServer(server, sinks, sinks, settings, Options());
    EXPECT_EQ(server.Port(), 0);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure,
              QStringLiteral("服务端启动失败!服务器端口被占用!请检查%1端口是否别别的程序占用!").arg(taken.Port()));
}

} // namespace
