/*
 * Maps each counter command to one call on the power, page or notice object it concerns. Bodies
 * are decoded into text or an int first when the target takes those. Song items, song prices,
 * goods and goods images are passed raw for the page to parse.
 */
#include "seat/app/connection/ServerMessageDispatcher.h"

#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "platform/power/Power.h"
#include "seat/app/connection/SeatNotices.h"
#include "seat/app/pages/CallPage.h"
#include "seat/app/pages/ShopPage.h"
#include "seat/app/pages/SongPage.h"

ServerMessageDispatcher::ServerMessageDispatcher(
    Power& power, CallPage& calls, SongPage& songs, ShopPage& shop, SeatNotices& notices)
    : m_power(power), m_calls(calls), m_songs(songs), m_shop(shop), m_notices(notices)
{
}

void ServerMessageDispatcher::DispatchServerMessage(qint32 command, const QByteArray& body)
{
    // Every case only forwards; nothing is answered to the counter from here, and unknown commands
    // fall to the empty default.
    switch (command) {
    case MsgReboot:
        m_power.Reboot();
        break;
    case MsgShutdown:
        m_power.PowerOff();
        break;
    case MsgText:
        m_calls.OnCounterText(BodyTextAt(body));
        break;
    case MsgSongList:
        // The body goes to the page raw; SongPage parses the item itself.
        m_songs.AddSongItem(body);
        break;
    case MsgSongsClosed:
        m_songs.ShowSongsClosed(BodyTextAt(body));
        break;
    case MsgSongCooldown:
        // The cooldown is the body's 32-bit integer at offset 0; what a shorter body yields is up
        // to BodyInt32At.
        m_songs.OnSongCooldown(BodyInt32At(body, 0));
        break;
    case MsgSongPrices:
        m_songs.ShowSongPrices(body);
        break;
    case MsgCallCooldown:
        m_calls.OnCallCooldown(BodyInt32At(body, 0));
        break;
    case MsgCallButtons:
        m_calls.ApplyCallButtonMask(BodyTextAt(body));
        break;
    case MsgNoticePopup:
        m_notices.ShowNoticePopup(BodyTextAt(body));
        break;
    case MsgGoods:
        // Goods and their images arrive as separate frames, each passed raw to ShopPage.
        m_shop.AddGoodsItem(body);
        break;
    case MsgGoodsImage:
        m_shop.StoreGoodsImage(body);
        break;
    case MsgWindowTitle:
        m_notices.ShowWindowTitle(BodyTextAt(body));
        break;
    case MsgCafeNotice:
        m_notices.ShowCafeNotice(BodyTextAt(body));
        break;
    case MsgLotteryMarquee:
        m_notices.ShowNoticeHtml(BodyTextAt(body));
        break;
    case MsgCafeName:
        // The name is only stored in the notices, with no change signal.
        m_notices.SetCafeName(BodyTextAt(body));
        break;
    default:
        break;
    }
}
