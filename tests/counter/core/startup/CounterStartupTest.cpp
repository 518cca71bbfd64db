/*
 * Tests CounterStartup, which runs the counter program's start-up and exit. Start-up covers the
 * single-instance check, opening the program database, loading settings, building pages, the
 * login, marking seats offline, starting the seat server and timers. Exit logs out the speech
 * service and saves settings. The fixture swaps message boxes, page building, login and process
 * end for hooks that record what happened. RecordingServices logs each service call, some with the
 * online seat count and whether the seat server listens, so tests can assert the exact order of
 * steps. Run returns an exit code when start-up ends early and nullopt when the program keeps
 * running. Each test uses its own instance name and a loopback seat server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/security/PasswordHash.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/contracts/ShopServices.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatServer.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/core/startup/CounterStartup.h"
#include "counter/shop/login/ShiftLoginWindow.h"
#include "platform/database/ProgramDatabase.h"
#include "platform/instance/SingleInstance.h"
#include "tests/counter/core/shell/FakeToolLauncher.h"
#include "tests/counter/core/shell/QtPrinters.h"
#include "tests/support/FindChild.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

// A list of texts from UTF-16 literals.
QStringList Texts(std::initializer_list<const char16_t*> items)
{
    QStringList texts;
    for (const char16_t* item : items)
        texts << QString::fromUtf16(item);
    return texts;
}

// One message box as the startup asked to show it.
struct Shown
{
    QMessageBox::Icon icon;
    QString text;
};

// Every file under a folder with a digest of its bytes: what "nothing created, nothing changed" compares.
QStringList FolderState(const QString& root)
{
    QStringList state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray digest;
        // Folders and unreadable files keep an empty digest, so they are compared by path alone.
        // Sorting afterwards makes the list independent of iteration order.
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        state << QDir(root).relativeFilePath(path) + QLatin1Char(' ') + QString::fromLatin1(digest);
    }
    state.sort();
    return state;
}

// Records what the start-up asks of the services, with what the database and the seat server show then.
class RecordingServices final : public CounterServices, public ShopServices
{
public:
    // Called at the moment of each seat-related call, so the log shows the database and seat
    // server as they were then, not at the end.
    std::function<QString()> context; // appended to the calls that look at the seats
    QStringList calls;

    void InitSpeechEngines() override { calls << "InitSpeechEngines"; }
    void LogoutSpeechService() override { calls << "LogoutSpeechService"; }
    // Only the timed messages, the call list, the claim expiry label and the prize names carry the
    // context. They are the calls around which the seats go offline and the server opens.
    void RefreshTimedMessages() override { calls << "RefreshTimedMessages " + context(); }
    void RefreshCommonMessages() override { calls << "RefreshCommonMessages"; }
    void RefreshCallList() override { calls << "RefreshCallList " + context(); }
    void RefreshMusicList() override { calls << "RefreshMusicList"; }
    void RefreshSongRequests(int column, int flag) override
    {
        calls << QStringLiteral("RefreshSongRequests %1 %2").arg(column).arg(flag);
    }
    void SearchGoods() override { calls << "SearchGoods"; }
    void FillGoodsClassCombo() override { calls << "FillGoodsClassCombo"; }
    void RefreshPurchaseOrders() override { calls << "RefreshPurchaseOrders"; }
    void UpdateClaimExpiryLabel() override { calls << "UpdateClaimExpiryLabel " + context(); }
    void FillPrizeNameCombo() override { calls << "FillPrizeNameCombo " + context(); }
    void RefreshWinnersList() override { calls << "RefreshWinnersList"; }
    void RefreshParticipants() override { calls << "RefreshParticipants"; }
    void ShowShiftHandover() override { calls << "ShowShiftHandover"; }
};

class CounterStartupTest : public ::testing::Test
{
protected:
    CounterStartupTest()
    {
        StartupSeams seams;
        // Every box is recorded and answered with `answer`, which tests set to choose between Ok
        // and Cancel.
        seams.showMessage = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons) {
            shown.append({icon, text});
            return answer;
        };
        // Records whether settings had a file path when the pages were built; "loaded=no" in the
        // expected logs means the pages come before the settings are loaded.
        seams.buildPages = [this](Database& database) {
            services.calls << QStringLiteral("buildPages settings loaded=%1")
                                  .arg(settings.HasFilePath() ? QStringLiteral("yes") : QStringLiteral("no"));
            builtWith = &database;
        };
        // With `loginAs` left at 0 no user is set, which the start-up treats as a login window
        // closed without logging in. `duringLogin` lets a test act while the login is still up.
        seams.runLogin = [this](Database&) {
            ++logins;
            services.calls << "login";
            windowVisibleAtLogin = window.isVisible();
            settingsLoadedAtLogin = settings.HasFilePath();
            if (loginAs != 0)
                state.currentUserId = loginAs;
            if (duringLogin)
                duringLogin();
        };
        // Records the code instead of ending the test process; `ended` stays empty until this is
        // called.
        seams.endProcess = [this](int code) { ended = code; };
        // Each test is a single instance of its own, and its seats talk over loopback only.
        seams.instanceName = QStringLiteral("counter-shell-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        seams.seatServer.address = QStringLiteral("127.0.0.1");
        // Port 0 lets the system pick a free port; a nonzero Port() afterwards means the seat
        // server is listening.
        seams.seatServer.port = 0;
        instanceName = seams.instanceName;
        // With a tray available, closing the window minimises it, so only the tests that change
        // the probe see the exit question.
        window.SetTrayAvailableProbe([] { return true; });
        startup->SetSeams(std::move(seams));
        services.context = [this] {
            // Before the database is opened there is none, and the seat count is logged as -1.
            Database* database = startup->OpenedDatabase();
            return QStringLiteral("online=%1 listening=%2")
                .arg(database ? OnlineSeats(*database) : -1)
                .arg(startup->Seats().Port() != 0 ? QStringLiteral("true") : QStringLiteral("false"));
        };
        // The same object serves both service interfaces, so all calls land in one ordered log.
        startup->SetServices(services, services);
    }

    void AddSeat(Database& database, const QString& ip, bool online)
    {
        // Each seat is named "PC-" plus its address and stored with its online flag.
        ASSERT_TRUE(database.Execute(QStringLiteral("INSERT INTO computer (nam, ip, online) VALUES (?, ?, ?)"),
                                     {QStringLiteral("PC-") + ip, ip, online}));
    }

    int OnlineSeats(Database& database)
    {
        const auto rows = database.Query(QStringLiteral("select count(*) from computer where online=1"));
        // Gives -1 when the query fails or does not return exactly one row, so a failure cannot
        // pass for a count.
        return rows && rows->RowCount() == 1 ? int(rows->Integer(0)) : -1;
    }

    // The lottery page's controls that the exit sequence reads; that page is built elsewhere.
    void AddLotteryControls()
    {
        QWidget* page = window.Pages().widget(MainPage::Lottery);
        auto* minutes = new QLineEdit(page);
        minutes->setObjectName(QStringLiteral("编辑框4"));
        auto* stop = new QComboBox(page);
        stop->setObjectName(QStringLiteral("抽奖停时"));
        stop->addItems(Texts({u"5秒", u"10秒", u"15秒", u"20秒", u"25秒", u"30秒"}));
        auto* voucher = new QCheckBox(page);
        voucher->setObjectName(QStringLiteral("抽奖打印小票"));
    }

    template <typename T> T* Find(const QString& name) { return FindChild<T>(window, name); }

    // Polls every millisecond for up to 5 s. The check before exec returns at once if the
    // condition already holds. A timeout does not fail the test; callers check the condition again
    // afterwards.
    void WaitFor(const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (!done())
            loop.exec();
    }

    // Unlike WaitFor it always enters the loop, so pending events such as a queued exit get
    // processed even when `ended` is already set; it gives up after 5 s.
    void WaitForEnd()
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ended)
                loop.quit();
        });
        poll.start(1);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    TempProgramFolder folder;
    CounterState state;
    SettingsStore settings;
    FakeToolLauncher tools;
    CounterMainWindow window{settings, tools};
    // Held by pointer so a test can destroy the start-up midway and see what its destruction
    // leaves in the database.
    std::unique_ptr<CounterStartup> startup = std::make_unique<CounterStartup>(folder.Path(), state, settings, window);
    RecordingServices services;
    QString instanceName;

    QList<Shown> shown;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    int logins = 0;
    int loginAs = 0;
    Database* builtWith = nullptr;
    std::function<void()> duringLogin;
    bool windowVisibleAtLogin = false;
    bool settingsLoadedAtLogin = false;
    // Empty until the process-end hook runs; tests check both whether and with what code it ran.
    std::optional<int> ended;
};

} // namespace

TEST_F(CounterStartupTest, SecondInstanceEndsWithoutTouchingDatabaseOrSettings)
{
    {
        TestDatabase database;
        AddSeat(*database, QStringLiteral("10.0.0.7"), true);
    }
    // The first instance, answering on a thread of its own as a running program would.
    QThread thread;
    thread.start();
    // The first instance lives on its own thread because Run blocks this one; the blocking call
    // waits until Claim has run on that thread.
    auto* first = new SingleInstance(instanceName);
    first->moveToThread(&thread);
    bool claimed = false;
    QMetaObject::invokeMethod(
        first, [&] { claimed = first->Claim(); }, Qt::BlockingQueuedConnection);
    ASSERT_TRUE(claimed);
    // Atomic and connected directly, since it is incremented on the first instance's thread while
    // this thread waits in Run.
    std::atomic<int> broughtToFront{0};
    QObject::connect(
        first, &SingleInstance::RequestReceived, first, [&] { ++broughtToFront; }, Qt::DirectConnection);

    const QStringList before = FolderState(folder.Path());
    // Run returns 0 once it has asked the first instance to come to the front.
    EXPECT_EQ(startup->Run(), 0);

    EXPECT_EQ(broughtToFront.load(), 1);
    EXPECT_EQ(FolderState(folder.Path()), before) << "no server.ini, no database journal";
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(services.calls, QStringList{"LogoutSpeechService"}) << "only the exit sequence ran";
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(startup->OpenedDatabase(), nullptr);
    EXPECT_FALSE(window.isVisible());

    // The first instance is deleted on its own thread, before that thread stops.
    QMetaObject::invokeMethod(
        first, [first] { delete first; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

// Only a file that is gone or is none of the programs' gets the advice to reinstall; a wrong key and a
// damaged file are named, in the box and in the log (which never holds the key).
TEST_F(CounterStartupTest, UnusableDatabaseShowsOneBoxNamingWhyAndCreatesNothing)
{
    // The message shared by the cases that advise reinstalling.
    const QString reinstall = QStringLiteral("数据文件丢失!请重新安装程序!");
    const struct
    {
        const char* name;
        std::function<void(const TempProgramFolder&)> make;
        QString message;
        const char* logged;
    } cases[] = {
        {"missing file", [](const TempProgramFolder&) {}, reinstall, "missing"},
        {"wrong key",
         [](const TempProgramFolder& folder) {
             {
                 // The inner block creates a valid database and closes it; then the key file is
                 // overwritten with a key that does not open it.
                 TestDatabase database;
             }
             folder.WriteFile(QStringLiteral("data/db.ini"), "[database]\r\nkey=not-the-key\r\n");
         },
         QStringLiteral("数据文件的密钥不对,无法打开!请检查data/db.ini中的密钥!"),
         "key setting does not open it"},
        {"empty file",
         [](const TempProgramFolder&) { MakeUnusableDatabase(UnusableDatabase::Empty); },
         reinstall,
         "missing or empty"},
        {"no program tables",
         [](const TempProgramFolder&) { MakeUnusableDatabase(UnusableDatabase::ForeignTables); },
         reinstall,
         "not the programs' database"},
        {"damaged page",
         [](const TempProgramFolder&) { MakeUnusableDatabase(UnusableDatabase::DamagedPage); },
         QStringLiteral("数据文件已损坏!请用备份恢复data/data.db!"),
         "damaged"},
    };
    // Each case gets its own folder, state, settings, window and start-up, so nothing from one
    // case carries into the next. `logins` is never reset, so the check below covers every case
    // run so far.
    for (const auto& c : cases) {
        TempProgramFolder caseFolder;
        c.make(caseFolder);
        CounterState caseState;
        SettingsStore caseSettings;
        CounterMainWindow caseWindow(caseSettings, tools);
        CounterStartup caseStartup(caseFolder.Path(), caseState, caseSettings, caseWindow);
        StartupSeams seams;
        seams.showMessage = [this](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons) {
            shown.append({icon, text});
            return QMessageBox::Ok;
        };
        seams.runLogin = [this](Database&) { ++logins; };
        seams.instanceName = instanceName;
        caseStartup.SetSeams(std::move(seams));
        shown.clear();

        const QStringList before = FolderState(caseFolder.Path());
        LogCapture log;
        EXPECT_EQ(caseStartup.Run(), 0) << c.name;
        ASSERT_EQ(shown.size(), 1) << c.name;
        EXPECT_EQ(shown[0].text, c.message) << c.name;
        EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(log.All().contains(QLatin1String(c.logged))) << c.name << ": " << log.All().toStdString();
        // The key written in the wrong-key case must not reach the log in any case.
        EXPECT_FALSE(log.All().contains(QLatin1String("not-the-key"))) << c.name;
        EXPECT_EQ(FolderState(caseFolder.Path()), before) << c.name << ": nothing created or changed";
        EXPECT_EQ(logins, 0);
        EXPECT_FALSE(caseWindow.isVisible());
    }
}

TEST_F(CounterStartupTest, ClosedLoginStartsNoServerAndChangesNoSeat)
{
    // Two online seats; the database is closed before Run so the start-up opens it itself.
    TestDatabase database;
    AddSeat(*database, QStringLiteral("10.0.0.7"), true);
    AddSeat(*database, QStringLiteral("10.0.0.8"), true);
    database.Close();

    EXPECT_EQ(startup->Run(), 0);

    // `loginAs` is 0, so the login ends with no user and the start-up goes on to the exit
    // sequence.
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(windowVisibleAtLogin) << "the main window shows before the login window";
    EXPECT_TRUE(settingsLoadedAtLogin);
    EXPECT_EQ(startup->Seats().Port(), 0) << "no seat server";
    EXPECT_FALSE(window.SchedulerTimer().isActive());
    EXPECT_FALSE(window.TrayTimer().isActive());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_NE(startup->OpenedDatabase(), nullptr);
    // Both seats are still online: seats are marked offline only after a successful login.
    EXPECT_EQ(OnlineSeats(*startup->OpenedDatabase()), 2);
    // The settings are loaded after the pages are built and before the login, and the failed login
    // goes straight to the exit's speech logout.
    EXPECT_EQ(services.calls,
              (QStringList{"buildPages settings loaded=no", "InitSpeechEngines", "login", "LogoutSpeechService"}));
    // The exit sequence wrote back what the start-up had loaded.
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("server.ini")).contains("sercall"));
}

TEST_F(CounterStartupTest, LoginMarksSeatsOfflineThenOpensThePortAndStartsTheTimers)
{
    {
        TestDatabase database;
        AddSeat(*database, QStringLiteral("10.0.0.7"), true);
        AddSeat(*database, QStringLiteral("10.0.0.8"), true);
        // The third seat is already offline, so the count drops from 2 to 0 only through the two
        // online ones.
        AddSeat(*database, QStringLiteral("10.0.0.9"), false);
    }
    loginAs = 1;
    // The status bar's parts 2 and 4 are expected to show the user name and shift number set here.
    duringLogin = [this] {
        state.currentShiftId = 17;
        state.currentUserName = QStringLiteral("小王");
    };

    // nullopt: the start-up finished and the program keeps running.
    EXPECT_EQ(startup->Run(), std::nullopt);

    // The services open in their fixed order: the seats go offline after the broadcast lists and before
    // the call list, and the seat server opens before the prize names.
    EXPECT_EQ(services.calls,
              (QStringList{"buildPages settings loaded=no",
                           "InitSpeechEngines",
                           "login",
                           "RefreshTimedMessages online=2 listening=false",
                           "RefreshCommonMessages",
                           "RefreshCallList online=0 listening=false",
                           "RefreshMusicList",
                           "RefreshSongRequests 0 0",
                           "SearchGoods",
                           "FillGoodsClassCombo",
                           "RefreshPurchaseOrders",
                           "UpdateClaimExpiryLabel online=0 listening=false",
                           "FillPrizeNameCombo online=0 listening=true"}));
    EXPECT_EQ(builtWith, startup->OpenedDatabase());
    EXPECT_EQ(window.StatusText(2), QStringLiteral("小王"));
    EXPECT_EQ(window.StatusText(4), QStringLiteral("17"));
    ASSERT_NE(startup->OpenedDatabase(), nullptr);
    EXPECT_EQ(OnlineSeats(*startup->OpenedDatabase()), 0);
    const quint16 port = startup->Seats().Port();
    ASSERT_NE(port, 0);
    // A real connection shows that the server is listening on the reported port.
    QTcpSocket seat;
    seat.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(seat.waitForConnected(5000));
    seat.abort();
    EXPECT_NE(startup->CloseHandler(), nullptr);
    EXPECT_TRUE(window.SchedulerTimer().isActive());
    // The scheduler ticks every 1000 ms and the tray every 500 ms.
    EXPECT_EQ(window.SchedulerTimer().interval(), 1000);
    EXPECT_TRUE(window.TrayTimer().isActive());
    EXPECT_EQ(window.TrayTimer().interval(), 500);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(CounterStartupTest, PortThatCannotBeOpenedEndsNonZeroNamingThePort)
{
    {
        TestDatabase database;
    }
    // This listening socket holds the port, so the seat server set to the same port cannot open
    // it.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    StartupSeams seams;
    seams.seatServer.address = QStringLiteral("127.0.0.1");
    seams.seatServer.port = taken.serverPort();
    seams.instanceName = instanceName;
    startup->SetSeams(std::move(seams));
    loginAs = 1;
    // Changing the name field during the login shows that nothing is written back when the
    // start-up fails.
    duringLogin = [this] { Find<QLineEdit>(QStringLiteral("网吧名字"))->setText(QStringLiteral("星星网吧")); };

    EXPECT_EQ(startup->Run(), CounterStartup::SeatServerFailedExitCode);

    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    // The text must equal SeatServerFailureText for this port and also contain the port number.
    EXPECT_EQ(shown[0].text, SeatServerFailureText(taken.serverPort()));
    EXPECT_TRUE(shown[0].text.contains(QString::number(taken.serverPort())));
    EXPECT_FALSE(window.SchedulerTimer().isActive());
    // The setting keeps its default value.
    EXPECT_EQ(settings.ReadSetting(Setting::Khwb), QStringLiteral("XX网吧")) << "nothing saved on the way out";
}

// A busy window thread leaves a tray tick overdue when the exit comes: it must not show the icon again after
// the exit took it away.
TEST_F(CounterStartupTest, AnOverdueTrayTickShowsNoIconAfterTheExit)
{
    {
        TestDatabase database;
    }
    loginAs = 1;
    ASSERT_EQ(startup->Run(), std::nullopt);
    // The icon is shown first, so the check at the end sees it removed by the exit and not brought
    // back.
    window.ShowTrayIcon();
    answer = QMessageBox::Ok;
    window.TrayMenu().findChild<QAction*>(QStringLiteral("退出"))->trigger();
    // Blocking the thread for 1200 ms, more than two 500 ms tray periods, leaves the tray tick
    // overdue when the event loop resumes.
    QThread::msleep(1200); // more than two tray periods
    WaitForEnd();
    ASSERT_EQ(ended, 0);
    QEventLoop settle;
    // A further 1200 ms gives any late tick time to fire before the icon is checked.
    QTimer::singleShot(1200, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_FALSE(window.TrayIcon().isVisible());
}

TEST_F(CounterStartupTest, ExitAsksAndSavesTheFourteenKeys)
{
    {
        TestDatabase database;
    }
    // The lottery controls are added before Run so that loading the settings can fill them.
    AddLotteryControls();
    loginAs = 1;
    ASSERT_EQ(startup->Run(), std::nullopt);
    // LoadSettings filled the lottery controls with their defaults.
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("抽奖停时"))->currentText(), QStringLiteral("10秒"));

    const QStringList sounds =
        Texts({u"/声音/呼叫.mp3", u"/声音/定时.mp3", u"/声音/常用.mp3", u"/声音/购物.mp3", u"/声音/点歌.mp3"});
    const QStringList counts = Texts({u"0", u"2", u"3", u"1", u"2"});
    const QStringList rows = Texts({u"呼叫", u"定时", u"常用", u"购物", u"点歌"});
    // Each row gets its own sound and broadcast count, so the saved values also show that no row's
    // keys were mixed up.
    for (int i = 0; i < rows.size(); ++i) {
        Find<QLineEdit>(QStringLiteral("设置%1提示音").arg(rows[i]))->setText(sounds[i]);
        auto* count = Find<QComboBox>(QStringLiteral("设置%1播报次数").arg(rows[i]));
        count->setCurrentIndex(count->findText(counts[i]));
    }
    // The leading space and the unit are dropped: only the number 15 is saved.
    Find<QLineEdit>(QStringLiteral("编辑框4"))->setText(QStringLiteral(" 15分钟"));
    // Index 3 is 20秒, saved as "20".
    Find<QComboBox>(QStringLiteral("抽奖停时"))->setCurrentIndex(3);
    Find<QCheckBox>(QStringLiteral("抽奖打印小票"))->setChecked(false);
    Find<QLineEdit>(QStringLiteral("网吧名字"))->setText(QStringLiteral("星星网吧"));
    window.ShowTrayIcon();

    // Cancel leaves everything running.
    answer = QMessageBox::Cancel;
    window.TrayMenu().findChild<QAction*>(QStringLiteral("退出"))->trigger();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("您确定要退出Morlet网吧Ostrel?"));
    EXPECT_EQ(shown[0].icon, QMessageBox::Question);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ended);
    EXPECT_EQ(settings.ReadSetting(Setting::Khwb), QStringLiteral("XX网吧"));

    answer = QMessageBox::Ok;
    window.TrayMenu().findChild<QAction*>(QStringLiteral("退出"))->trigger();
    // The confirmed exit is queued, so nothing has ended yet when trigger returns.
    EXPECT_FALSE(ended) << "the exit runs once control is back in the event loop";
    WaitForEnd();
    ASSERT_EQ(ended, 0);
    EXPECT_FALSE(window.TrayIcon().isVisible());
    EXPECT_EQ(services.calls.count("LogoutSpeechService"), 1);

    // Fourteen keys: five sounds, five counts, three lottery values and the name.
    const SettingKey* soundKeys[] = {
        &Setting::Sercalls, &Setting::Timcalls, &Setting::Comcalls, &Setting::Sopcalls, &Setting::Muscalls};
    const SettingKey* countKeys[] = {
        &Setting::Sercall, &Setting::Timcall, &Setting::Comcall, &Setting::Sopcall, &Setting::Muscall};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(settings.ReadSetting(*soundKeys[i]), sounds[i]) << i;
        EXPECT_EQ(settings.ReadSetting(*countKeys[i]), counts[i]) << i;
    }
    EXPECT_EQ(settings.ReadSetting(Setting::Giftsxtj), QStringLiteral("15"));
    EXPECT_EQ(settings.ReadSetting(Setting::Giftsotpt), QStringLiteral("20"));
    EXPECT_EQ(settings.ReadSetting(Setting::Giftdyxp), QStringLiteral("0"));
    EXPECT_EQ(settings.ReadSetting(Setting::Khwb), QStringLiteral("星星网吧"));
}

TEST_F(CounterStartupTest, AnEndRequestRunsTheExitOnceWithoutTheQuestion)
{
    {
        TestDatabase database;
    }
    // Asked to end while the login window is up: the start-up goes no further, even past a login.
    loginAs = 1;
    // The end request comes while the login is up, and the login still sets a user.
    duringLogin = [this] { startup->EndWithoutAsking(); };
    // Run returns 0 and goes no further than the exit sequence, although the login succeeded.
    EXPECT_EQ(startup->Run(), 0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(services.calls.count("LogoutSpeechService"), 1);
    // SearchGoods belongs to the services opened after a login, so its absence shows those were
    // skipped.
    EXPECT_FALSE(services.calls.contains("SearchGoods")) << services.calls.join(u',').toStdString();
    EXPECT_EQ(startup->Seats().Port(), 0) << "no seat server";
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("server.ini")).contains("sercall"));

    // Later requests, and an exit question answered meanwhile, change nothing.
    startup->EndWithoutAsking();
    startup->ConfirmExit();
    QCoreApplication::processEvents();
    EXPECT_EQ(services.calls.count("LogoutSpeechService"), 1);
}

TEST_F(CounterStartupTest, ClosingWithoutATrayAsksTheExitQuestion)
{
    {
        TestDatabase database;
    }
    loginAs = 1;
    ASSERT_EQ(startup->Run(), std::nullopt);

    window.close();
    EXPECT_TRUE(shown.isEmpty()) << "with a tray the close button only minimises";
    EXPECT_TRUE(window.isMinimized());

    // The window is restored before the tray is made unavailable, so the second close starts from
    // a normal window.
    window.ShowMainWindow();
    window.SetTrayAvailableProbe([] { return false; });
    window.close();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("您确定要退出Morlet网吧Ostrel?"));
    // Answering Ok, the exit runs from the event loop and ends with code 0.
    WaitForEnd();
    EXPECT_EQ(ended, 0);
}

TEST_F(CounterStartupTest, SeatsLeavingGoOfflineButNotThoseTheProgramEndsWith)
{
    {
        TestDatabase database;
        // One offline seat at the loopback address, the only row the update below changes.
        AddSeat(*database, QStringLiteral("127.0.0.1"), false);
    }
    loginAs = 1;
    ASSERT_EQ(startup->Run(), std::nullopt);
    Database& database = *startup->OpenedDatabase();
    QList<qint32> accepted;
    // The handler is replaced so the test learns the connection id of each accepted seat.
    startup->Dispatcher().SetHandler(MsgSeatConnected,
                                     [&](const SeatMessage& message) { accepted.append(message.connectionId); });
    // The seat registration is not wired here: the test puts the connection into the seat's row itself.
    const auto connectSeat = [&](QTcpSocket& seat) {
        seat.connectToHost(QHostAddress::LocalHost, startup->Seats().Port());
        EXPECT_TRUE(seat.waitForConnected(5000));
        const qsizetype before = accepted.size();
        WaitFor([&] { return accepted.size() > before; });
        ASSERT_GT(accepted.size(), before);
        // The statement has no condition; with a single seat row it marks that seat online under
        // this connection.
        EXPECT_TRUE(database.Execute(QStringLiteral("UPDATE computer SET online=1, CID=?"), {accepted.last()}));
    };

    QTcpSocket leaving;
    connectSeat(leaving);
    leaving.disconnectFromHost();
    // The disconnect is handled asynchronously, so the test waits until the seat goes offline.
    WaitFor([&] { return OnlineSeats(database) == 0; });
    EXPECT_EQ(OnlineSeats(database), 0) << "a seat that leaves goes offline";

    QTcpSocket staying;
    connectSeat(staying);
    EXPECT_EQ(OnlineSeats(database), 1);
    // Destroying the start-up ends the program while the second seat is still connected.
    startup.reset();
    QString error;
    // The database is opened afresh, so the flags checked are the ones the start-up left behind.
    const std::unique_ptr<Database> reopened = OpenProgramDatabase(folder.Path(), &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    EXPECT_EQ(OnlineSeats(*reopened), 1) << "the program's end leaves the flags to the next start";
}

TEST_F(CounterStartupTest, RealLoginWindowOpensTheServices)
{
    {
        TestDatabase database;
        AddSeat(*database, QStringLiteral("10.0.0.7"), true);
        ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO [user] (nam,pas,qx,log) VALUES (?,?,1,'')"),
                                      {QStringLiteral("小王"), PasswordHash(QStringLiteral("口令1"))}));
    }
    // The login window gets the system clock, as when the program runs.
    SystemClock clock;
    StartupSeams seams;
    seams.instanceName = instanceName;
    seams.seatServer.address = QStringLiteral("127.0.0.1");
    seams.seatServer.port = 0;
    // As the program does it, with a member of staff who types the password and starts a shift.
    seams.runLogin = [&](Database& database) {
        ShiftLoginWindow login(database, state, clock, &window);
        // A zero-delay shot runs once exec has started the dialog's event loop, so the controls
        // exist and the dialog is modal when they are filled in.
        QTimer::singleShot(0, &login, [&login] {
            auto* user = login.findChild<QComboBox*>(QStringLiteral("组合框1"));
            user->setCurrentIndex(user->findText(QStringLiteral("小王")));
            login.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("口令1"));
            login.findChild<QPushButton*>(QStringLiteral("开始上班"))->click();
        });
        // A refused login would wait for its message box: close whatever is still open instead of hanging.
        QTimer::singleShot(10000, &login, [] {
            for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i)
                QApplication::activeModalWidget()->close();
        });
        login.exec();
    };
    startup->SetSeams(std::move(seams));

    ASSERT_EQ(startup->Run(), std::nullopt);
    // A nonzero user and shift show the login window set them in the shared state.
    EXPECT_NE(state.currentUserId, 0);
    EXPECT_NE(state.currentShiftId, 0);
    EXPECT_EQ(window.StatusText(2), QStringLiteral("小王"));
    EXPECT_EQ(window.StatusText(4), QString::number(state.currentShiftId));
    EXPECT_EQ(OnlineSeats(*startup->OpenedDatabase()), 0);
    EXPECT_NE(startup->Seats().Port(), 0);
}

TEST_F(CounterStartupTest, WindowRequestsReachTheServices)
{
    // Run is never called: the window's requests reach the services through SetServices in the
    // fixture. Starting from the call page, the first press of 点歌平台 asks for the music list.
    window.OnToolBarClick(4); // 点歌平台
    window.OnToolBarClick(5); // 网吧抽奖
    window.OnToolBarClick(8); // 工作交班
    EXPECT_EQ(services.calls,
              (QStringList{"RefreshMusicList", "RefreshWinnersList", "RefreshParticipants", "ShowShiftHandover"}));
}

TEST(CounterExitSettingsTest, KeysOfControlsNotOnTheWindowAreLeftAlone)
{
    QWidget window;
    auto* name = new QLineEdit(QStringLiteral("星星网吧"), &window);
    name->setObjectName(QStringLiteral("网吧名字"));
    auto* minutes = new QLineEdit(QStringLiteral("abc"), &window);
    minutes->setObjectName(QStringLiteral("编辑框4"));

    // Collected from a bare widget with only two of the controls; keys whose controls are not
    // found give no entry.
    const std::vector<ExitSetting> collected = CollectExitSettings(window);
    ASSERT_EQ(collected.size(), 2u);
    // The lottery minutes come before the name.
    EXPECT_EQ(collected[0].key, &Setting::Giftsxtj);
    EXPECT_EQ(collected[0].value, QStringLiteral("0")) << "a text without leading digits reads as 0";
    EXPECT_EQ(collected[1].key, &Setting::Khwb);
    EXPECT_EQ(collected[1].value, QStringLiteral("星星网吧"));
}
