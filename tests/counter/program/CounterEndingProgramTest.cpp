#include "counter/CounterProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "counter/core/startup/CounterStartup.h"
#include "platform/database/Database.h"
#include "platform/widgets/WaitWithEvents.h"
#include "tests/counter/program/ProgramTestSeams.h"
#include "tests/platform/speech/fake_msc/FakeMscControl.h"
#include "tests/support/FindChild.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Limit = std::chrono::seconds(5);

// The counter as main builds it, with the fake network speech library, asked to end by SIGTERM while one
// of its loops waits: every one of them lets the exit run within five seconds.
class CounterEndingProgramTest : public ::testing::Test
{
protected:
    CounterEndingProgramTest()
    {
        StartupSeams seams = ProgramTestSeams(QStringLiteral("counter-ending-test-"));
        seams.showMessage = [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons) {
            m_shown << text;
            if (m_whileShown)
                m_whileShown(text);
            return QMessageBox::Ok;
        };
        seams.runLogin = [this](Database&) { m_program.State().currentUserId = 1; };
        seams.endProcess = [this](int) { m_ended = true; };
        m_program.SetSeams(std::move(seams));
    }

    void Start()
    {
        ASSERT_EQ(m_program.Run(), std::nullopt);
        m_window.SchedulerTimer().stop();
    }

    // SIGTERM from the event loop of whatever waits `ms` from now.
    void SigtermIn(int ms)
    {
        QTimer::singleShot(ms, &m_window, [] { ::kill(::getpid(), SIGTERM); });
    }

    // SIGTERM from the event loop of whatever waits, once a log-in is blocked in the fake library (on a
    // loaded machine its thread may take a while to get there); the time of the signal in `sent`.
    void SigtermOnceLogInHeld(Clock::time_point& sent)
    {
        auto* poll = new QTimer(&m_window);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, &sent] {
            if (m_msc.HeldCalls() == 0)
                return;
            poll->stop();
            sent = Clock::now();
            ::kill(::getpid(), SIGTERM);
        });
        poll->start();
    }

    // `act` returns while the program ends: the exit has run within the limit from the start.
    void ExpectEndedInTime(const std::function<void()>& act)
    {
        const Clock::time_point started = Clock::now();
        act();
        EXPECT_LT(Clock::now() - started, Limit) << "the waiting loop held on";
        EXPECT_TRUE(WaitUntil([this] { return m_ended; }, std::chrono::seconds(2))) << "the exit ran";
    }

    template <typename T> T* Find(const char* name) { return FindChild<T>(m_window, name); }

    // The database and the fake library's settings, before the program reads them.
    static bool Prepare(const QString& folder)
    {
        {
            TestDatabase database;
        }
        const SettingsStore store(SettingsStore::FilePathIn(folder));
        return store.WriteSetting(Setting::Msclib, FakeMscControl::LibraryPath()) &&
               store.WriteSetting(Setting::Mscappid, QStringLiteral("5ec7e7ab"));
    }

    TempProgramFolder m_folder;
    // Outlives the program: a log-in the program left behind is let go once the program is gone, and the
    // test ends when it has left the fake.
    FakeMscControl m_msc;
    bool m_prepared = Prepare(m_folder.Path());
    CounterProgram m_program{m_folder.Path()};
    CounterMainWindow& m_window = m_program.Window();
    QStringList m_shown;
    std::function<void(const QString&)> m_whileShown;
    bool m_ended = false;
};

TEST_F(CounterEndingProgramTest, DuringTheNetworkSpeechLogIn)
{
    ASSERT_TRUE(m_prepared);
    m_msc.Hold("MSPLogin"); // the service does not answer
    Clock::time_point signalled = Clock::time_point::max();
    SigtermOnceLogInHeld(signalled);
    EXPECT_EQ(m_program.Run(), 0) << "the start-up ends where it was";
    ASSERT_NE(signalled, Clock::time_point::max()) << "the log-in reached the library";
    EXPECT_LT(Clock::now() - signalled, Limit);
    EXPECT_FALSE(m_msc.LoggedIn());
}

TEST_F(CounterEndingProgramTest, DuringANetworkSynthesis)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_msc.LoggedIn());
    Find<QRadioButton>("设置单选网络引擎")->click();
    Find<QLineEdit>("设置缓存路径")->setText(m_folder.FilePath(QStringLiteral("cache")));
    m_msc.Hold("QTTSAudioGet"); // the audio never comes
    SigtermIn(300);
    ExpectEndedInTime([this] { Find<QPushButton>("设置预听按钮")->click(); });
    EXPECT_EQ(m_msc.OpenSessions(), 0) << "the session was ended";
}

TEST_F(CounterEndingProgramTest, WhileAddingAFolderOfSongs)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    constexpr int Songs = 200;
    const QString folder = m_folder.FilePath(QStringLiteral("songs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int song = 0; song < Songs; ++song)
        ASSERT_TRUE(QFile::copy(QStringLiteral(CAFE_SOURCE_DIR_DEFAULT "/tests/data/sounds/tone.mp3"),
                                folder + QStringLiteral("/%1.mp3").arg(song, 3, 10, QLatin1Char('0'))));
    // The staff choose the folder; the signal comes as the files are being added.
    QTimer::singleShot(100, &m_window, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(folder);
        SigtermIn(0);
        static_cast<QDialog*>(dialog)->accept(); // 选择 with the folder shown
    });
    ExpectEndedInTime([this] { Find<QAction>("添加歌曲文件夹")->trigger(); });
    const std::optional<RecordSet> added =
        m_program.Startup().OpenedDatabase()->Query(QStringLiteral("SELECT count(*) FROM music"));
    ASSERT_TRUE(added);
    EXPECT_LT(added->Integer(0), Songs / 2) << "the rest is left";
}

TEST_F(CounterEndingProgramTest, WhileClearingTheSpeechCache)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    constexpr int Files = 2000;
    const QString cache = m_folder.FilePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(cache));
    for (int file = 0; file < Files; ++file) {
        QFile wav(cache + QStringLiteral("/%1.WAV").arg(file, 5, 16, QLatin1Char('0')).toUpper());
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    }
    Find<QLineEdit>("设置缓存路径")->setText(cache);
    SigtermIn(0);
    ExpectEndedInTime([this] { Find<QPushButton>("按钮20")->click(); });
    EXPECT_GT(QDir(cache).entryList(QDir::Files).size(), Files / 2) << "the rest is left";
    EXPECT_TRUE(m_shown.isEmpty()) << "no count shown to a program that ends";
}

// Names typed for the participants while a roll runs wait in their window behind the message
// "正在抽奖,抽奖结束后才能添加参与者!"; the program asked to end then closes the window for good.
TEST_F(CounterEndingProgramTest, WhileTheDrawRunningMessageIsShown)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_window.OnToolBarClick(5);
    Find<QCheckBox>("抽奖自动停")->setChecked(false); // the roll waits for Enter
    auto* level = Find<QComboBox>("抽奖奖项");
    level->addItem(QStringLiteral("一等奖"));
    level->setCurrentIndex(0);
    Find<QLineEdit>("编辑奖品名称")->setText(QStringLiteral("奖杯"));
    auto* participants = Find<QTreeWidget>("抽奖列表");
    participants->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("散客")}));

    // The signal comes while the message is up.
    m_whileShown = [this](const QString&) {
        ::kill(::getpid(), SIGTERM);
        WaitUntil([] { return WaitsEnding(); }, std::chrono::seconds(2));
    };
    int windowsShown = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || qstrcmp(modal->metaObject()->className(), "AddParticipantsWindow") != 0)
            return;
        ++windowsShown;
        if (windowsShown > 1) { // opened again: closed here, so that the test ends
            modal->close();
            return;
        }
        modal->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->setPlainText(QStringLiteral("张三"));
        modal->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    });
    poll.start();
    QTimer::singleShot(300, &m_window, [&] {
        ASSERT_TRUE(m_program.State().drawRunning);
        participants->findChild<QMenu*>(QStringLiteral("抽奖"))->actions().first()->trigger(); // 添加(&T)
    });
    ExpectEndedInTime([this] { Find<QPushButton>("抽奖开始")->click(); });
    EXPECT_EQ(m_shown.value(0), QStringLiteral("正在抽奖,抽奖结束后才能添加参与者!"));
    EXPECT_EQ(windowsShown, 1) << "the window does not come back once the program ends";
    EXPECT_EQ(participants->topLevelItemCount(), 1);
}

} // namespace
