#pragma once

#include <QMessageBox>
#include <QStringList>

#include "counter/services/lottery/DrawServices.h"
#include "counter/services/lottery/LotteryPage.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "platform/printer/QtPrinterUnit.h"
#include "tests/counter/services/ServiceFakes.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/counter/support/LoopbackSeats.h"

// The lottery page over a fresh database, with the real seat server on 127.0.0.1, fake waits and draw
// sounds, the voucher printed to PDF, and speech, message boxes and database errors recorded.
class LotteryFixture : public HandlerFixture
{
protected:
    LotteryFixture();

    // A goods item usable as a prize (sold too); its id.
    int AddPrize(const QString& name, double price, int shelf, const QString& unit = QStringLiteral("瓶"));
    // A seat online since `since` with its remark, host name and connection id.
    void AddOnlineSeat(const QString& ip, const QString& remark, const QString& host, const QDateTime& since, int cid);
    // The level, the prize with its goods id, quantity and unit on the page; a 5-second automatic stop.
    void
    SetUpDraw(const QString& level, int goodsId, const QString& prize, const QString& quantity, const QString& unit);
    void AddHandParticipant(const QString& name);

    QStringList log;
    FakeWindowEvents events;
    FakeSoundPlayer drawSounds{log};
    QtPrinterUnit printer{folder.FilePath(QStringLiteral("voucher.pdf"))};
    LoopbackSeats loopback;
    QStringList spoken;
    std::function<void()> speakHook; // runs inside each Speak
    QStringList messages;
    int dbErrors = 0;
    QString cafeName = QStringLiteral("测试网吧");
    QString staffName = QStringLiteral("小王");
    LotteryPage page;
    PrizeDraws draws{page,
                     DrawServices{
                         .database = *database,
                         .settings = settings,
                         .clock = clock,
                         .state = state,
                         .seats = loopback.Server(),
                         .events = events,
                         .drawSounds = drawSounds,
                         .printer = printer,
                         .speak =
                             [this](const QString& text) {
                                 spoken << text;
                                 if (speakHook)
                                     speakHook();
                             },
                         .duckSongs = [this] { log << QStringLiteral("duck"); },
                         .restoreSongs = [this] { log << QStringLiteral("restore"); },
                         .cafeName = [this] { return cafeName; },
                         .staffName = [this] { return staffName; },
                         .showMessage =
                             [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
                                 messages << text;
                                 if (onMessage)
                                     onMessage();
                                 return answer;
                             },
                         .showDbError = [this] { ++dbErrors; },
                     }};
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::function<void()> onMessage; // runs while a message box would be open
};
