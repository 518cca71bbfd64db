// The built seat program's prize pop-up on a desktop of the test's own (X server, window manager,
// compositing manager, so that the pop-up casts its shadow), opened by a stand-in counter's prize notices:
// each must slide into the lower right corner with its shadow around it once it stops, and a pop-up the
// customer has dragged elsewhere, minimised and brought back must stay where it was left, shadow and all.
#include <gtest/gtest.h>

#include <functional>

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "seat/app/window/NoticePopup.h"
#include "tests/seat/app/startup/SeatOnTestDesktop.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

std::string Text(const QRect& box)
{
    return QStringLiteral("(%1, %2, %3 × %4)")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .toStdString();
}

class SeatPrizePopupTest : public SeatOnTestDesktop
{
protected:
    void SetUp() override
    {
        SeatOnTestDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seat = StartSeat();
        ASSERT_TRUE(seat->IsRunning());
        ASSERT_TRUE(WaitUntil([&] { return counter.hasPendingConnections(); }, 60s))
            << seat->ErrorOutput().toStdString();
        link = counter.nextPendingConnection();
        ASSERT_NE(link, nullptr);
    }

    // The counter's prize notice: prize, café name and time.
    void SendNotice(int number)
    {
        const QString text = QStringLiteral("恭喜您获得:%1等奖<p>星空网吧<p>20:00 2026-05-01").arg(number);
        link->write(SeatFrameBytes(MsgNoticePopup, Gbk::Encode(text)));
        link->flush();
    }

    // The seat's pop-up on the screen other than `previous`; 0 when none came.
    uint32_t Popup(uint32_t previous)
    {
        uint32_t found = 0;
        WaitUntil(
            [&] {
                for (const uint32_t window : desktop.WindowsOf(seat->ProcessId())) {
                    if (window != previous && desktop.Title(window) == NoticePopup::Caption() &&
                        desktop.IsViewable(window))
                        found = window;
                }
                return found != 0;
            },
            10s);
        return found;
    }

    // The pop-up's box once it has come where `arrived` holds (the seat, the window manager and the X server
    // may each be slow to get there on a busy machine) and stayed put for a moment after that.
    QRect Settled(uint32_t popup, const std::function<bool(const QRect&)>& arrived)
    {
        QRect box = desktop.Box(popup);
        WaitUntil(
            [&] {
                box = desktop.Box(popup);
                return arrived(box);
            },
            20s);
        QElapsedTimer still;
        still.start();
        WaitUntil(
            [&] {
                const QRect now = desktop.Box(popup);
                if (now != box) {
                    box = now;
                    still.restart();
                }
                return still.elapsed() >= 200;
            },
            5s);
        return box;
    }

    // The box of the pop-up's shadow on the screen (null when it shows none).
    QRect ShadowBox(uint32_t popup)
    {
        for (const uint32_t window : desktop.WindowsOf(seat->ProcessId())) {
            if (desktop.TransientFor(window) == popup && desktop.IsViewable(window))
                return desktop.Box(window);
        }
        return {};
    }

    // Whether the shadow comes to lie around the box, 10 pixels on every side, within a moment.
    bool Framed(uint32_t popup, const QRect& box, QRect& shadow)
    {
        return WaitUntil(
            [&] {
                shadow = ShadowBox(popup);
                return shadow == box.adjusted(-10, -10, 10, 10);
            },
            10s);
    }

    std::unique_ptr<ProgramProcess> seat;
    QPointer<QTcpSocket> link;
};

TEST_F(SeatPrizePopupTest, EveryPopupEndsItsSlideInTheCornerWithItsShadowAroundIt)
{
    const QRect area = desktop.WorkArea();
    ASSERT_FALSE(area.isNull());
    const int target = area.bottom() + 1 - 150;
    // The column the pop-up slides up in: 5 pixels in from the right edge.
    const int left = area.right() + 1 - 5 - 200;
    uint32_t popup = 0;
    // Each notice replaces the pop-up before; the shadow has gone astray now and then, and the window
    // manager's reports of where a new pop-up is have led its slide astray, so several.
    for (int number = 1; number <= 15; ++number) {
        SendNotice(number);
        popup = Popup(popup);
        ASSERT_NE(popup, 0u) << "notice " << number << ": " << seat->ErrorOutput().toStdString();
        QRect astray;
        const QRect box = Settled(popup, [&](const QRect& at) {
            if (at.left() != left && astray.isNull())
                astray = at;
            return at.top() <= target + 9;
        });
        EXPECT_TRUE(astray.isNull()) << "notice " << number << ": the pop-up slid through " << Text(astray);
        EXPECT_EQ(box.size(), QSize(200, 150)) << "notice " << number;
        EXPECT_EQ(box.left(), left) << "notice " << number;
        EXPECT_GE(box.top(), target) << "notice " << number;
        EXPECT_LE(box.top(), target + 9) << "notice " << number;
        QRect shadow;
        EXPECT_TRUE(Framed(popup, box, shadow))
            << "notice " << number << ": the pop-up at " << Text(box) << ", its shadow at " << Text(shadow);
    }
}

TEST_F(SeatPrizePopupTest, ADraggedPopupStaysWhereItWasLeftAcrossAMinimise)
{
    SendNotice(1);
    const uint32_t popup = Popup(0);
    ASSERT_NE(popup, 0u) << seat->ErrorOutput().toStdString();
    const QRect area = desktop.WorkArea();
    ASSERT_FALSE(area.isNull());
    const int target = area.bottom() + 1 - 150;
    const QRect start = Settled(popup, [target](const QRect& at) { return at.top() <= target + 9; });
    // The drag below leads up and to the left from the corner, and stays on the screen only from there.
    ASSERT_EQ(start.left(), area.right() + 1 - 5 - 200) << "the pop-up came to " << Text(start);
    const QString id = QString::number(popup);

    // The customer drags it by its body, up and to the left. The pointer moves once the press has asked the
    // window manager for the move, and lets go once the window manager has moved the pop-up there: on a busy
    // machine the seat, the window manager and the X server may each take a while.
    const QPoint grip = start.topLeft() + QPoint(100, 80);
    const QPoint drop = grip - QPoint(400, 300);
    const QPoint dropped = start.topLeft() - QPoint(400, 300);
    const auto to = [](const QPoint& point) {
        return QStringList{QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
    };
    desktop.ListenForMoveRequests();
    ASSERT_TRUE(desktop.XdoTool(to(grip) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(WaitUntil([&] { return desktop.MoveRequested(popup); }, 30s)) << "the press asked for no move";
    ASSERT_TRUE(desktop.XdoTool(to(grip - QPoint(200, 150))));
    // The window manager follows the pointer from its first move after it has taken the request: moved a
    // pixel off and back until it has.
    const bool followed = WaitUntil(
        [&] {
            desktop.XdoTool(to(drop + QPoint(1, 1)) + to(drop));
            return desktop.Box(popup).topLeft() == dropped;
        },
        30s);
    ASSERT_TRUE(desktop.XdoTool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    ASSERT_TRUE(followed) << "the pop-up stayed at " << Text(desktop.Box(popup));
    const QRect left = Settled(popup, [&](const QRect& at) { return at.topLeft() == dropped; });
    ASSERT_EQ(left.topLeft(), dropped) << "dragged to " << Text(left);
    QRect shadow;
    EXPECT_TRUE(Framed(popup, left, shadow)) << "dragged: its shadow at " << Text(shadow);

    struct Way
    {
        const char* name;
        const char* command;
    };
    for (const Way way : {Way{"activated from the task bar", "windowactivate"}, Way{"mapped", "windowmap"}}) {
        ASSERT_TRUE(desktop.XdoTool({QStringLiteral("windowminimize"), id}));
        ASSERT_TRUE(WaitUntil([&] { return desktop.IsIconic(popup) && !desktop.IsViewable(popup); })) << way.name;
        ASSERT_TRUE(desktop.XdoTool({QString::fromLatin1(way.command), id}));
        ASSERT_TRUE(WaitUntil([&] { return desktop.IsViewable(popup) && !desktop.IsIconic(popup); }, 5s)) << way.name;
        const QRect back = Settled(popup, [&](const QRect& at) { return at == left; });
        EXPECT_EQ(Text(back), Text(left)) << way.name;
        EXPECT_TRUE(Framed(popup, back, shadow)) << way.name << ": its shadow at " << Text(shadow);
    }
    EXPECT_TRUE(seat->IsRunning());
}

} // namespace
