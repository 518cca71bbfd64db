// The real counter at a café's scale: its windows offscreen over a temporary program folder (database with
// the programs' settings: WAL, synchronous=FULL), a staff member logged in through the shift login, the page
// under test shown, and seats on loopback addresses of their own (127.x.y.z) talking to the seat server on
// 127.0.0.1.
//
// BM_HelloRush/3 and /0: 1,000 seats connect at once and say hello, with the seat page (3) or the calls page
//   (0) shown. hello_rush_s: first connect to the last 152 with every seat's row online (in the seat list
//   when it is shown, else in `computer`); the median of three runs. Goal 0.5 s.
// BM_CallRush: 500 registered seats press call at once, calls page shown. call_rush_s: the calls sent to the
//   last 11 with all 500 rows stored and listed. Goal 0.5 s.
// BM_SteadyLoad: 1,000 seats connected, 33 hellos and 5 calls a second for 20 s, seat page shown.
//   busy_share: the window thread's time in event handling over the time. Goal < 10 %.
// BM_HostileFlood: 200 hostile connections, each from its own address, of six kinds (garbage, bad lengths,
//   1 MiB frames, one byte at a time, never reading, cut off mid-frame; each reconnects when closed) beside
//   50 good seats that say hello and call every second and reconnect every 5 s, for 15 s, calls page shown.
//   answer_p95_ms: a good seat's request to its answer; connects_refused: good connection attempts refused,
//   closed by the counter or without a connection within 3 s; calls_lost: good calls answered but not
//   stored. Goals 1 s, none and none.
// The counter's memory under the same flood is measured by SeatServerFloodBench, with the seat server in a
// process of its own, so that the flooding clients' buffers are not counted with it.
//
// The scheduler's one-second timer is stopped: its announcements would speak every stored call and hold the
// window thread for reasons other than the seats.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "bench/HostileBytes.h"
#include "bench/LoopbackPeers.h"
#include "bench/RunningCounter.h"
#include "common/protocol/FrameCutter.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "counter/core/shell/CounterMainWindow.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The window thread's time inside event handling, summed over the outermost deliveries.
class MeasuredApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++m_depth;
        const auto start = SteadyClock::now();
        const bool result = QApplication::notify(receiver, event);
        busy += SteadyClock::now() - start;
        --m_depth;
        return result;
    }

    SteadyClock::duration busy{};

private:
    int m_depth = 0;
};

// A non-blocking connect from 127.group.(i / 250).(i % 250 + 1); -1 when the socket cannot be made.
int StartConnect(int group, int index, quint16 port)
{
    const int fd = ConnectLoopbackPeer(LoopbackPeerAddress(group, index), port, PeerConnect::Started);
    const int one = 1;
    if (fd >= 0)
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

QByteArray Frame(qint32 command, const QByteArray& body)
{
    return SeatFrameBytes(command, body);
}

// One seat's socket as the crowd drives it.
struct LoadSeat
{
    int group = 1;
    int index = 0;
    int fd = -1;
    bool connected = false;
    SteadyClock::time_point connectStarted;
    FrameCutter cutter{MaxFrameLengthFromCounter};
    QByteArray pending;
    std::function<void(LoadSeat&)> onConnected;
    std::function<void(LoadSeat&, qint32 command)> onFrame;
    std::function<void(LoadSeat&)> onClosed;
    bool cutsFrames = true; // false: its bytes are not read as frames (a hostile seat)
    bool reads = true;      // false: never reads what the counter sends
};

// Drives seats from a thread of its own with poll(); `tick` runs every pass (at least every millisecond).
class Crowd
{
public:
    explicit Crowd(quint16 port) : m_port(port) {}

    quint16 Port() const { return m_port; }
    std::vector<std::unique_ptr<LoadSeat>>& Seats() { return m_seats; }

    void Connect(LoadSeat& seat)
    {
        if (seat.fd >= 0)
            ::close(seat.fd);
        seat.fd = StartConnect(seat.group, seat.index, m_port);
        seat.connected = false;
        seat.connectStarted = SteadyClock::now();
        seat.cutter = FrameCutter(MaxFrameLengthFromCounter);
        seat.pending.clear();
    }

    void Close(LoadSeat& seat)
    {
        if (seat.fd >= 0)
            ::close(seat.fd);
        seat.fd = -1;
        seat.connected = false;
    }

    void Send(LoadSeat& seat, const QByteArray& bytes) { seat.pending += bytes; }

    // Runs until `done` holds or the deadline passes; true when done.
    bool Run(const std::function<bool()>& done, SteadyClock::time_point deadline, const std::function<void()>& tick)
    {
        while (!done()) {
            if (SteadyClock::now() > deadline)
                return false;
            if (tick)
                tick();
            Poll();
        }
        return true;
    }

private:
    void Poll()
    {
        std::vector<pollfd> entries;
        // A seat that never reads is asked only about its end and room to send.
        std::vector<LoadSeat*> owners;
        entries.reserve(m_seats.size());
        for (const auto& seat : m_seats) {
            if (seat->fd < 0)
                continue;
            const bool wantsOut = !seat->connected || !seat->pending.isEmpty();
            entries.push_back({seat->fd, short((seat->reads ? POLLIN : 0) | (wantsOut ? POLLOUT : 0)), 0});
            owners.push_back(seat.get());
        }
        if (::poll(entries.data(), entries.size(), 1) <= 0)
            return;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            LoadSeat& seat = *owners[i];
            const short events = entries[i].revents;
            if (events == 0 || seat.fd != entries[i].fd)
                continue;
            if (!seat.connected && (events & (POLLOUT | POLLERR | POLLHUP))) {
                int error = 0;
                socklen_t length = sizeof error;
                ::getsockopt(seat.fd, SOL_SOCKET, SO_ERROR, &error, &length);
                if (error != 0) {
                    Closed(seat);
                    continue;
                }
                seat.connected = true;
                if (seat.onConnected)
                    seat.onConnected(seat);
            }
            if (seat.connected && !seat.pending.isEmpty() && (events & POLLOUT)) {
                const ssize_t sent =
                    ::send(seat.fd, seat.pending.constData(), size_t(seat.pending.size()), MSG_NOSIGNAL);
                if (sent > 0)
                    seat.pending.remove(0, sent);
            }
            if (seat.connected && seat.reads && (events & (POLLIN | POLLHUP | POLLERR)))
                Receive(seat);
            else if (seat.connected && !seat.reads && (events & (POLLHUP | POLLERR)))
                Closed(seat);
        }
    }

    void Receive(LoadSeat& seat)
    {
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::recv(seat.fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                if (seat.cutsFrames) {
                    seat.cutter.Feed(QByteArrayView(buffer, got), [&seat](const SeatFrameView& frame) {
                        if (seat.onFrame)
                            seat.onFrame(seat, frame.command);
                    });
                }
                continue;
            }
            if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                Closed(seat);
            return;
        }
    }

    void Closed(LoadSeat& seat)
    {
        Close(seat);
        if (seat.onClosed)
            seat.onClosed(seat);
    }

    quint16 m_port;
    std::vector<std::unique_ptr<LoadSeat>> m_seats;
};

// Runs the window thread's events while `work` runs on a thread of its own.
void ServeWhile(const std::function<void()>& work, const std::function<void()>& poll = {})
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (poll)
            poll();
    }
    worker.join();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

MeasuredApplication& App()
{
    return *static_cast<MeasuredApplication*>(QCoreApplication::instance());
}

double Seconds(SteadyClock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Connects `count` seats of group 1 and has each say hello on connect; returns when all have their 152.
// `listDone` is asked on the window thread while the seats work.
struct HelloRushResult
{
    bool ok = false;
    SteadyClock::time_point start;
    SteadyClock::time_point lastMarquee;
};

HelloRushResult HelloRush(Crowd& crowd, int count, const std::function<void()>& windowPoll)
{
    HelloRushResult result;
    std::atomic<int> marquees = 0;
    for (int i = 0; i < count; ++i) {
        auto seat = std::make_unique<LoadSeat>();
        seat->group = 1;
        seat->index = i;
        seat->onConnected = [&crowd](LoadSeat& s) {
            crowd.Send(
                s, Frame(MsgSeatHello, QStringLiteral("PC-%1").arg(s.index + 1, 4, 10, QLatin1Char('0')).toLatin1()));
        };
        seat->onFrame = [&](LoadSeat&, qint32 command) {
            if (command == MsgLotteryMarquee) {
                ++marquees;
                result.lastMarquee = SteadyClock::now();
            }
        };
        crowd.Seats().push_back(std::move(seat));
    }
    ServeWhile(
        [&] {
            result.start = SteadyClock::now();
            for (auto& seat : crowd.Seats())
                crowd.Connect(*seat);
            result.ok = crowd.Run([&] { return marquees == count; }, result.start + 60s, {});
        },
        windowPoll);
    return result;
}

void BM_HelloRush(benchmark::State& state)
{
    const int page = int(state.range(0));
    constexpr int Seats = 1000;
    for (auto _ : state) {
        RunningCounter counter(page, Scheduling::Off);
        if (!counter.IsRunning()) {
            state.SkipWithError("the counter did not start");
            return;
        }
        QTreeWidget* seatList = counter.List("机器列表");
        SteadyClock::time_point rowsOnlineAt;
        const auto rowsOnline = [&] {
            if (page != MainPage::Seats)
                return counter.Count(QStringLiteral("SELECT COUNT(*) FROM computer WHERE online=1")) == Seats;
            if (seatList->topLevelItemCount() != Seats)
                return false;
            for (int row = 0; row < Seats; ++row) {
                if (seatList->topLevelItem(row)->data(0, Qt::UserRole + 1).toInt() != 1 ||
                    seatList->topLevelItem(row)->text(0).isEmpty())
                    return false;
            }
            return true;
        };
        Crowd crowd(counter.port);
        const HelloRushResult rush = HelloRush(crowd, Seats, [&] {
            if (rowsOnlineAt == SteadyClock::time_point() && rowsOnline())
                rowsOnlineAt = SteadyClock::now();
        });
        const auto waitUntil = SteadyClock::now() + 60s;
        while (rowsOnlineAt == SteadyClock::time_point() && SteadyClock::now() < waitUntil) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (rowsOnline())
                rowsOnlineAt = SteadyClock::now();
        }
        if (!rush.ok || rowsOnlineAt == SteadyClock::time_point()) {
            state.SkipWithError("a seat missed its welcome or its row");
            return;
        }
        const double seconds = Seconds(std::max(rush.lastMarquee, rowsOnlineAt) - rush.start);
        state.counters["hello_rush_s"] = seconds;
        state.counters["last_152_s"] = Seconds(rush.lastMarquee - rush.start);
        state.counters["rows_online_s"] = Seconds(rowsOnlineAt - rush.start);
        state.counters["goal_met"] = seconds <= 0.5 ? 1 : 0;
        for (auto& seat : crowd.Seats())
            crowd.Close(*seat);
    }
}

void BM_CallRush(benchmark::State& state)
{
    constexpr int Seats = 500;
    for (auto _ : state) {
        RunningCounter counter(MainPage::Calls, Scheduling::Off);
        if (!counter.IsRunning()) {
            state.SkipWithError("the counter did not start");
            return;
        }
        Crowd crowd(counter.port);
        if (!HelloRush(crowd, Seats, {}).ok) {
            state.SkipWithError("the seats did not register");
            return;
        }
        QTreeWidget* callList = counter.List("呼叫列表");
        std::atomic<int> cooldowns = 0;
        SteadyClock::time_point lastCooldown;
        SteadyClock::time_point start;
        for (auto& seat : crowd.Seats()) {
            seat->onFrame = [&](LoadSeat&, qint32 command) {
                if (command == MsgCallCooldown) {
                    ++cooldowns;
                    lastCooldown = SteadyClock::now();
                }
            };
        }
        SteadyClock::time_point listedAt;
        const auto listed = [&] {
            return callList->topLevelItemCount() == Seats &&
                   counter.Count(QStringLiteral("SELECT COUNT(*) FROM [call]")) == Seats;
        };
        bool ok = false;
        ServeWhile(
            [&] {
                start = SteadyClock::now();
                for (auto& seat : crowd.Seats())
                    crowd.Send(*seat, Frame(MsgCallWaiter, QByteArray("\xc0\xb4\xc6\xbf\xcb\xae"))); // 来瓶水
                ok = crowd.Run([&] { return cooldowns == Seats; }, start + 60s, {});
            },
            [&] {
                if (listedAt == SteadyClock::time_point() && listed())
                    listedAt = SteadyClock::now();
            });
        const auto waitUntil = SteadyClock::now() + 30s;
        while (listedAt == SteadyClock::time_point() && SteadyClock::now() < waitUntil) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (listed())
                listedAt = SteadyClock::now();
        }
        if (!ok || listedAt == SteadyClock::time_point()) {
            state.SkipWithError("a call was not answered, stored or listed");
            return;
        }
        const double seconds = Seconds(std::max(lastCooldown, listedAt) - start);
        state.counters["call_rush_s"] = seconds;
        state.counters["last_11_s"] = Seconds(lastCooldown - start);
        state.counters["calls_listed_s"] = Seconds(listedAt - start);
        state.counters["goal_met"] = seconds <= 0.5 ? 1 : 0;
        for (auto& seat : crowd.Seats())
            crowd.Close(*seat);
    }
}

void BM_SteadyLoad(benchmark::State& state)
{
    constexpr int Seats = 1000;
    constexpr auto Duration = 20s;
    constexpr int HellosPerSecond = 33;
    constexpr int CallsPerSecond = 5;
    for (auto _ : state) {
        RunningCounter counter(MainPage::Seats, Scheduling::Off);
        if (!counter.IsRunning()) {
            state.SkipWithError("the counter did not start");
            return;
        }
        Crowd crowd(counter.port);
        if (!HelloRush(crowd, Seats, {}).ok) {
            state.SkipWithError("the seats did not register");
            return;
        }
        // Let the rush's refills settle before measuring.
        const auto settle = SteadyClock::now() + 1s;
        while (SteadyClock::now() < settle)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

        std::atomic<int> answers = 0;
        for (auto& seat : crowd.Seats())
            seat->onFrame = [&answers](LoadSeat&, qint32) { ++answers; };
        int hellos = 0;
        int calls = 0;
        const SteadyClock::duration busyBefore = App().busy;
        const auto start = SteadyClock::now();
        ServeWhile([&] {
            crowd.Run(
                [] { return false; },
                start + Duration,
                [&] {
                    const double elapsed = Seconds(SteadyClock::now() - start);
                    while (hellos < int(elapsed * HellosPerSecond)) {
                        LoadSeat& seat = *crowd.Seats()[std::size_t(hellos % Seats)];
                        crowd.Send(
                            seat,
                            Frame(MsgSeatHello,
                                  QStringLiteral("PC-%1").arg(seat.index + 1, 4, 10, QLatin1Char('0')).toLatin1()));
                        ++hellos;
                    }
                    while (calls < int(elapsed * CallsPerSecond)) {
                        LoadSeat& seat = *crowd.Seats()[std::size_t((calls * 37) % Seats)];
                        crowd.Send(seat, Frame(MsgCallWaiter, QByteArray("\xc0\xb4\xc6\xbf\xcb\xae")));
                        ++calls;
                    }
                });
        });
        const SteadyClock::duration elapsed = SteadyClock::now() - start;
        const double busyShare = Seconds(App().busy - busyBefore) / Seconds(elapsed);
        state.counters["busy_share"] = busyShare;
        state.counters["hellos"] = hellos;
        state.counters["calls"] = calls;
        state.counters["answers"] = answers.load();
        state.counters["goal_met"] = busyShare < 0.10 ? 1 : 0;
        for (auto& seat : crowd.Seats())
            crowd.Close(*seat);
    }
}

struct FloodResult
{
    double answerP95Ms = 0;
    int answers = 0;
    int connects = 0;
    int refused = 0;
    int callsAnswered = 0;
    qint64 callsStored = 0;
    double busyShare = 0;
};

FloodResult RunHostileFlood(RunningCounter& counter, std::chrono::seconds duration)
{
    constexpr int Hostile = 200;
    constexpr int Good = 50;
    constexpr auto ConnectTimeout = 3s;
    Crowd crowd(counter.port);
    std::mt19937 random(15);
    std::vector<double> latencies;
    FloodResult result;
    struct GoodState
    {
        SteadyClock::time_point asked;     // the request waiting for its answer
        qint32 awaited = 0;                // its answer's command
        SteadyClock::time_point nextAsk;   // when the next request goes
        SteadyClock::time_point reconnect; // when the seat connects anew
        bool leaving = false;              // the seat hangs up itself
    };
    std::vector<GoodState> good(Good);
    struct HostileState
    {
        QByteArray slow; // what a one-byte-at-a-time peer still has to send
        bool sent = false;
    };
    std::vector<HostileState> hostile(Hostile);

    for (int i = 0; i < Hostile; ++i) {
        auto seat = std::make_unique<LoadSeat>();
        seat->group = 3;
        seat->index = i;
        seat->cutsFrames = false;
        seat->reads = i % HostileKinds != NeverReads;
        seat->onConnected = [&hostile, i](LoadSeat&) { hostile[std::size_t(i)] = {}; };
        seat->onClosed = [&crowd](LoadSeat& s) { crowd.Connect(s); };
        crowd.Seats().push_back(std::move(seat));
    }
    for (int i = 0; i < Good; ++i) {
        auto seat = std::make_unique<LoadSeat>();
        seat->group = 2;
        seat->index = i;
        seat->onConnected = [&, i](LoadSeat& s) {
            ++result.connects;
            good[std::size_t(i)].asked = SteadyClock::now();
            good[std::size_t(i)].awaited = MsgLotteryMarquee;
            crowd.Send(s, Frame(MsgSeatHello, QStringLiteral("GOOD-%1").arg(i).toLatin1()));
        };
        seat->onFrame = [&, i](LoadSeat& s, qint32 command) {
            GoodState& g = good[std::size_t(i)];
            if (g.awaited == 0 || command != g.awaited)
                return;
            const auto now = SteadyClock::now();
            latencies.push_back(std::chrono::duration<double, std::milli>(now - g.asked).count());
            if (command == MsgLotteryMarquee) {
                g.asked = now;
                g.awaited = MsgCallCooldown;
                crowd.Send(s, Frame(MsgCallWaiter, QByteArray("help")));
            } else {
                ++result.callsAnswered;
                g.awaited = 0;
                g.nextAsk = now + 1s;
            }
        };
        seat->onClosed = [&, i](LoadSeat&) {
            // The counter hung up on a good seat: a refusal.
            ++result.refused;
            good[std::size_t(i)].awaited = 0;
        };
        crowd.Seats().push_back(std::move(seat));
    }

    const SteadyClock::duration busyBefore = App().busy;
    const auto start = SteadyClock::now();
    ServeWhile([&] {
        for (auto& seat : crowd.Seats())
            crowd.Connect(*seat);
        for (GoodState& g : good)
            g.reconnect = start + 5s + std::chrono::milliseconds(random() % 5000);
        crowd.Run([] { return false; },
                  start + duration,
                  [&] {
                      const auto now = SteadyClock::now();
                      for (int i = 0; i < Hostile; ++i) {
                          LoadSeat& seat = *crowd.Seats()[std::size_t(i)];
                          HostileState& h = hostile[std::size_t(i)];
                          const int kind = i % HostileKinds;
                          if (!seat.connected || seat.pending.size() >= 16384)
                              continue;
                          switch (kind) {
                          case OneByteAtATime:
                              if (h.slow.isEmpty())
                                  h.slow = HostileBytes(kind, random);
                              crowd.Send(seat, h.slow.left(1));
                              h.slow.remove(0, 1);
                              break;
                          case CutMidFrame:
                              if (!h.sent) {
                                  crowd.Send(seat, HostileBytes(kind, random));
                                  h.sent = true;
                              } else if (seat.pending.isEmpty()) {
                                  crowd.Close(seat);
                                  crowd.Connect(seat);
                              }
                              break;
                          default:
                              crowd.Send(seat, HostileBytes(kind, random));
                              break;
                          }
                      }
                      for (int i = 0; i < Good; ++i) {
                          LoadSeat& seat = *crowd.Seats()[std::size_t(Hostile + i)];
                          GoodState& g = good[std::size_t(i)];
                          if (!seat.connected && seat.fd >= 0 && now - seat.connectStarted > ConnectTimeout) {
                              ++result.refused;
                              crowd.Connect(seat);
                              continue;
                          }
                          if (seat.fd < 0) {
                              crowd.Connect(seat);
                              continue;
                          }
                          if (seat.connected && g.awaited == 0 && now >= g.nextAsk) {
                              g.asked = now;
                              g.awaited = MsgLotteryMarquee;
                              crowd.Send(seat, Frame(MsgSeatHello, QStringLiteral("GOOD-%1").arg(i).toLatin1()));
                          }
                          if (seat.connected && now >= g.reconnect) {
                              if (g.awaited != 0)
                                  latencies.push_back(std::chrono::duration<double, std::milli>(now - g.asked).count());
                              g.awaited = 0;
                              g.reconnect = now + 5s;
                              crowd.Connect(seat);
                          }
                      }
                  });
    });
    std::sort(latencies.begin(), latencies.end());
    result.answerP95Ms =
        latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, latencies.size() * 95 / 100)];
    result.answers = int(latencies.size());
    result.busyShare = Seconds(App().busy - busyBefore) / Seconds(SteadyClock::now() - start);
    for (auto& seat : crowd.Seats())
        crowd.Close(*seat);
    // Let the closes reach the window thread before the rows are counted.
    const auto settle = SteadyClock::now() + 2s;
    while (SteadyClock::now() < settle)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    result.callsStored =
        counter.Count(QStringLiteral("SELECT COUNT(*) FROM [call] WHERE [class]=2 AND ip LIKE '127.2.%'"));
    return result;
}

void ReportFlood(benchmark::State& state, const FloodResult& flood)
{
    state.counters["answer_p95_ms"] = flood.answerP95Ms;
    state.counters["answers"] = flood.answers;
    state.counters["connects"] = flood.connects;
    state.counters["connects_refused"] = flood.refused;
    state.counters["calls_answered"] = flood.callsAnswered;
    state.counters["calls_lost"] = double(std::max<qint64>(0, flood.callsAnswered - flood.callsStored));
    state.counters["busy_share"] = flood.busyShare;
}

void BM_HostileFlood(benchmark::State& state)
{
    for (auto _ : state) {
        RunningCounter counter(MainPage::Calls, Scheduling::Off);
        if (!counter.IsRunning()) {
            state.SkipWithError("the counter did not start");
            return;
        }
        const FloodResult flood = RunHostileFlood(counter, 15s);
        ReportFlood(state, flood);
        state.counters["goal_met"] =
            flood.answerP95Ms <= 1000 && flood.refused == 0 && flood.callsAnswered <= flood.callsStored ? 1 : 0;
    }
}

} // namespace

// Three runs each: the rush's figure is their median (the _median line), as one run swings with the disk.
BENCHMARK(BM_HelloRush)
    ->Arg(MainPage::Seats)
    ->Arg(MainPage::Calls)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallRush)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteadyLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileFlood)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RaiseOpenFileLimit();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    MeasuredApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
