// The seat program as a customer sees it with its browser: the winners' marquee in its place on the call
// and song pages, replaced by every marquee from the counter, and the window's shadow. The waits are for the
// engine's own word (a finished load, the page's HTML); the deadline only ends a failing test.
#include "seat/app/startup/SeatProgram.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "seat/app/pages/PageNavigator.h"
#include "seat/app/window/SeatMainWindow.h"
#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/shadow/ShadowWindow.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "tests/seat/FakePower.h"
#include "tests/seat/app/TestCounter.h"
#include "tests/seat/app/TestSeatOptions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// Long enough for a browser engine on a busy machine; reached only when the engine never answers.
constexpr auto EngineDeadline = 90s;

int g_completed = 0;

intptr_t Completed(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    ++g_completed;
    return 0;
}

TEST(SeatMarqueeTest, TheMarqueeShowsOnTheCallAndSongPagesAndEachOneReplacesTheLast)
{
    if (!BrowserHost::Available())
        GTEST_SKIP() << "this build has no browser";
    TempProgramFolder folder;
    TestCounter counter;
    FakePower power;
    FakeClock clock{QDateTime(QDate(2026, 5, 1), QTime(20, 0, 0))};
    SeatProgramOptions options = TestSeatOptions(folder, counter, power, clock);
    options.compositing = [] { return true; };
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

    // The program listens to none of the browser's events; the test does, to know when a page is in.
    marquee.SetDocumentCompleteHandler(&Completed);
    const auto shows = [&](const QString& winner) {
        const int before = g_completed;
        counter.Send(MsgLotteryMarquee, Gbk::Encode(QStringLiteral("恭喜:%1中奖").arg(winner)));
        return WaitUntil([&] { return g_completed > before && marquee.GetReadyState() == 4; }, EngineDeadline) &&
               WaitUntil([&] { return Gbk::Decode(marquee.GetDocumentHtml()).contains(winner); }, EngineDeadline);
    };
    ASSERT_TRUE(shows(QStringLiteral("3号机")));
    ASSERT_TRUE(shows(QStringLiteral("8号机")));
    EXPECT_FALSE(Gbk::Decode(marquee.GetDocumentHtml()).contains(QStringLiteral("3号机")));

    // The window casts its shadow from the start.
    EXPECT_NE(GetProp(&program.Window(), ShadowWindowProperty), 0);
}

} // namespace
