// The counter's seat server under hostile floods, measured alone: the server runs in a child process of its
// own (this program started again with --serve), with a window thread that answers hellos as the counter
// does (150, 151, 152), and its resident memory is read from /proc/<pid>/status. The flooding peers and the
// genuine seats are this process, on loopback addresses of their own (127.x.y.z), so their buffers never
// count as the counter's.
//
// BM_UnfinishedFrames: 250 addresses x 4 connections each send all but the last byte of a 1 MiB frame (and
//   do it again when closed), for 5 s; meanwhile 20 genuine seats connect one after the other and say hello.
//   rss_before_mb, rss_peak_mb (the high-water mark), rss_after_mb (10 s after the flood ended): the
//   server's memory. answer_max_ms: the slowest hello to its last answer; unanswered: seats without one.
//   Goals: peak under 400 MB, every seat answered within 5 s.
// BM_SilentConnections: 20 seats connect and say hello, and keep saying it every second; then 4,100 distinct
//   addresses connect and say nothing. seats_cut_off: seats the counter closed; answer_max_ms as above.
//   Goals: none cut off, every hello answered within 5 s.
// BM_HostileMix: 200 hostile connections, each from its own address, of six kinds (garbage, bad lengths,
//   1 MiB frames, one byte at a time, never reading, cut off mid-frame; each reconnects when closed) beside
//   50 seats that say hello every second, for 15 s, then 60 s of quiet. rss_before_mb, rss_flood_mb,
//   rss_peak_mb, rss_after_60s_mb: the server's memory before, at the end of, at most during and 60 s after
//   the flood. Goal: after within 1.5x of before.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QtEndian>

#include "bench/HostileBytes.h"
#include "bench/LoopbackPeers.h"
#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatFrame.h"
#include "counter/core/seatserver/SeatServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char ServeArgument[] = "--serve";

// ---- the child: the seat server and a window thread that answers as the counter does ----

class AnsweringCounter final : public SeatMessageSink, public SeatCloseSink
{
public:
    explicit AnsweringCounter(SeatServer& server) : m_server(server) {}

    void OnSeatMessage(qint32 id, qint32 command, const QByteArray&) override
    {
        // The goods and the songs as a small café's lists, so that a peer that never reads has answers to
        // leave unread.
        if (command == MsgGoods) {
            for (int i = 0; i < 20; ++i)
                m_server.SendToSeat(id, MsgGoods, QByteArray(100, 'g'));
        } else if (command == MsgSongList) {
            for (int i = 0; i < 50; ++i)
                m_server.SendToSeat(id, MsgSongList, QByteArray(40, 's'));
        } else if (command == MsgSeatConnected) {
            m_server.SendToSeat(id, MsgCallButtons, TextBody(QStringLiteral("7")));
        } else if (command == MsgSeatHello) {
            m_server.SendToSeat(id, MsgWindowTitle, TextBody(QStringLiteral("网吧")));
            m_server.SendToSeat(id, MsgCafeNotice, TextBody(QStringLiteral("欢迎")));
            m_server.SendToSeat(id, MsgLotteryMarquee, {});
        }
    }
    void OnSeatClose(qint32, const QString&) override {}

private:
    SeatServer& m_server;
};

int Serve(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SeatServer server;
    AnsweringCounter counter(server);
    if (!server.Listen(counter, counter, QStringLiteral("127.0.0.1"), 0))
        return 1;
    // The port goes to the parent on stdout; it ends this process with a signal.
    std::printf("%u\n", unsigned(server.Port()));
    std::fflush(stdout);
    return application.exec();
}

// ---- the parent: the peers ----

struct ServerProcess
{
    pid_t pid = -1;
    quint16 port = 0;

    ServerProcess()
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl("/proc/self/exe", "SeatServerFloodBench", ServeArgument, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char text[16] = {};
        std::size_t got = 0;
        while (got < sizeof text - 1) {
            const ssize_t n = ::read(out[0], text + got, 1);
            if (n <= 0 || text[got] == '\n')
                break;
            ++got;
        }
        ::close(out[0]);
        port = quint16(std::atoi(text));
    }
    ~ServerProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // VmRSS or VmHWM (the peak) in MiB.
    double Memory(const char* field) const
    {
        FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
        if (file == nullptr)
            return 0;
        char line[256];
        double kib = 0;
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, file) != nullptr) {
            if (std::strncmp(line, field, length) == 0 && line[length] == ':')
                kib = std::atof(line + length + 1);
        }
        std::fclose(file);
        return kib / 1024;
    }
};

// A non-blocking socket to the server from 127.`net`.x.y; -1 when it cannot connect.
int ConnectFrom(quint16 port, int net, int index)
{
    const int fd = ConnectLoopbackPeer(LoopbackPeerAddress(net, index), port);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// False when the peer has closed (or the connection failed).
bool Drain(int fd, QByteArray* into = nullptr)
{
    char buffer[16384];
    while (true) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            if (into != nullptr)
                into->append(buffer, n);
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// A genuine seat: says hello and waits for the last of its answers.
struct Seat
{
    int index = 0;
    int fd = -1;
    QByteArray received;
    Clock::time_point asked;
    bool waiting = false;
    bool closed = false;
    std::vector<double> answerMs;

    bool Hello()
    {
        const QByteArray hello = SeatFrameBytes(MsgSeatHello, TextBody(QStringLiteral("SEAT-%1").arg(index)));
        asked = Clock::now();
        waiting = true;
        return ::send(fd, hello.constData(), std::size_t(hello.size()), MSG_NOSIGNAL) == hello.size();
    }

    // Reads what came; notes the answer time when the marquee (the last answer to a hello) arrived.
    void Poll()
    {
        if (fd < 0 || closed)
            return;
        if (!Drain(fd, &received))
            closed = true;
        while (received.size() >= SeatFrameHeaderSize) {
            const qint32 command = qFromLittleEndian<qint32>(received.constData());
            const qint32 length = qFromLittleEndian<qint32>(received.constData() + 4);
            if (received.size() < SeatFrameHeaderSize + length)
                break;
            received.remove(0, SeatFrameHeaderSize + length);
            if (command == MsgLotteryMarquee && waiting) {
                waiting = false;
                answerMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
            }
        }
    }
};

struct SeatResults
{
    double answerMaxMs = 0;
    int unanswered = 0;
    int cutOff = 0;
};

SeatResults Summarise(std::vector<Seat>& seats)
{
    SeatResults results;
    for (Seat& seat : seats) {
        if (seat.fd < 0 || seat.answerMs.empty() || seat.waiting)
            ++results.unanswered;
        results.cutOff += seat.closed ? 1 : 0;
        for (const double ms : seat.answerMs)
            results.answerMaxMs = std::max(results.answerMaxMs, ms);
        if (seat.fd >= 0)
            ::close(seat.fd);
    }
    return results;
}

// A hostile peer that sends all but the last byte of a frame of the largest length, again when closed.
struct Hoarder
{
    int index = 0;
    int fd = -1;
    qsizetype sent = 0;
};

void BM_UnfinishedFrames(benchmark::State& state)
{
    constexpr int Addresses = 250;
    constexpr int PerAddress = 4;
    constexpr int Seats = 20;
    constexpr auto Flood = 5s;
    constexpr auto Quiet = 10s;
    QByteArray unfinished = SeatFrameBytes(MsgText, QByteArray(1 << 20, 'x'));
    unfinished.chop(1);

    for (auto _ : state) {
        ServerProcess server;
        if (server.port == 0) {
            state.SkipWithError("the seat server did not start");
            return;
        }
        std::this_thread::sleep_for(500ms);
        const double before = server.Memory("VmRSS");

        std::vector<Hoarder> hoarders(Addresses * PerAddress);
        for (std::size_t i = 0; i < hoarders.size(); ++i)
            hoarders[i].index = int(i) / PerAddress;
        std::vector<Seat> seats(Seats);
        for (int i = 0; i < Seats; ++i)
            seats[std::size_t(i)].index = i;

        int reconnects = 0;
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < Flood) {
            bool progress = false;
            for (Hoarder& hoarder : hoarders) {
                if (hoarder.fd >= 0 && !Drain(hoarder.fd)) {
                    ::close(hoarder.fd);
                    hoarder.fd = -1;
                    ++reconnects;
                }
                if (hoarder.fd < 0) {
                    hoarder.fd = ConnectFrom(server.port, 2, hoarder.index);
                    hoarder.sent = 0;
                    if (hoarder.fd < 0)
                        continue;
                }
                if (hoarder.sent == unfinished.size())
                    continue;
                const ssize_t n = ::send(hoarder.fd,
                                         unfinished.constData() + hoarder.sent,
                                         std::size_t(unfinished.size() - hoarder.sent),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) {
                    hoarder.sent += n;
                    progress = true;
                }
            }
            // One genuine seat every 200 ms from the first second on, each from an address of its own.
            const auto elapsed = Clock::now() - start;
            for (Seat& seat : seats) {
                if (seat.fd < 0 && elapsed >= 1s + seat.index * 150ms) {
                    seat.fd = ConnectFrom(server.port, 3, seat.index);
                    if (seat.fd >= 0)
                        seat.Hello();
                }
                seat.Poll();
            }
            if (!progress)
                std::this_thread::sleep_for(1ms);
        }
        const double peak = server.Memory("VmHWM");
        const double atEnd = server.Memory("VmRSS");
        // The seats that are still waiting get the rest of their five seconds.
        const Clock::time_point graceUntil = Clock::now() + 5s;
        while (Clock::now() < graceUntil &&
               std::any_of(seats.begin(), seats.end(), [](const Seat& s) { return s.waiting && !s.closed; })) {
            for (Seat& seat : seats)
                seat.Poll();
            std::this_thread::sleep_for(1ms);
        }
        const SeatResults results = Summarise(seats);
        for (Hoarder& hoarder : hoarders) {
            if (hoarder.fd >= 0)
                ::close(hoarder.fd);
        }
        std::this_thread::sleep_for(Quiet);
        const double after = server.Memory("VmRSS");

        state.counters["rss_before_mb"] = before;
        state.counters["rss_peak_mb"] = peak;
        state.counters["rss_flood_end_mb"] = atEnd;
        state.counters["rss_after_mb"] = after;
        state.counters["hoarders_closed"] = reconnects;
        state.counters["answer_max_ms"] = results.answerMaxMs;
        state.counters["unanswered"] = results.unanswered;
        state.counters["goal_met"] = peak < 400 && results.unanswered == 0 && results.answerMaxMs <= 5000 ? 1 : 0;
    }
}

void BM_SilentConnections(benchmark::State& state)
{
    constexpr int Seats = 20;
    constexpr int Silent = 4100;

    for (auto _ : state) {
        ServerProcess server;
        if (server.port == 0) {
            state.SkipWithError("the seat server did not start");
            return;
        }
        std::vector<Seat> seats(Seats);
        for (int i = 0; i < Seats; ++i) {
            seats[std::size_t(i)].index = i;
            seats[std::size_t(i)].fd = ConnectFrom(server.port, 3, i);
            if (seats[std::size_t(i)].fd >= 0)
                seats[std::size_t(i)].Hello();
        }
        const auto pollSeats = [&seats](Clock::time_point& nextHello) {
            const Clock::time_point now = Clock::now();
            const bool again = now >= nextHello;
            if (again)
                nextHello = now + 1s;
            for (Seat& seat : seats) {
                seat.Poll();
                if (again && !seat.closed && seat.fd >= 0 && !seat.waiting)
                    seat.Hello();
            }
        };
        Clock::time_point nextHello = Clock::now() + 1s;
        const Clock::time_point settled = Clock::now() + 1s;
        while (Clock::now() < settled) {
            pollSeats(nextHello);
            std::this_thread::sleep_for(1ms);
        }
        const double before = server.Memory("VmRSS");

        std::vector<int> silent;
        silent.reserve(Silent);
        for (int i = 0; i < Silent; ++i) {
            const int fd = ConnectFrom(server.port, 4, i);
            if (fd >= 0)
                silent.push_back(fd);
            if (i % 50 == 0)
                pollSeats(nextHello);
        }
        // The seats go on saying hello for a while, beside the silent crowd.
        const Clock::time_point until = Clock::now() + 5s;
        while (Clock::now() < until) {
            pollSeats(nextHello);
            std::this_thread::sleep_for(1ms);
        }
        const double peak = server.Memory("VmHWM");
        const SeatResults results = Summarise(seats);
        for (const int fd : silent)
            ::close(fd);

        state.counters["silent_connected"] = double(silent.size());
        state.counters["rss_before_mb"] = before;
        state.counters["rss_peak_mb"] = peak;
        state.counters["seats_cut_off"] = results.cutOff;
        state.counters["answer_max_ms"] = results.answerMaxMs;
        state.counters["unanswered"] = results.unanswered;
        state.counters["goal_met"] = results.cutOff == 0 && results.unanswered == 0 && results.answerMaxMs <= 5000;
    }
}

struct Hostile
{
    int index = 0;
    int kind = 0;
    int fd = -1;
    QByteArray pending; // still to send
    bool sent = false;  // a cut-off peer has sent its part
};

void BM_HostileMix(benchmark::State& state)
{
    constexpr int Hostiles = 200;
    constexpr int Seats = 50;
    constexpr auto Flood = 15s;
    constexpr auto Quiet = 60s;
    std::mt19937 random(15);

    for (auto _ : state) {
        ServerProcess server;
        if (server.port == 0) {
            state.SkipWithError("the seat server did not start");
            return;
        }
        std::this_thread::sleep_for(2s);
        const double before = server.Memory("VmRSS");

        std::vector<Hostile> hostiles(Hostiles);
        for (int i = 0; i < Hostiles; ++i) {
            hostiles[std::size_t(i)].index = i;
            hostiles[std::size_t(i)].kind = i % HostileKinds;
        }
        std::vector<Seat> seats(Seats);
        for (int i = 0; i < Seats; ++i) {
            seats[std::size_t(i)].index = i;
            seats[std::size_t(i)].fd = ConnectFrom(server.port, 6, i);
        }
        Clock::time_point nextHello = Clock::now();
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < Flood) {
            for (Hostile& h : hostiles) {
                // A peer that reads drains what came; one the counter closed connects again.
                if (h.fd >= 0 && h.kind != NeverReads && !Drain(h.fd)) {
                    ::close(h.fd);
                    h.fd = -1;
                }
                if (h.fd < 0) {
                    h.fd = ConnectFrom(server.port, 5, h.index);
                    h.pending.clear();
                    h.sent = false;
                    if (h.fd < 0)
                        continue;
                }
                if (h.pending.isEmpty()) {
                    if (h.kind == CutMidFrame && h.sent) {
                        ::close(h.fd);
                        h.fd = -1;
                        continue;
                    }
                    h.pending = HostileBytes(h.kind, random);
                    h.sent = true;
                }
                const qsizetype size = h.kind == OneByteAtATime ? 1 : h.pending.size();
                const ssize_t n = ::send(h.fd, h.pending.constData(), std::size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) {
                    h.pending.remove(0, n);
                } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    ::close(h.fd);
                    h.fd = -1;
                }
            }
            const Clock::time_point now = Clock::now();
            const bool again = now >= nextHello;
            if (again)
                nextHello = now + 1s;
            for (Seat& seat : seats) {
                seat.Poll();
                if (seat.closed) {
                    ::close(seat.fd);
                    seat.fd = ConnectFrom(server.port, 6, seat.index);
                    seat.closed = false;
                    seat.waiting = false;
                    seat.received.clear();
                }
                if (again && seat.fd >= 0 && !seat.waiting)
                    seat.Hello();
            }
            std::this_thread::sleep_for(1ms);
        }
        const double flood = server.Memory("VmRSS");
        const double peak = server.Memory("VmHWM");
        std::vector<double> answers;
        for (Seat& seat : seats)
            answers.insert(answers.end(), seat.answerMs.begin(), seat.answerMs.end());
        Summarise(seats);
        for (Hostile& h : hostiles) {
            if (h.fd >= 0)
                ::close(h.fd);
        }
        std::this_thread::sleep_for(Quiet);
        const double after = server.Memory("VmRSS");
        std::sort(answers.begin(), answers.end());

        state.counters["rss_before_mb"] = before;
        state.counters["rss_flood_mb"] = flood;
        state.counters["rss_peak_mb"] = peak;
        state.counters["rss_after_60s_mb"] = after;
        state.counters["answer_p95_ms"] = answers.empty() ? 0.0 : answers[answers.size() * 95 / 100];
        state.counters["goal_met"] = after <= before * 1.5 ? 1 : 0;
    }
}

BENCHMARK(BM_UnfinishedFrames)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SilentConnections)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileMix)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RaiseOpenFileLimit();
    if (argc > 1 && std::strcmp(argv[1], ServeArgument) == 0)
        return Serve(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
