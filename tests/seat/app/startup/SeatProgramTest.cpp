/*
 * Runs the whole seat program inside the test process against a TestCounter, a fake power switch
 * and a fake clock, and drives it through widgets found by object name. The fixture builds the
 * options; each test may change them, then starts a SeatProgram. The checks look both at the
 * frames the counter received and at what the window shows. Frames sent with counter.Send arrive
 * through the event loop, so their effects are awaited with WaitUntil. Some tests restart the
 * program in a loop and reset it at the end of each round.
 */
#include "seat/app/startup/SeatProgram.h"

#include <gtest/gtest.h>

#include <thread>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "seat/app/connection/SeatNotices.h"
#include "seat/app/pages/CallPage.h"
#include "seat/app/pages/PageNavigator.h"
#include "seat/app/window/MarqueeTextView.h"
#include "seat/app/window/NoticePopup.h"
#include "seat/app/window/SeatMainWindow.h"
#include "seat/graphics/shadow/ShadowWindow.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "tests/seat/FakePower.h"
#include "tests/seat/app/TestCounter.h"
#include "tests/seat/app/TestSeatOptions.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FindChild.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

// The whole seat program in a temporary program folder, with its set.ini naming a test counter.
class SeatProgramTest : public ::testing::Test
{
protected:
    SeatProgramTest()
    {
        options = TestSeatOptions(folder, counter, power, clock);
        options.timings = {20, 30000, 3};
        // Each step of the counter's cooldown takes one 10 ms tick here, so the countdown test
        // ends quickly.
        options.cooldownTickMs = 10;
        // Long beside the few steps between an order's click and the look at its result.
        options.orderResultMs = 500;
        // With the browser marquee off, the window uses its text marquee, which
        // TheCountersNoticesReachTheWindow casts to MarqueeTextView.
        options.browserMarquee = false;
        // Each message the program would show is appended to messages.
        options.messages = [this](SeatMessageIcon, const QString& text) { messages.append(text); };
    }

    // Starts the first instance and waits for its hello.
    void StartConnected(int page = 0)
    {
        program = std::make_unique<SeatProgram>(options);
        ASSERT_TRUE(program->Start(page));
        // The first frame the counter gets is the program's hello; the wait on IsConnected then
        // lets the program's own side catch up.
        ASSERT_TRUE(counter.WaitForFrames(1));
        ASSERT_TRUE(WaitUntil([&] { return program->Connection().IsConnected(); }));
    }

    // The skin as installed, so that the caption buttons have their pictures and sizes.
    void InstallSkin()
    {
        QDir().mkpath(folder.FilePath(QStringLiteral("skin")));
        const QDir skin(SourceDir() + QStringLiteral("/data/seat/skin"));
        for (const QString& name : skin.entryList(QDir::Files))
            QFile::copy(skin.filePath(name), folder.FilePath(QStringLiteral("skin/") + name));
    }

    // The X of each caption button in order, rightmost first, e.g. {581, 554, 527} in
    // TheCaptionButtonsComeBackWithTheWindow.
    std::vector<int32_t> CaptionButtonsX() const
    {
        std::vector<int32_t> x;
        for (const CaptionButton& button : program->Skin().mainCaptionButtons)
            x.push_back(button.box.X);
        return x;
    }

    template <typename T> T* Find(const QString& name) const { return FindChild<T>(program->Window(), name); }

    TempProgramFolder folder;
    TestCounter counter;
    FakePower power;
    FakeClock clock{QDateTime(QDate(2026, 5, 1), QTime(20, 0, 0))};
    QStringList messages;
    SeatProgramOptions options;
    std::unique_ptr<SeatProgram> program;
};

} // namespace

TEST_F(SeatProgramTest, StartsOnTheCallPageBehindTheDisconnectedPanel)
{
    options.timings.countdownFrom = 20;
    // An empty server in set.ini leaves the program unconnected, so the disconnected panel 外形框1 is
    // up from the start.
    folder.WriteFile(QStringLiteral("set.ini"), "[set]\r\nserver=\r\n");
    program = std::make_unique<SeatProgram>(options);
    ASSERT_TRUE(program->Start(0));
    EXPECT_EQ(Find<QTabWidget>(QStringLiteral("选择夹1"))->currentIndex(), 0);
    EXPECT_EQ(Find<QLabel>(QStringLiteral("StatusLine"))->text(), QStringLiteral("欢迎使用网吧Quillon"));
    EXPECT_TRUE(Find<QWidget>(QStringLiteral("外形框1"))->isVisible());
    EXPECT_EQ(Find<QLabel>(QStringLiteral("标签3"))->text(), QStringLiteral("连接失败!"));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("按钮1"))->text(), QStringLiteral("连接"));
    EXPECT_EQ(program->Window().windowTitle(), QStringLiteral("Morlet网吧Taverno-客户端"));
    // Resized, the tab control stays 134 pixels shorter than the window and the panel lies exactly over it.
    program->Window().resize(700, 600);
    // 600 - 134 = 466 high under a top of 110, across the full 700-pixel width.
    EXPECT_EQ(Find<QTabWidget>(QStringLiteral("选择夹1"))->geometry(), QRect(0, 110, 700, 466));
    EXPECT_EQ(Find<QWidget>(QStringLiteral("外形框1"))->geometry(), QRect(0, 110, 700, 466));
    // The launchers were made on the desktop of the test.
    EXPECT_TRUE(QFile::exists(options.desktopFolder + QStringLiteral("/网吧点歌.desktop")));
}

TEST_F(SeatProgramTest, ACallWithAnEmptyInputTravelsAsFourZeroBytes)
{
    StartConnected();
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("外形框1"))->isVisible());
    // Drops the hello so that Received holds the call's frame alone.
    counter.ClearReceived();
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("按钮4")), Qt::LeftButton);
    ASSERT_TRUE(counter.WaitForFrames(1));
    EXPECT_EQ(counter.Received(), QByteArray::fromHex("020000000400000000000000"));
    EXPECT_TRUE(
        Find<QPlainTextEdit>(QStringLiteral("编辑框3"))->toPlainText().contains(QStringLiteral("[呼叫服务员]")));
    // 按钮2 stays disabled until the counter's cooldown gives the buttons back.
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("按钮2"))->isEnabled());

    // The counter's cooldown counts the captions down and gives the buttons back. Each caption is read off the
    // button whenever the page has changed them (the window shows a change first): a caption lasts one short
    // tick here, which a look now and then on a busy machine could miss.
    QStringList captions;
    auto* waiter = Find<QPushButton>(QStringLiteral("按钮4"));
    // Recorded on ButtonsChanged rather than polled. A caption is kept only when it differs from
    // the last one kept, so each caption appears once.
    QObject::connect(&program->Calls(), &CallPage::ButtonsChanged, waiter, [&] {
        if (captions.isEmpty() || captions.last() != waiter->text())
            captions.append(waiter->text());
    });
    // A cooldown of 2 must pass through (2)s and (1)s before 按钮4 is enabled again under its own
    // caption.
    counter.Send(MsgCallCooldown, Int32Body(2));
    ASSERT_TRUE(WaitUntil([&] { return waiter->isEnabled(); }));
    EXPECT_TRUE(captions.contains(QStringLiteral("倒计时:(2)s")));
    EXPECT_TRUE(captions.contains(QStringLiteral("倒计时:(1)s")));
    EXPECT_EQ(waiter->text(), QStringLiteral("呼叫服务员(&F)"));
}

TEST_F(SeatProgramTest, CtrlEnterSendsTheInputAsATextMessage)
{
    StartConnected();
    counter.ClearReceived();
    auto* input = Find<QPlainTextEdit>(QStringLiteral("编辑框2"));
    input->setPlainText(QStringLiteral("你好"));
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(counter.WaitForFrames(1));
    EXPECT_EQ(counter.Frames()[0].command, MsgText);
    EXPECT_EQ(counter.Frames()[0].body, Gbk::Encode(QStringLiteral("你好")));
    EXPECT_TRUE(input->toPlainText().isEmpty());

    // Return without Ctrl only types a line break. The 50 ms of events gives any wrongly sent
    // frame time to reach the counter.
    QTest::keyClick(input, Qt::Key_Return);
    RunEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(counter.Frames().size(), 1);
    EXPECT_EQ(input->toPlainText(), QStringLiteral("\n"));
}

TEST_F(SeatProgramTest, AnOrderTravelsAsItsRecord)
{
    StartConnected(3);
    // The shop page was shown before the connection: it asks for the list only when selected again.
    EXPECT_TRUE(counter.FramesOf(MsgGoods).isEmpty());
    // 按钮7 asks again for the list, now that the program is connected.
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("按钮7")), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !counter.FramesOf(MsgGoods).isEmpty(); }));
    counter.Send(MsgGoods,
                 GoodsListEntry{5, QStringLiteral("可乐"), 2.5, QStringLiteral("瓶"), 3, QStringLiteral("饮料"), 1, {}}
                     .Encode());
    auto* goods = Find<QTreeWidget>(QStringLiteral("销售商品列表"));
    ASSERT_TRUE(WaitUntil([&] { return goods->topLevelItemCount() == 1; }));
    EXPECT_EQ(goods->topLevelItem(0)->text(2), QStringLiteral("2.5"));
    EXPECT_FALSE(goods->topLevelItem(0)->icon(0).isNull());

    goods->setCurrentItem(goods->topLevelItem(0));
    emit goods->itemDoubleClicked(goods->topLevelItem(0), 1);
    // Two double clicks on the same goods make one cart line with a count of 2 and the unit in
    // brackets, and 标签5 shows 2 × 2.5 = 5.
    emit goods->itemDoubleClicked(goods->topLevelItem(0), 1);
    auto* cart = Find<QTreeWidget>(QStringLiteral("商品购物车"));
    ASSERT_EQ(cart->topLevelItemCount(), 1);
    EXPECT_EQ(cart->topLevelItem(0)->text(2), QStringLiteral("2(瓶)"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("标签5"))->text(), QStringLiteral("5"));

    Find<QLineEdit>(QStringLiteral("编辑框5"))->setText(QStringLiteral("abc"));
    counter.ClearReceived();
    // The result shows for a while from the click: looked at before the wait for the order's bytes.
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("按钮8")), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>(QStringLiteral("标签9"))->text(), QStringLiteral("购物成功!等待服务员处理!"));
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("按钮8"))->isVisible());
    EXPECT_EQ(cart->topLevelItemCount(), 0);
    ASSERT_TRUE(counter.WaitForFrames(1));
    EXPECT_EQ(counter.Received(), QByteArray::fromHex("030000001000000061626300010000000500000002000000"));
    // After orderResultMs, 500 ms here, the result label hides and 按钮8 comes back.
    ASSERT_TRUE(WaitUntil([&] { return Find<QPushButton>(QStringLiteral("按钮8"))->isVisible(); }));
    EXPECT_FALSE(Find<QLabel>(QStringLiteral("标签9"))->isVisible());
}

TEST_F(SeatProgramTest, GoodsWithoutAPictureEmptiesThePictureBox)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(folder.FilePath(QStringLiteral("img")));
    // Saved in PNG form under img/cola.jpg; the first goods names its picture "cola" and must show
    // it.
    ASSERT_TRUE(picture.save(folder.FilePath(QStringLiteral("img/cola.jpg")), "PNG"));
    StartConnected(3);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("按钮7")), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !counter.FramesOf(MsgGoods).isEmpty(); }));
    for (const auto& [id, img] : {std::pair{5, QStringLiteral("cola")}, std::pair{6, QString()}}) {
        counter.Send(
            MsgGoods,
            GoodsListEntry{id, QStringLiteral("货"), 2, QStringLiteral("瓶"), 3, QStringLiteral("饮料"), 1, img}
                .Encode());
    }
    auto* goods = Find<QTreeWidget>(QStringLiteral("销售商品列表"));
    ASSERT_TRUE(WaitUntil([&] { return goods->topLevelItemCount() == 2; }));
    auto* box = Find<QLabel>(QStringLiteral("图片框2"));

    goods->setCurrentItem(goods->topLevelItem(0));
    // Goods with a picture fill 图片框2. Selecting the next goods, whose picture name is empty, must
    // clear the box rather than keep the cola.
    EXPECT_FALSE(box->pixmap().isNull());
    goods->setCurrentItem(goods->topLevelItem(1));
    EXPECT_TRUE(box->pixmap().isNull());
}

TEST_F(SeatProgramTest, TheCountersNoticesReachTheWindow)
{
    StartConnected();
    counter.Send(MsgWindowTitle, Gbk::Encode(QStringLiteral("星空网吧")));
    counter.Send(MsgCafeNotice, Gbk::Encode(QStringLiteral("今晚包夜")));
    // The marquee text carries markup and a script; only its plain text, trimmed, may show.
    counter.Send(MsgLotteryMarquee, Gbk::Encode(QStringLiteral("<br>恭喜:3号机<script>alert(1)</script>中奖<br>")));
    counter.Send(MsgNoticePopup, Gbk::Encode(QStringLiteral("恭喜您获得:一等奖<p>星空网吧<p>20:00 2026-05-01")));
    // Only the last notice's pop-up is awaited; the earlier notices are checked after it.
    ASSERT_TRUE(WaitUntil([&] { return program->Window().Popup() != nullptr; }));
    EXPECT_EQ(program->Window().windowTitle(), QStringLiteral("星空网吧"));
    EXPECT_EQ(Find<QPlainTextEdit>(QStringLiteral("编辑框4"))->toPlainText(), QStringLiteral("今晚包夜"));
    auto* marquee = qobject_cast<MarqueeTextView*>(program->Window().Marquee());
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(marquee->ShownText().trimmed(), QStringLiteral("恭喜:3号机中奖"));
    NoticePopup* popup = program->Window().Popup();
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("恭喜您中奖啦!"));
    // The notice splits at <p> into prize, café name and time, and the prize and time land in
    // their own labels.
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("NoticePrizeText"))->text(),
              QStringLiteral("恭喜您获得:一等奖"));
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("NoticeTime"))->text(), QStringLiteral("20:00 2026-05-01"));

    // A notice of two parts closes the pop-up and opens none.
    counter.Send(MsgNoticePopup, Gbk::Encode(QStringLiteral("a<p>b")));
    ASSERT_TRUE(WaitUntil([&] { return program->Window().Popup() == nullptr; }));
    // The reboot order is carried out through FakePower, which counts it.
    counter.Send(MsgReboot, {});
    ASSERT_TRUE(WaitUntil([&] { return power.reboots == 1; }));
}

TEST_F(SeatProgramTest, TheSongPageAsksForTheListAndRequestsASong)
{
    StartConnected();
    counter.ClearReceived();
    // The painted tab 在线点歌.
    QTest::mouseClick(&program->Window(), Qt::LeftButton, {}, QPoint(100, 50));
    // Clicking the second painted tab both selects tab index 1 and sends the counter one frame.
    ASSERT_TRUE(counter.WaitForFrames(1));
    EXPECT_EQ(counter.Received(), QByteArray::fromHex("060000000400000000000000"));
    EXPECT_EQ(Find<QTabWidget>(QStringLiteral("选择夹1"))->currentIndex(), 1);

    counter.Send(MsgSongList, SongItem{215, 7, QStringLiteral("朋友")}.Encode());
    counter.Send(MsgSongPrices, Int32Body(2) + Int32Body(1));
    auto* list = Find<QTreeWidget>(QStringLiteral("歌曲列表"));
    ASSERT_TRUE(WaitUntil([&] { return list->topLevelItemCount() == 1; }));
    // 215 seconds shows as 03:35, since 3 × 60 + 35 = 215.
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("03:35"));
    ASSERT_TRUE(WaitUntil([&] {
        // The total is ￥2 because the greeting box is not yet ticked, so only the song's price
        // counts.
        return Find<QLabel>(QStringLiteral("StatusLine"))->text() == QStringLiteral("点歌:￥2元,祝福:￥1元,总计:￥2元");
    }));

    list->setCurrentItem(list->topLevelItem(0));
    auto* request = Find<QPushButton>(QStringLiteral("按钮点歌"));
    ASSERT_TRUE(request->isEnabled());
    // Ticking 选择框1 enables the greeting input.
    QTest::mouseClick(Find<QCheckBox>(QStringLiteral("选择框1")), Qt::LeftButton);
    auto* greeting = Find<QPlainTextEdit>(QStringLiteral("编辑框点歌祝福"));
    ASSERT_TRUE(greeting->isEnabled());
    greeting->setPlainText(QStringLiteral("祝你快乐"));
    counter.ClearReceived();
    QTest::mouseClick(request, Qt::LeftButton);
    ASSERT_TRUE(counter.WaitForFrames(1));
    EXPECT_EQ(counter.Frames()[0].command, MsgSongRequest);
    // The request body is the song item's second field, 7, followed by the GBK greeting.
    EXPECT_EQ(counter.Frames()[0].body, Int32Body(7) + Gbk::Encode(QStringLiteral("祝你快乐")));
    EXPECT_TRUE(greeting->toPlainText().isEmpty());
    EXPECT_FALSE(request->isEnabled());
}

TEST_F(SeatProgramTest, ASecondStartHandsItsPageToTheFirst)
{
    StartConnected();
    counter.ClearReceived();

    // The second instance, as a second process would run it up to its end.
    SeatProgramOptions secondOptions = options;
    secondOptions.desktopFolder = folder.FilePath(QStringLiteral("Desktop2"));
    SeatProgram second(secondOptions);
    std::atomic<int> started = -1;
    // The second start runs on its own thread, so this thread stays free to run the first instance
    // while the second waits on it. The 10-second limit only ends a start that hangs.
    std::thread secondStart([&] { started = second.Start(2) ? 1 : 0; });
    const bool finished = WaitUntil([&] { return started >= 0; }, std::chrono::milliseconds(10000));
    secondStart.join();
    ASSERT_TRUE(finished);
    // A start that hands its page over returns false, and the first instance now shows page 2 on
    // tab index 1.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(program->Navigator().CurrentPage(), 2);
    EXPECT_EQ(Find<QTabWidget>(QStringLiteral("选择夹1"))->currentIndex(), 1);
    // The first asked for the song list of the page it was handed; the second made its launchers only.
    ASSERT_TRUE(counter.WaitForFrames(1));
    EXPECT_EQ(counter.Frames()[0].command, MsgSongList);
    EXPECT_TRUE(QFile::exists(secondOptions.desktopFolder + QStringLiteral("/网吧呼叫.desktop")));

    // A start without a page only brings the window forward.
    SeatProgram third(secondOptions);
    started = -1;
    std::thread thirdStart([&] { started = third.Start(0) ? 1 : 0; });
    WaitUntil([&] { return started >= 0; }, std::chrono::milliseconds(10000));
    thirdStart.join();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(program->Navigator().CurrentPage(), 2);
}

TEST_F(SeatProgramTest, ClosingGoesToTheTrayOrTheTaskBarAndNeverEndsTheSeat)
{
    struct Case
    {
        bool tray;
        bool hidden;
    };
    // With a tray, the closed window is hidden as well as minimised. Without one, it stays on the
    // task bar, minimised but not hidden.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        options.trayIcon = true;
        options.trayAvailable = [&c] { return c.tray; };
        options.instanceCaption = QStringLiteral("seat-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        StartConnected();
        // Refused: the window went to the tray (or, with no tray host, to the task bar) and the program runs on.
        EXPECT_FALSE(program->Window().close()) << c.tray;
        EXPECT_TRUE(program->Window().isMinimized()) << c.tray;
        EXPECT_EQ(program->Window().isHidden(), c.hidden) << c.tray;
        EXPECT_TRUE(QApplication::activeModalWidget() == nullptr) << c.tray;
        RunEventsFor(std::chrono::milliseconds(50));
        EXPECT_TRUE(program->Connection().IsConnected()) << c.tray;
        program->Window().BringToFront();
        EXPECT_TRUE(program->Window().isVisible()) << c.tray;
        EXPECT_FALSE(program->Window().isMinimized()) << c.tray;
        // The program is destroyed before the next round starts a new one from the changed
        // options.
        program.reset();
    }
}

TEST_F(SeatProgramTest, TheCaptionButtonsComeBackWithTheWindow)
{
    InstallSkin();
    options.trayIcon = true;
    options.trayAvailable = [] { return true; };
    options.compositing = [] { return true; };
    StartConnected();
    SeatMainWindow& window = program->Window();
    // Rightmost first, 27 pixels apart.
    const std::vector<int32_t> places{581, 554, 527};
    ASSERT_EQ(CaptionButtonsX(), places);

    // Minimised and restored (the task bar), closed to the tray and brought back by its icon, minimised and
    // brought back by a second start.
    const std::function<void()> ways[][2] = {
        {[&] { window.showMinimized(); }, [&] { window.showNormal(); }},
        {[&] { window.close(); }, [&] { window.BringToFront(); }},
        {[&] { window.showMinimized(); }, [&] { SendMessage(&window, Wm::User + 5, 0, 0); }},
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        ways[i][0]();
        ASSERT_TRUE(window.isMinimized()) << i;
        ways[i][1]();
        RunEventsFor(std::chrono::milliseconds(50));
        EXPECT_TRUE(window.isVisible()) << i;
        EXPECT_FALSE(window.isMinimized()) << i;
        // Each way back must leave the caption buttons where they were laid out before.
        EXPECT_EQ(CaptionButtonsX(), places) << i;
    }

    // The close button still does what it does: the window goes to the tray.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(581 + 13, 10));
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(program->Connection().IsConnected());
}

TEST_F(SeatProgramTest, ANewCaptionRepaintsTheWindow)
{
    StartConnected();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->Window()));
    RunEventsFor(std::chrono::milliseconds(50));
    // Counted at the window's own paint: the title is painted there, not by a system frame.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            // Returns false so the paint still reaches the window; only the count is taken.
            return false;
        }
    } counterOfPaints;
    program->Window().installEventFilter(&counterOfPaints);
    counter.Send(MsgWindowTitle, Gbk::Encode(QStringLiteral("星空网吧")));
    ASSERT_TRUE(WaitUntil([&] { return program->Window().windowTitle() == QStringLiteral("星空网吧"); }));
    // A paint after the title change shows the window redraws its own painted title.
    EXPECT_TRUE(WaitUntil([&] { return counterOfPaints.paints > 0; }));
    program->Window().removeEventFilter(&counterOfPaints);
}

TEST_F(SeatProgramTest, TheShadowsAppearOnlyWhereTheDesktopComposites)
{
    for (const bool compositing : {false, true}) {
        options.compositing = [compositing] { return compositing; };
        options.instanceCaption = QStringLiteral("seat-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        StartConnected();
        counter.Send(MsgNoticePopup, Gbk::Encode(QStringLiteral("一等奖<p>星空网吧<p>20:00")));
        ASSERT_TRUE(WaitUntil([&] { return program->Window().Popup() != nullptr; }));
        // The main window and the pop-up carry the shadow property, and the main window holds a
        // ShadowWindow child, only when compositing is reported.
        EXPECT_EQ(GetProp(&program->Window(), ShadowWindowProperty) != 0, compositing);
        EXPECT_EQ(program->Window().findChild<QWidget*>(QStringLiteral("ShadowWindow")) != nullptr, compositing);
        EXPECT_EQ(GetProp(program->Window().Popup(), ShadowWindowProperty) != 0, compositing);
        program.reset();
    }
}

namespace {

TEST_F(SeatProgramTest, AFirstStartWithANumberThatIsNoPageSelectsNothing)
{
    // 4 names no page: the program stays on page 1 and tab 0, and no page's status text is set.
    StartConnected(4);
    EXPECT_EQ(program->Navigator().CurrentPage(), 1);
    EXPECT_TRUE(program->Navigator().StatusText().isEmpty()); // a selected page would have set its text
    EXPECT_EQ(Find<QTabWidget>(QStringLiteral("选择夹1"))->currentIndex(), 0);
}

} // namespace
