/*
 * Drives the tray notice through idle, waiting and idle updates, checking the icon sequence, the
 * tooltip and one pass over window events per update.
 */
#include "counter/services/tray/TrayNotice.h"

#include <gtest/gtest.h>

#include "tests/counter/services/ServiceFakes.h"

namespace {

TEST(TrayNoticeTest, BlinksWhileATextMessageWaits)
{
    FakeTrayIcon tray;
    FakeWindowEvents events;
    TrayNotice notice(tray, events);

    notice.Update(false);
    EXPECT_EQ(tray.tip.toStdString(), "Morlet网吧Ostrel");
    for (int tick = 0; tick < 4; ++tick) {
        notice.Update(true);
        EXPECT_EQ(tray.tip.toStdString(), "有新的消息!");
    }
    notice.Update(false);
    // Four waiting ticks alternate Message and Normal, starting with Message; the idle updates
    // before and after each give Normal.
    EXPECT_EQ(tray.icons,
              (QList<TrayIconKind>{TrayIconKind::Normal,
                                   TrayIconKind::Message,
                                   TrayIconKind::Normal,
                                   TrayIconKind::Message,
                                   TrayIconKind::Normal,
                                   TrayIconKind::Normal}));
    EXPECT_EQ(tray.tip.toStdString(), "Morlet网吧Ostrel");
    EXPECT_EQ(events.processed, 6);
}

} // namespace
