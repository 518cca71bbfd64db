/*
 * Tests multi-frame saving, both through the Image wrapper and through the flat Gdip functions.
 * The calls must come in a fixed order: a save with the MultiFrame save flag writes the first
 * frame and leaves the file open on that image, each SaveAdd or SaveAddImage with the Page flag
 * appends a frame, and the Flush flag closes the file. Adds made before the file is opened or
 * after it is flushed are refused, and the status is read back from LastGdiPlusStatus. Each result
 * is checked by reloading what was written: frame counts per dimension, pixel colours, GIF delays
 * read by Qt's own reader, and TIFF bytes cut short.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/codecs/ImageEncoders.h"
#include "seat/winapi/imaging/codecs/ImageLoading.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/imaging/memory/GlobalMemory.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Formats and frame dimensions are kept as GUID text, because the Image wrapper takes and reports
// formats in that form, as the raw-format check compares against them.
const QByteArray GifFormat = GuidToText(GpGuids::ImageFormatGif);
const QByteArray TiffFormat = GuidToText(GpGuids::ImageFormatTiff);
const QByteArray PngFormat = GuidToText(GpGuids::ImageFormatPng);
const QByteArray PageDimension = GuidToText(GpGuids::FrameDimensionPage);
const QByteArray TimeDimension = GuidToText(GpGuids::FrameDimensionTime);

// Save-flag values: MultiFrame opens a multi-frame file, Page appends a frame to it, and Flush
// closes it.
constexpr int32_t MultiFrame = 18;
constexpr int32_t Flush = 20;
constexpr int32_t Page = 23;

// A one-item parameter set for EncoderSaveFlag. It carries one value of four bytes, the int32
// copied in host byte order, with the same count and type fields as the raw EncoderParameter in
// the stream test.
EncoderParamSet SaveFlag(int32_t value)
{
    EncoderParamSet set;
    set.Count = 1;
    set.Items.push_back(EncoderParamItem{
        GuidToText(GpGuids::EncoderSaveFlag), 1, 4, QByteArray(reinterpret_cast<const char*>(&value), 4)});
    return set;
}

// A 6 x 4 ARGB32 bitmap in a single colour, so (5, 3) is its last pixel.
Image Filled(uint32_t argb)
{
    return MakeBitmap(6, 4, GpPixelFormat::Argb32, [argb](int, int) { return argb; });
}

// The cast lets results compare directly against unsigned ARGB literals such as 0xFFFF0000.
uint32_t PixelOf(Image& image, int x, int y)
{
    return static_cast<uint32_t>(image.BitmapGetPixel(x, y));
}

// A TIFF and a GIF grow frame by frame: after each added frame the file on disk is whole, and a flush
// closes it.
TEST(MultiFrameSaveTest, FramesAreAddedUntilTheFileIsFlushed)
{
    // Relative names such as "frames" land in this folder, which ReadFile and FilePath later rely
    // on.
    TempProgramFolder folder;
    // Each format is paired with the dimension its frames are counted in: TIFF counts pages, GIF
    // counts time frames.
    const std::pair<QByteArray, QByteArray> formats[] = {{TiffFormat, PageDimension}, {GifFormat, TimeDimension}};
    for (const auto& [format, dimension] : formats) {
        Image first = Filled(0xFFFF0000);
        Image second = Filled(0xFF0000FF);
        Image third = Filled(0xFF00FF00);
        const EncoderParamSet start = SaveFlag(MultiFrame);
        // The file stays open on `first`, so every later add and the flush must go through this
        // same Image.
        ASSERT_TRUE(first.SaveImageToFile("frames", format, &start)) << format.constData();
        Image loaded;
        ASSERT_TRUE(loaded.LoadImageFromFile("frames"));
        // A reload straight after the first save already sees one complete frame.
        EXPECT_EQ(loaded.GetFrameCount(dimension), 1);

        ASSERT_TRUE(first.SaveAddImage(second, SaveFlag(Page)));
        ASSERT_TRUE(loaded.LoadImageFromFile("frames"));
        EXPECT_EQ(loaded.GetFrameCount(dimension), 2) << "the file is whole after each frame";
        ASSERT_TRUE(first.SaveAddImage(third, SaveFlag(Page)));
        // After the flush, the next add fails with status 7.
        ASSERT_TRUE(first.SaveAdd(SaveFlag(Flush)));
        EXPECT_FALSE(first.SaveAddImage(second, SaveFlag(Page))) << "the flushed file is closed";
        EXPECT_EQ(LastGdiPlusStatus, 7);

        ASSERT_TRUE(loaded.LoadImageFromFile("frames"));
        EXPECT_EQ(loaded.GetImageRawFormat(), format);
        // ASSERT rather than EXPECT, so the loop never selects a frame that is not there.
        ASSERT_EQ(loaded.GetFrameCount(dimension), 3);
        const uint32_t colours[] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00};
        // Frames come back in the order they were added: red, blue, green.
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(loaded.SelectActiveFrame(dimension, i));
            EXPECT_EQ(PixelOf(loaded, 5, 3), colours[i]) << format.constData() << " frame " << i;
        }
    }
}

TEST(MultiFrameSaveTest, SaveAddAddsTheActiveFrameOfAMultiFramePicture)
{
    TempProgramFolder folder;
    Image pages = Filled(0xFFFF0000);
    Image blue = Filled(0xFF0000FF);
    const EncoderParamSet start = SaveFlag(MultiFrame);
    // Builds a two-page TIFF: page 0 red, page 1 blue.
    ASSERT_TRUE(pages.SaveImageToFile("two.tif", TiffFormat, &start));
    ASSERT_TRUE(pages.SaveAddImage(blue, SaveFlag(Page)));
    ASSERT_TRUE(pages.SaveAdd(SaveFlag(Flush)));

    Image source;
    ASSERT_TRUE(source.LoadImageFromFile("two.tif"));
    // Page 1 is selected before the copy is opened, so the copy's first page is blue.
    ASSERT_TRUE(source.SelectActiveFrame(PageDimension, 1));
    ASSERT_TRUE(source.SaveImageToFile("copy.tif", TiffFormat, &start));
    // Selecting page 0 next makes SaveAdd without an image append the red page as the copy's
    // second frame.
    ASSERT_TRUE(source.SelectActiveFrame(PageDimension, 0));
    ASSERT_TRUE(source.SaveAdd(SaveFlag(Page)));
    ASSERT_TRUE(source.SaveAdd(SaveFlag(Flush)));
    Image copy;
    ASSERT_TRUE(copy.LoadImageFromFile("copy.tif"));
    ASSERT_EQ(copy.GetFrameCount(PageDimension), 2);
    EXPECT_EQ(PixelOf(copy, 0, 0), 0xFF0000FFu) << "the selected page first";
    ASSERT_TRUE(copy.SelectActiveFrame(PageDimension, 1));
    EXPECT_EQ(PixelOf(copy, 0, 0), 0xFFFF0000u);
}

// In a stream the file is rewritten from where the save began, and the stream is held until it is closed.
TEST(MultiFrameSaveTest, AStreamHoldsTheWholeFileAfterEachFrame)
{
    Image red = Filled(0xFFFF0000);
    Image blue = Filled(0xFF0000FF);
    // The stream owns its memory and starts with the single reference that the test holds.
    BlockStream* stream = CreateStreamOnHGlobal(nullptr, true);
    // Four bytes are written ahead of the save, so the TIFF begins at offset 4 and the reload
    // seeks there.
    ASSERT_TRUE(stream->Write("head", 4, nullptr));
    // The parameter points at `flag`, so assigning `flag` between calls changes the save flag
    // without rebuilding the parameters.
    uint32_t flag = MultiFrame;
    EncoderParameter parameter{GpGuids::EncoderSaveFlag, 1, 4, &flag};
    EncoderParameters parameters{1, &parameter};
    ASSERT_EQ(GdipSaveImageToStream(red.ImageHandle(), stream, &GpGuids::TiffEncoder, &parameters), GpStatus::Ok);
    stream->AddRef();
    // Worked count: the test's 1 plus 1 held by the open save gives 2, AddRef makes 3, and Release
    // returns 2.
    EXPECT_EQ(stream->Release(), 2u) << "the open file holds the stream";
    flag = Page;
    ASSERT_EQ(GdipSaveAddImage(red.ImageHandle(), blue.ImageHandle(), &parameters), GpStatus::Ok);
    flag = Flush;
    ASSERT_EQ(GdipSaveAdd(red.ImageHandle(), &parameters), GpStatus::Ok);

    ASSERT_TRUE(stream->Seek(4, 0, nullptr));
    GpImage* loaded = nullptr;
    ASSERT_EQ(GdipLoadImageFromStream(stream, &loaded), GpStatus::Ok);
    uint32_t count = 0;
    ASSERT_EQ(GdipImageGetFrameCount(loaded, &GpGuids::FrameDimensionPage, &count), GpStatus::Ok);
    EXPECT_EQ(count, 2u);
    GdipDisposeImage(loaded);
    // Reaching 0 shows that the flush dropped the save's reference and that disposing of the
    // loaded image kept none.
    EXPECT_EQ(stream->Release(), 0u) << "closing the file gave the stream back";
}

TEST(MultiFrameSaveTest, WithoutAnOpenFileFramesAreRefused)
{
    TempProgramFolder folder;
    Image picture = Filled(0xFFFF0000);
    Image other = Filled(0xFF0000FF);
    // An image that never opened a multi-frame file has nothing to add to.
    EXPECT_FALSE(picture.SaveAdd(SaveFlag(Page)));
    EXPECT_EQ(LastGdiPlusStatus, 7);
    // PNG holds one frame: the flag writes a plain file and opens nothing.
    const EncoderParamSet start = SaveFlag(MultiFrame);
    // Even with the MultiFrame flag, the PNG is written as a plain file, and later adds fail.
    ASSERT_TRUE(picture.SaveImageToFile("one.png", PngFormat, &start));
    EXPECT_TRUE(folder.ReadFile("one.png").startsWith("\x89PNG"));
    EXPECT_FALSE(picture.SaveAddImage(other, SaveFlag(Page)));
    EXPECT_EQ(LastGdiPlusStatus, 7);
    // A plain save closes an open multi-frame file.
    ASSERT_TRUE(picture.SaveImageToFile("pages.tif", TiffFormat, &start));
    ASSERT_TRUE(picture.SaveImageToFile("plain.tif", TiffFormat));
    EXPECT_FALSE(picture.SaveAddImage(other, SaveFlag(Page)));
    ASSERT_TRUE(picture.SaveImageToFile("again.tif", TiffFormat, &start));
    // A flag of 5, neither Page nor Flush, is refused with status 2 rather than 7.
    EXPECT_FALSE(picture.SaveAddImage(other, SaveFlag(5))) << "a flag that is no frame dimension";
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(MultiFrameSaveTest, DamagedTiffFilesAreRefusedWithoutHarm)
{
    const QByteArray whole = Filled(0xFFFF0000).SaveImageToBytes(TiffFormat);
    // The whole TIFF starts with the little-endian signature, so the load checks below fail only
    // because the bytes are cut short.
    ASSERT_TRUE(whole.startsWith(QByteArray("II*\0", 4)));
    // The cut lengths are the signature alone, an 8-byte header, half of the file, and all but the
    // last byte.
    for (const qsizetype length : {qsizetype(4), qsizetype(8), whole.size() / 2, whole.size() - 1}) {
        Image damaged;
        EXPECT_FALSE(damaged.LoadImageFromBytes(whole.left(length))) << length;
    }
    Image loaded;
    // The uncut bytes load, so each refusal above comes from truncation.
    ASSERT_TRUE(loaded.LoadImageFromBytes(whole));
    EXPECT_EQ(PixelOf(loaded, 5, 3), 0xFFFF0000u);
}

// GIF frames keep their delays, and pictures of many colours or with transparent pixels survive as
// closely as a palette allows; what is written is read back by Qt's own GIF reader.
TEST(MultiFrameSaveTest, GifKeepsDelaysColoursAndTransparency)
{
    TempProgramFolder folder;
    // A 64 x 64 image with a fully transparent 4 x 4 corner. The other pixels have red = 4x, green
    // = 4y and blue 0x80. For example, (40, 20) gives 160, 80, 128, which is more colours than a
    // 256-entry palette holds.
    Image ramp = MakeBitmap(64, 64, GpPixelFormat::Argb32, [](int x, int y) {
        if (x < 4 && y < 4) {
            return 0x00000000u;
        }
        return 0xFF000000u | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 4) << 8 | 0x80u;
    });
    // Property 0x5100 holds the delay, here 0x32 = 50. Qt reports it as 500 ms, so the value
    // counts hundredths of a second.
    ImagePropertyItem delay{0x5100, 4, 4, QByteArray("\x32\0\0\0", 4)};
    ASSERT_TRUE(ramp.SetPropertyItem(delay));
    const EncoderParamSet start = SaveFlag(MultiFrame);
    ASSERT_TRUE(ramp.SaveImageToFile("ramp.gif", GifFormat, &start));
    Image second = Filled(0xFF00FF00);
    // 0x96 = 150, read back as 1500 ms.
    ImagePropertyItem longer{0x5100, 4, 4, QByteArray("\x96\0\0\0", 4)};
    ASSERT_TRUE(second.SetPropertyItem(longer));
    ASSERT_TRUE(ramp.SaveAddImage(second, SaveFlag(Page)));
    ASSERT_TRUE(ramp.SaveAdd(SaveFlag(Flush)));

    QImageReader reader(folder.FilePath("ramp.gif"), "gif");
    QImage frame;
    ASSERT_TRUE(reader.read(&frame));
    EXPECT_EQ(reader.nextImageDelay(), 500);
    EXPECT_EQ(qAlpha(frame.pixel(1, 1)), 0) << "the transparent corner";
    const QRgb sample = frame.pixel(40, 20);
    // A tolerance of 24 per channel allows for the palette approximating the ramp's colour.
    EXPECT_LE(std::abs(qRed(sample) - 160), 24);
    EXPECT_LE(std::abs(qGreen(sample) - 80), 24);
    EXPECT_LE(std::abs(qBlue(sample) - 128), 24);
    ASSERT_TRUE(reader.read(&frame));
    EXPECT_EQ(reader.nextImageDelay(), 1500);
    // A single flat colour fits the palette exactly, so the match is exact.
    EXPECT_EQ(frame.pixel(2, 2), 0xFF00FF00u);
}

} // namespace
