// The seat program as a customer sees it with its browser: the winners' marquee in its place on the call
// and song pages, replaced by every marquee from the counter, and the window's shadow.
#include "seat/app/startup/SeatProgram.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QUuid>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "seat/app/pages/PageNavigator.h"
#include "seat/app/window/SeatMainWindow.h"
#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/shadow/ShadowWindow.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "tests/seat/FakePower.h"
#include "tests/seat/app/TestCounter.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

TEST(SeatMarqueeTest, TheMarqueeShowsOnTheCallAndSongPagesAndEachOneReplacesTheLast)
{
    if (!BrowserHost::Available())
        GTEST_SKIP() << "this build has no browser";
    TempProgramFolder folder;
    TestCounter counter;
    FakePower power;
    FakeClock clock{QDateTime(QDate(2026, 5, 1), QTime(20, 0, 0))};
    folder.WriteFile(QStringLiteral("set.ini"),
                     "[set]\r\nserver=127.0.0.1\r\nport=" + QByteArray::number(counter.Port()) + "\r\n");
    SeatProgramOptions options;
    options.programFolder = folder.Path();
    options.programFile = QStringLiteral("seat");
    options.desktopFolder = folder.FilePath(QStringLiteral("Desktop"));
    options.seatName = QStringLiteral("PC01");
    options.instanceCaption = QStringLiteral("seat-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    options.trayIcon = false;
    options.compositing = [] { return true; };
    options.power = &power;
    options.clock = &clock;
    options.messages = [](SeatMessageIcon, const QString&) {};
    SeatProgram program(options);
    ASSERT_TRUE(program.Start(0));
    ASSERT_TRUE(counter.WaitForFrames(1));

    BrowserControl& marquee = program.MarqueeBrowser();
    QWidget* view = marquee.GetControlHandle();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), program.Window().findChild<QTabWidget*>(QStringLiteral("选择夹1")));
    EXPECT_EQ(view->geometry(), QRect(467, 196, 148, 188));
    EXPECT_TRUE(marquee.SetControlVisible());
    program.Navigator().SelectPage(3);
    EXPECT_FALSE(marquee.SetControlVisible());
    program.Navigator().SelectPage(2);
    EXPECT_TRUE(marquee.SetControlVisible());

    counter.Send(MsgLotteryMarquee, Gbk::Encode(QStringLiteral("恭喜:3号机中奖")));
    ASSERT_TRUE(
        WaitUntil([&] { return Gbk::Decode(marquee.GetDocumentHtml()).contains(QStringLiteral("3号机")); }, 30s));
    counter.Send(MsgLotteryMarquee, Gbk::Encode(QStringLiteral("恭喜:8号机中奖")));
    ASSERT_TRUE(
        WaitUntil([&] { return Gbk::Decode(marquee.GetDocumentHtml()).contains(QStringLiteral("8号机")); }, 30s));
    EXPECT_FALSE(Gbk::Decode(marquee.GetDocumentHtml()).contains(QStringLiteral("3号机")));

    // The window casts its shadow from the start.
    EXPECT_NE(GetProp(&program.Window(), ShadowWindowProperty), 0);
}

} // namespace
