// Load on the seat server: 1,000 seats connect over loopback at once, each sending its hello as soon as it
// is connected. Measures the connections served per second (first connect to last hello handed over) and
// how long a hello takes from its send to its hand-over on the window thread; the aim is all hellos handed
// over within 2 s.

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "bench/LoopbackPeers.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatFrame.h"
#include "counter/core/seatserver/SeatServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the hand-over time of each seat's hello (the seat's number is in its host name) and counts closes.
class HelloTimes final : public SeatMessageSink, public SeatCloseSink
{
public:
    explicit HelloTimes(int seats) : handedOver(seats) {}

    void OnSeatMessage(qint32, qint32 command, const QByteArray& body) override
    {
        if (command == MsgSeatConnected) {
            ++accepted;
            return;
        }
        if (command != MsgSeatHello)
            return;
        const int seat = body.mid(2).toInt();
        if (seat >= 0 && seat < int(handedOver.size()))
            handedOver[seat] = Clock::now();
        ++hellos;
    }
    void OnSeatClose(qint32, const QString&) override { ++closes; }

    std::vector<Clock::time_point> handedOver;
    int accepted = 0;
    int hellos = 0;
    int closes = 0;
};

// Runs the window thread's events until done() holds or the time is up.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    poll.start(1);
    if (!done())
        loop.exec();
    return done();
}

// Each seat from its own loopback address (127.1.x.y), as seats come from their own PCs: the server keeps
// only a few connections of one address.
int ConnectTo(int seat, quint16 port)
{
    return ConnectLoopbackPeer(LoopbackPeerAddress(1, seat), port);
}

void BM_SeatsConnectAndSayHello(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    std::vector<double> latencies;
    double seconds = 0;
    double slowest = 0;
    int failed = 0;
    for (auto _ : state) {
        HelloTimes sink(seats);
        SeatServer server;
        if (!server.Listen(sink, sink, QStringLiteral("127.0.0.1"), 0)) {
            state.SkipWithError("the server could not listen");
            return;
        }
        std::vector<Clock::time_point> sentAt(seats);
        std::vector<int> sockets(seats, -1);
        const Clock::time_point start = Clock::now();
        std::thread client([&] {
            for (int seat = 0; seat < seats; ++seat) {
                sockets[seat] = ConnectTo(seat, server.Port());
                sentAt[seat] = Clock::now();
                const QByteArray hello = SeatFrameBytes(MsgSeatHello, TextBody(QStringLiteral("PC%1").arg(seat)));
                if (sockets[seat] >= 0)
                    ::send(sockets[seat], hello.constData(), size_t(hello.size()), MSG_NOSIGNAL);
            }
        });
        RunEventsUntil([&] { return sink.hellos == seats; }, std::chrono::seconds(30));
        client.join();
        failed += seats - sink.hellos;

        const Clock::time_point last = *std::max_element(sink.handedOver.begin(), sink.handedOver.end());
        const double elapsed = std::chrono::duration<double>(last - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        slowest = std::max(slowest, elapsed);
        for (int seat = 0; seat < seats; ++seat) {
            if (sink.handedOver[seat] != Clock::time_point())
                latencies.push_back(
                    std::chrono::duration<double, std::micro>(sink.handedOver[seat] - sentAt[seat]).count());
        }

        for (const int fd : sockets) {
            if (fd >= 0)
                ::close(fd);
        }
        RunEventsUntil([&] { return sink.closes == sink.accepted; }, std::chrono::seconds(30));
    }
    std::sort(latencies.begin(), latencies.end());
    const auto percentile = [&](double p) {
        return latencies.empty() ? 0.0
                                 : latencies[std::min(latencies.size() - 1, size_t(p * double(latencies.size())))];
    };
    state.counters["connections_per_s"] = benchmark::Counter(double(seats) * double(state.iterations()) / seconds);
    state.counters["hello_p50_us"] = percentile(0.50);
    state.counters["hello_p99_us"] = percentile(0.99);
    state.counters["slowest_run_ms"] = slowest * 1000;
    state.counters["hellos_lost"] = failed;
    state.counters["all_within_2s"] = failed == 0 && slowest <= 2.0 ? 1 : 0;
}

BENCHMARK(BM_SeatsConnectAndSayHello)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RaiseOpenFileLimit();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
