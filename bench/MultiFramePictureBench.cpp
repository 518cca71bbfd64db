// Multi-frame pictures through the seat's class library: what loading one costs, and choosing every frame in
// turn, for animations of many tiny frames on large screens, TIFFs of many large pages on one shared strip,
// and the ordinary animation and scan a café uses. Each picture is made before the timing starts; the
// counters give its frame count, its file's size and the peak memory the work took beyond what the process
// held before it (run one picture per process, with --benchmark_filter, for peaks that do not overlap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include <QByteArray>

#include "bench/OffscreenBenchMain.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "tests/seat/graphics/imaging/MultiFramePictures.h"
#include "tests/seat/graphics/imaging/ProcessMemory.h"

namespace {

// Loads the picture (the frame count and the first frame) and, when asked, chooses each of its frames in
// turn, reading a pixel of each.
void LoadPicture(benchmark::State& state,
                 const std::function<QByteArray()>& make,
                 const QByteArray& dimension,
                 bool chooseEveryFrame)
{
    const QByteArray bytes = make();
    ResetPeakMemory();
    const int64_t before = ResidentMemoryBytes();
    int frames = 0;
    for (auto _ : state) {
        Image image;
        if (!image.LoadImageFromBytes(bytes)) {
            state.SkipWithError("the picture did not load");
            return;
        }
        frames = image.GetFrameCount(dimension);
        for (int frame = 0; chooseEveryFrame && frame < frames; ++frame) {
            if (!image.SelectActiveFrame(dimension, frame)) {
                state.SkipWithError("a frame could not be chosen");
                return;
            }
            benchmark::DoNotOptimize(image.BitmapGetPixel(0, 0));
        }
    }
    state.counters["frames"] = frames;
    state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024;
    state.counters["peak_MB"] = static_cast<double>(std::max<int64_t>(0, PeakMemoryBytes() - before)) / (1024 * 1024);
}

const QByteArray Time = GuidToText(GpGuids::FrameDimensionTime);
const QByteArray Page = GuidToText(GpGuids::FrameDimensionPage);

struct Picture
{
    const char* name;
    std::function<QByteArray()> make;
    const QByteArray& dimension;
};

const Picture Pictures[] = {
    {"Gif1920x1080x400Dots", [] { return DotFramesGif(1920, 1080, 400); }, Time},
    {"Gif800x600x150Dots", [] { return DotFramesGif(800, 600, 150); }, Time},
    {"Gif4096x4096x200Dots", [] { return DotFramesGif(4096, 4096, 200); }, Time},
    {"Gif2000x2000x1000Dots", [] { return DotFramesGif(2000, 2000, 1000); }, Time},
    {"Gif23812x1024x8Dots", [] { return DotFramesGif(23812, 1024, 8); }, Time},
    {"Gif640x480x300Ordinary", [] { return FullFramesGif(640, 480, 300); }, Time},
    {"Tiff4000x4000x100SharedStrip", [] { return GreyPagesTiff(4000, 4000, 100, true); }, Page},
    {"Tiff4000x4000x10OwnStrips", [] { return GreyPagesTiff(4000, 4000, 10, false); }, Page},
    {"Tiff1654x2339x20A4Scan", [] { return GreyPagesTiff(1654, 2339, 20, false); }, Page},
};

const bool Registered = [] {
    for (const Picture& picture : Pictures) {
        benchmark::RegisterBenchmark(
            (std::string("Load/") + picture.name).c_str(),
            [&picture](benchmark::State& s) { LoadPicture(s, picture.make, picture.dimension, false); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(
            (std::string("ChooseEveryFrame/") + picture.name).c_str(),
            [&picture](benchmark::State& s) { LoadPicture(s, picture.make, picture.dimension, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
