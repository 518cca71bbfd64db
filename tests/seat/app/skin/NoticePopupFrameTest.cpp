/*
 * Tests NoticePopupFrame on NoticePopup windows attached with a main skin loaded from a temporary
 * copy of the installed skin files. Open() makes and shows a fresh pop-up, which starts its slide
 * into place; QPointer handles let tests see when a pop-up has deleted itself. The tests follow
 * the slide with WaitUntil and RunEventsFor, press the close button with synthetic mouse events,
 * paint the frame straight into its GdiWindowFrame picture and count device contexts. One test
 * runs a whole SeatProgram so that two counter notices open and close pop-ups the way the program
 * does.
 */
#include "seat/app/skin/NoticePopupFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "seat/app/connection/SeatNotices.h"
#include "seat/app/startup/SeatProgram.h"
#include "seat/app/window/NoticePopup.h"
#include "seat/app/window/SeatMainWindow.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/shadow/ShadowWindow.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/gdi/GdiWindowFrame.h"
#include "tests/seat/FakePower.h"
#include "tests/seat/app/TestCounter.h"
#include "tests/seat/app/TestSeatOptions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

class NoticePopupFrameTest : public ::testing::Test
{
protected:
    NoticePopupFrameTest()
    {
        InitGdiPlusClasses();
        QDir().mkpath(folder.FilePath(QStringLiteral("skin")));
        const QDir skinDir(SourceDir() + QStringLiteral("/data/seat/skin"));
        for (const QString& name : skinDir.entryList(QDir::Files))
            QFile::copy(skinDir.filePath(name), folder.FilePath(QStringLiteral("skin/") + name));
        ApplyMainSkin(skin, folder.Path(), &tabs);
    }

    QPointer<NoticePopup> Open()
    {
        // The QPointer turns null once the pop-up deletes itself, which the close tests wait for.
        QPointer<NoticePopup> popup = new NoticePopup(
            QStringLiteral("恭喜您获得:一等奖"), QStringLiteral("星空网吧"), QStringLiteral("20:00 2026-05-01"));
        NoticePopupFrame::Attach(popup, skin, folder.Path(), true);
        popup->show();
        return popup;
    }

    void Mouse(QWidget* w, QEvent::Type type, QPoint at)
    {
        // A move is the pointer passing by; no button is held.
        const bool move = type == QEvent::MouseMove;
        // A press names LeftButton as both the button and the held buttons, a release names it as
        // the button with none held, and a move names none.
        QMouseEvent event(type,
                          at,
                          w->mapToGlobal(QPointF(at)),
                          move ? Qt::NoButton : Qt::LeftButton,
                          move || type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }

    TempProgramFolder folder;
    QTabWidget tabs;
    MainSkin skin;
};

TEST_F(NoticePopupFrameTest, ThePopupSlidesIntoTheLowerRightCorner)
{
    QPointer<NoticePopup> popup = Open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // For example, with a 1080-high screen and a work area ending at 1032, the target is 882;
    // steps of 10 from the bottom pass 890, the first y at or below 891, which lies within target
    // to target + 9.
    const int target = NoticePopupFrame::WorkAreaBottom() - 150;
    ASSERT_TRUE(WaitUntil([&] { return popup->y() <= target + 9; }));
    RunEventsFor(std::chrono::milliseconds(50));
    EXPECT_GE(popup->y(), target);
    EXPECT_LE(popup->y(), target + 9);
    // The pop-up moves in steps of 10 measured from the screen's bottom edge.
    EXPECT_EQ((screen.height() - popup->y()) % 10, 0);
    EXPECT_EQ(popup->x(), screen.width() - 205);
    EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
    // A non-zero property means a shadow window was attached to the pop-up.
    EXPECT_NE(GetProp(popup, ShadowWindowProperty), 0);
    delete popup;
}

TEST_F(NoticePopupFrameTest, APopupShownAgainStaysWhereItWasLeft)
{
    // The slide is the pop-up's arrival; shown again (after a minimise), it moves no more.
    QPointer<NoticePopup> popup = Open();
    const int target = NoticePopupFrame::WorkAreaBottom() - 150;
    ASSERT_TRUE(WaitUntil([&] { return popup->y() <= target + 9; }));
    RunEventsFor(std::chrono::milliseconds(50));
    // Moved by hand only after the slide has reached its place.
    popup->move(300, 200);
    popup->hide();
    popup->show();
    // Waits twice as long as the slide tests did after arriving, so any restarted slide would have
    // shown.
    RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(popup->pos(), QPoint(300, 200)) << "moved to " << popup->x() << "," << popup->y();
    delete popup;
}

TEST_F(NoticePopupFrameTest, APopupGoneMidSlideIsMovedNoMore)
{
    // The seat program opens and closes its pop-ups itself: two notices of the counter in one read, so
    // that the second closes the first as soon as it has started to slide.
    TestCounter counter;
    FakePower power;
    FakeClock clock{QDateTime(QDate(2026, 5, 1), QTime(20, 0, 0))};
    SeatProgramOptions options = TestSeatOptions(folder, counter, power, clock);
    options.browserMarquee = false;
    SeatProgram program(options);
    ASSERT_TRUE(program.Start(0));
    // Waits until the counter has had the program's first frame, so the connection is up before
    // notices are sent.
    ASSERT_TRUE(counter.WaitForFrames(1));

    std::vector<QPointer<NoticePopup>> opened;
    // Heard after the window, which has made the pop-up by then.
    QObject::connect(&program.Notices(), &SeatNotices::PopupOpening, &program.Notices(), [&] {
        opened.emplace_back(program.Window().Popup());
    });
    const QByteArray notice = Gbk::Encode(QStringLiteral("恭喜您获得:一等奖<p>星空网吧<p>20:00 2026-05-01"));
    // Both frames go out in one write so the program reads them together.
    counter.SendRaw(SeatFrameBytes(MsgNoticePopup, notice) + SeatFrameBytes(MsgNoticePopup, notice));
    // The first pop-up must already be deleted and the second alive.
    ASSERT_TRUE(WaitUntil([&] { return opened.size() == 2 && opened[0].isNull() && !opened[1].isNull(); }));
    QPointer<NoticePopup> second = opened[1];
    EXPECT_EQ(program.Window().Popup(), second.data());
    // Reaching the target shows the second pop-up's slide runs to its end after the first was
    // deleted mid-slide.
    ASSERT_TRUE(WaitUntil([&] { return second->y() <= NoticePopupFrame::WorkAreaBottom() - 150 + 9; }));
}

TEST_F(NoticePopupFrameTest, TheCloseButtonClosesOnlyWhenReleasedOnIt)
{
    QPointer<NoticePopup> popup = Open();
    Mouse(popup, QEvent::MouseButtonPress, QPoint(170, 10)); // on the close button (161..188)
    // Released at (100, 80), off the button, so nothing closes.
    Mouse(popup, QEvent::MouseButtonRelease, QPoint(100, 80));
    ASSERT_FALSE(popup.isNull());
    Mouse(popup, QEvent::MouseButtonPress, QPoint(170, 10));
    Mouse(popup, QEvent::MouseButtonRelease, QPoint(172, 12));
    // WaitUntil lets the close complete later in the event loop.
    EXPECT_TRUE(WaitUntil([&] { return popup.isNull(); }));
}

TEST_F(NoticePopupFrameTest, TheCloseButtonIsInItsPlaceAgainAfterARestore)
{
    QPointer<NoticePopup> popup = Open();
    // Minimised, the pop-up hears of a 0 × 0 window; restored, of its size again.
    popup->showMinimized();
    ASSERT_TRUE(popup->isMinimized());
    popup->showNormal();
    ASSERT_FALSE(popup->isMinimized());
    // This press closes only if the button's box was set back to its place after the 0 × 0 size.
    Mouse(popup, QEvent::MouseButtonPress, QPoint(170, 10));
    Mouse(popup, QEvent::MouseButtonRelease, QPoint(172, 12));
    EXPECT_TRUE(WaitUntil([&] { return popup.isNull(); }));
}

TEST_F(NoticePopupFrameTest, ThePrizeIsPaintedInRedOnTheWhitePanel)
{
    QPointer<NoticePopup> popup = Open();
    auto* frame = popup->findChild<NoticePopupFrame*>();
    ASSERT_NE(frame, nullptr);
    // Paints directly instead of waiting for a paint event, so the picture is ready to read at
    // once.
    frame->PaintNoticePopup();
    const QImage& picture = GdiWindowFrame::Of(popup)->Picture();
    bool red = false;
    // Searches x 10 to 99 and y 48 to 65 for any strongly red pixel rather than one fixed point,
    // since the text's exact pixels depend on the font.
    for (int x = 10; x < 100 && !red; ++x) {
        for (int y = 48; y < 66 && !red; ++y) {
            const QRgb p = picture.pixel(x, y);
            red = qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_GT(qGreen(picture.pixel(195, 100)), 230); // the panel below the caption strip
    delete popup;
}

TEST_F(NoticePopupFrameTest, PaintingAndHoveringGiveBackEveryDeviceContext)
{
    QPointer<NoticePopup> popup = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    popup->repaint();
    // The baseline is taken after a first repaint so that contexts held since set-up are not
    // counted as leaks.
    const int32_t before = LiveDeviceContexts();
    // In and out of the close button (161..188 across, 0..19 down): each crossing repaints at once.
    for (int i = 0; i < 1000; ++i) {
        Mouse(popup, QEvent::MouseMove, i % 2 == 0 ? QPoint(170, 10) : QPoint(100, 80));
        popup->repaint();
    }
    // Equal counts after 1000 crossings and repaints mean each paint released every context it
    // took.
    EXPECT_EQ(LiveDeviceContexts(), before);
    delete popup;
}

} // namespace
