// The seat server under a café's rush: 500 seats, connected, each send a hello and a call within one second
// (and, as a harder case, all at the same moment).
// The counter's one window thread registers every seat, answers every hello with the welcome and every call
// with the cooldown, and stores every row. Goal: all 500 rows of `computer` named, all 500 calls stored and
// every answer (12 on connect, 150, 151, 152, 11) at its seat within 3 s of the first hello.
//
// The seats connect from loopback addresses of their own (127.1.x.y), so that each is a seat of its own in
// the registry, and talk only to the server on 127.0.0.1. The database lives in a temporary folder with the
// programs' settings (WAL, synchronous=FULL): every stored row includes its fsync.
//
// Counters: answers_s (first hello to the last answer), tail_s (last hello to the last answer), connect_s
// (500 connections with their call buttons), rows_ok (1 when every row is stored as it should be), goal_met
// (1 when answers_s is within the 3 s).
//
// BM_OutsideWriteLock: another program (the back office in a long export, a backup, an sqlite shell) holds
// the write lock on the same file for 15 s, through a connection of its own with the same key, while 100
// registered seats keep asking for the goods list (5 a second) and call (one new seat every 200 ms). Goals:
// every goods list answered within 1 s (goods_max_s), the window thread never held for 1 s (window_gap_s:
// the longest gap of a 10 ms timer on it during the lock), and every call made during the lock stored and
// confirmed within 30 s of the release (confirm_s: release to the last confirmation; calls_ok).

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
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

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/BenchPaths.h"
#include "bench/LoopbackPeers.h"
#include "common/Clock.h"
#include "common/protocol/FrameContext.h"
#include "common/protocol/FrameCutter.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/contracts/ShopServices.h"
#include "counter/core/handlers/ClientRequestHandler.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatCloseHandler.h"
#include "counter/core/seatserver/SeatServer.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int SeatCount = 500;
constexpr int AnswersPerSeat = 5; // 12 on connect; 150, 151, 152 to the hello; 11 to the call
constexpr auto AnswerGoal = std::chrono::seconds(3);
constexpr auto GiveUp = std::chrono::seconds(30);

std::unique_ptr<SqlCipherDatabase> CreateDatabase(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("data"));
    auto database = SqlCipherDatabase::Create(folder + QStringLiteral("/data/data.db"), DatabaseKey::Read(folder));
    if (!database || !CreateSchema(*database))
        return nullptr;
    return database;
}

struct LoadSeat
{
    int fd = -1;
    FrameCutter cutter{MaxFrameLengthFromCounter};
    int answers = 0;
    bool badAnswer = false;
    QByteArray pending; // what is still to be written
};

// Seat i connects from 127.1.(i / 250).(i % 250 + 1).
int ConnectSeat(int seat, quint16 port)
{
    const int fd = ConnectLoopbackPeer(LoopbackPeerAddress(1, seat), port);
    if (fd < 0)
        return -1;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// The 500 seats, driven from a thread of their own while the window thread serves the counter.
class SeatCrowd
{
public:
    // The seats speak one after the other, evenly over `window` (0: all at once).
    SeatCrowd(quint16 port, std::chrono::milliseconds window) : m_port(port), m_window(window) {}

    void Run()
    {
        m_seats.resize(SeatCount);
        const auto connectStart = SteadyClock::now();
        for (int i = 0; i < SeatCount; ++i) {
            m_seats[std::size_t(i)].fd = ConnectSeat(i, m_port);
            if (m_seats[std::size_t(i)].fd < 0) {
                failed = true;
                done = true;
                return;
            }
        }
        // Every seat has its call buttons before the rush starts.
        if (!Pump(connectStart + GiveUp, 1)) {
            failed = true;
            done = true;
            return;
        }
        connectSeconds = std::chrono::duration<double>(SteadyClock::now() - connectStart).count();

        const auto start = SteadyClock::now();
        std::size_t next = 0;
        while (next < m_seats.size() || !AllAnswered(AnswersPerSeat)) {
            const auto now = SteadyClock::now();
            if (now > start + GiveUp)
                break;
            // Seat i speaks at i/500 of the window.
            while (next < m_seats.size() &&
                   now >= start + std::chrono::duration_cast<std::chrono::microseconds>(m_window) * next / SeatCount) {
                LoadSeat& seat = m_seats[next];
                seat.pending = SeatFrameBytes(MsgSeatHello, QStringLiteral("PC-%1").arg(next + 1).toLatin1()) +
                               SeatFrameBytes(MsgCallWaiter, QByteArray("来瓶水"));
                ++next;
                m_lastHello = now;
            }
            Poll(1);
        }
        answerSeconds = std::chrono::duration<double>(m_lastAnswer - start).count();
        tailSeconds = std::chrono::duration<double>(m_lastAnswer - m_lastHello).count();

        failed = !AllAnswered(AnswersPerSeat) ||
                 std::any_of(m_seats.begin(), m_seats.end(), [](const LoadSeat& s) { return s.badAnswer; });
        for (LoadSeat& seat : m_seats)
            ::close(seat.fd);
        done = true;
    }

    std::atomic<bool> done = false;
    bool failed = false;
    double connectSeconds = 0;
    double answerSeconds = 0;
    double tailSeconds = 0;

private:
    bool AllAnswered(int answers) const
    {
        return std::all_of(m_seats.begin(), m_seats.end(), [&](const LoadSeat& s) { return s.answers >= answers; });
    }

    bool Pump(SteadyClock::time_point deadline, int answers)
    {
        while (!AllAnswered(answers)) {
            if (SteadyClock::now() > deadline)
                return false;
            Poll(1);
        }
        return true;
    }

    void Poll(int milliseconds)
    {
        std::vector<pollfd> entries;
        entries.reserve(m_seats.size());
        for (const LoadSeat& seat : m_seats)
            entries.push_back({seat.fd, short(POLLIN | (seat.pending.isEmpty() ? 0 : POLLOUT)), 0});
        if (::poll(entries.data(), entries.size(), milliseconds) <= 0)
            return;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            LoadSeat& seat = m_seats[i];
            if (entries[i].revents & POLLOUT) {
                const ssize_t sent =
                    ::send(seat.fd, seat.pending.constData(), size_t(seat.pending.size()), MSG_NOSIGNAL);
                if (sent > 0)
                    seat.pending.remove(0, sent);
            }
            if (entries[i].revents & (POLLIN | POLLHUP | POLLERR))
                Receive(seat);
        }
    }

    void Receive(LoadSeat& seat)
    {
        char buffer[4096];
        ssize_t got;
        while ((got = ::recv(seat.fd, buffer, sizeof buffer, 0)) > 0) {
            seat.cutter.Feed(QByteArrayView(buffer, got), [&](const SeatFrameView& frame) {
                static constexpr qint32 expected[AnswersPerSeat] = {
                    MsgCallButtons, MsgWindowTitle, MsgCafeNotice, MsgLotteryMarquee, MsgCallCooldown};
                if (seat.answers >= AnswersPerSeat || frame.command != expected[seat.answers])
                    seat.badAnswer = true;
                ++seat.answers;
                m_lastAnswer = SteadyClock::now();
            });
        }
    }

    quint16 m_port;
    std::chrono::milliseconds m_window;
    std::vector<LoadSeat> m_seats;
    SteadyClock::time_point m_lastAnswer;
    SteadyClock::time_point m_lastHello;
};

// Rows as they must be after the rush: every seat its own named row, every call stored.
bool RowsStored(Database& database)
{
    const std::optional<RecordSet> seats =
        database.Query(QStringLiteral("SELECT COUNT(DISTINCT ip) FROM computer WHERE nam LIKE 'PC-%'"));
    const std::optional<RecordSet> calls =
        database.Query(QStringLiteral("SELECT COUNT(DISTINCT ip) FROM [call] WHERE [class]=2"));
    return seats && calls && seats->Integer(0) == SeatCount && calls->Integer(0) == SeatCount;
}

// The counter's seat side over `database`: every request's handler and the seat server on 127.0.0.1.
class ServedCounter
{
public:
    // Loopback seats have no entry in the kernel's neighbour table: no MAC, as the counter would find.
    ServedCounter(SqlCipherDatabase& database, const QString& folder)
        : m_settings(SettingsStore::FilePathIn(folder))
        , m_context{database, m_settings, m_clock, *m_server, m_counterState, m_counterServices, m_shopServices}
        , m_handlers(m_context, {}, folder)
        , m_dispatcher(*m_server)
        , m_closes(database)
    {
        m_handlers.Register(m_dispatcher);
    }
    ~ServedCounter() { Stop(); }
    ServedCounter(const ServedCounter&) = delete;
    ServedCounter& operator=(const ServedCounter&) = delete;

    bool Listen() { return m_server->Listen(m_dispatcher, m_closes, QStringLiteral("127.0.0.1"), 0); }
    quint16 Port() const { return m_server->Port(); }
    // The server ends first, while the handlers its last hand-overs reach still live.
    void Stop() { m_server.reset(); }

private:
    SettingsStore m_settings;
    SystemClock m_clock;
    CounterState m_counterState;
    CounterServices m_counterServices;
    ShopServices m_shopServices;
    std::unique_ptr<SeatServer> m_server = std::make_unique<SeatServer>();
    const RequestHandlerContext m_context;
    ClientRequestHandler m_handlers;
    SeatDispatcher m_dispatcher;
    SeatCloseHandler m_closes;
};

void BM_HelloAndCallRush(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        std::unique_ptr<SqlCipherDatabase> database = CreateDatabase(folder.path());
        if (!database) {
            state.SkipWithError("cannot create the database");
            return;
        }
        ServedCounter counter(*database, folder.path());
        if (!counter.Listen()) {
            state.SkipWithError("the seat server cannot listen");
            return;
        }

        SeatCrowd crowd(counter.Port(), std::chrono::milliseconds(state.range(0)));
        std::thread seats([&crowd] { crowd.Run(); });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (crowd.done)
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        seats.join();
        counter.Stop();

        const bool rowsOk = RowsStored(*database);
        state.counters["connect_s"] = crowd.connectSeconds;
        state.counters["answers_s"] = crowd.answerSeconds;
        state.counters["tail_s"] = crowd.tailSeconds;
        state.counters["rows_ok"] = rowsOk ? 1 : 0;
        state.counters["goal_met"] = crowd.answerSeconds <= std::chrono::duration<double>(AnswerGoal).count() ? 1 : 0;
        if (crowd.failed || !rowsOk)
            state.SkipWithError("a seat missed an answer or a row was not stored");
    }
}

constexpr int LockSeats = 100;
constexpr auto LockHeld = std::chrono::seconds(15);

// The seats of BM_OutsideWriteLock: they register, then, once the lock is taken, ask for the goods list and
// call on a schedule until the lock has gone and every call is confirmed.
class LockCrowd
{
public:
    explicit LockCrowd(quint16 port) : m_port(port) {}

    void Run()
    {
        m_seats.resize(LockSeats);
        for (int i = 0; i < LockSeats; ++i) {
            Seat& seat = m_seats[std::size_t(i)];
            seat.fd = ConnectSeat(i, m_port);
            if (seat.fd < 0)
                return Finish(true);
            seat.pending = SeatFrameBytes(MsgSeatHello, QStringLiteral("PC-%1").arg(i + 1).toLatin1());
        }
        // Registered: call buttons and the welcome's three frames.
        const auto giveUp = SteadyClock::now() + GiveUp;
        while (!std::all_of(m_seats.begin(), m_seats.end(), [](const Seat& s) { return s.frames >= 4; })) {
            if (SteadyClock::now() > giveUp)
                return Finish(true);
            Poll();
        }
        ready = true;
        while (!locked) {
            if (SteadyClock::now() > giveUp)
                return Finish(true);
            Poll();
        }
        const auto start = SteadyClock::now();
        auto nextGoods = start;
        auto nextCall = start;
        std::size_t goodsSeat = 0;
        std::size_t callSeat = 0;
        for (;;) {
            const auto now = SteadyClock::now();
            if (now > start + LockHeld + GiveUp)
                return Finish(true);
            if (!released && now >= nextGoods) {
                Seat& seat = m_seats[goodsSeat++ % m_seats.size()];
                if (seat.goodsAsked == SteadyClock::time_point()) {
                    seat.goodsAsked = now;
                    seat.pending += SeatFrameBytes(MsgGoods, QByteArray());
                }
                nextGoods += std::chrono::milliseconds(200);
            }
            if (!released && now >= nextCall && callSeat < m_seats.size()) {
                Seat& seat = m_seats[callSeat++];
                seat.called = true;
                seat.pending += SeatFrameBytes(MsgCallWaiter, QByteArray("x"));
                ++calls;
                nextCall += std::chrono::milliseconds(200);
            }
            if (released && std::none_of(m_seats.begin(), m_seats.end(), [](const Seat& s) {
                    return s.called && s.confirmed == SteadyClock::time_point();
                }))
                break;
            Poll();
        }
        for (const Seat& seat : m_seats)
            lastConfirmed = std::max(lastConfirmed, seat.confirmed);
        Finish(false);
    }

    std::atomic<bool> ready = false;
    std::atomic<bool> locked = false;
    std::atomic<bool> released = false;
    std::atomic<bool> done = false;
    bool failed = false;
    int calls = 0;
    SteadyClock::duration goodsMax{};
    SteadyClock::time_point lastConfirmed;

private:
    struct Seat
    {
        int fd = -1;
        FrameCutter cutter{MaxFrameLengthFromCounter};
        int frames = 0;
        QByteArray pending;
        SteadyClock::time_point goodsAsked; // while its goods list is awaited
        bool called = false;
        SteadyClock::time_point confirmed;
    };

    void Finish(bool failure)
    {
        failed = failure;
        for (const Seat& seat : m_seats)
            ::close(seat.fd);
        done = true;
    }

    void Poll()
    {
        std::vector<pollfd> entries;
        entries.reserve(m_seats.size());
        for (const Seat& seat : m_seats)
            entries.push_back({seat.fd, short(POLLIN | (seat.pending.isEmpty() ? 0 : POLLOUT)), 0});
        if (::poll(entries.data(), entries.size(), 1) <= 0)
            return;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Seat& seat = m_seats[i];
            if (entries[i].revents & POLLOUT) {
                const ssize_t sent =
                    ::send(seat.fd, seat.pending.constData(), size_t(seat.pending.size()), MSG_NOSIGNAL);
                if (sent > 0)
                    seat.pending.remove(0, sent);
            }
            if (!(entries[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            ssize_t got;
            while ((got = ::recv(seat.fd, buffer, sizeof buffer, 0)) > 0) {
                seat.cutter.Feed(QByteArrayView(buffer, got), [&](const SeatFrameView& frame) {
                    ++seat.frames;
                    const auto now = SteadyClock::now();
                    if (frame.command == MsgGoods && seat.goodsAsked != SteadyClock::time_point()) {
                        goodsMax = std::max(goodsMax, now - seat.goodsAsked);
                        seat.goodsAsked = {};
                    } else if (frame.command == MsgCallCooldown) {
                        seat.confirmed = now;
                    }
                });
            }
        }
    }

    quint16 m_port;
    std::vector<Seat> m_seats;
};

void BM_OutsideWriteLock(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        std::unique_ptr<SqlCipherDatabase> database = CreateDatabase(folder.path());
        // The other program's connection: the same file and key.
        std::unique_ptr<SqlCipherDatabase> other =
            database ? SqlCipherDatabase::Open(folder.path() + QStringLiteral("/data/data.db"),
                                               DatabaseKey::Read(folder.path()))
                     : nullptr;
        if (!other ||
            !database->Execute(QStringLiteral("INSERT INTO goods (nam,tm,price,number,sxe) VALUES (?,?,?,?,?)"),
                               {QStringLiteral("可乐"), QStringLiteral("6901"), 3.0, 10, 0})) {
            state.SkipWithError("cannot create the database");
            return;
        }
        ServedCounter counter(*database, folder.path());
        if (!counter.Listen()) {
            state.SkipWithError("the seat server cannot listen");
            return;
        }

        LockCrowd crowd(counter.Port());
        std::thread seats([&crowd] { crowd.Run(); });
        std::unique_ptr<Transaction> outside;
        SteadyClock::time_point lockedAt;
        SteadyClock::time_point releasedAt;
        SteadyClock::time_point lastTick;
        SteadyClock::duration longestGap{};
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const auto now = SteadyClock::now();
            if (outside)
                longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
            if (crowd.ready && !outside && lockedAt == SteadyClock::time_point()) {
                outside = std::make_unique<Transaction>(*other);
                lockedAt = SteadyClock::now();
                lastTick = lockedAt;
                crowd.locked = true;
            } else if (outside && now - lockedAt >= LockHeld) {
                outside.reset();
                releasedAt = SteadyClock::now();
                crowd.released = true;
            }
            if (crowd.done)
                loop.quit();
        });
        tick.start(10);
        loop.exec();
        seats.join();
        counter.Stop();

        const std::optional<RecordSet> stored = database->Query(QStringLiteral("SELECT COUNT(*) FROM [call]"));
        const bool callsOk = stored && stored->Integer(0) == crowd.calls && !crowd.failed;
        const double goods = std::chrono::duration<double>(crowd.goodsMax).count();
        const double gap = std::chrono::duration<double>(longestGap).count();
        const double confirm = std::chrono::duration<double>(crowd.lastConfirmed - releasedAt).count();
        state.counters["goods_max_s"] = goods;
        state.counters["window_gap_s"] = gap;
        state.counters["confirm_s"] = confirm;
        state.counters["calls"] = crowd.calls;
        state.counters["calls_ok"] = callsOk ? 1 : 0;
        state.counters["goal_met"] = goods <= 1 && gap <= 1 && confirm <= 30 && callsOk ? 1 : 0;
        if (crowd.failed)
            state.SkipWithError("a seat did not register or a call was not confirmed");
    }
}

} // namespace

// The argument is the window in milliseconds over which the seats send: one second, and all at once.
BENCHMARK(BM_HelloAndCallRush)->Arg(1000)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OutsideWriteLock)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    RaiseOpenFileLimit();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
