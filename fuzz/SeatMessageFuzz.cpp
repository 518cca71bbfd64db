// Arbitrary frames from the counter, any command with any body, through the seat's dispatcher into its
// pages and notices (the logic the seat window shows), in a temporary program folder where goods pictures
// are stored. Nothing may crash, only a restart or shutdown message may reach the power, and whatever the
// pages send back is a message the counter understands.
//
// Input: a run of frames, each one byte choosing the command (one the seat knows, or the byte's own
// value), a 16-bit body length and the body (cut short at the end of the input). Each input starts with
// pages made afresh.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "platform/power/Power.h"
#include "seat/app/connection/SeatNotices.h"
#include "seat/app/connection/ServerMessageDispatcher.h"
#include "seat/app/pages/CallPage.h"
#include "seat/app/pages/ServerLink.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"

namespace {

constexpr qsizetype MaxBody = 4096;

// Every command of the catalogue, the seat's own requests among them: the seat must ignore those.
constexpr qint32 Commands[] = {
    MsgCallNetAdmin, MsgCallTechnician, MsgCallWaiter, MsgShopOrder, MsgSongRequest,    MsgText,
    MsgSongList,     MsgSeatHello,      MsgSongsClosed, MsgSongCooldown, MsgSongPrices, MsgCallCooldown,
    MsgCallButtons,  MsgReboot,         MsgShutdown,   MsgNoticePopup, MsgGoods,          MsgGoodsEnd,
    MsgGoodsImage,   MsgSeatConnected,  MsgWindowTitle, MsgCafeNotice, MsgLotteryMarquee, MsgCafeName,
};
constexpr int CommandCount = static_cast<int>(std::size(Commands));

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class FixedClock final : public Clock
{
public:
    QDateTime Now() const override { return QDateTime(QDate(2026, 12, 12), QTime(20, 0, 0)); }
};

class CountingPower final : public Power
{
public:
    void Reboot() override { ++reboots; }
    void PowerOff() override { ++powerOffs; }
    int reboots = 0;
    int powerOffs = 0;
};

// Connected; every packet the pages send is checked on the spot.
class CheckingLink final : public ServerLink
{
public:
    bool SendPacket(qint32 command, const QByteArray&) override
    {
        switch (command) {
        case MsgCallNetAdmin:
        case MsgCallTechnician:
        case MsgCallWaiter:
        case MsgShopOrder:
        case MsgSongRequest:
        case MsgText:
        case MsgSongList:
        case MsgSeatHello:
        case MsgGoods:
        case MsgGoodsImage:
            return true;
        default:
            std::abort();
        }
    }
    bool IsConnected() const override { return true; }
};

QTemporaryDir* g_folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        fprintf(stderr, "SeatMessageFuzz: cannot make the program folder\n");
        std::abort();
    }
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FixedClock clock;
    CountingPower power;
    CheckingLink link;
    CallPage calls(link, clock, g_folder->path());
    SongPage songs(link);
    ShopPage shop(link, g_folder->path());
    SeatNotices notices;
    ServerMessageDispatcher dispatcher(power, calls, songs, shop, notices);

    const auto* at = reinterpret_cast<const char*>(data);
    const char* end = at + size;
    while (end - at >= 3) {
        const int selector = quint8(at[0]);
        const qint32 command = selector < 8 * CommandCount ? Commands[selector % CommandCount] : selector;
        const qsizetype length = std::min<qsizetype>(qFromLittleEndian<quint16>(at + 1), MaxBody);
        at += 3;
        const qsizetype taken = std::min<qsizetype>(length, end - at);
        const int reboots = power.reboots;
        const int powerOffs = power.powerOffs;
        dispatcher.DispatchServerMessage(command, QByteArray(at, taken));
        at += taken;
        Check(power.reboots == reboots + (command == MsgReboot ? 1 : 0));
        Check(power.powerOffs == powerOffs + (command == MsgShutdown ? 1 : 0));
    }
    // What the customer would do next with what arrived: pick each goods and put it in the cart.
    for (int row = 0; row < shop.Goods().size(); ++row) {
        shop.SelectGoods(row);
        shop.AddToCart();
    }
    return 0;
}
