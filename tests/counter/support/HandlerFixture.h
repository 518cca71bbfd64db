#pragma once

#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/contracts/ShopServices.h"
#include "counter/core/handlers/RegistrationHandler.h"
#include "counter/core/handlers/RequestHandler.h"
#include "counter/core/handlers/SeatRequestStore.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/neighbours/NeighbourTable.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

// One frame the counter sent.
struct SentFrame
{
    qint32 connectionId = 0;
    qint32 command = 0;
    QByteArray body;
};

// The seats as the handlers see them: every frame sent is recorded; connections in `open` have an address.
class RecordingSeatLink final : public SeatLink
{
public:
    bool SendToSeat(qint32 connectionId, qint32 command, const QByteArray& body) override;
    std::optional<SeatAddress> AddressOf(qint32 connectionId) const override;

    std::vector<qint32> Commands() const;

    std::map<qint32, SeatAddress> open;
    std::vector<SentFrame> sent;
};

// The services' side of the contracts: the order in which the handlers asked for refreshes.
class RecordingServices final : public CounterServices, public ShopServices
{
public:
    void RefreshCallList() override { calls << QStringLiteral("RefreshCallList"); }
    void RefreshSongRequests(int sortColumn, int sortFlag) override
    {
        calls << QStringLiteral("RefreshSongRequests(%1,%2)").arg(sortColumn).arg(sortFlag);
    }
    void RefreshChatHistory() override { calls << QStringLiteral("RefreshChatHistory"); }
    void RefreshPurchaseOrders() override { calls << QStringLiteral("RefreshPurchaseOrders"); }

    QStringList calls;
};

// A fresh program folder with its database and settings file, a clock that stands still, the recording
// link and services, and the context the handlers take.
class HandlerFixture : public ::testing::Test
{
protected:
    static constexpr qint32 SeatConnection = 7;
    static inline const QString SeatIp = QStringLiteral("192.168.1.23");

    HandlerFixture();

    void SetSetting(const SettingKey& key, const QString& value);

    // A seat's row of `computer`; its ID.
    qint64
    AddSeat(const QString& ip, const QString& mac = {}, const QString& name = {}, bool online = true, int cid = 0);
    qint64 AddSong(const QString& title, int seconds);
    qint64 AddGoods(const QString& name, double price, int number, int usage, int classId = 0, const QString& img = {});
    qint64 AddGoodsClass(const QString& name);

    // Runs a query that must work; the rows' columns joined by "|", one text per row.
    QStringList Rows(const QString& sql, const QVariantList& parameters = {});
    qint64 Count(const QString& table);

    TempProgramFolder folder;
    TestDatabase database;
    SettingsStore settings{SettingsStore::FilePathIn(folder.Path())};
    FakeClock clock{QDateTime(QDate(2026, 12, 12), QTime(14, 0, 0))};
    RecordingSeatLink seats;
    RecordingServices services;
    CounterState state;
    NeighbourTable neighbours{folder.FilePath(QStringLiteral("arp"))};
    MacLookup macOf = [this](const QString& ip) { return neighbours.MacOf(ip); };
    RequestHandlerContext context{*database, settings, clock, seats, state, services, services};
    SeatRequestStore store{*database, clock};
};

// Makes every insert into `table` fail as a full disk does, until the returned trigger is dropped.
void FailInsertsInto(Database& database, const QString& table);

// The int32 values of a body, read four bytes at a time.
std::vector<qint32> Int32s(const QByteArray& body);
