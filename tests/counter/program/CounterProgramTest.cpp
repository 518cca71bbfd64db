/*
 * Runs the counter program inside the test process and checks what its cashier and its seats see.
 * Each fixture test builds a CounterProgram over a temporary folder with a fresh database,
 * replaces its message boxes, login window and process end through StartupSeams, and runs the
 * start-up. It then talks to the program through loopback seats that send framed requests, and
 * reads the window's widgets, the database and the stored settings to check the result. SetUp
 * stops the scheduler timer, so a test that needs announcements starts it again itself. Signal
 * tests send SIGTERM to their own process and watch the exit through the endProcess seam; one runs
 * the built program as a child process instead.
 */
#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/settings/IniFile.h"
#include "common/settings/SealedValue.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/chat/ChatWindow.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/settings/SettingsPage.h"
#include "counter/core/settings/SettingsWriteReport.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "platform/database/Database.h"
#include "tests/counter/program/ProgramTestSeams.h"
#include "tests/counter/support/LoopbackSeat.h"
#include "tests/platform/speech/fake_msc/FakeMscControl.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/FindChild.h"
#include "tests/support/PaintedCells.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

namespace {

// The host name that every ConnectSeat hello sends, and so the text the seat, call and lottery
// lists are expected to show in their first column.
constexpr char SeatHost[] = "PC-07";

// Gives each test its own folder, program and window. The members are declared so that the folder
// exists before the program is built from its path, and the window reference is taken from a
// program that is already built.
class CounterProgramTest : public ::testing::Test
{
protected:
    // The inner scope builds and destroys TestDatabase, so the schema file is on disk but no
    // connection of the test is open when the program opens the file.
    void SetUp() override
    {
        {
            TestDatabase database; // the schema in data/data.db; the program opens the file itself
        }
        StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-program-test-"));
        // Every box the program would show is recorded in `shown` and answered with Ok, so no
        // modal box blocks a test; most tests end by expecting `shown` to be empty.
        seams.showMessage = [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
            shown << text;
            return QMessageBox::Ok;
        };
        // Stands in for the login window: it leaves the state a logged-in user would leave, then
        // calls AtLogin so a derived fixture can store rows before the start-up reads them into
        // its lists.
        seams.runLogin = [this](Database& database) {
            CounterState& state = program.State();
            state.currentUserId = 1;
            state.currentShiftId = 3;
            state.currentUserName = QStringLiteral("小王");
            AtLogin(database);
        };
        // Only sets the flag, so the exit sequence runs to its end without ending the test
        // process; tests wait on `ended`.
        seams.endProcess = [this](int) { ended = true; };
        program.SetSeams(std::move(seams));

        // nullopt means the start-up went through; any other value fails SetUp fatally, and gtest
        // then skips the test body.
        ASSERT_EQ(program.Run(), std::nullopt);
        // The port the seat server listens on; 0 would mean no server, and every ConnectSeat would
        // fail.
        port = program.Startup().Seats().Port();
        ASSERT_NE(port, 0);
        // The announcements of the scheduler have tests of their own; here they would only hold the test up
        // while the calls are spoken.
        window.SchedulerTimer().stop();
    }

    // What a test stores while the staff logs in: before the start-up fills the lists.
    virtual void AtLogin(Database&) {}

    // Looks the child up by object name below the window; callers assert on null before using it,
    // where it matters.
    template <typename T> T* Find(const char* name) { return FindChild<T>(window, name); }

    // Pumps the event loop in slices of at most 5 ms until `done` holds or five seconds pass. The
    // final call of `done` decides, so a condition that turns true right at the deadline still
    // counts.
    static bool WaitFor(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    // A seat that connects and says hello, as the seat program does; checks the counter's answers.
    void ConnectSeat(std::unique_ptr<LoopbackSeat>& seat, std::vector<SeatFrame>* welcome = nullptr)
    {
        // Replacing `seat` closes any earlier connection, so calling this again is how a test
        // reconnects the same seat.
        seat = std::make_unique<LoopbackSeat>(port);
        ASSERT_TRUE(seat->IsValid());
        // The counter speaks first: before any hello the seat receives the call buttons frame,
        // whose body is "7".
        const std::optional<SeatFrame> buttons = seat->Next();
        ASSERT_TRUE(buttons);
        EXPECT_EQ(buttons->command, MsgCallButtons);
        EXPECT_EQ(buttons->body, "7");
        // The host name is sent GBK-encoded, as the seat program sends it.
        ASSERT_TRUE(seat->Send(MsgSeatHello, Gbk::Encode(QString::fromLatin1(SeatHost))));
        std::vector<qint32> commands;
        // A hello is answered with exactly three frames, and `welcome`, when given, receives them
        // so a test can check their bodies.
        for (int frame = 0; frame < 3; ++frame) {
            const std::optional<SeatFrame> next = seat->Next();
            ASSERT_TRUE(next) << "frame " << frame;
            commands.push_back(next->command);
            if (welcome)
                welcome->push_back(*next);
        }
        EXPECT_EQ(commands, (std::vector<qint32>{MsgWindowTitle, MsgCafeNotice, MsgLotteryMarquee}));
    }

    // Opens 呼叫右键 on the list's first row and chooses an item.
    void ChooseCallMenuItem(QTreeWidget& calls, const char* item)
    {
        // The menu is found among the list's children after the context-menu request; it is hidden
        // so no popup stays on screen, and the action is triggered directly. A disabled action
        // fails the step instead of silently doing nothing.
        ASSERT_GT(calls.topLevelItemCount(), 0);
        calls.setCurrentItem(calls.topLevelItem(0));
        // Emitting the signal with a point inside the first row stands for a right click on it.
        emit calls.customContextMenuRequested(QPoint(4, 4));
        auto* menu = calls.findChild<QMenu*>(QStringLiteral("呼叫右键"));
        ASSERT_NE(menu, nullptr);
        auto* action = menu->findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << item;
        menu->hide();
        action->trigger();
    }

    // The CID stored for the loopback seat's row; an empty string when the query fails or finds no
    // row.
    QString CidOfSeat()
    {
        const std::optional<RecordSet> rows =
            program.Startup().OpenedDatabase()->Query(QStringLiteral("SELECT CID FROM computer WHERE ip='127.0.0.1'"));
        return rows && !rows->IsEmpty() ? rows->Text(0) : QString();
    }

    // Declared before `program`, whose initialiser uses its path.
    TempProgramFolder folder;
    CounterProgram program{folder.Path()};
    // A reference into `program`, valid for the whole fixture.
    CounterMainWindow& window = program.Window();
    quint16 port = 0;
    QStringList shown;
    bool ended = false;
};

TEST_F(CounterProgramTest, SeatRegistersAndItsRowFollowsItsConnection)
{
    // The welcome carries the texts as the settings page shows them, saved or not.
    Find<QLineEdit>("客户标题")->setText(QStringLiteral("星星网吧欢迎您"));
    std::unique_ptr<LoopbackSeat> seat;
    std::vector<SeatFrame> welcome;
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat, &welcome));
    EXPECT_EQ(welcome[0].body, Gbk::Encode(QStringLiteral("星星网吧欢迎您")));
    EXPECT_EQ(welcome[1].body, Gbk::Encode(QStringLiteral("网吧最新公告!")));
    EXPECT_EQ(welcome[2].body, QByteArray(4, '\0')) << "no win: the empty body, as the wire carries it";

    // The status bar's first field counts known and online machines.
    window.OnToolBarClick(7); // 机器管理
    EXPECT_EQ(window.Pages().currentIndex(), MainPage::Seats);
    auto* seats = Find<QTreeWidget>("机器列表");
    ASSERT_NE(seats, nullptr);
    ASSERT_EQ(seats->topLevelItemCount(), 1);
    EXPECT_EQ(seats->topLevelItem(0)->text(0), SeatHost);
    EXPECT_EQ(seats->topLevelItem(0)->text(2), "127.0.0.1");
    EXPECT_EQ(window.StatusText(0), "共:1台机器,在线机器:1台.");

    // 设置公告 pushes the three texts to the online seat at once.
    Find<QPushButton>("设置公告")->click();
    // The push reuses the welcome's first two frames, but its third carries the cafe name instead
    // of the marquee.
    std::vector<qint32> pushed;
    for (int frame = 0; frame < 3; ++frame) {
        const std::optional<SeatFrame> next = seat->Next();
        ASSERT_TRUE(next) << "frame " << frame;
        pushed.push_back(next->command);
    }
    EXPECT_EQ(pushed, (std::vector<qint32>{MsgWindowTitle, MsgCafeNotice, MsgCafeName}));

    // The seat leaves: the page that shows refreshes itself.
    seat.reset();
    EXPECT_TRUE(WaitFor([&] { return window.StatusText(0) == "共:1台机器,在线机器:0台."; }))
        << window.StatusText(0).toStdString();
    // The seat's row stays after it leaves; only the online count drops to 0.
    EXPECT_EQ(seats->topLevelItemCount(), 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(ended);
}

TEST_F(CounterProgramTest, WaiterCallReachesTheCallListWhoseMenuLeadsToSeatAndChat)
{
    std::unique_ptr<LoopbackSeat> seat;
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat));
    ASSERT_TRUE(seat->Send(MsgCallWaiter, {}));
    // A call is answered at once with a cooldown frame whose body is Int32Body(0).
    const std::optional<SeatFrame> cooldown = seat->Next();
    ASSERT_TRUE(cooldown);
    EXPECT_EQ(cooldown->command, MsgCallCooldown);
    EXPECT_EQ(cooldown->body, Int32Body(0));

    auto* calls = Find<QTreeWidget>("呼叫列表");
    ASSERT_NE(calls, nullptr);
    // A seat's call refreshes the list shortly after, together with any others of the same moment.
    ASSERT_TRUE(WaitFor([&] { return calls->topLevelItemCount() == 1; }));
    EXPECT_EQ(calls->topLevelItem(0)->text(0), SeatHost);
    EXPECT_EQ(calls->topLevelItem(0)->text(2), "127.0.0.1");
    // The fourth column holds the kind of request.
    EXPECT_EQ(calls->topLevelItem(0)->text(3), "呼叫服务员");

    // 资料: the seats page with the caller's row selected.
    ASSERT_NO_FATAL_FAILURE(ChooseCallMenuItem(*calls, "资料"));
    EXPECT_EQ(window.Pages().currentIndex(), MainPage::Seats);
    auto* seats = Find<QTreeWidget>("机器列表");
    ASSERT_NE(seats->currentItem(), nullptr);
    EXPECT_EQ(seats->currentItem()->text(2), "127.0.0.1");

    // 发信息: the chat with the seat, whose input follows the seat's connection.
    ASSERT_NO_FATAL_FAILURE(ChooseCallMenuItem(*calls, "发信息"));
    auto* chat = window.findChild<ChatWindow*>();
    ASSERT_NE(chat, nullptr);
    auto* input = chat->findChild<QPlainTextEdit*>(QStringLiteral("编辑框2"));
    ASSERT_NE(input, nullptr);
    // The chat is with the caller's address; its input is enabled only while that seat is
    // connected.
    EXPECT_EQ(program.State().chatSeat.ip, "127.0.0.1");
    EXPECT_TRUE(input->isEnabled());
    seat.reset();
    EXPECT_TRUE(WaitFor([&] { return !input->isEnabled(); })) << "the seat has left";
    // Reconnecting gives the seat a new connection and a new CID stored for its row.
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat));
    EXPECT_TRUE(input->isEnabled()) << "the seat is back";
    // The chat follows the new connection: its connectionId equals the CID now stored for the
    // seat.
    EXPECT_EQ(QString::number(program.State().chatSeat.connectionId), CidOfSeat());

    // 已处理: the call is handled and leaves the list.
    ASSERT_NO_FATAL_FAILURE(ChooseCallMenuItem(*calls, "已处理"));
    // Handling removes the row at once, without a wait, and sets the call's read column to 1 in
    // the database.
    EXPECT_EQ(calls->topLevelItemCount(), 0);
    const std::optional<RecordSet> read =
        program.Startup().OpenedDatabase()->Query(QStringLiteral("SELECT [read] FROM [call]"));
    ASSERT_TRUE(read && !read->IsEmpty());
    EXPECT_EQ(read->Integer(0), 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CounterProgramTest, BurstOfFramesIsAnsweredInOrderAndListedOnce)
{
    window.OnToolBarClick(7); // 机器管理: every hello asks the shown seat list for a refresh
    std::unique_ptr<LoopbackSeat> seat;
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat));
    auto* calls = Find<QTreeWidget>("呼叫列表");
    auto* seats = Find<QTreeWidget>("机器列表");
    ASSERT_TRUE(calls != nullptr && seats != nullptr);

    // Hellos and calls in one write: the counter handles them one by one while the lists wait.
    constexpr int Rounds = 20;
    // All 40 frames go out in one SendRaw, so the counter may receive them in one chunk and must
    // split them itself.
    QByteArray burst;
    for (int round = 0; round < Rounds; ++round) {
        burst += SeatFrameBytes(MsgSeatHello, Gbk::Encode(QStringLiteral("PC-%1").arg(round)));
        burst += SeatFrameBytes(MsgCallWaiter, Gbk::Encode(QStringLiteral("第%1杯水").arg(round)));
    }
    ASSERT_TRUE(seat->SendRaw(burst));
    std::vector<qint32> answers;
    // Each round gives three welcome frames for its hello and one cooldown frame for its call: 20
    // rounds give 80 frames, in the order the requests were sent.
    for (int frame = 0; frame < Rounds * 4; ++frame) {
        const std::optional<SeatFrame> next = seat->Next();
        ASSERT_TRUE(next) << "frame " << frame;
        answers.push_back(next->command);
    }
    std::vector<qint32> expected;
    for (int round = 0; round < Rounds; ++round)
        expected.insert(expected.end(), {MsgWindowTitle, MsgCafeNotice, MsgLotteryMarquee, MsgCallCooldown});
    EXPECT_EQ(answers, expected);

    // The lists end on the state after the whole burst.
    ASSERT_TRUE(WaitFor([&] { return calls->topLevelItemCount() == Rounds; }));
    // The first row holds the text of round 19, the last call sent, so the newest call heads the
    // list.
    EXPECT_EQ(calls->topLevelItem(0)->text(5), QStringLiteral("第%1杯水").arg(Rounds - 1));
    // Twenty hellos from one connection leave one row, named by the last hello: PC-19.
    ASSERT_TRUE(WaitFor([&] { return seats->topLevelItemCount() == 1 && seats->topLevelItem(0)->text(0) == "PC-19"; }));
}

TEST_F(CounterProgramTest, SettingsPageReachesTheVoicesAndTheSpeechCache)
{
    auto* localVoices = Find<QComboBox>("设置本地引擎组合框");
    ASSERT_NE(localVoices, nullptr);
    ASSERT_GT(localVoices->count(), 1) << "espeak-ng lists its voices at start-up";
    localVoices->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated; emitting it stands for the user's choice, and
    // that is what stores the setting.
    emit localVoices->activated(1);
    auto* networkVoices = Find<QComboBox>("设置网络引擎组合框");
    networkVoices->setCurrentIndex(2);
    emit networkVoices->activated(2);
    // Read from the file itself, to show that the choices were written at once and not only at
    // exit.
    const SettingsStore stored(SettingsStore::FilePathIn(folder.Path()));
    EXPECT_EQ(stored.ReadSetting(Setting::Locspeecher), "1");
    EXPECT_EQ(stored.ReadSetting(Setting::Netspeecher), "2");

    // 预听 with an empty text speaks the welcome once, through the speech cache.
    Find<QRadioButton>("设置单选本地引擎")->click();
    Find<QSlider>("设置语速")->setValue(20); // the fastest speech: the dummy sound card plays in real time
    const QString cache = folder.FilePath(QStringLiteral("cache"));
    Find<QLineEdit>("设置缓存路径")->setText(cache);
    Find<QPushButton>("设置预听按钮")->click();
    // An empty preview text is replaced by the welcome text before it is spoken.
    EXPECT_EQ(Find<QLineEdit>("设置预听文本")->text(), "欢迎使用Morlet网吧语音Ostrel!");
    // One spoken text leaves exactly one WAV file in the cache folder.
    EXPECT_EQ(QDir(cache).entryList({QStringLiteral("*.WAV")}, QDir::Files).size(), 1);

    // 清理 empties the cache and says so.
    Find<QPushButton>("按钮20")->click();
    EXPECT_TRUE(QDir(cache).entryList({QStringLiteral("*.WAV")}, QDir::Files).isEmpty());
    EXPECT_EQ(shown, QStringList{"成功清理了1个缓存文件!"});
}

TEST_F(CounterProgramTest, CallsPageFollowsTheWindowSize)
{
    window.Pages().setCurrentIndex(MainPage::Calls);
    auto* calls = Find<QTreeWidget>("呼叫列表");
    auto* common = Find<QTreeWidget>("常用列表");
    auto* timed = Find<QTreeWidget>("定时列表");
    auto* quick = Find<QWidget>("快捷框");
    ASSERT_TRUE(calls && common && timed && quick);
    const QWidget* page = calls->parentWidget();
    // A large size and one near the design size; processEvents lets the layouts apply each resize
    // before the geometry is read.
    for (const QSize size : {QSize(1400, 1000), QSize(900, 640)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        const int pageWidth = page->width();
        const int pageHeight = page->height();
        // The page takes almost the whole window width, whatever the size.
        EXPECT_GT(pageWidth, size.width() - 40) << size.width();
        // The call list spans the page above the row of the other three, which sits at the page's bottom.
        EXPECT_NEAR(calls->geometry().right(), pageWidth - 3, 1);
        EXPECT_NEAR(timed->geometry().bottom(), pageHeight - 3, 1);
        EXPECT_EQ(common->y(), timed->y());
        EXPECT_EQ(quick->y(), timed->y());
        EXPECT_LT(calls->geometry().bottom(), timed->y());
        EXPECT_LT(common->geometry().right(), timed->x());
        EXPECT_LT(timed->geometry().right(), quick->x());
        EXPECT_NEAR(quick->geometry().right(), pageWidth - 3, 1);
    }
}

TEST_F(CounterProgramTest, AFreshInstallAnnouncesCallsWithTheLocalVoice)
{
    // No network library and no app id: the page says so and the local radio is the one that speaks.
    auto* network = Find<QRadioButton>("设置单选网络引擎");
    EXPECT_FALSE(network->isEnabled());
    EXPECT_EQ(network->text(), SettingsPage::NetworkEngineUnavailableText());
    EXPECT_TRUE(Find<QRadioButton>("设置单选本地引擎")->isChecked());

    Find<QSlider>("设置语速")->setValue(20); // the dummy sound card plays in real time
    Find<QComboBox>("设置呼叫播报次数")->setEditText(QStringLiteral("1"));
    const QString cache = folder.FilePath(QStringLiteral("cache"));
    Find<QLineEdit>("设置缓存路径")->setText(cache);
    std::unique_ptr<LoopbackSeat> seat;
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat));
    ASSERT_TRUE(seat->Send(MsgCallWaiter, QByteArray()));
    ASSERT_TRUE(WaitFor([&] { return Find<QTreeWidget>("呼叫列表")->topLevelItemCount() == 1; }));

    // Restarts the one-second scheduler that SetUp stopped; its ticks are what announce a waiting
    // call.
    window.SchedulerTimer().start(1000);
    Database& database = *program.Startup().OpenedDatabase();
    // The call's sond column is 1 once its announcement has been made.
    const auto announced = [&] {
        const std::optional<RecordSet> rows = database.Query(QStringLiteral("SELECT sond FROM [call]"));
        return rows && !rows->IsEmpty() && rows->Integer(0) == 1;
    };
    // Thirty seconds, since the dummy sound card plays the speech in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!announced() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Stopped before the checks, so no further tick runs while the fixture is torn down.
    window.SchedulerTimer().stop();
    EXPECT_TRUE(announced());
    EXPECT_EQ(QDir(cache).entryList({QStringLiteral("*.WAV")}, QDir::Files).size(), 1) << "espeak-ng spoke it";
}

// What the exit sequence stored under `key` in the folder's server.ini: empty while it has not run.
QString StoredRaw(const QString& folder, const char* key)
{
    // Reads the raw entry straight from server.ini under the group name SealedValue gives, without
    // SettingsStore's reading, so an empty result means nothing was written under that key.
    return IniFile::ReadValue(
        SettingsStore::FilePathIn(folder), QString::fromLatin1(SealedValue::kKey), QString::fromLatin1(key));
}

TEST(CounterProgramSignalTest, SigtermAfterASoundRunsTheExitWithoutItsQuestion)
{
    TempProgramFolder folder;
    {
        TestDatabase database;
    }
    // Writing the fake library's path and an app id makes the start-up log in to the fake speech
    // service, which the test checks right after the run.
    FakeMscControl msc;
    const SettingsStore store(SettingsStore::FilePathIn(folder.Path()));
    ASSERT_TRUE(store.WriteSetting(Setting::Msclib, FakeMscControl::LibraryPath()));
    ASSERT_TRUE(store.WriteSetting(Setting::Mscappid, QStringLiteral("5ec7e7ab")));

    CounterProgram program(folder.Path());
    QStringList shown;
    int endedWith = -1;
    StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-signal-test-"));
    seams.showMessage = [&](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
        shown << text;
        return QMessageBox::Ok;
    };
    seams.runLogin = [&](Database&) { program.State().currentUserId = 1; };
    // endedWith starts at -1, so any exit code, 0 included, shows that the exit ran.
    seams.endProcess = [&](int exitCode) { endedWith = exitCode; };
    program.SetSeams(std::move(seams));
    ASSERT_EQ(program.Run(), std::nullopt);
    program.Window().SchedulerTimer().stop();
    ASSERT_TRUE(msc.LoggedIn());

    // A sound through the real audio library: the voice preview with the local voice.
    CounterMainWindow& window = program.Window();
    window.findChild<QRadioButton*>(QStringLiteral("设置单选本地引擎"))->click();
    window.findChild<QSlider*>(QStringLiteral("设置语速"))->setValue(20);
    const QString cache = folder.FilePath(QStringLiteral("cache"));
    window.findChild<QLineEdit*>(QStringLiteral("设置缓存路径"))->setText(cache);
    // The preview plays through the real audio library and leaves one WAV file in the cache.
    window.findChild<QPushButton*>(QStringLiteral("设置预听按钮"))->click();
    ASSERT_EQ(QDir(cache).entryList({QStringLiteral("*.WAV")}, QDir::Files).size(), 1);
    // Sets the call count to 2 without storing it; the empty raw value checked next makes the
    // later "2" proof that the exit save wrote it.
    window.findChild<QComboBox*>(QStringLiteral("设置呼叫播报次数"))->setEditText(QStringLiteral("2"));
    ASSERT_TRUE(StoredRaw(folder.Path(), "sercall").isEmpty());

    // Sent to the test's own process; WaitUntil pumps the event loop so the program can handle the
    // signal and run its exit.
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    ASSERT_TRUE(WaitUntil([&] { return endedWith >= 0; }, std::chrono::seconds(5)));
    EXPECT_EQ(endedWith, 0);
    EXPECT_TRUE(shown.isEmpty()) << "no question asked";
    EXPECT_EQ(store.ReadSetting(Setting::Sercall), "2") << "the exit save ran";
    EXPECT_FALSE(msc.LoggedIn()) << "the speech service was logged out of";
    // The exit hides the main window as well.
    EXPECT_FALSE(window.isVisible());
}

TEST(CounterProgramSignalTest, TheBuiltProgramEndsWithItsExitSaveOnSigterm)
{
    TempProgramFolder folder;
    {
        TestDatabase database;
    }
    // COUNTER_PROGRAM is the path of the built program, supplied by the build.
    ProgramProcess counter(QStringLiteral(COUNTER_PROGRAM), folder.Path());
    ASSERT_TRUE(counter.Start());
    // The settings are loaded (and a few stored) just before the login window opens and waits.
    const QString ini = SettingsStore::FilePathIn(folder.Path());
    // Waits for server.ini or for the process to die; if it died, the next assertion prints its
    // error output.
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(ini) || !counter.IsRunning(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(counter.IsRunning()) << counter.ErrorOutput().toStdString();
    EXPECT_TRUE(StoredRaw(folder.Path(), "sercall").isEmpty());

    // The child must end by itself within 30 seconds of SIGTERM.
    EXPECT_TRUE(counter.EndsCleanlyOn(SIGTERM, 30000)) << counter.ErrorOutput().toStdString();
    EXPECT_FALSE(StoredRaw(folder.Path(), "sercall").isEmpty()) << "the exit save ran";
    // The database was closed: the last connection folds its write-ahead log back and removes it.
    EXPECT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("data/data.db-wal"))));
}

// SIGTERM while a manual draw rolls (waiting for Enter): the roll ends with no win, then the exit runs.
TEST_F(CounterProgramTest, SigtermDuringAManualRollEndsItWithNoWinThenExits)
{
    // Button 5 opens the lottery page.
    window.OnToolBarClick(5);
    auto* stop = Find<QComboBox>("抽奖停时");
    // Index 3 is the stop time that the exit save stores as "20".
    stop->setCurrentIndex(3);
    // With automatic stop off, the roll waits for Enter, so the signal lands while it rolls.
    Find<QCheckBox>("抽奖自动停")->setChecked(false);
    auto* level = Find<QComboBox>("抽奖奖项");
    level->addItem(QStringLiteral("一等奖"));
    level->setCurrentIndex(0);
    Find<QLineEdit>("编辑奖品名称")->setText(QStringLiteral("奖杯"));
    auto* participants = Find<QTreeWidget>("抽奖列表");
    // One participant, so a draw has someone to roll over.
    participants->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("散客")}));
    auto* hint = Find<QLabel>("抽奖提示");

    bool rolling = false;
    // Fires inside the loop that the start button's click runs while the roll waits; it records
    // whether the hint shows, then sends SIGTERM.
    QTimer::singleShot(300, &window, [&] {
        rolling = hint->isVisible() || hint->isVisibleTo(window.Pages().widget(MainPage::Lottery));
        ::kill(::getpid(), SIGTERM);
    });
    const auto started = std::chrono::steady_clock::now();
    Find<QPushButton>("抽奖开始")->click(); // returns when the roll has ended
    EXPECT_TRUE(rolling);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(ended) << "the exit waits until the roll has unwound";
    ASSERT_TRUE(WaitFor([&] { return ended; }));
    const std::optional<RecordSet> wins =
        program.Startup().OpenedDatabase()->Query(QStringLiteral("SELECT count(*) FROM gift"));
    ASSERT_TRUE(wins);
    // No gift row: the roll ended with no win.
    EXPECT_EQ(wins->Integer(0), 0);
    // The participant is still listed, as no win took it out.
    EXPECT_EQ(participants->topLevelItemCount(), 1);
    const SettingsStore stored(SettingsStore::FilePathIn(folder.Path()));
    EXPECT_EQ(stored.ReadSetting(Setting::Giftsotpt), QStringLiteral("20")) << "the exit save ran";
}

// The stop time saved at exit ("20") selects "20秒" at the next start; no stored time selects "10秒".
TEST(CounterProgramLotteryTest, TheStopTimeIsRestoredAtStartUp)
{
    // Each case uses a fresh folder: "20" is one of the choices, while "" and "7" are not, and
    // both fall back to "10秒".
    for (const auto& [stored, shown] : {std::pair{"20", "20秒"}, std::pair{"", "10秒"}, std::pair{"7", "10秒"}}) {
        TempProgramFolder folder;
        {
            TestDatabase database;
        }
        // Written before the program starts, so its start-up reads this value.
        ASSERT_TRUE(SettingsStore(SettingsStore::FilePathIn(folder.Path()))
                        .WriteSetting(Setting::Giftsotpt, QString::fromLatin1(stored)));
        CounterProgram program(folder.Path());
        StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-lottery-test-"));
        seams.showMessage = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        seams.runLogin = [&](Database&) { program.State().currentUserId = 1; };
        seams.endProcess = [](int) {};
        program.SetSeams(std::move(seams));
        ASSERT_EQ(program.Run(), std::nullopt);
        program.Window().SchedulerTimer().stop();
        EXPECT_EQ(program.Window().findChild<QComboBox*>(QStringLiteral("抽奖停时"))->currentText(),
                  QString::fromUtf8(shown))
            << stored;
    }
}

// The lottery page at the main window's design size does not move when a draw starts or ends.
TEST_F(CounterProgramTest, TheDrawPanelStaysStillDuringADraw)
{
    // The design size, shown so that the geometry is laid out as the cashier would see it.
    window.resize(880, 635);
    window.show();
    window.OnToolBarClick(5);
    QCoreApplication::processEvents();
    auto* rolling = Find<QLabel>("标签7");
    auto* winners = Find<QTreeWidget>("获奖列表");
    auto* start = Find<QPushButton>("抽奖开始");
    auto* hint = Find<QLabel>("抽奖提示");
    // The rolling label and the winners list are the two parts that must not move.
    const auto geometry = [&] { return QList<QRect>{rolling->geometry(), winners->geometry()}; };
    const QList<QRect> idle = geometry();
    const QRect startPlace = start->geometry();

    Find<QCheckBox>("抽奖自动停")->setChecked(false);
    auto* level = Find<QComboBox>("抽奖奖项");
    level->addItem(QStringLiteral("一等奖"));
    level->setCurrentIndex(0);
    auto* prize = Find<QLineEdit>("编辑奖品名称");
    prize->setText(QStringLiteral("奖杯"));
    Find<QTreeWidget>("抽奖列表")->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("散客")}));
    QList<QRect> drawing;
    bool hintInPlace = false;
    // Runs inside the draw's own loop: it captures the geometry and the hint, then sends Return to
    // the prize field, which stops the manual roll.
    QTimer::singleShot(300, &window, [&] {
        drawing = geometry();
        // The hint must show where the start button stood.
        hintInPlace = hint->isVisible() && hint->geometry().intersects(startPlace);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(prize, &enter);
    });
    start->click();
    EXPECT_EQ(drawing, idle);
    EXPECT_TRUE(hintInPlace) << "the hint stands in the start button's place";
    // Lets the end of the draw lay out before the last comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(geometry(), idle);
}

TEST(CounterProgramSettingsTest, FailedSettingsWritesAreShownOneBoxAtATime)
{
    TempProgramFolder folder;
    {
        TestDatabase database;
    }
    // A folder where server.ini should be: every write fails, every read gives the default.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("server.ini")));
    CounterProgram program(folder.Path());
    StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-settings-test-"));
    seams.showMessage = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; };
    seams.runLogin = [&](Database&) { program.State().currentUserId = 1; };
    seams.endProcess = [](int) {};
    program.SetSeams(std::move(seams));
    ASSERT_EQ(program.Run(), std::nullopt);
    program.Window().SchedulerTimer().stop();

    // Collects the visible top-level message boxes whose text is the write-failure report built
    // for server.ini under the current directory.
    const auto boxes = [] {
        QList<QMessageBox*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() &&
                box->text() == SettingsWriteReport::Text(SettingsStore::FilePathIn(QDir::currentPath())))
                found << box;
        }
        return found;
    };
    // The start-up's own writes failed: one box, which waits for nobody.
    ASSERT_EQ(boxes().size(), 1);
    auto* volume = program.Window().findChild<QSlider*>(QStringLiteral("滑块条1"));
    // Five changes, each a failed write; none may add a second box.
    for (int value = 10; value < 15; ++value)
        volume->setValue(value);
    ASSERT_EQ(boxes().size(), 1) << "one box, however many writes fail";
    // Closing the box is what allows a later failure to show a new one.
    boxes().first()->close();
    QCoreApplication::processEvents();
    // The closed box is deleted later; delivering the deferred delete takes it out of the
    // top-level widgets before the next count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(boxes().isEmpty());
    volume->setValue(20);
    EXPECT_EQ(boxes().size(), 1) << "a later failure is shown again";
}

} // namespace

namespace {

TEST_F(CounterProgramTest, BroadcastListsAndTheSongLibraryAreOnTheirPages)
{
    Database& database = *program.Startup().OpenedDatabase();
    ASSERT_TRUE(database.Execute(
        QStringLiteral("INSERT INTO msg (type,class,tex,tim) VALUES (1,0,'现在是{时}点{分}分','1899-12-30 08:30:00')")));
    // 3725 seconds is 62 minutes and 5 seconds, which the song list shows as 62:05.
    ASSERT_TRUE(database.Execute(QStringLiteral("INSERT INTO music (music,url,tim) VALUES ('歌名','/music/歌名.mp3',3725)")));

    auto* timed = Find<QTreeWidget>("定时列表");
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->topLevelItemCount(), 0);
    // The timed list is empty until its menu's refresh action reads the table again.
    auto* refresh = timed->findChild<QMenu*>(QStringLiteral("定时播报"))->findChild<QAction*>(QStringLiteral("刷新"));
    ASSERT_NE(refresh, nullptr);
    refresh->trigger();
    ASSERT_EQ(timed->topLevelItemCount(), 1);
    EXPECT_EQ(timed->topLevelItem(0)->text(1), QStringLiteral("08:30"));

    // 点歌平台 of the tool bar shows page 4 with the library read again.
    window.OnToolBarClick(4);
    EXPECT_EQ(window.Pages().currentIndex(), 4);
    auto* songs = Find<QTreeWidget>("歌曲列表");
    ASSERT_NE(songs, nullptr);
    ASSERT_EQ(songs->topLevelItemCount(), 1);
    EXPECT_EQ(songs->topLevelItem(0)->text(1), QStringLiteral("62:05"));
    // The request list and the player bar share the page; the start-up ticked the boxes from the settings.
    EXPECT_NE(Find<QTreeWidget>("点歌列表"), nullptr);
    EXPECT_NE(Find<QWidget>("歌曲控制2"), nullptr);
    ASSERT_NE(Find<QWidget>("选择框9"), nullptr);
}

} // namespace

namespace {

TEST_F(CounterProgramTest, BrowsingTheCallPromptSoundStoresItAtOnce)
{
    const SettingsStore stored(SettingsStore::FilePathIn(folder.Path()));
    // A call count of 3 is stored first, to show that browsing for the sound stores only the file
    // and leaves the count alone.
    ASSERT_TRUE(stored.WriteSetting(Setting::Sercall, QStringLiteral("3")));
    const QString chosen = folder.FilePath(QStringLiteral("ding.wav"));
    SettingsPage::Dialogs dialogs;
    // The file dialog is replaced, so the click gets this path without a window.
    dialogs.chooseSoundFile = [chosen](QWidget*, const QString&) { return chosen; };
    window.Settings().SetDialogs(dialogs);
    Find<QPushButton>("浏览1")->click();
    EXPECT_EQ(Find<QLineEdit>("设置呼叫提示音")->text(), chosen);
    EXPECT_EQ(stored.ReadSetting(Setting::Sercalls), chosen);
    EXPECT_EQ(stored.ReadSetting(Setting::Sercall), QStringLiteral("3"));
}

// Answers the modal windows as they come up, each by the next step when its class is the step's; a step runs
// outside the timer that found its window, so that a window it opens is found in turn. A window that no step
// takes for ten seconds is closed, so that a missing step fails the test instead of holding it up.
class ModalSteps final
{
public:
    using Step = std::pair<QString, std::function<void(QWidget*)>>;

    // m_steps is taken from the front, one step per matching modal window; m_poll checks every 10
    // ms, and m_sinceStep measures the wait since the last step was taken.
    explicit ModalSteps(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_sinceStep.start();
        // The timer's context is m_poll itself, so the lambda stops running when the object is
        // destroyed.
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // m_busy keeps the next tick from taking a second step while the one already scheduled
            // has not yet run.
            if (modal == nullptr || !modal->isVisible() || m_busy)
                return;
            // Windows are matched by their exact class name, as the meta-object gives it.
            if (m_steps.isEmpty() ||
                m_steps.constFirst().first != QString::fromLatin1(modal->metaObject()->className())) {
                // A window no step takes for ten seconds is closed, so that the test fails instead
                // of hanging.
                if (m_sinceStep.hasExpired(10000))
                    modal->close();
                return;
            }
            m_sinceStep.restart();
            m_busy = true;
            // Runs the step on its own event, outside this tick; with `modal` as context, the step
            // is dropped if the window is destroyed first.
            QTimer::singleShot(0, modal, [this, step = m_steps.takeFirst().second, modal] {
                m_busy = false;
                step(modal);
            });
        });
        m_poll.start(10);
    }

    // True once every step has been taken, which the test checks after the outer modal window
    // returns.
    bool Done() const { return m_steps.isEmpty(); }

private:
    QList<Step> m_steps;
    QTimer m_poll;
    QElapsedTimer m_sinceStep;
    bool m_busy = false;
};

TEST_F(CounterProgramTest, TheLotterySoundChooserRefusesAFileOfTheOpenDatabase)
{
    const QString database = folder.FilePath(QStringLiteral("data/data.db"));
    // Several spellings of the database file's path, each described by `what`, are each tried as
    // the chosen lottery sound.
    for (const DatabaseSpelling& spelling : DatabaseSpellings(database, folder.FilePath(QStringLiteral("win.mp3")))) {
        QString before;
        QString after;
        QString refusal;
        const ModalSteps steps({
            {QStringLiteral("LotterySettingsWindow"),
             [&](QWidget* settings) {
                 before = FindChild<QLineEdit>(*settings, "抽奖背景音")->text();
                 FindChild<QPushButton>(*settings, "设置浏览1")->click();
             }},
            {QStringLiteral("QFileDialog"),
             [&](QWidget* dialog) {
                 dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(spelling.path);
                 // Accepting with the typed name stands for pressing 打开.
                 static_cast<QDialog*>(dialog)->accept(); // 打开 with the typed name
             }},
            {QStringLiteral("QMessageBox"),
             [&](QWidget* box) {
                 refusal = static_cast<QMessageBox*>(box)->text();
                 // The box's first button closes the refusal, and the settings window comes back
                 // as the next step.
                 static_cast<QMessageBox*>(box)->buttons().constFirst()->click();
             }},
            {QStringLiteral("LotterySettingsWindow"),
             [&](QWidget* settings) {
                 after = FindChild<QLineEdit>(*settings, "抽奖背景音")->text();
                 // Rejecting the settings window ends the modal loop started by the action's
                 // trigger.
                 static_cast<QDialog*>(settings)->reject();
             }},
        });
        // The trigger returns only once the settings window has closed, so all steps have run by
        // then.
        Find<QAction>("抽奖设置")->trigger();
        EXPECT_TRUE(steps.Done()) << spelling.what;
        // The refusal names the file by its file name alone, in brackets.
        EXPECT_EQ(refusal,
                  u'[' + QFileInfo(spelling.path).fileName() +
                      QStringLiteral("]是程序的数据文件,不能选择!请选择其他文件!"))
            << spelling.what;
        EXPECT_FALSE(before.isEmpty()) << spelling.what;
        EXPECT_EQ(after, before) << "the sound stays as it was: " << spelling.what;
    }
}

TEST_F(CounterProgramTest, LotteryPageIsWiredAndItsControlsAreSavedAtExit)
{
    std::unique_ptr<LoopbackSeat> seat;
    ConnectSeat(seat);
    window.OnToolBarClick(5); // 网吧抽奖: the page, the winners and the participants
    EXPECT_EQ(window.Pages().currentIndex(), MainPage::Lottery);
    auto* participants = Find<QTreeWidget>("抽奖列表");
    ASSERT_NE(participants, nullptr);
    // The connected seat appears among the participants, once the list refreshes.
    ASSERT_TRUE(WaitFor([&] { return participants->topLevelItemCount() == 1; }));
    EXPECT_EQ(participants->topLevelItem(0)->text(0), QString::fromLatin1(SeatHost));
    EXPECT_EQ(Find<QLabel>("标签29")->text(), QStringLiteral("领奖时间超出30分钟将会过期!"));
    // Automatic drawing was on by default: the settings load tested the day's timed draws.
    EXPECT_TRUE(Find<QCheckBox>("选择自动抽奖")->isChecked());
    EXPECT_EQ(Find<QLabel>("标签1")->text(), QStringLiteral("今天无抽奖任务"));
    EXPECT_TRUE(Find<QLabel>("标签1")->isVisibleTo(window.Pages().widget(MainPage::Lottery)));

    // The stored defaults reached the page's own controls, and the exit saves what they show.
    auto* voucher = Find<QCheckBox>("抽奖打印小票");
    auto* stop = Find<QComboBox>("抽奖停时");
    EXPECT_TRUE(voucher->isChecked());
    EXPECT_EQ(stop->currentText(), QStringLiteral("10秒"));
    Find<QLineEdit>("编辑框4")->setText(QStringLiteral("45"));
    stop->setCurrentIndex(3);
    voucher->setChecked(false);
    // Runs the exit's save directly, without ending the program.
    program.Startup().SaveSettingsOnExit();
    const SettingsStore stored(SettingsStore::FilePathIn(folder.Path()));
    EXPECT_EQ(stored.ReadSetting(Setting::Giftsxtj), QStringLiteral("45"));
    // Stop time index 3 is saved as "20", and the unchecked voucher box as "0".
    EXPECT_EQ(stored.ReadSetting(Setting::Giftsotpt), QStringLiteral("20"));
    EXPECT_EQ(stored.ReadSetting(Setting::Giftdyxp), QStringLiteral("0"));

    // The counter-sales page lists the goods for sale.
    auto* goods = Find<QTreeWidget>("销售商品列表");
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(window.Pages().widget(MainPage::Sales)->findChild<QTreeWidget*>(QStringLiteral("销售商品列表")), goods);
}

} // namespace

namespace {

TEST_F(CounterProgramTest, SeatOrderReachesTheSeatOrdersPageThroughItsCall)
{
    Database& database = *program.Startup().OpenedDatabase();
    ASSERT_TRUE(database.Execute(
        QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES ('可乐',3.5,'瓶','6901',10,0)")));
    const qint32 cola = qint32(database.LastInsertId());
    std::unique_ptr<LoopbackSeat> seat;
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat));
    // The order body: four bytes "abc" with its terminating zero, then a count of lines, then an
    // id and a quantity for each line.
    ASSERT_TRUE(seat->Send(MsgShopOrder, QByteArray("abc", 4) + Int32Body(1) + Int32Body(cola) + Int32Body(2)));

    auto* orders = Find<QTreeWidget>("购买订单列表");
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(WaitFor([&] { return orders->topLevelItemCount() == 1; }));
    // The total is 2 × 3.5 = 7.
    EXPECT_EQ(orders->topLevelItem(0)->text(3), QStringLiteral("7"));

    // Another order is shown; double-clicking the first order's call brings it back on page 2.
    Find<QLineEdit>("购买商品单号")->setText(QStringLiteral("other"));
    Find<QPushButton>("购买查找单号")->click();
    EXPECT_EQ(Find<QTreeWidget>("客户购物列表")->topLevelItemCount(), 0);
    auto* calls = Find<QTreeWidget>("呼叫列表");
    ASSERT_TRUE(WaitFor([&] { return calls->topLevelItemCount() == 1; })); // seat-driven refreshes come in bursts
    // Double-clicking the call stands for the cashier opening the order the call came with.
    emit calls->itemDoubleClicked(calls->topLevelItem(0), 0);
    EXPECT_EQ(window.Pages().currentIndex(), MainPage::Purchases);
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), orders->topLevelItem(0)->text(1));
    EXPECT_EQ(Find<QLineEdit>("购买商品名称")->text(), QStringLiteral("可乐"));

    // The receipt switches came from the settings; the seat-orders one is stored at a click.
    EXPECT_TRUE(Find<QCheckBox>("选择销售小票")->isChecked());
    Find<QCheckBox>("选择购物小票")->click();
    // The unchecked box is stored as "假".
    EXPECT_EQ(SettingsStore(SettingsStore::FilePathIn(folder.Path())).ReadSetting(Setting::Gwxp), QStringLiteral("假"));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CounterProgramTest, MainListsShowTheirFiguresWholeAtTheDesignSize)
{
    Database& database = *program.Startup().OpenedDatabase();
    ASSERT_TRUE(database.Execute(QStringLiteral(
        "INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES ('康师傅红烧牛肉面',1234.5,'桶','6920152400012',12345,0),"
        "('可口可乐330ml',3.5,'罐','6954767423579',1024,0)")));
    const qint32 cola = qint32(database.LastInsertId());
    ASSERT_TRUE(database.Execute(
        QStringLiteral("INSERT INTO computer (nam,note,ip,mac,online,tim) VALUES "
                       "('PC-01','吧台旁','192.168.100.101','00-1A-2B-3C-4D-01',1,'2026-12-13 09:05:07')")));
    ASSERT_TRUE(database.Execute(QStringLiteral(
        "INSERT INTO gift (hjz,ip,jx,jp,bc,jg,sl,dw,yl,tim) VALUES "
        "('PC-01','192.168.100.101','一等奖','可口可乐330ml',3,3.5,20,'罐',0,'2026-12-13 09:30:00')")));
    std::unique_ptr<LoopbackSeat> seat;
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat));
    // 120 cans at 3.5 give a total of 420, a wider figure for the order list.
    ASSERT_TRUE(seat->Send(MsgShopOrder, QByteArray("abc", 4) + Int32Body(1) + Int32Body(cola) + Int32Body(120)));
    auto* orders = Find<QTreeWidget>("购买订单列表");
    ASSERT_TRUE(WaitFor([&] { return orders->topLevelItemCount() == 1; }));

    window.resize(880, 635);
    window.OnToolBarClick(2); // 商品销售
    // The search shows the goods list; the barcode and cart button put one item in the cart list.
    Find<QPushButton>("销售搜索商品")->click();
    Find<QLineEdit>("销售商品条码")->setText(QStringLiteral("6920152400012"));
    Find<QAbstractButton>("销售购物车")->click();
    // Visiting each page fills its lists before the checks below.
    window.OnToolBarClick(7); // 机器管理
    window.OnToolBarClick(5); // 网吧抽奖
    QCoreApplication::processEvents();

    const struct
    {
        const char* list;
        int page;
        QStringList titles;
    } lists[] = {
        {"销售商品列表", MainPage::Sales, {"条码", "单价", "库存"}},
        {"销售购物列表", MainPage::Sales, {"条码", "单价", "数量"}},
        {"购买订单列表", MainPage::Purchases, {"订单号", "数量", "总额", "下单时间"}},
        {"客户购物列表", MainPage::Purchases, {"条码", "单价", "数量", "单位"}},
        {"机器列表", MainPage::Seats, {"机器IP", "MAC", "上线时间"}},
        {"呼叫列表", MainPage::Calls, {"机器IP", "时间"}},
        {"抽奖列表", MainPage::Lottery, {"IP", "在线(分钟)", "上线时间"}},
        {"获奖列表", MainPage::Lottery, {"开奖时间", "数量"}},
    };
    for (const auto& each : lists) {
        window.Pages().setCurrentIndex(each.page);
        QCoreApplication::processEvents();
        auto* list = Find<QTreeWidget>(each.list);
        ASSERT_NE(list, nullptr) << each.list;
        EXPECT_GT(list->topLevelItemCount(), 0) << each.list;
        // CutCells must report no cut cell in the named columns: the figures show whole.
        EXPECT_EQ(CutCells(*list, each.titles), QStringList()) << each.list;
    }
    // The cashier sees price and stock of the goods without scrolling sideways.
    window.Pages().setCurrentIndex(MainPage::Sales);
    const auto* goods = Find<QTreeWidget>("销售商品列表");
    // The header must fit the viewport, so no sideways scrolling is needed.
    EXPECT_LE(goods->header()->length(), goods->viewport()->width());
}

// The lists the start-up fills while their pages are hidden, at the design size: what the cashier sees of
// them right after the login and after each page switch.
class CounterProgramDesignSizeTest : public CounterProgramTest
{
protected:
    // Runs inside the login seam, before the start-up fills its lists, so the lists are filled
    // while their pages are hidden.
    void AtLogin(Database& database) override
    {
        // The item of 1234.5 heads the sales list; the rows after it carry short prices.
        ASSERT_TRUE(database.Execute(QStringLiteral(
            "INSERT INTO goods (nam,price,dw,tm,number,sxe,px) VALUES ('康师傅红烧牛肉面',1234.5,'桶','6920152400012',"
            "12345,0,2),('可口可乐330ml',3.5,'罐','6954767423579',1024,0,1)")));
        // Eight more items, so the sales list holds rows below its first.
        for (int item = 1; item <= 8; ++item) {
            ASSERT_TRUE(database.Execute(
                QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,sxe,px) VALUES (?,3,'瓶',?,9,0,0)"),
                {QStringLiteral("矿泉水%1").arg(item), QStringLiteral("690000000000%1").arg(item)}));
        }
        // A name longer than the order lines' list is wide: it may be cut, the figures beside it never.
        ASSERT_TRUE(database.Execute(QStringLiteral(
            "INSERT INTO goods (nam,price,dw,tm,number,sxe,px) VALUES ('统一老坛酸菜牛肉面加量装五连包家庭装',12.5,"
            "'袋','6925303773106',200,0,0)")));
        ASSERT_TRUE(database.Execute(QStringLiteral(
            "INSERT INTO gift (hjz,ip,jx,jp,bc,jg,sl,dw,yl,tim) VALUES "
            "('PC-01','192.168.100.101','一等奖','可口可乐330ml',3,3.5,20,'罐',0,'2026-12-13 09:30:00')")));
    }
};

TEST_F(CounterProgramDesignSizeTest, MainListsPaintTheirFiguresWholeAfterTheLoginAndEveryPageSwitch)
{
    ASSERT_EQ(window.size(), QSize(880, 635));
    ASSERT_TRUE(window.isVisible());
    Database& database = *program.Startup().OpenedDatabase();
    // An order of three lines: prices of 3.5, 12.5 and 3, quantities up to 99, one long name.
    QByteArray order = QByteArray("abc", 4) + Int32Body(3);
    // Each barcode is looked up for its id, so the order refers to rows this fixture stored.
    for (const auto& [barcode, quantity] :
         {std::pair{"6954767423579", 99}, {"6925303773106", 12}, {"6900000000001", 2}}) {
        const std::optional<RecordSet> goods =
            database.Query(QStringLiteral("SELECT ID FROM goods WHERE tm=?"), {QString::fromLatin1(barcode)});
        ASSERT_TRUE(goods && !goods->IsEmpty()) << barcode;
        order += Int32Body(qint32(goods->Integer(0))) + Int32Body(quantity);
    }
    std::unique_ptr<LoopbackSeat> seat;
    ASSERT_NO_FATAL_FAILURE(ConnectSeat(seat));
    ASSERT_TRUE(seat->Send(MsgShopOrder, order));
    ASSERT_TRUE(WaitFor([&] { return Find<QTreeWidget>("购买订单列表")->topLevelItemCount() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return Find<QTreeWidget>("客户购物列表")->topLevelItemCount() == 3; }));
    ASSERT_TRUE(WaitFor([&] { return Find<QTreeWidget>("呼叫列表")->topLevelItemCount() == 1; }));

    // Indexed by page number, so the rows follow MainPage's values; a shorter row leaves its
    // second entry's list null, and row 4 stands for a page with no list checked.
    const struct
    {
        const char* list;
        QStringList titles;
    } listsOfPage[][2] = {
        {{"呼叫列表", {"机器IP", "时间"}}, {}},
        {{"销售商品列表", {"条码", "单位", "单价", "库存"}}, {"销售购物列表", {"条码", "单价", "数量", "单位"}}},
        {{"购买订单列表", {"订单号", "数量", "总额", "下单时间"}}, {"客户购物列表", {"条码", "单价", "数量", "单位"}}},
        {{"机器列表", {"机器IP", "MAC", "上线时间"}}, {}},
        {},
        {{"抽奖列表", {"IP", "在线(分钟)", "上线时间"}}, {"获奖列表", {"开奖时间", "数量"}}},
    };
    // Checks the current page's lists after the events of the switch have run; a null list name is
    // skipped.
    const auto expectWhole = [&](int page, const char* when) {
        QCoreApplication::processEvents();
        ASSERT_EQ(window.Pages().currentIndex(), page);
        for (const auto& each : listsOfPage[page]) {
            if (each.list == nullptr)
                continue;
            auto* list = Find<QTreeWidget>(each.list);
            ASSERT_NE(list, nullptr) << each.list;
            EXPECT_TRUE(list->isVisible()) << each.list;
            EXPECT_EQ(CutCells(*list, each.titles).join(u'\n').toStdString(), "") << each.list << " " << when;
        }
    };
    expectWhole(MainPage::Calls, "after the login");
    // The tool bar's buttons in the order a cashier goes through them, then back to the first pages.
    const std::pair<int, int> switches[] = {{2, MainPage::Sales},
                                            {1, MainPage::Purchases},
                                            {7, MainPage::Seats},
                                            {5, MainPage::Lottery},
                                            {0, MainPage::Calls},
                                            {2, MainPage::Sales}};
    for (const auto& [button, page] : switches) {
        window.OnToolBarClick(button);
        // The cart is empty on the first visit to the sales page: that state is checked, an item
        // is added, and the page is checked again with the cart filled.
        if (page == MainPage::Sales && Find<QTreeWidget>("销售购物列表")->topLevelItemCount() == 0) {
            ASSERT_NO_FATAL_FAILURE(expectWhole(page, "after the switch"));
            Find<QLineEdit>("销售商品条码")->setText(QStringLiteral("6920152400012"));
            Find<QAbstractButton>("销售购物车")->click();
        }
        expectWhole(page, "after the switch");
    }
    // Every named list ends with at least one row, so no check above passed merely on an empty
    // list.
    for (const auto& page : listsOfPage) {
        for (const auto& each : page) {
            if (each.list != nullptr) {
                EXPECT_GT(Find<QTreeWidget>(each.list)->topLevelItemCount(), 0) << each.list;
            }
        }
    }
}

} // namespace
