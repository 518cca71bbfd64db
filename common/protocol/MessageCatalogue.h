#pragma once

#include <QtGlobal>

// The numbers of the seat protocol's messages (the `command` of a SeatFrame). A number used in both
// directions carries a different body in each; the direction decides how to read it. Every number not
// listed here is ignored by both programs.

// TCP port the counter listens on when none is configured.
inline constexpr quint16 DefaultSeatPort = 20166;

// Seat → counter: calls with the customer's words as a bare text (may be empty).
inline constexpr qint32 MsgCallNetAdmin = 0;
inline constexpr qint32 MsgCallTechnician = 1;
inline constexpr qint32 MsgCallWaiter = 2;
// Seat → counter: an OrderRecord.
inline constexpr qint32 MsgShopOrder = 3;
// Seat → counter: int32 musicId, then the greeting as a bare text.
inline constexpr qint32 MsgSongRequest = 4;
// Both ways: a bare text message (seat → counter may be empty).
inline constexpr qint32 MsgText = 5;
// Seat → counter: empty, asks for the song list. Counter → seat: one SongItem.
inline constexpr qint32 MsgSongList = 6;
// Seat → counter: the seat PC's host name as a bare text.
inline constexpr qint32 MsgSeatHello = 7;
// Counter → seat: bare text naming the hours in which song requests are taken.
inline constexpr qint32 MsgSongsClosed = 8;
// Counter → seat: int32 seconds until the next song request is allowed.
inline constexpr qint32 MsgSongCooldown = 9;
// Counter → seat: int32 song fee, then int32 greeting fee, whole yuan, 0 = free.
inline constexpr qint32 MsgSongPrices = 10;
// Counter → seat: int32 seconds until the seat may call again.
inline constexpr qint32 MsgCallCooldown = 11;
// Counter → seat: bare decimal text, the sum of 4 (waiter), 2 (technician) and 1 (network administrator).
inline constexpr qint32 MsgCallButtons = 12;
// Counter → seat, empty: restart or shut the PC down at once.
inline constexpr qint32 MsgReboot = 51;
inline constexpr qint32 MsgShutdown = 52;
// Counter → seat: bare text of three parts joined by "<p>" for the prize pop-up.
inline constexpr qint32 MsgNoticePopup = 66;
// Seat → counter: empty, asks for the goods list. Counter → seat: one GoodsListEntry.
inline constexpr qint32 MsgGoods = 100;
// Counter → seat, empty. Reserved: the counter never sends it, the goods list has no end marker.
inline constexpr qint32 MsgGoodsEnd = 101;
// Seat → counter: int32 goods ID. Counter → seat: int32 goods ID, then the JPEG file's bytes.
inline constexpr qint32 MsgGoodsImage = 102;
// Inside the counter only, never on the wire: the receive side announces a new connection.
inline constexpr qint32 MsgSeatConnected = 111;
// Counter → seat, bare texts: window caption, café notice, winners' marquee HTML, café name.
inline constexpr qint32 MsgWindowTitle = 150;
inline constexpr qint32 MsgCafeNotice = 151;
inline constexpr qint32 MsgLotteryMarquee = 152;
inline constexpr qint32 MsgCafeName = 153;

// The body of MsgSeatConnected.
inline constexpr char SeatConnectedBody[4] = {1, 1, 1, 1};
