// Arbitrary frames from seats, any command with any body, through the counter's dispatcher and every
// handler of the seats' messages, over a real database in a temporary program folder. Nothing may crash,
// and every answer must be a message a seat understands, sent to the connection that asked.
//
// Input: a run of frames, each one byte choosing the connection (0 is one that has gone), the int32
// command, a 16-bit body length and the body (cut short at the end of the input). Each input runs inside a
// transaction that is rolled back afterwards, with handlers made afresh, so every input starts from the same
// rows and throttles; the handlers' own transactions nest inside it.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/contracts/ShopServices.h"
#include "counter/core/handlers/ClientRequestHandler.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"

namespace {

constexpr int OpenConnections = 4;
constexpr qsizetype MaxBody = 4096;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class SteppingClock final : public Clock
{
public:
    QDateTime Now() const override { return m_now; }
    void Reset() { m_now = QDateTime(QDate(2026, 12, 12), QTime(14, 0, 0)); }
    void Advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

// Connections 1 to 4 are open, each from an address of its own; every frame sent is checked on the spot.
class CheckingSeatLink final : public SeatLink
{
public:
    bool SendToSeat(qint32 connectionId, qint32 command, const QByteArray&) override
    {
        Check(connectionId >= 1 && connectionId <= OpenConnections);
        switch (command) {
        case MsgSongList:
        case MsgSongsClosed:
        case MsgSongCooldown:
        case MsgSongPrices:
        case MsgCallCooldown:
        case MsgCallButtons:
        case MsgGoods:
        case MsgGoodsImage:
        case MsgWindowTitle:
        case MsgCafeNotice:
        case MsgLotteryMarquee:
            return true;
        default:
            std::abort();
        }
    }

    std::optional<SeatAddress> AddressOf(qint32 connectionId) const override
    {
        if (connectionId < 1 || connectionId > OpenConnections)
            return std::nullopt;
        return SeatAddress{QStringLiteral("10.0.0.%1").arg(connectionId), quint16(40000 + connectionId)};
    }
};

// The program folder with its database, settings and goods pictures, made once per run.
struct Counter
{
    QTemporaryDir folder;
    std::unique_ptr<SqlCipherDatabase> database;
    std::unique_ptr<SettingsStore> settings;
    SteppingClock clock;
    CheckingSeatLink seats;
    CounterServices counter;
    ShopServices shop;

    bool Fill()
    {
        QFile schema(QStringLiteral(CAFE_SCHEMA_FILE));
        if (!folder.isValid() || !schema.open(QIODevice::ReadOnly) ||
            !QDir(folder.path()).mkpath(QStringLiteral("data")) || !QDir(folder.path()).mkpath(QStringLiteral("img")))
            return false;
        database = SqlCipherDatabase::Create(folder.filePath(QStringLiteral("data/data.db")), QStringLiteral("fuzz"));
        if (!database || !database->ExecuteScript(QString::fromUtf8(schema.readAll())))
            return false;
        // Nothing of a run is kept: no need to wait for the disk.
        Database& db = *database;
        const bool rows =
            db.Execute(QStringLiteral("PRAGMA synchronous=OFF")) &&
            db.Execute(QStringLiteral("INSERT INTO music (music,url,tim) VALUES ('a','/songs/a.mp3',100),"
                                      "('b','/songs/b.mp3',0)")) &&
            db.Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES ('饮料')")) &&
            db.Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,px,img,[class],sx,sxe) VALUES "
                                      "('可乐',3.5,'瓶','691',10,0,'cola',1,1,0),"
                                      "('泡面',5,'包','692',0,0,'',0,1,2),"
                                      "('玩偶',20,'个','693',3,0,'../escape',0,1,1)")) &&
            db.Execute(QStringLiteral("INSERT INTO gift (hjz,jx,jp,tim) VALUES ('<i>1</i>','一','可乐',?)"),
                       {QDateTime(QDate(2026, 12, 11), QTime(20, 0, 0))});
        if (!rows)
            return false;
        QFile picture(folder.filePath(QStringLiteral("img/cola.jpg")));
        if (!picture.open(QIODevice::WriteOnly) || picture.write(QByteArray::fromHex("FFD8FFD9")) != 4)
            return false;
        picture.close();
        settings = std::make_unique<SettingsStore>(SettingsStore::FilePathIn(folder.path()));
        return settings->WriteSetting(Setting::Calljg, QStringLiteral("30")) &&
               settings->WriteSetting(Setting::Songjg, QStringLiteral("60")) &&
               settings->WriteSetting(Setting::Autonote, QStringLiteral("1"));
    }
};

Counter* g_counter = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    static Counter counter;
    if (!counter.Fill()) {
        fprintf(stderr, "SeatDispatcherFuzz: cannot make the program folder\n");
        std::abort();
    }
    g_counter = &counter;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Counter& c = *g_counter;
    c.clock.Reset();
    CounterState state;
    const RequestHandlerContext context{*c.database, *c.settings, c.clock, c.seats, state, c.counter, c.shop};
    ClientRequestHandler handlers(
        context, [](const QString&) { return std::optional<QString>(); }, c.folder.path());
    SeatDispatcher dispatcher(c.seats);
    handlers.Register(dispatcher);

    Transaction run(*c.database);
    Check(run.IsOpen());
    const auto* at = reinterpret_cast<const char*>(data);
    const char* end = at + size;
    while (end - at >= 7) {
        const qint32 connection = qint32(quint8(at[0]) % (OpenConnections + 1));
        // Time moves between frames (the high bits of the same byte), so throttles and hours open and close.
        const qint64 seconds = quint8(at[0]) >> 3;
        const qint32 command = qFromLittleEndian<qint32>(at + 1);
        const qsizetype length = std::min<qsizetype>(qFromLittleEndian<quint16>(at + 5), MaxBody);
        at += 7;
        const qsizetype taken = std::min<qsizetype>(length, end - at);
        dispatcher.OnSeatMessage(connection, command, QByteArray(at, taken));
        at += taken;
        c.clock.Advance(seconds);
    }
    run.Rollback();
    return 0;
}
