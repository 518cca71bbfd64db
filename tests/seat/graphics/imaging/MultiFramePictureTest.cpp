// Multi-frame pictures hold one frame's pixels however many frames their file has: the frame count, the
// delays and the loop count are read from the file's structure, and a frame is decoded when it is chosen.

#include <gtest/gtest.h>

#include <functional>

#include <QtEndian>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "tests/seat/graphics/imaging/MultiFramePictures.h"
#include "tests/seat/graphics/imaging/ProcessMemory.h"

namespace {

const QByteArray PageDimension = GuidToText(GpGuids::FrameDimensionPage);
const QByteArray TimeDimension = GuidToText(GpGuids::FrameDimensionTime);
constexpr uint32_t Black = 0xFF000000u;
constexpr uint32_t White = 0xFFFFFFFFu;

uint32_t PixelAt(Image& image, int x, int y)
{
    return static_cast<uint32_t>(image.BitmapGetPixel(x, y));
}

uint32_t Grey(int level)
{
    return 0xFF000000u | static_cast<uint32_t>(level) * 0x010101u;
}

struct MultiFrameCase
{
    const char* name;
    std::function<QByteArray()> make;
    int width;
    int height;
    int frames;
    // Checks the pixels of the chosen frame.
    std::function<void(Image&, int frame)> checkFrame;
};

// The most a picture of these sizes may take while it loads and while frames are chosen: a few frames
// (the one held, the one being decoded, the decoder's own canvas) beside its file's bytes.
int64_t FrameBudget(const MultiFrameCase& picture, qsizetype fileBytes)
{
    const int64_t frameBytes = int64_t(picture.width) * picture.height * 4;
    return 4 * frameBytes + fileBytes + 32 * 1024 * 1024;
}

// Loads the picture, checks its frames (the last, one going back, one in the middle, the first again) and
// that the memory taken on the way stayed within the budget.
void CheckHoldsOneFrame(const MultiFrameCase& picture, const QByteArray& dimension)
{
    SCOPED_TRACE(picture.name);
    const QByteArray bytes = picture.make();
    ResetPeakMemory();
    const int64_t before = ResidentMemoryBytes();
    Image image;
    ASSERT_TRUE(image.LoadImageFromBytes(bytes));
    EXPECT_EQ(image.GetImageWidth(), picture.width);
    EXPECT_EQ(image.GetImageHeight(), picture.height);
    ASSERT_EQ(image.GetFrameCount(dimension), picture.frames);
    picture.checkFrame(image, 0);
    for (const int frame : {picture.frames - 1, 1, picture.frames / 2, 0}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(image.SelectActiveFrame(dimension, frame));
        picture.checkFrame(image, frame);
    }
    EXPECT_LT(PeakMemoryBytes() - before, FrameBudget(picture, bytes.size()));
}

void CheckDots(Image& image, int frame, int width, int height)
{
    const Dot dot = DotOf(frame, width, height);
    EXPECT_EQ(PixelAt(image, dot.x, dot.y), White);
    const Dot next = DotOf(frame + 1, width, height);
    EXPECT_EQ(PixelAt(image, next.x, next.y), Black);
    EXPECT_EQ(PixelAt(image, width - 1, height - 1), Black);
}

} // namespace

TEST(MultiFramePictureTest, AnAnimationHoldsOneFrameHoweverManyItHas)
{
    const MultiFrameCase cases[] = {
        {"a large screen of one-pixel frames",
         [] { return DotFramesGif(1500, 1000, 300); },
         1500,
         1000,
         300,
         [](Image& image, int frame) { CheckDots(image, frame, 1500, 1000); }},
        {"an ordinary animation",
         [] { return FullFramesGif(640, 480, 300); },
         640,
         480,
         300,
         [](Image& image, int frame) {
             EXPECT_EQ(PixelAt(image, 0, 0), FullFrameColour(frame));
             EXPECT_EQ(PixelAt(image, 639, 479), FullFrameColour(frame));
         }},
    };
    for (const MultiFrameCase& picture : cases) {
        CheckHoldsOneFrame(picture, TimeDimension);
    }
}

TEST(MultiFramePictureTest, AnAnimationReportsEveryFramesDelayAndItsLoopsBeforeAnyFrameIsChosen)
{
    Image dots;
    ASSERT_TRUE(dots.LoadImageFromBytes(DotFramesGif(40, 30, 25)));
    std::vector<int32_t> delays;
    ASSERT_TRUE(dots.GetFrameDelays(delays));
    ASSERT_EQ(delays.size(), 25u);
    for (int frame = 0; frame < 25; ++frame) {
        EXPECT_EQ(delays[frame], ShownDotDelay(frame)) << frame;
    }
    ImagePropertyItem loops;
    ASSERT_TRUE(dots.GetPropertyItem(0x5101, loops));
    EXPECT_EQ(loops.Value, QByteArray(2, '\0')); // for ever

    Image full;
    ASSERT_TRUE(full.LoadImageFromBytes(FullFramesGif(8, 8, 4)));
    ASSERT_TRUE(full.GetFrameDelays(delays));
    EXPECT_EQ(delays, (std::vector<int32_t>{5, 5, 5, 5}));
}

TEST(MultiFramePictureTest, AMultiPageTiffHoldsOnePageHoweverManyItHas)
{
    const MultiFrameCase cases[] = {
        {"many large pages on one shared strip",
         [] { return GreyPagesTiff(2000, 2000, 40, true); },
         2000,
         2000,
         40,
         [](Image& image, int) {
             EXPECT_EQ(PixelAt(image, 0, 0), Black);
             EXPECT_EQ(PixelAt(image, 1999, 1999), Black);
         }},
        {"an ordinary scan of twenty A4 pages at 200 dpi",
         [] { return GreyPagesTiff(1654, 2339, 20, false); },
         1654,
         2339,
         20,
         [](Image& image, int page) {
             EXPECT_EQ(PixelAt(image, 0, 0), Grey(PageGrey(page)));
             EXPECT_EQ(PixelAt(image, 1653, 2338), Grey(PageGrey(page)));
         }},
    };
    for (const MultiFrameCase& picture : cases) {
        CheckHoldsOneFrame(picture, PageDimension);
    }
}

// A clone keeps the frame it was made from and chooses its frames on its own afterwards.
TEST(MultiFramePictureTest, AClonedAnimationChoosesItsFramesOnItsOwn)
{
    Image source;
    ASSERT_TRUE(source.LoadImageFromBytes(FullFramesGif(16, 16, 6)));
    ASSERT_TRUE(source.SelectActiveFrame(TimeDimension, 4));
    Image clone;
    ASSERT_TRUE(source.CloneImage(clone));
    EXPECT_EQ(clone.GetFrameCount(TimeDimension), 6);
    EXPECT_EQ(PixelAt(clone, 3, 3), FullFrameColour(4));

    ASSERT_TRUE(clone.SelectActiveFrame(TimeDimension, 1));
    ASSERT_TRUE(source.SelectActiveFrame(TimeDimension, 5));
    EXPECT_EQ(PixelAt(clone, 3, 3), FullFrameColour(1));
    EXPECT_EQ(PixelAt(source, 3, 3), FullFrameColour(5));
    ASSERT_TRUE(clone.SelectActiveFrame(TimeDimension, 2));
    EXPECT_EQ(PixelAt(clone, 3, 3), FullFrameColour(2));
    EXPECT_EQ(PixelAt(source, 3, 3), FullFrameColour(5));
}

// A frame whose pixels cannot be read is refused when it is chosen, and so are those after it in an
// animation; the frame shown before stays.
TEST(MultiFramePictureTest, ADamagedFrameIsRefusedWhenChosen)
{
    QByteArray gif = DotFramesGif(40, 30, 300); // long enough that the reader has not reached its end
    // The third frame's codes ask for an entry their table does not have yet.
    const QByteArray dot("\x02\x02\x4C\x01\x00", 5);
    const qsizetype third = gif.indexOf(dot, gif.indexOf(dot, gif.indexOf(dot) + 1) + 1);
    ASSERT_GT(third, 0);
    gif.replace(third, dot.size(), QByteArray("\x02\x02\xC4\x0F\x00", 5));
    Image animation;
    ASSERT_TRUE(animation.LoadImageFromBytes(gif));
    ASSERT_EQ(animation.GetFrameCount(TimeDimension), 300);
    ASSERT_TRUE(animation.SelectActiveFrame(TimeDimension, 1));
    for (const int frame : {2, 5}) {
        EXPECT_FALSE(animation.SelectActiveFrame(TimeDimension, frame)) << frame;
        EXPECT_EQ(LastGdiPlusStatus, 1);
        CheckDots(animation, 1, 40, 30);
    }
    ASSERT_TRUE(animation.SelectActiveFrame(TimeDimension, 0));
    CheckDots(animation, 0, 40, 30);

    QByteArray tiff = GreyPagesTiff(64, 32, 3, false);
    // The third page's strip offset points past the file's end.
    const QByteArray offsetEntry("\x11\x01\x04\x00\x01\x00\x00\x00", 8);
    const qsizetype page = tiff.indexOf(offsetEntry, tiff.indexOf(offsetEntry, tiff.indexOf(offsetEntry) + 1) + 1);
    ASSERT_GT(page, 0);
    qToLittleEndian<uint32_t>(0x7FFFFFF0u, tiff.data() + page + 8);
    Image scan;
    ASSERT_TRUE(scan.LoadImageFromBytes(tiff));
    ASSERT_EQ(scan.GetFrameCount(PageDimension), 3);
    ASSERT_TRUE(scan.SelectActiveFrame(PageDimension, 1));
    EXPECT_FALSE(scan.SelectActiveFrame(PageDimension, 2));
    EXPECT_EQ(LastGdiPlusStatus, 1);
    EXPECT_EQ(PixelAt(scan, 5, 5), Grey(PageGrey(1)));
    ASSERT_TRUE(scan.SelectActiveFrame(PageDimension, 0));
    EXPECT_EQ(PixelAt(scan, 5, 5), Grey(PageGrey(0)));
}

// libtiff takes memory for a whole strip before it reads it, sized by the page's directory: a page of sane
// size whose samples per pixel make one strip gigabytes long refuses the file before any is taken, first
// page or later one.
TEST(MultiFramePictureTest, APageWhoseStripWouldTakeGigabytesIsRefusedBeforeReading)
{
    const QByteArray samplesEntry("\x15\x01\x03\x00\x01\x00\x00\x00\x01\x00", 10);
    for (const int page : {0, 2}) {
        QByteArray tiff = GreyPagesTiff(2000, 2000, 3, true);
        qsizetype entry = tiff.indexOf(samplesEntry);
        for (int k = 0; k < page; ++k)
            entry = tiff.indexOf(samplesEntry, entry + 1);
        ASSERT_GT(entry, 0) << page;
        // 750 samples a pixel: 2000 rows of 1.5 MB in the page's one strip, 3 GB.
        qToLittleEndian<uint16_t>(750, tiff.data() + entry + 8);
        Image scan;
        EXPECT_FALSE(scan.LoadImageFromBytes(tiff)) << page;
        EXPECT_EQ(LastGdiPlusStatus, 3) << page;
    }
}
