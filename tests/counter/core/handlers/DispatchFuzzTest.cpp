// Arbitrary frames (any command, any body) through the dispatcher and every handler over a real database,
// for a bounded time: nothing may crash or hang, every answer is a message a seat understands, and no frame
// changes a row it should not. CAFE_DISPATCH_FUZZ_SECONDS runs it longer; CAFE_DISPATCH_FUZZ_SEED repeats
// one run. The libFuzzer target fuzz/SeatDispatcherFuzz hunts crashes and undefined behaviour under the
// sanitizers; the rows' rules are checked here, at every test run.

#include <chrono>
#include <random>
#include <set>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "counter/core/handlers/ClientRequestHandler.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "platform/database/Database.h"
#include "tests/counter/support/HandlerFixture.h"

namespace {

class DispatchFuzzTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        handlers.Register(dispatcher);
        for (qint32 connection = 1; connection <= 4; ++connection)
            seats.open[connection] = {QStringLiteral("10.0.0.%1").arg(connection), quint16(40000 + connection)};
        AddSong(QStringLiteral("a"), 100);
        AddSong(QStringLiteral("b"), 0);
        const qint64 drinks = AddGoodsClass(QStringLiteral("饮料"));
        AddGoods(QStringLiteral("可乐"), 3.5, 10, 0, int(drinks), QStringLiteral("cola"));
        AddGoods(QStringLiteral("泡面"), 5, 0, 2);
        AddGoods(QStringLiteral("玩偶"), 20, 3, 1, 0, QStringLiteral("../escape"));
        folder.WriteFile(QStringLiteral("img/cola.jpg"), QByteArray::fromHex("FFD8FFD9"));
        ASSERT_TRUE(database->Execute(
            QStringLiteral("INSERT INTO gift (hjz,jx,jp,tim) VALUES ('<i>1</i>','一','可乐',?)"), {clock.Now()}));
        SetSetting(Setting::Calljg, QStringLiteral("30"));
        SetSetting(Setting::Songjg, QStringLiteral("60"));
        SetSetting(Setting::Autonote, QStringLiteral("1"));
    }

    // The rows no seat message may change.
    QStringList Catalogue()
    {
        QStringList rows;
        for (const char* table : {"music", "goods", "goodsclass", "gift", "msg", "[user]", "work"})
            rows << Rows(QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" ORDER BY 1"));
        return rows;
    }

    QByteArray RandomBody(std::mt19937& random, qint32 command)
    {
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> small(-3, 5);
        QByteArray body;
        switch (random() % 4) {
        case 0: // a structured body of the command, sometimes cut
            if (command == MsgShopOrder) {
                const qint32 count = small(random);
                body = QByteArray("rem'--", 6 + int(random() % 2)) + Int32Body(count);
                for (int i = 0; i < std::max(0, count + small(random) / 3); ++i)
                    body += Int32Body(small(random)) + Int32Body(small(random));
            } else {
                body = Int32Body(small(random)) + Gbk::Encode(QStringLiteral("祝福'); DROP TABLE goods;--"));
            }
            if (random() % 3 == 0)
                body.truncate(qsizetype(random() % (body.size() + 1)));
            break;
        case 1:
            break; // empty
        default:
            body.resize(qsizetype(random() % 48));
            for (char& c : body)
                c = char(byte(random));
        }
        return body;
    }

    qint32 RandomCommand(std::mt19937& random)
    {
        static const qint32 commands[] = {0, 1, 2, 3, 4, 5, 6, 7, 100, 101, 102, 111, 200, -1, 8, 12, 150};
        if (random() % 10 == 0)
            return qint32(random());
        return commands[random() % std::size(commands)];
    }

    ClientRequestHandler handlers{context, macOf, folder.Path()};
    SeatDispatcher dispatcher{seats};
};

TEST_F(DispatchFuzzTest, ArbitraryFramesChangeOnlyWhatTheyMay)
{
    const QStringList catalogue = Catalogue();
    const unsigned seed = qEnvironmentVariableIsSet("CAFE_DISPATCH_FUZZ_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("CAFE_DISPATCH_FUZZ_SEED"))
                              : std::random_device()();
    const int seconds = qEnvironmentVariableIsSet("CAFE_DISPATCH_FUZZ_SECONDS")
                            ? qEnvironmentVariableIntValue("CAFE_DISPATCH_FUZZ_SECONDS")
                            : 1;
    SCOPED_TRACE(testing::Message() << "CAFE_DISPATCH_FUZZ_SEED=" << seed);
    std::mt19937 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int frames = 0;
    while (std::chrono::steady_clock::now() < end) {
        const qint32 connection = qint32(random() % 5); // 0 has no address: a connection that has gone
        const qint32 command = RandomCommand(random);
        dispatcher.OnSeatMessage(connection, command, RandomBody(random, command));
        clock.Advance(qint64(random() % 40) - 5);
        ++frames;
    }
    RecordProperty("frames", frames);

    const std::set<qint32> answers = {MsgSongList,
                                      MsgSongsClosed,
                                      MsgSongCooldown,
                                      MsgSongPrices,
                                      MsgCallCooldown,
                                      MsgCallButtons,
                                      MsgGoods,
                                      MsgGoodsImage,
                                      MsgWindowTitle,
                                      MsgCafeNotice,
                                      MsgLotteryMarquee};
    for (const SentFrame& frame : seats.sent) {
        EXPECT_TRUE(answers.contains(frame.command)) << frame.command;
        EXPECT_NE(frame.connectionId, 0);
    }
    EXPECT_EQ(Catalogue(), catalogue);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM computer WHERE ip NOT LIKE '10.0.0._'")), QStringList({"0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM (SELECT ip FROM computer GROUP BY ip HAVING COUNT(*)>1)")),
              QStringList({"0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM [call] WHERE [class] NOT IN (0,1,2,3,4,5)")),
              QStringList({"0"}));
    // Every request hangs on its call and its seat; every line on a shopping request, for goods on sale.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM ordertmp o LEFT JOIN [call] c ON c.ID=o.caid "
                                  "LEFT JOIN computer s ON s.ID=o.coid WHERE c.ID IS NULL OR s.ID IS NULL OR "
                                  "c.[class]<>(CASE o.type WHEN 1 THEN 4 WHEN 2 THEN 3 END) OR c.ip<>s.ip")),
              QStringList({"0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM [call] c LEFT JOIN ordertmp o ON o.caid=c.ID "
                                  "WHERE c.[class] IN (3,4) AND o.id IS NULL")),
              QStringList({"0"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM ordertmp WHERE type=1 AND mid NOT IN (SELECT ID FROM music)")),
              QStringList({"0"}));
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT COUNT(*) FROM [order] l LEFT JOIN ordertmp o ON o.orid=l.orderid AND o.type=2 "
                            "LEFT JOIN goods g ON g.nam=l.spm WHERE o.id IS NULL OR l.sl<1 OR g.sxe=1 "
                            "OR g.ID IS NULL")),
        QStringList({"0"}));
    EXPECT_GT(frames, 100);
    EXPECT_GT(Count(QStringLiteral("[call]")), 0);
}

} // namespace
