/*
 * Tests MemoryStream, which owns a global-memory block and a BlockStream over it, and ByteStream,
 * which releases its block on FreeStream but keeps the stream. Each test checks sizes and contents
 * through the wrapper and through the native stream. Where blocks are counted,
 * GlobalMemoryLiveBlocks is sampled before a scope and compared after it, so every create,
 * replace, move, attach and free must leave exactly as many blocks as it found.
 */
#include <gtest/gtest.h>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/ByteStream.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/graphics/imaging/MemoryStream.h"
#include "seat/winapi/imaging/codecs/ImageLoading.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/imaging/memory/GlobalMemory.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"

namespace {

// The buffer is sized from Size() and cut to the count Read reports, so a short read returns only
// the bytes actually delivered.
QByteArray Read(BlockStream* stream)
{
    QByteArray bytes(static_cast<qsizetype>(stream->Size()), '\0');
    uint32_t read = 0;
    stream->Seek(0, 0, nullptr);
    stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &read);
    bytes.truncate(read);
    return bytes;
}

// bytes is the input, size the optional limit passed to CreateStream (nullopt means none), and
// block the expected contents of the resulting block.
struct SizedCase
{
    QByteArray bytes;
    std::optional<int32_t> size;
    QByteArray block;
};

TEST(MemoryStreamTest, CreateStreamCopiesAtMostSizeBytesIntoAZeroFilledBlock)
{
    // Traced: "12345" with size 8 gives the five bytes then three zeros, size 3 keeps "123", and
    // size 0 yields an empty block rather than a null stream.
    const SizedCase cases[] = {
        {QByteArray(), std::nullopt, QByteArray()},
        {"12345", std::nullopt, "12345"},
        {"12345", 8, QByteArray("12345\0\0\0", 8)},
        {"12345", 3, "123"},
        {"12345", 0, QByteArray()},
    };
    for (const SizedCase& c : cases) {
        MemoryStream stream;
        BlockStream* native = stream.CreateStream(c.bytes, c.size);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(stream.GetStreamSize(), c.block.size());
        EXPECT_EQ(stream.GetStreamBytes(), c.block);
        EXPECT_EQ(Read(native), c.block);
    }
}

TEST(MemoryStreamTest, ANegativeSizeMakesNothing)
{
    MemoryStream stream;
    // Cleared first so the check below shows CreateStream set the status rather than a leftover
    // from an earlier test.
    LastGdiPlusStatus = 0;
    EXPECT_EQ(stream.CreateStream("abc", -1), nullptr);
    EXPECT_EQ(stream.GetMemoryHandle(), nullptr);
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(MemoryStreamTest, AStreamWithoutBytesGrowsWithWritesAndFreesItsBlockOnce)
{
    const int64_t blocksBefore = GlobalMemoryLiveBlocks();
    {
        MemoryStream stream;
        BlockStream* native = stream.CreateStream();
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(stream.GetStreamSize(), 0);
        const QByteArray hundred(100, 'x');
        uint32_t written = 0;
        // The stream starts at size 0, so this write must grow the block to 100 bytes for
        // GetStreamBytes to match.
        ASSERT_TRUE(native->Write(hundred.constData(), 100, &written));
        EXPECT_EQ(written, 100u);
        EXPECT_EQ(stream.GetStreamBytes(), hundred);
        stream.FreeStream();
        EXPECT_EQ(stream.GetMemoryHandle(), nullptr);
        EXPECT_EQ(stream.GetStream(), nullptr);
        // The count is already back before the scope ends, and the second FreeStream below must
        // not change it.
        EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore);
        stream.FreeStream(); // nothing left to free
    }
    EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore);
}

TEST(MemoryStreamTest, FreeingAndDestroyingReleaseEveryBlock)
{
    const int64_t blocksBefore = GlobalMemoryLiveBlocks();
    {
        MemoryStream fresh;
        fresh.FreeStream();
        MemoryStream sized;
        sized.CreateStream("abc", 10);
        sized.CreateStream("defg"); // frees the first block
        EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore + 1);
        // The move empties the source, so destroying both objects frees only one block and the
        // count returns to its starting value.
        MemoryStream moved(std::move(sized));
        EXPECT_EQ(sized.GetMemoryHandle(), nullptr);
        EXPECT_EQ(moved.GetStreamBytes(), "defg");
    }
    EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore);
}

TEST(MemoryStreamTest, AttachStreamTakesOverAStreamAndItsBlock)
{
    const int64_t blocksBefore = GlobalMemoryLiveBlocks();
    {
        GlobalMemoryBlock* block = GlobalAlloc(GlobalFlags::Moveable, 4);
        BlockStream* native = CreateStreamOnHGlobal(block, false);
        MemoryStream stream;
        // The count check after the scope shows that attaching takes ownership of the block as
        // well as the stream.
        EXPECT_TRUE(stream.AttachStream(native));
        EXPECT_EQ(stream.GetMemoryHandle(), block);
        EXPECT_EQ(stream.GetStreamSize(), 4);
        MemoryStream none;
        // A null stream is refused and leaves nothing to free.
        EXPECT_FALSE(none.AttachStream(nullptr));
    }
    EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore);
}

TEST(MemoryStreamTest, ByteStreamFreeStreamFreesTheBlockButKeepsTheStream)
{
    const int64_t blocksBefore = GlobalMemoryLiveBlocks();
    {
        ByteStream stream;
        BlockStream* native = stream.CreateStream("picture");
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(stream.GetStreamSize(), 7);
        EXPECT_EQ(stream.GetStreamBytes(), "picture");
        // Unlike MemoryStream, the stream pointer survives; only the reported size drops to 0.
        stream.FreeStream();
        EXPECT_EQ(stream.GetStream(), native);
        EXPECT_EQ(stream.GetStreamSize(), 0);
        // The stream still reads what it was made over: freeing the block never pulls it from under a reader.
        EXPECT_EQ(Read(native), "picture");
        stream.FreeStream();
    }
    EXPECT_EQ(GlobalMemoryLiveBlocks(), blocksBefore);
}

TEST(MemoryStreamTest, APictureLoadedFromAByteStreamOutlivesTheStream)
{
    // Column 1 gets one colour and every other column another, so pixel (1,1) tells a correct
    // decode from a shifted one.
    Image source =
        MakeBitmap(3, 2, GpPixelFormat::Argb32, [](int x, int) { return x == 1 ? 0xFF00FF00u : 0xFF0000FFu; });
    const QByteArray png = source.SaveImageToBytes(GuidToText(GpGuids::ImageFormatPng));
    ASSERT_FALSE(png.isEmpty());
    GpImage* loaded = nullptr;
    {
        ByteStream stream;
        ASSERT_EQ(GdipLoadImageFromStream(stream.CreateStream(png), &loaded), GpStatus::Ok);
    }
    // The image is read after the ByteStream has been destroyed, so its pixels must not depend on
    // the stream's memory.
    Image image;
    image.SetNativeHandle(loaded);
    EXPECT_EQ(image.GetImageWidth(), 3);
    EXPECT_EQ(static_cast<uint32_t>(image.BitmapGetPixel(1, 1)), 0xFF00FF00u);
}

} // namespace
