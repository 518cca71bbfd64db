// Cuts a 64 MiB stream of mixed frames, fed in random chunk sizes as a socket would hand them over.

#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include <QByteArray>

#include "common/protocol/FrameCutter.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"

namespace {

constexpr qsizetype StreamSize = 64 << 20;

struct Workload
{
    QByteArray stream;
    std::vector<qsizetype> chunkSizes;
    qint64 frames = 0;
};

// The counter's traffic to a seat: cooldowns and prices, texts, goods and song entries, now and then a
// goods picture.
QByteArray NextFrame(std::mt19937& random, bool withPictures)
{
    if (withPictures && random() % 1000 == 0) {
        const qsizetype picture = static_cast<qsizetype>(1024 + random() % (96 * 1024));
        return SeatFrameBytes(MsgGoodsImage, Int32Body(17) + QByteArray(picture, '\xFF'));
    }
    const int pick = static_cast<int>(random() % 100);
    if (pick < 40)
        return SeatFrameBytes(MsgCallCooldown, Int32Body(static_cast<qint32>(random() % 300)));
    if (pick < 65)
        return SeatFrameBytes(MsgText, QByteArray(static_cast<qsizetype>(1 + random() % 200), 'a'));
    if (pick < 80) {
        const GoodsListEntry entry{static_cast<qint32>(random() % 1000),
                                   QStringLiteral("可口可乐"),
                                   3.5,
                                   QStringLiteral("瓶"),
                                   24,
                                   QStringLiteral("饮料"),
                                   1,
                                   QStringLiteral("20240101120000")};
        return SeatFrameBytes(MsgGoods, entry.Encode());
    }
    return SeatFrameBytes(MsgSongList, SongItem{245, 9, QStringLiteral("月亮代表我的心")}.Encode());
}

Workload MakeWorkload(bool withPictures)
{
    Workload w;
    std::mt19937 random(20166);
    w.stream.reserve(StreamSize + 128 * 1024);
    while (w.stream.size() < StreamSize) {
        w.stream += NextFrame(random, withPictures);
        ++w.frames;
    }
    // Chunks of 1 byte to 64 KiB, spread evenly on a log scale: many small reads and some large ones.
    std::uniform_real_distribution<double> exponent(0.0, 16.0);
    for (qsizetype total = 0; total < w.stream.size();) {
        const auto size =
            std::min<qsizetype>(static_cast<qsizetype>(std::exp2(exponent(random))), w.stream.size() - total);
        w.chunkSizes.push_back(size);
        total += size;
    }
    return w;
}

// About half of the bytes are in pictures (one frame in a thousand), the rest in frames of 12 to 200 bytes.
const Workload& MixedStream()
{
    static const Workload workload = MakeWorkload(true);
    return workload;
}

// Only the small frames: the cost per frame dominates.
const Workload& SmallFramesStream()
{
    static const Workload workload = MakeWorkload(false);
    return workload;
}

void CutStream(benchmark::State& state, const Workload& workload)
{
    for (auto _ : state) {
        FrameCutter cutter(MaxFrameLengthFromCounter);
        qint64 frames = 0;
        qint64 bodyBytes = 0;
        const char* at = workload.stream.constData();
        for (qsizetype size : workload.chunkSizes) {
            const bool ok = cutter.Feed(QByteArrayView(at, size), [&](const SeatFrameView& frame) {
                ++frames;
                bodyBytes += frame.body.size() + frame.command;
            });
            if (!ok)
                state.SkipWithError("the cutter refused a frame");
            at += size;
        }
        if (frames != workload.frames)
            state.SkipWithError("frames lost or doubled");
        benchmark::DoNotOptimize(bodyBytes);
    }
    state.SetBytesProcessed(state.iterations() * workload.stream.size());
    state.counters["frames"] = static_cast<double>(workload.frames);
    state.counters["chunks"] = static_cast<double>(workload.chunkSizes.size());
}

} // namespace

void BM_CutMixedStream(benchmark::State& state)
{
    CutStream(state, MixedStream());
}

void BM_CutSmallFramesOnly(benchmark::State& state)
{
    CutStream(state, SmallFramesStream());
}

BENCHMARK(BM_CutMixedStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutSmallFramesOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
