// How soon the real counter follows a library song that ends while its window thread waits in a nested event
// loop: the scheduler's one-second timer keeps ticking inside its own waits. Each run starts the counter afresh
// (RunningCounter, the scheduler running as in the program) with two library songs, a 3 s one and a 30 s one
// after it, on SDL's dummy audio driver, which plays in real time. The staff select the first song on the songs
// page and press play (歌曲控制2); a seat on 127.0.0.1 calls the waiter, and the call's announcement, with an
// 8 s prompt sound (选择框1 ticked, said once), begins at the next tick and is still running when the song ends.
//
// BM_FollowDuringCall: the song ends while the call is being announced.
//   follow_call_ms: the end of the first song (the music stream stops) to the player bar's title 歌曲计时1
//   showing the second; the median of three runs, follow_call_max_ms the slowest of them. The runs' songs end
//   0.1, 0.5 and 0.9 s after a tick of the scheduler, whose next tick starts the song, so the slowest stands
//   for a song that ends just after one. Goal 1.5 s.
// BM_FollowDuringBox: the staff open a question box during the call's announcement and leave it open over the
//   song's end. follow_box_ms and follow_box_max_ms, the same way. Goal 1.5 s.
//
// A run whose second song has not started 20 s after the first one's end fails (the box is closed then). The
// song's end and the next start are watched by a 5 ms timer of the benchmark's own, which runs in whichever
// event loop runs then and never waits: it records, and opens and answers the staff's box.

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "bench/BenchPaths.h"
#include "bench/LoopbackPeers.h"
#include "bench/OffscreenBenchMain.h"
#include "bench/RunningCounter.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/shell/CounterMainWindow.h"
#include "platform/database/Database.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int FirstSongSeconds = 3;
constexpr int SecondSongSeconds = 30;
constexpr int PromptSeconds = 8;
// Where in the scheduler's second each run's song ends: the follow waits for the next tick, so the runs cover
// a song that ends just after one, half-way and just before one.
constexpr std::chrono::milliseconds EndPhases[] = {100ms, 500ms, 900ms};
constexpr auto FollowLimit = 20s;
constexpr double GoalMs = 1500;

const QString FirstTitle = QStringLiteral("第一首");
const QString SecondTitle = QStringLiteral("第二首");

// The songs and the prompt: copies of the one-second test tone joined end to end, one playable MP3 each.
class BenchSounds
{
public:
    BenchSounds()
    {
        QFile tone(SourcePath(QStringLiteral("tests/data/sounds/tone.mp3")));
        if (!m_folder.isValid() || !tone.open(QIODevice::ReadOnly))
            return;
        const QByteArray second = tone.readAll();
        m_written = Write(FirstSong(), second, FirstSongSeconds) && Write(SecondSong(), second, SecondSongSeconds) &&
                    Write(Prompt(), second, PromptSeconds);
    }

    bool IsWritten() const { return m_written; }
    QString FirstSong() const { return m_folder.filePath(QStringLiteral("first.mp3")); }
    QString SecondSong() const { return m_folder.filePath(QStringLiteral("second.mp3")); }
    QString Prompt() const { return m_folder.filePath(QStringLiteral("prompt.mp3")); }

private:
    static bool Write(const QString& path, const QByteArray& second, int seconds)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(second.repeated(seconds)) == second.size() * seconds;
    }

    QTemporaryDir m_folder;
    bool m_written = false;
};

const BenchSounds& Sounds()
{
    static const BenchSounds sounds;
    return sounds;
}

double Milliseconds(SteadyClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A seat on a loopback address of its own that sends frames and reads nothing (the counter's few answers fit
// in the socket's buffer).
class CallingSeat
{
public:
    explicit CallingSeat(quint16 port) : m_fd(ConnectLoopbackPeer(LoopbackPeerAddress(1, 0), port)) {}
    ~CallingSeat()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CallingSeat(const CallingSeat&) = delete;
    CallingSeat& operator=(const CallingSeat&) = delete;

    bool Send(qint32 command, const QByteArray& body)
    {
        const QByteArray bytes = SeatFrameBytes(command, body);
        return m_fd >= 0 && ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }

private:
    int m_fd = -1;
};

// Watches the player bar's title and the music stream every 5 ms, in whichever event loop runs then, and only
// records: when the first song stopped, whether the wait under test held then, and when the title showed the
// second song. `look` runs at every poll too, for the staff's own actions.
class SongWatch
{
public:
    SongWatch(QLabel& title, std::function<bool()> during, std::function<void()> look)
        : m_title(&title), m_during(std::move(during)), m_look(std::move(look))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Poll(); });
    }

    // The first song has just started.
    void Start()
    {
        started = SteadyClock::now();
        m_timer.start(5);
    }

    bool FirstEnded() const { return ended != SteadyClock::time_point(); }
    bool SecondStarted() const { return followed != SteadyClock::time_point(); }
    bool GaveUp() const { return SteadyClock::now() - started > std::chrono::seconds(FirstSongSeconds) + FollowLimit; }
    double FollowMs() const { return Milliseconds(followed - ended); }

    SteadyClock::time_point started;
    SteadyClock::time_point ended;
    SteadyClock::time_point followed;
    bool endedDuring = false;

private:
    void Poll()
    {
        m_look();
        if (SecondStarted() || m_title.isNull())
            return;
        const auto now = SteadyClock::now();
        if (!FirstEnded()) {
            if (Mix_PlayingMusic()) {
                m_lastPlaying = now;
            } else {
                ended = now;
                endedDuring = m_during();
            }
        }
        if (m_title->text() != SecondTitle)
            return;
        // The gap between the songs fell between two polls: the song ended after it was last seen playing.
        if (!FirstEnded()) {
            ended = m_lastPlaying;
            endedDuring = m_during();
        }
        followed = now;
    }

    QPointer<QLabel> m_title;
    std::function<bool()> m_during;
    std::function<void()> m_look;
    QTimer m_timer;
    SteadyClock::time_point m_lastPlaying;
};

// Selects the first song's row and presses play, as the staff do, `phase` after a tick of the scheduler (the
// song's whole seconds later it ends as far after one); true when the bar shows it playing.
bool PlayFirstSong(RunningCounter& counter, std::chrono::milliseconds phase)
{
    SteadyClock::time_point tick;
    QObject tickWatch;
    QObject::connect(
        &counter.Window().SchedulerTimer(), &QTimer::timeout, &tickWatch, [&tick] { tick = SteadyClock::now(); });
    const auto giveUp = SteadyClock::now() + 3s;
    while ((tick == SteadyClock::time_point() || SteadyClock::now() < tick + phase) && SteadyClock::now() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (tick == SteadyClock::time_point())
        return false;

    QTreeWidget* list = counter.List("歌曲列表");
    auto* play = counter.Window().findChild<QToolButton*>(QStringLiteral("歌曲控制2"));
    if (list == nullptr || play == nullptr || list->topLevelItemCount() != 2 ||
        list->topLevelItem(0)->text(0) != FirstTitle)
        return false;
    list->setCurrentItem(list->topLevelItem(0));
    play->click();
    return Mix_PlayingMusic() != 0;
}

// One run: the follow in milliseconds, or why there is none. With `openBox`, the staff open a question box as
// soon as the call's announcement has begun and answer it once the next song has started.
std::optional<double> Follow(std::chrono::milliseconds phase, bool openBox, std::string& failure)
{
    RunningCounter counter(MainPage::Songs, Scheduling::On, [](Database& database) {
        database.Execute(QStringLiteral("INSERT INTO music (music,url,tim) VALUES (?,?,?),(?,?,?)"),
                         {FirstTitle,
                          Sounds().FirstSong(),
                          FirstSongSeconds,
                          SecondTitle,
                          Sounds().SecondSong(),
                          SecondSongSeconds});
    });
    CounterMainWindow& window = counter.Window();
    auto* promptSwitch = window.findChild<QCheckBox*>(QStringLiteral("选择框1"));
    auto* prompt = window.findChild<QLineEdit*>(QStringLiteral("设置呼叫提示音"));
    auto* count = window.findChild<QComboBox*>(QStringLiteral("设置呼叫播报次数"));
    auto* onlyRequested = window.findChild<QCheckBox*>(QStringLiteral("选择框9"));
    auto* title = window.findChild<QLabel*>(QStringLiteral("歌曲计时1"));
    if (!counter.IsRunning() || !promptSwitch || !prompt || !count || !onlyRequested || !title) {
        failure = "the counter did not start";
        return std::nullopt;
    }
    promptSwitch->setChecked(true);
    prompt->setText(Sounds().Prompt());
    count->setEditText(QStringLiteral("1"));
    onlyRequested->setChecked(false); // the library plays on by itself
    CallingSeat seat(counter.port);
    if (!seat.Send(MsgSeatHello, QByteArray("PC-01"))) {
        failure = "the seat could not connect";
        return std::nullopt;
    }

    QPointer<QMessageBox> box;
    bool boxOpened = false;
    const CounterState& state = counter.State();
    SongWatch watch(
        *title,
        [&] { return openBox ? !box.isNull() && box->isVisible() : state.announcementBusy; },
        [&] {
            // The staff's question, opened by a click handled inside the announcement's wait; answered once the
            // next song has started, or when it never does.
            if (openBox && state.announcementBusy && !std::exchange(boxOpened, true)) {
                QTimer::singleShot(0, &window, [&] {
                    QMessageBox question(QMessageBox::Question,
                                         QStringLiteral("信息："),
                                         QStringLiteral("是否确定要删除这条记录?"),
                                         QMessageBox::Yes | QMessageBox::No,
                                         &window);
                    box = &question;
                    question.exec();
                });
            }
            if (!box.isNull() && (watch.SecondStarted() || watch.GaveUp()))
                box->done(QMessageBox::No);
        });
    if (!PlayFirstSong(counter, phase)) {
        failure = "the first song did not start";
        return std::nullopt;
    }
    watch.Start();
    // The next tick announces the call, within a second: its prompt alone outlasts the song.
    if (!seat.Send(MsgCallWaiter, QByteArray())) {
        failure = "the seat could not call";
        return std::nullopt;
    }
    // Control comes back here only once the announcement has ended.
    while (!watch.SecondStarted() && !watch.GaveUp())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!watch.SecondStarted()) {
        failure = "the next song did not start within 20 s";
        return std::nullopt;
    }
    if (!watch.endedDuring) {
        failure = openBox ? "the first song did not end while the box was open"
                          : "the first song did not end during the call's announcement";
        return std::nullopt;
    }
    return watch.FollowMs();
}

void ReportFollows(benchmark::State& state, bool openBox, const std::string& name)
{
    // The program's own audio stays silent here, and a box closing must not end the loops the counter waits in.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication::setQuitOnLastWindowClosed(false);
    if (!Sounds().IsWritten()) {
        state.SkipWithError("the sounds could not be written");
        return;
    }
    for (auto _ : state) {
        std::vector<double> follows;
        for (const std::chrono::milliseconds phase : EndPhases) {
            std::string failure;
            const std::optional<double> follow = Follow(phase, openBox, failure);
            if (!follow) {
                state.SkipWithError(("run " + std::to_string(follows.size() + 1) + ": " + failure).c_str());
                return;
            }
            follows.push_back(*follow);
        }
        std::sort(follows.begin(), follows.end());
        state.counters[name + "_ms"] = follows[follows.size() / 2];
        state.counters[name + "_max_ms"] = follows.back();
        state.counters["goal_met"] = follows.back() <= GoalMs ? 1 : 0;
    }
}

void BM_FollowDuringCall(benchmark::State& state)
{
    ReportFollows(state, false, "follow_call");
}

void BM_FollowDuringBox(benchmark::State& state)
{
    ReportFollows(state, true, "follow_box");
}

} // namespace

BENCHMARK(BM_FollowDuringCall)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FollowDuringBox)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
