/*
 * Checks what the Image class reports after decoding: size, format and pixels of pictures made by
 * MakeBitmap and re-encoded, animation frames and delays, properties, palettes, rotation, cloning
 * and thumbnails. It also checks that bytes which are no picture, or which claim more memory than
 * they hold, are refused. The helpers build inputs by hand, a three-frame GIF and PNGs with chosen
 * chunks and correct CRCs, so that tests can feed malformed data. Failures are checked by the
 * return value and by LastGdiPlusStatus, so each status check follows the call it covers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <QtEndian>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/imaging/memory/GlobalMemory.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"

namespace {

const QByteArray PngFormat = GuidToText(GpGuids::ImageFormatPng);
const QByteArray JpegFormat = GuidToText(GpGuids::ImageFormatJpeg);
const QByteArray BmpFormat = GuidToText(GpGuids::ImageFormatBmp);
const QByteArray PageDimension = GuidToText(GpGuids::FrameDimensionPage);
const QByteArray TimeDimension = GuidToText(GpGuids::FrameDimensionTime);

uint32_t Pattern(int x, int y)
{
    // Red is x * 40 and green y * 60, with blue fixed at 0x20. The pictures using it are at most 4
    // x 3, so neither product passes 255 and spills into the next channel.
    return 0xFF000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 60) << 8 | 0x20u;
}

// A GIF of three 1 x 1 frames (red, blue, red) shown for 0.1, 0.2 and 0.3 seconds, looping for ever.
QByteArray ThreeFrameGif()
{
    QByteArray gif("GIF89a");
    gif.append("\x01\x00\x01\x00\x80\x00\x00", 7);                 // 1 x 1, a global palette of two colours
    gif.append("\xFF\x00\x00\x00\x00\xFF", 6);                     // red, blue
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    const char* pixelData[] = {"\x02\x02\x44\x01\x00", "\x02\x02\x4C\x01\x00", "\x02\x02\x44\x01\x00"};
    for (int frame = 0; frame < 3; ++frame) {
        gif.append("\x21\xF9\x04\x00", 4);
        // The delay byte is 10 * (frame + 1), giving 10, 20 and 30 hundredths of a second, which
        // are the delays read back later.
        gif.append(static_cast<char>(10 * (frame + 1)));
        gif.append("\x00\x00\x00", 3);
        gif.append("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        gif.append(pixelData[frame], 5);
    }
    gif.append('\x3B');
    return gif;
}

uint32_t Crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // Bitwise reflected CRC-32 with polynomial 0xEDB88320, starting from all ones and
            // inverted at the end, as PNG chunks require.
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
    }
    return ~crc;
}

QByteArray BigEndian(uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray PngChunk(const QByteArray& typeAndData)
{
    // The length field counts data only, so the 4 type bytes are taken off, while the CRC covers
    // both type and data; "IEND" therefore gets length 0.
    return BigEndian(static_cast<uint32_t>(typeAndData.size() - 4)) + typeAndData + BigEndian(Crc32(typeAndData));
}

// A PNG that claims width x height pixels and has none.
QByteArray PngHeader(uint32_t width, uint32_t height)
{
    const QByteArray header = "IHDR" + BigEndian(width) + BigEndian(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // The IDAT chunk is empty, so a decoder gets the size from IHDR but finds no pixels.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk(header) + PngChunk("IDAT") + PngChunk("IEND");
}

Image Loaded(const QByteArray& bytes)
{
    Image image;
    // Uses EXPECT_TRUE because fatal assertions need a function returning void; after a failed
    // load the Image comes back empty.
    EXPECT_TRUE(image.LoadImageFromBytes(bytes));
    return image;
}

int ChannelDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Largest difference over the four 8-bit channels; for example 0xFF3366CC against
        // 0xFF3465CC gives 1.
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return worst;
}

TEST(ImageTest, AMissingFileLoadsNothing)
{
    Image image;
    EXPECT_FALSE(image.LoadImageFromFile(GbkText("没有/这个.png")));
    // The missing file leaves status 10 and no handle; querying the width afterwards returns 0 and
    // sets status 2.
    EXPECT_EQ(LastGdiPlusStatus, 10);
    EXPECT_EQ(image.GetNativeHandle(), nullptr);
    EXPECT_EQ(image.GetImageWidth(), 0);
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(ImageTest, APngReportsItsSizeFormatAndPixels)
{
    Image source = MakeBitmap(4, 3, GpPixelFormat::Argb32, Pattern);
    Image image = Loaded(source.SaveImageToBytes(PngFormat));
    EXPECT_EQ(image.GetImageWidth(), 4);
    EXPECT_EQ(image.GetImageHeight(), 3);
    EXPECT_EQ(image.GetImageRawFormat(), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    EXPECT_EQ(static_cast<uint32_t>(image.BitmapGetPixel(2, 1)), Pattern(2, 1));
    EXPECT_EQ(image.GetImagePixelFormat(), GpPixelFormat::Argb32);
    EXPECT_EQ(image.GetImageType(), 1);
    EXPECT_FLOAT_EQ(image.GetImageHorizontalResolution(), 96);
    EXPECT_TRUE(image.GetImageFlags() & int32_t(GpImageFlags::HasAlpha));
    EXPECT_TRUE(image.GetImageFlags() & int32_t(GpImageFlags::ColorSpaceRgb));
    int32_t unit = -1;
    EXPECT_EQ(image.GetImageBounds(&unit), (RectF{0, 0, 4, 3}));
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(image.GetImageDimension(), (SizeF{4, 3}));
}

TEST(ImageTest, PicturesSurviveEncodingAndDecoding)
{
    struct Case
    {
        QByteArray format;
        int32_t sourceFormat;
        int32_t loadedFormat;
        int tolerance;
    };
    const Case cases[] = {
        {PngFormat, GpPixelFormat::Rgb24, GpPixelFormat::Rgb24, 0},
        {PngFormat, GpPixelFormat::Argb32, GpPixelFormat::Argb32, 0},
        {BmpFormat, GpPixelFormat::Rgb24, GpPixelFormat::Rgb24, 0},
        {BmpFormat, GpPixelFormat::Rgb32, GpPixelFormat::Rgb24, 0},
        {JpegFormat, GpPixelFormat::Rgb24, GpPixelFormat::Rgb24, 6},
    };
    // Rgb32 saved as BMP comes back as Rgb24, and only JPEG may shift a channel, by up to 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.constData());
        // A flat colour, so that JPEG's loss stays small and measurable.
        Image source = MakeBitmap(16, 16, c.sourceFormat, [](int, int) { return 0xFF3366CCu; });
        const QByteArray bytes = source.SaveImageToBytes(c.format);
        ASSERT_FALSE(bytes.isEmpty());
        Image image = Loaded(bytes);
        EXPECT_EQ(image.GetImageRawFormat(), c.format);
        EXPECT_EQ(image.GetImageWidth(), 16);
        EXPECT_EQ(image.GetImageHeight(), 16);
        EXPECT_EQ(image.GetImagePixelFormat(), c.loadedFormat);
        EXPECT_LE(ChannelDistance(static_cast<uint32_t>(image.BitmapGetPixel(8, 8)), 0xFF3366CCu), c.tolerance);
    }
}

TEST(ImageTest, AnIndexedBmpKeepsItsPalette)
{
    Image source = MakeBitmap(4, 4, GpPixelFormat::Indexed8);
    ImagePalette palette;
    palette.Count = 256;
    for (int i = 0; i < 256; ++i) {
        palette.Entries.push_back(static_cast<int32_t>(0xFF000000u | uint32_t(255 - i) << 16 | uint32_t(i)));
    }
    ASSERT_TRUE(source.SetImagePalette(palette));
    Image image = Loaded(source.SaveImageToBytes(BmpFormat));
    EXPECT_EQ(image.GetImagePixelFormat(), GpPixelFormat::Indexed8);
    // Entry i is 0xFF000000 | (255 - i) << 16 | i, so entry 0 is 0xFFFF0000, the colour read at
    // (0,0).
    EXPECT_EQ(static_cast<uint32_t>(image.BitmapGetPixel(0, 0)), 0xFFFF0000u);
}

TEST(ImageTest, BytesThatAreNoPictureLoadNothing)
{
    const QByteArray png = MakeBitmap(8, 8, GpPixelFormat::Rgb24).SaveImageToBytes(PngFormat);
    struct Case
    {
        QByteArray bytes;
        int32_t status;
    };
    // Empty bytes and plain text fail with 13, while a PNG cut at 40 bytes and four JPEG start
    // bytes fail with 1.
    const Case cases[] = {{QByteArray(), 13}, {"not a picture", 13}, {png.left(40), 1}, {"\xFF\xD8\xFF\xE0", 1}};
    for (const Case& c : cases) {
        Image image;
        EXPECT_FALSE(image.LoadImageFromBytes(c.bytes));
        EXPECT_EQ(LastGdiPlusStatus, c.status);
        EXPECT_EQ(image.GetNativeHandle(), nullptr);
    }
}

TEST(ImageTest, APictureTooBigForMemoryIsRefusedBeforeDecoding)
{
    Image image;
    // 30000 x 30000 is 900 million pixels; the load fails with status 3 on the header's size,
    // while the sane 4 x 4 header gets as far as the missing pixels and fails with 1.
    EXPECT_FALSE(image.LoadImageFromBytes(PngHeader(30000, 30000)));
    EXPECT_EQ(LastGdiPlusStatus, 3);
    EXPECT_FALSE(image.LoadImageFromBytes(PngHeader(4, 4))); // a sane size, but no pixels
    EXPECT_EQ(LastGdiPlusStatus, 1);
}

TEST(ImageTest, AChunkClaimingMoreThanThePictureHoldsIsRefusedBeforeDecoding)
{
    const QByteArray png = MakeBitmap(6, 4, GpPixelFormat::Rgb24).SaveImageToBytes(PngFormat);
    // lastIndexOf("IEND") - 4 is where the IEND chunk's length field starts, so the oversized text
    // chunk goes in just before it; pixels likewise marks the IDAT chunk's length field.
    const qsizetype end = png.lastIndexOf("IEND") - 4;
    // A text chunk that claims 2 GB and holds a few bytes, after the pixels or before them: decoders would take
    // and clear the 2 GB before they find the end.
    const QByteArray overlong = png.left(end) + BigEndian(0x7FFFFFFF) + "tEXtdate:modify" + png.mid(end);
    const qsizetype pixels = png.indexOf("IDAT") - 4;
    const QByteArray overlongFirst = png.left(pixels) + BigEndian(0x7FFFFFFF) + "tEXtdate:create" + png.mid(pixels);
    // An icon holds whole PNGs and hands them to the same decoder.
    QByteArray icon("\0\0\1\0\1\0\x06\x04\0\0\1\0\x20\0", 14);
    icon += QByteArray("\0\0\0\0\x16\0\0\0", 8); // its size, then where it starts
    // The 14 header bytes plus the 8 added above make 22, and the PNG is appended right after
    // them, which matches the start offset 0x16. Its size is written into the four bytes at offset
    // 14.
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(overlong.size()), icon.data() + 14);
    icon += overlong;
    struct Case
    {
        QByteArray bytes;
        int32_t status;
    };
    const Case cases[] = {
        {overlong, 3},
        {overlongFirst, 3},
        {icon, 3},
        {png.left(png.indexOf("IDAT") + 6), 1}, // cut short in its pixels: the decoder finds the end
    };
    for (const Case& c : cases) {
        Image image;
        EXPECT_FALSE(image.LoadImageFromBytes(c.bytes));
        EXPECT_EQ(LastGdiPlusStatus, c.status);
    }
    // Swapping in the intact PNG and rewriting the size shows that the icon path itself loads.
    icon.replace(icon.indexOf(overlong), overlong.size(), png);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(png.size()), icon.data() + 14);
    EXPECT_EQ(Loaded(icon).GetImageWidth(), 6);
}

TEST(ImageTest, LoadingBytesAgainReleasesTheFirstPictureAndItsBytes)
{
    const QByteArray png = MakeBitmap(2, 2, GpPixelFormat::Rgb24).SaveImageToBytes(PngFormat);
    const int64_t blocksBefore = GlobalMemoryLiveBlocks();
    Image image;
    ASSERT_TRUE(image.LoadImageFromBytes(png));
    EXPECT_EQ(image.Stream().GetStreamBytes(), png);
    ASSERT_TRUE(image.LoadImageFromBytes(png));
    // The second load frees the first copy's memory block, so only one block stays live; disposing
    // frees that one too and clears the stream handle.
    EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore + 1);
    EXPECT_TRUE(image.DisposeImage());
    EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore);
    EXPECT_EQ(image.Stream().GetMemoryHandle(), nullptr);
}

TEST(ImageTest, AnAnimationReportsItsFramesAndDelays)
{
    Image image = Loaded(ThreeFrameGif());
    EXPECT_EQ(image.GetImageRawFormat(), GuidToText(GpGuids::ImageFormatGif));
    std::vector<QByteArray> dimensions;
    ASSERT_TRUE(image.GetFrameDimensionsList(dimensions));
    // A GIF lists only the time dimension and reports two property ids, 0x5100 and 0x5101.
    EXPECT_EQ(dimensions, std::vector<QByteArray>{TimeDimension});
    EXPECT_EQ(image.GetFrameCount(TimeDimension), 3);
    std::vector<int32_t> delays;
    ASSERT_TRUE(image.GetFrameDelays(delays));
    EXPECT_EQ(delays, (std::vector<int32_t>{10, 20, 30}));
    std::vector<int32_t> ids;
    EXPECT_EQ(image.GetPropertyIdList(ids), 2);
    EXPECT_EQ(ids, (std::vector<int32_t>{0x5100, 0x5101}));

    EXPECT_EQ(static_cast<uint32_t>(image.BitmapGetPixel(0, 0)), 0xFFFF0000u);
    // Frame 0 is red and frame 1 blue. Index 3 lies past the last frame, and the page dimension
    // does not apply to this picture, which leaves status 2.
    ASSERT_TRUE(image.SelectActiveFrame(TimeDimension, 1));
    EXPECT_EQ(static_cast<uint32_t>(image.BitmapGetPixel(0, 0)), 0xFF0000FFu);
    EXPECT_FALSE(image.SelectActiveFrame(TimeDimension, 3));
    EXPECT_FALSE(image.SelectActiveFrame(PageDimension, 0));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(ImageTest, APictureWithoutPropertiesHasNoFrameDelays)
{
    Image image = Loaded(MakeBitmap(2, 2, GpPixelFormat::Rgb24).SaveImageToBytes(PngFormat));
    std::vector<int32_t> delays{7};
    EXPECT_FALSE(image.GetFrameDelays(delays));
    // Without a delay property the call fails with status 19 and the vector keeps its old content,
    // while GetPropertyIdList clears its output and returns 0.
    EXPECT_EQ(LastGdiPlusStatus, 19);
    EXPECT_EQ(delays, std::vector<int32_t>{7});
    std::vector<int32_t> ids{1, 2};
    EXPECT_EQ(image.GetPropertyIdList(ids), 0);
    EXPECT_TRUE(ids.empty());
    // A still picture counts one page and no time frames.
    EXPECT_EQ(image.GetFrameCount(PageDimension), 1);
    EXPECT_EQ(image.GetFrameCount(TimeDimension), 0);
}

TEST(ImageTest, PropertiesAreSetAndRemovedAndBadOnesRefused)
{
    Image image = Loaded(ThreeFrameGif());
    ImagePropertyItem item{0x5100, 4, 4, QByteArray(4, '\1')};
    ASSERT_TRUE(image.SetPropertyItem(item));
    ImagePropertyItem read;
    ASSERT_TRUE(image.GetPropertyItem(0x5100, read));
    EXPECT_EQ(read.Length, 4);
    EXPECT_EQ(read.Value, QByteArray(4, '\1'));

    item.Length = 5;
    // Length must not exceed the value's bytes, type 3 values must come in whole 2-byte units, and
    // type 0 is refused; each gives status 2.
    EXPECT_FALSE(image.SetPropertyItem(item)) << "longer than its value";
    EXPECT_EQ(LastGdiPlusStatus, 2);
    ImagePropertyItem notWhole{0x0112, 3, 3, QByteArray(3, '\1')};
    EXPECT_FALSE(image.SetPropertyItem(notWhole)) << "one and a half shorts";
    EXPECT_EQ(LastGdiPlusStatus, 2);
    ImagePropertyItem noType{0x0112, 2, 0, QByteArray(2, '\1')};
    EXPECT_FALSE(image.SetPropertyItem(noType));
    EXPECT_EQ(LastGdiPlusStatus, 2);

    ASSERT_TRUE(image.RemovePropertyItem(0x5100));
    EXPECT_FALSE(image.GetPropertyItem(0x5100, read));
    // Removing an id that is already gone fails with status 19.
    EXPECT_FALSE(image.RemovePropertyItem(0x5100));
    EXPECT_EQ(LastGdiPlusStatus, 19);
}

TEST(ImageTest, PixelsOutsideThePictureAreZero)
{
    Image image = MakeBitmap(2, 2, GpPixelFormat::Argb32, Pattern);
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, 2}}) {
        // Reset before each probe so that the 2 comes from that call; (-1,0), (2,0) and (0,2) all
        // fall just outside the 2 x 2 picture.
        LastGdiPlusStatus = 0;
        EXPECT_EQ(image.BitmapGetPixel(x, y), 0);
        EXPECT_EQ(LastGdiPlusStatus, 2);
    }
    Image empty;
    EXPECT_EQ(empty.BitmapGetPixel(0, 0), 0);
}

TEST(ImageTest, RotateFlipTurnsClockwiseAndMirrors)
{
    const uint32_t a = 0xFF112233;
    const uint32_t b = 0xFF445566;
    struct Case
    {
        int32_t type;
        int width;
        uint32_t first;
    };
    // On a 2 x 1 picture of a then b: 0 leaves it, 1 turns it clockwise into a column with a on
    // top, 2 gives b then a, 3 a column with b on top, 4 mirrors to b then a, and 6 mirrors top to
    // bottom, which leaves one row unchanged.
    const Case cases[] = {{0, 2, a}, {1, 1, a}, {2, 2, b}, {3, 1, b}, {4, 2, b}, {6, 2, a}};
    for (const Case& c : cases) {
        Image image = MakeBitmap(2, 1, GpPixelFormat::Argb32, [&](int x, int) { return x == 0 ? a : b; });
        ASSERT_TRUE(image.RotateFlip(c.type));
        EXPECT_EQ(image.GetImageWidth(), c.width) << c.type;
        EXPECT_EQ(static_cast<uint32_t>(image.BitmapGetPixel(0, 0)), c.first) << c.type;
    }
    Image image = MakeBitmap(2, 1, GpPixelFormat::Argb32);
    EXPECT_FALSE(image.RotateFlip(8));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(ImageTest, CloneAndThumbnailHandTheirTargetANewPicture)
{
    Image source = MakeBitmap(8, 4, GpPixelFormat::Argb32, [](int, int) { return 0xFF00FF00u; });
    Image target = MakeBitmap(1, 1, GpPixelFormat::Argb32);
    // CloneImage gives the target a new native picture that does not share the source's handle.
    ASSERT_TRUE(source.CloneImage(target));
    EXPECT_NE(target.GetNativeHandle(), source.GetNativeHandle());
    EXPECT_EQ(target.GetImageWidth(), 8);
    EXPECT_EQ(static_cast<uint32_t>(target.BitmapGetPixel(3, 3)), 0xFF00FF00u);

    Image thumbnail;
    ASSERT_TRUE(source.GetImageThumbnail(4, 2, thumbnail));
    EXPECT_EQ(thumbnail.GetImageWidth(), 4);
    EXPECT_EQ(thumbnail.GetImageHeight(), 2);
    ASSERT_TRUE(source.GetImageThumbnail(0, 0, thumbnail));
    // Zero width and height give the default thumbnail size, here 120 wide.
    EXPECT_EQ(thumbnail.GetImageWidth(), 120);

    Image empty;
    EXPECT_FALSE(empty.CloneImage(target));
    // Failed clone and thumbnail calls still leave their targets without a picture, so the old
    // copy and the earlier thumbnail are gone.
    EXPECT_EQ(target.GetNativeHandle(), nullptr);
    EXPECT_FALSE(source.GetImageThumbnail(-1, 5, thumbnail));
    EXPECT_EQ(thumbnail.GetNativeHandle(), nullptr);
}

TEST(ImageTest, PalettesOfIndexedPicturesCanBeReadAndReplaced)
{
    Image image = MakeBitmap(2, 2, GpPixelFormat::Indexed8);
    ImagePalette grey;
    ASSERT_TRUE(image.GetImagePalette(grey));
    EXPECT_EQ(grey.Count, 256);
    EXPECT_EQ(grey.Flags, 2); // grey scale

    ImagePalette colours;
    colours.Count = 256;
    for (int i = 0; i < 256; ++i) {
        // Every entry has alpha 0x80, so the palette reads back with flag 1 instead of the
        // grey-scale 2.
        colours.Entries.push_back(static_cast<int32_t>(0x80000000u | uint32_t(i) << 8));
    }
    ASSERT_TRUE(image.SetImagePalette(colours));
    ImagePalette read;
    ASSERT_TRUE(image.GetImagePalette(read));
    EXPECT_EQ(read.Count, 256);
    EXPECT_EQ(read.Entries, colours.Entries);
    EXPECT_EQ(read.Flags, 1); // has alpha

    colours.Count = 257;
    // An 8-bit palette takes at most 256 entries; 257 fails with status 2.
    EXPECT_FALSE(image.SetImagePalette(colours));
    EXPECT_EQ(LastGdiPlusStatus, 2);

    Image argb = MakeBitmap(2, 2, GpPixelFormat::Argb32);
    ImagePalette none;
    ASSERT_TRUE(argb.GetImagePalette(none));
    EXPECT_EQ(none.Count, 0);
    colours.Count = 2;
    // A 32-bit picture has no palette: reading gives 0 entries and setting one fails with status
    // 6.
    EXPECT_FALSE(argb.SetImagePalette(colours));
    EXPECT_EQ(LastGdiPlusStatus, 6);
}

TEST(ImageTest, AnEmptyImageFailsWithInvalidParameter)
{
    Image image;
    EXPECT_EQ(image.GetImageRawFormat(), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(image.GetImageBounds(), RectF());
    EXPECT_EQ(image.GetImageDimension(), SizeF());
    EXPECT_EQ(image.GetImageHeight(), 0);
    EXPECT_FALSE(image.RotateFlip(0));
    std::vector<QByteArray> dimensions{"kept"};
    // The failing call leaves its output vector as it was.
    EXPECT_FALSE(image.GetFrameDimensionsList(dimensions));
    EXPECT_EQ(dimensions, std::vector<QByteArray>{"kept"});
}

} // namespace
