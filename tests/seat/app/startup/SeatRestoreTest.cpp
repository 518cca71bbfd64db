// The built seat program on a desktop of the test's own (X server, window manager, compositing manager, so
// that the seat casts its shadow), minimised and brought back the ways a customer does it: the task bar's
// activation, a plain map, and a second start of the seat. Each time the window must come back where it
// was, at its size, with its caption buttons painted in place, and stay up, with its shadow around it.
#include <gtest/gtest.h>

#include <functional>

#include "seat/app/window/SeatMainWindow.h"
#include "tests/seat/app/startup/SeatOnTestDesktop.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// The close, minimise and skin buttons at the window's top right.
const QRect CaptionButtons(520, 0, 100, 22);

class SeatRestoreTest : public SeatOnTestDesktop
{
protected:
    // The seat's main window, once the window manager has it on the screen; 0 when it never came.
    uint32_t MainWindow(int64_t pid)
    {
        uint32_t found = 0;
        WaitUntil(
            [&] {
                for (const uint32_t window : desktop.WindowsOf(pid)) {
                    if (desktop.Title(window) == SeatMainWindow::Caption() && desktop.IsViewable(window))
                        found = window;
                }
                return found != 0;
            },
            60s);
        return found;
    }

    // The window's caption buttons as it paints them, once it has painted (a window not painted yet is one
    // colour) and two looks a moment apart agree.
    QImage SettledCaptionButtons(uint32_t window)
    {
        QImage last;
        QImage now;
        WaitUntil(
            [&] {
                last = now;
                now = desktop.Grab(window, CaptionButtons);
                return !now.isNull() && now == last && now != Uniform(now);
            },
            5s);
        return now;
    }

    static QImage Uniform(const QImage& image)
    {
        QImage one(image.size(), image.format());
        one.fill(image.pixel(0, 0));
        return one;
    }

    bool Shadowed(int64_t pid, const QRect& box)
    {
        for (const uint32_t window : desktop.WindowsOf(pid)) {
            if (desktop.IsViewable(window) && desktop.Box(window) == box.adjusted(-10, -10, 10, 10))
                return true;
        }
        return false;
    }
};

TEST_F(SeatRestoreTest, AMinimisedSeatComesBackAndStaysUp)
{
    const std::unique_ptr<ProgramProcess> seat = StartSeat();
    const int64_t pid = seat->ProcessId();
    const uint32_t window = MainWindow(pid);
    ASSERT_NE(window, 0u) << seat->ErrorOutput().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return counter.hasPendingConnections(); }, 60s));
    const QRect box = desktop.Box(window);
    EXPECT_EQ(box.size(), QSize(620, 522));
    const QImage buttons = SettledCaptionButtons(window);
    ASSERT_FALSE(buttons.isNull());
    const QString id = QString::number(window);

    struct Way
    {
        const char* name;
        std::function<void()> restore;
    };
    std::unique_ptr<ProgramProcess> second;
    const Way ways[] = {
        {"activated from the task bar",
         [&] {
             desktop.XdoTool({QStringLiteral("windowactivate"), id});
         }},
        {"mapped",
         [&] {
             desktop.XdoTool({QStringLiteral("windowmap"), id});
         }},
        {"started again",
         [&] {
             // The second start hands its request to the running seat and ends.
             second = StartSeat();
             WaitUntil([&] { return !second->IsRunning(); }, 60s);
         }},
    };
    for (const Way& way : ways) {
        ASSERT_TRUE(desktop.XdoTool({QStringLiteral("windowminimize"), id}));
        ASSERT_TRUE(WaitUntil([&] { return desktop.IsIconic(window) && !desktop.IsViewable(window); })) << way.name;
        way.restore();
        EXPECT_TRUE(WaitUntil([&] { return desktop.IsViewable(window) && !desktop.IsIconic(window); }, 5s)) << way.name;
        // Up, and not taken down again a moment later.
        EXPECT_FALSE(WaitUntil([&] { return !desktop.IsViewable(window) || desktop.IsIconic(window); }, 500ms))
            << way.name;
        EXPECT_EQ(desktop.Box(window), box) << way.name;
        EXPECT_TRUE(SettledCaptionButtons(window) == buttons) << way.name << ": the caption buttons are not in place";
        EXPECT_TRUE(WaitUntil([&] { return Shadowed(pid, box); })) << way.name << ": no shadow around it";
    }
    EXPECT_TRUE(seat->IsRunning());
}

} // namespace
