/*
 * Tests a 32-bit memory surface through TestSurface: its BMP export layout, the round trip of raw
 * pixels, grayscale, HSL shifts, and mirroring inside a box. It also tests bitmap and surface
 * copies with raster operations, alpha and colour keys, and a BMP save whose failures are written
 * to ErrorLogText. Raw pixel bytes are in BMP order throughout: bottom row first, with each pixel
 * stored as blue, green, red, then an unused byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/winapi/gdi/GdiObjects.h"
#include "tests/seat/graphics/SurfaceTestSupport.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// The text expected in ErrorLogText, through FailureText, after a failed BMP save.
const char SaveText[] = "保存位图文件失败(写入文件出错)请检查文件名和文件夹是否可写";

constexpr uint32_t RedRef = Rgb(255, 0, 0);

// Reads four bytes in host order, which matches the little-endian BMP fields on a little-endian
// host.
uint32_t Le32(const QByteArray& bytes, int offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

class SurfaceBlitTest : public ::testing::Test
{
protected:
    // ErrorLogText is global, so it is cleared for each test to see only its own failures.
    void SetUp() override { ErrorLogText.clear(); }
};

TEST_F(SurfaceBlitTest, BmpOfATwoByTwoSurfaceIsSeventyBytesBottomRowFirst)
{
    TestSurface surface(2, 2);
    ASSERT_TRUE(SetPixelV(surface->GetMemoryDc(), 0, 0, RedRef));
    ASSERT_TRUE(SetPixelV(surface->GetMemoryDc(), 0, 1, Rgb(0, 0, 255)));
    const QByteArray bmp = surface->ToBmpBytes();
    // 70 = 14-byte file header + 40-byte info header + 2 * 2 pixels * 4 bytes.
    ASSERT_EQ(bmp.size(), 70);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(Le32(bmp, 2), 70u);
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 14), 40u);
    EXPECT_EQ(Le32(bmp, 18), 2u);
    EXPECT_EQ(Le32(bmp, 22), 2u);
    EXPECT_EQ(bmp[28], 32);
    EXPECT_EQ(Le32(bmp, 30), 0u) << "BI_RGB";
    EXPECT_EQ(Le32(bmp, 34), 16u);
    // Offset 54 holds pixel (0, 1), which is blue, stored as blue, green, red, unused.
    EXPECT_EQ(bmp.mid(54, 4), Bytes({255, 0, 0, 0})) << "the bottom row comes first: blue";
    EXPECT_EQ(bmp.mid(62, 4), Bytes({0, 0, 255, 0})) << "then the top row: red";
    // GetPixels returns exactly the BMP's pixel block, bottom row first.
    EXPECT_EQ(surface->GetPixels(), bmp.mid(54));
}

TEST_F(SurfaceBlitTest, NeverCreatedSurfaceGivesTheHeaderAlone)
{
    图形 surface;
    EXPECT_EQ(surface.ToBmpBytes().size(), 54);
    EXPECT_TRUE(surface.GetPixels().isEmpty());
    // SetPixels returns the number of rows written, and here it writes none.
    EXPECT_EQ(surface.SetPixels(QByteArray(16, '\0')), 0);
}

TEST_F(SurfaceBlitTest, SetPixelsWritesRowsAndRefusesShortBytes)
{
    TestSurface surface(2, 2);
    QByteArray pixels(16, '\0');
    // Bytes 8 to 15 are the top row, because the bottom row comes first, and byte 2 of a pixel is
    // red.
    pixels[8 + 2] = static_cast<char>(255); // top row, left pixel: red
    EXPECT_EQ(surface->SetPixels(pixels), 2);
    EXPECT_EQ(surface->GetMemoryPixel(0, 0), RedRef);
    EXPECT_EQ(surface->GetPixels(), pixels);

    // 15 bytes are one short of the 16 the bitmap needs, so nothing is written and 0 is returned.
    EXPECT_EQ(surface->SetPixels(QByteArray(15, '\x7F')), 0);
    EXPECT_EQ(surface->GetPixels(), pixels) << "a buffer shorter than the bitmap is not read";

    // The header comes from the bitmap while the pixel block is whatever is passed in: 54 + 3 = 57
    // bytes.
    const QByteArray image = surface->PixelsToBmpBytes(QByteArray(3, 'x'));
    EXPECT_EQ(image.size(), 57);
    EXPECT_EQ(Le32(image, 2), 70u) << "the size field still counts the bitmap's own pixels";
}

TEST_F(SurfaceBlitTest, GrayscaleAveragesTheThreeColourBytes)
{
    TestSurface surface(1, 1);
    // (10 + 20 + 31) / 3 = 20 after truncation, written to all three colour bytes while the unused
    // byte stays 0.
    ASSERT_EQ(surface->SetPixels(Bytes({10, 20, 31, 0})), 1);
    surface->ToGrayscale();
    EXPECT_EQ(surface->GetPixels(), Bytes({20, 20, 20, 0}));
}

TEST_F(SurfaceBlitTest, AdjustHslReadsRedAndBlueInTheirPlaces)
{
    TestSurface surface(2, 1);
    // The first pixel is red 128, green 64, blue 32, and the second is pure red.
    const QByteArray original = Bytes({32, 64, 128, 0, 0, 0, 255, 0});
    ASSERT_EQ(surface->SetPixels(original), 1);
    surface->AdjustHsl(0, 0, 0);
    // Equality must be exact, even though the truncating HSL round trip in the conversion tests
    // turns (128, 64, 32) into (126, 63, 31).
    EXPECT_EQ(surface->GetPixels(), original) << "no shift, no change";

    // Pure red turned 120 degrees is pure green; read the other way round it would have turned blue.
    surface->AdjustHsl(120, 0, 0);
    EXPECT_EQ(surface->GetPixels().mid(4), Bytes({0, 255, 0, 0}));
}

TEST_F(SurfaceBlitTest, MirrorStaysInsideItsBox)
{
    struct Case
    {
        int32_t mode;
        QPoint red;
    };
    // The box covers pixels 1 and 2 on each axis. Mode 0 flips it vertically, mode 1 flips it
    // horizontally, and modes 2 and 5 flip both ways. Red must appear only at the one expected
    // pixel.
    const Case cases[] = {{0, {1, 2}}, {1, {2, 1}}, {2, {2, 2}}, {5, {2, 2}}};
    for (const Case& c : cases) {
        TestSurface surface(4, 4);
        ASSERT_TRUE(SetPixelV(surface->GetMemoryDc(), 1, 1, RedRef));
        surface->Mirror(Rect{1, 1, 2, 2}, c.mode);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(surface->GetMemoryPixel(x, y) == RedRef, QPoint(x, y) == c.red)
                    << "mode " << c.mode << " at " << x << "," << y;
            }
        }
    }
    // No mode, 5 included, logs an error.
    EXPECT_TRUE(ErrorLogText.isEmpty());
}

TEST_F(SurfaceBlitTest, DrawBitmapCopiesTheWholeBitmapWhenNoSizeIsGiven)
{
    GdiBitmap* bitmap = CreateBitmap32(3, 2);
    bitmap->image.fill(Qt::red);
    TestSurface surface(6, 6);
    // A zero width and height copy the whole 3 x 2 bitmap, covering x 1 to 3 and y 1 to 2. The
    // checks at (4, 1) and (1, 3) lie just outside that area.
    ASSERT_TRUE(surface->DrawBitmap(bitmap, 1, 1, 0, 0));
    EXPECT_EQ(surface->GetMemoryPixel(1, 1), RedRef);
    EXPECT_EQ(surface->GetMemoryPixel(3, 2), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(4, 1), RedRef);
    EXPECT_NE(surface->GetMemoryPixel(1, 3), RedRef);

    TestSurface part(6, 6);
    // An explicit 1 x 1 size copies only the corner pixel.
    ASSERT_TRUE(part->DrawBitmap(bitmap, 0, 0, 0, 0, 1, 1));
    EXPECT_NE(part->GetMemoryPixel(1, 0), RedRef);
    EXPECT_TRUE(DeleteObject(bitmap)) << "the bitmap is the caller's and free again";
}

TEST_F(SurfaceBlitTest, TransparentCopiesLeaveOutTheKeyColour)
{
    GdiBitmap* bitmap = CreateBitmap32(2, 1);
    bitmap->image.setPixel(0, 0, qRgb(255, 0, 0));
    bitmap->image.setPixel(1, 0, qRgb(0, 255, 0));
    TestSurface surface(2, 1);
    // The empty sizes take the whole bitmap. The red pixel matches the key and is skipped, so the
    // surface's starting black shows through.
    ASSERT_TRUE(surface->DrawBitmapTransparent(
        bitmap, 0, 0, std::nullopt, std::nullopt, 0, 0, std::nullopt, std::nullopt, RedRef));
    EXPECT_EQ(surface->GetMemoryPixel(0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(surface->GetMemoryPixel(1, 0), Rgb(0, 255, 0));
    DeleteObject(bitmap);
}

TEST_F(SurfaceBlitTest, RasterOperationsCombineSourceAndDestination)
{
    struct Case
    {
        uint32_t rop;
        uint32_t expected;
    };
    // Worked bits: OR gives F0|CC = FC, AND gives F0&CC = C0, XOR gives F0^CC = 3C, and each of
    // NotSrcCopy and DstInvert complements its operand.
    const uint32_t source = Rgb(0xF0, 0x0F, 0xAA);
    const uint32_t destination = Rgb(0xCC, 0x33, 0x0F);
    const Case cases[] = {
        {GdiRop::SrcCopy, source},
        {GdiRop::SrcPaint, Rgb(0xFC, 0x3F, 0xAF)},
        {GdiRop::SrcAnd, Rgb(0xC0, 0x03, 0x0A)},
        {GdiRop::SrcInvert, Rgb(0x3C, 0x3C, 0xA5)},
        {GdiRop::NotSrcCopy, Rgb(0x0F, 0xF0, 0x55)},
        {GdiRop::DstInvert, Rgb(0x33, 0xCC, 0xF0)},
        {GdiRop::Blackness, Rgb(0, 0, 0)},
        {GdiRop::Whiteness, Rgb(0xFF, 0xFF, 0xFF)},
    };
    TestSurface from(1, 1);
    ASSERT_TRUE(SetPixelV(from->GetMemoryDc(), 0, 0, source));
    for (const Case& c : cases) {
        // A fresh destination for each case, so results never build on one another.
        TestSurface to(1, 1);
        ASSERT_TRUE(SetPixelV(to->GetMemoryDc(), 0, 0, destination));
        ASSERT_TRUE(to->DrawSurface(*from, 0, 0, 1, 1, c.rop));
        EXPECT_EQ(to->GetMemoryPixel(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST_F(SurfaceBlitTest, SurfaceBlendsAndTransparentCopies)
{
    TestSurface white(2, 2);
    ASSERT_TRUE(white->GraphicsClear(0xFFFFFFFF));
    TestSurface black(2, 2);
    ASSERT_TRUE(black->DrawSurfaceAlpha(*white, 0, 0, 2, 2, 128));
    // Half of white over black: 255 * 128 / 255 = 128 in each channel.
    EXPECT_EQ(black->GetMemoryPixel(1, 1), Rgb(128, 128, 128));
    // An alpha of 256 lies outside the byte range and is refused.
    EXPECT_FALSE(black->DrawSurfaceAlpha(*white, 0, 0, 2, 2, 256));

    TestSurface keyed(2, 2);
    // White is the key and matches every source pixel, so nothing is copied and the destination
    // stays black.
    ASSERT_TRUE(keyed->DrawSurfaceTransparent(*white, 0, 0, 2, 2, 0, 0, 2, 2, Rgb(255, 255, 255)));
    EXPECT_EQ(keyed->GetMemoryPixel(0, 0), Rgb(0, 0, 0));
}

TEST_F(SurfaceBlitTest, SaveBmpWritesTheFileAndReportsAFailedWrite)
{
    QTemporaryDir folder;
    TestSurface surface(3, 2);
    const QString path = folder.filePath("surface.bmp");
    ASSERT_TRUE(surface->SaveBmp(path.toLocal8Bit()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), surface->ToBmpBytes());

    EXPECT_FALSE(surface->SaveBmp(folder.filePath("missing/surface.bmp").toLocal8Bit()));
    EXPECT_EQ(ErrorLogText, FailureText(SaveText));
    EXPECT_FALSE(surface->SaveBmp(QByteArray()));

    // A full disk: the old picture stays whole and the failure is logged.
    ErrorLogText.clear();
    TestSurface bigger(40, 40);
    {
        // The file size is capped at the size of the 3 x 2 BMP, so the 40 x 40 picture cannot be
        // written whole. The cap is lifted when this scope ends, before the checks below.
        const FileSizeLimit full(surface->ToBmpBytes().size());
        EXPECT_FALSE(bigger->SaveBmp(path.toLocal8Bit()));
    }
    EXPECT_EQ(ErrorLogText, FailureText(SaveText));
    ASSERT_TRUE(file.seek(0));
    // The earlier file is unchanged after the failed write.
    EXPECT_EQ(file.readAll(), surface->ToBmpBytes());
    // No other file, hidden or not, is left behind in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("surface.bmp")});
}

} // namespace
