/*
 * Checks how image properties travel. Properties set on a picture loaded from JPEG bytes are
 * written into an EXIF block on save and read back on load. Hand-built EXIF blocks, one in
 * big-endian order and one with bad counts, are read or survived, and other formats keep
 * properties only in memory. Values are compared as raw little-endian bytes built by Le16 and
 * Le32.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"
#include "tests/support/TempProgramFolder.h"

namespace {

const QByteArray JpegFormat = GuidToText(GpGuids::ImageFormatJpeg);
const QByteArray PngFormat = GuidToText(GpGuids::ImageFormatPng);

QByteArray Le16(uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 2);
}

QByteArray Le32(uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// Item takes the length from the value's byte size, so string values count their terminating zero.
ImagePropertyItem Item(int32_t id, int32_t type, const QByteArray& value)
{
    return ImagePropertyItem{id, static_cast<int32_t>(value.size()), type, value};
}

// One from each directory: the main one (maker, orientation), the EXIF one (date taken, exposure) and
// the GPS one (latitude reference, whose tag number the interoperability directory uses too).
const ImagePropertyItem Written[] = {
    Item(0x010F, 2, QByteArray("Cafe\0", 5)),
    Item(0x0112, 3, Le16(6)),
    Item(0x9003, 2, QByteArray("2026:12:12 20:00:00\0", 20)),
    Item(0x829A, 5, Le32(1) + Le32(250)),
    Item(0x0001, 2, QByteArray("N\0", 2)),
};

TEST(ExifPropertiesTest, PropertiesSetOnAJpegAreWrittenToItsFileAndReadBack)
{
    TempProgramFolder folder;
    Image picture;
    // The picture is loaded from JPEG bytes rather than built in memory, so it has a source format
    // and SaveImageToFile can save without naming one.
    ASSERT_TRUE(picture.LoadImageFromBytes(MakeBitmap(8, 8, GpPixelFormat::Rgb24).SaveImageToBytes(JpegFormat)));
    for (ImagePropertyItem item : Written) {
        ASSERT_TRUE(picture.SetPropertyItem(item)) << item.Id;
    }
    ImagePropertyItem delay = Item(0x5100, 4, Le32(10));
    ASSERT_TRUE(picture.SetPropertyItem(delay));
    ASSERT_TRUE(picture.SaveImageToFile("photo.jpg"));

    const QByteArray file = folder.ReadFile("photo.jpg");
    // The two-byte marker is followed by two length bytes, hence the +4 before the "Exif" header
    // and its byte-order mark.
    const qsizetype app1 = file.indexOf("\xFF\xE1");
    ASSERT_GT(app1, 0);
    EXPECT_EQ(file.mid(app1 + 4, 10), QByteArray("Exif\0\0II*\0", 10)) << "an EXIF block, little-endian";

    Image loaded;
    ASSERT_TRUE(loaded.LoadImageFromFile("photo.jpg"));
    std::vector<int32_t> ids;
    // Property 0x5100 is not written into the EXIF block, so only the five Written items come
    // back.
    EXPECT_EQ(loaded.GetPropertyIdList(ids), 5) << "the frame delay is ours, not EXIF";
    for (const ImagePropertyItem& expected : Written) {
        ImagePropertyItem read;
        ASSERT_TRUE(loaded.GetPropertyItem(expected.Id, read)) << expected.Id;
        EXPECT_EQ(read.Type, expected.Type) << expected.Id;
        EXPECT_EQ(read.Value, expected.Value) << expected.Id;
    }

    ASSERT_TRUE(loaded.RemovePropertyItem(0x010F));
    ASSERT_TRUE(loaded.SaveImageToFile("photo.jpg"));
    Image again;
    ASSERT_TRUE(again.LoadImageFromFile("photo.jpg"));
    ImagePropertyItem read;
    EXPECT_FALSE(again.GetPropertyItem(0x010F, read)) << "removed";
    EXPECT_TRUE(again.GetPropertyItem(0x9003, read));
    EXPECT_EQ(again.GetPropertyIdList(ids), 4);
}

TEST(ExifPropertiesTest, BigEndianValuesAreReadAsLittleEndian)
{
    // A hand-made EXIF block in Motorola order: orientation (short) 6 and a long 0x01020304.
    QByteArray exif("Exif\0\0MM\0*\0\0\0\x08", 14);
    exif += QByteArray("\0\x02", 2);
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12);
    exif += QByteArray("\x01\x01\0\x04\0\0\0\x01\x01\x02\x03\x04", 12); // image height as a long
    exif += QByteArray("\0\0\0\0", 4);
    QByteArray segment("\xFF\xE1", 2);
    // The JPEG segment length is big-endian and counts its own two bytes, hence exif.size() + 2
    // split into a high and a low byte.
    segment += static_cast<char>((exif.size() + 2) >> 8);
    segment += static_cast<char>((exif.size() + 2) & 0xFF);
    segment += exif;
    QByteArray jpeg = MakeBitmap(4, 4, GpPixelFormat::Rgb24).SaveImageToBytes(JpegFormat);
    // Inserting at offset 2 puts the segment right after the JPEG start marker.
    jpeg.insert(2, segment);

    Image picture;
    ASSERT_TRUE(picture.LoadImageFromBytes(jpeg));
    ImagePropertyItem orientation;
    ASSERT_TRUE(picture.GetPropertyItem(0x0112, orientation));
    EXPECT_EQ(orientation.Type, 3);
    EXPECT_EQ(orientation.Value, Le16(6));
    ImagePropertyItem height;
    ASSERT_TRUE(picture.GetPropertyItem(0x0101, height));
    EXPECT_EQ(height.Value, Le32(0x01020304));
}

TEST(ExifPropertiesTest, ADamagedExifBlockLeavesThePictureReadable)
{
    QByteArray jpeg = MakeBitmap(4, 4, GpPixelFormat::Rgb24).SaveImageToBytes(JpegFormat);
    // Claims 300 entries and points far past its end.
    const QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x2C\x01\x12\x01\x03\0\xFF\xFF\xFF\x0F", 22);
    QByteArray segment("\xFF\xE1", 2);
    // The block is short enough that its length fits in the low byte, so the high byte is zero.
    segment += '\0';
    segment += static_cast<char>(exif.size() + 2);
    jpeg.insert(2, segment + exif);
    Image picture;
    ASSERT_TRUE(picture.LoadImageFromBytes(jpeg));
    // Loading has to succeed and keep the pixels despite the block's bad entry count and offset.
    EXPECT_EQ(picture.GetImageWidth(), 4);
}

TEST(ExifPropertiesTest, FormatsWithoutExifKeepPropertiesInMemoryOnly)
{
    Image picture = MakeBitmap(4, 4, GpPixelFormat::Rgb24);
    ImagePropertyItem maker = Written[0];
    ASSERT_TRUE(picture.SetPropertyItem(maker));
    ImagePropertyItem read;
    EXPECT_TRUE(picture.GetPropertyItem(0x010F, read));
    Image png;
    // The property lives only on the in-memory bitmap, and PNG encoding does not carry it, so the
    // reloaded PNG reports none.
    ASSERT_TRUE(png.LoadImageFromBytes(picture.SaveImageToBytes(PngFormat)));
    std::vector<int32_t> ids;
    EXPECT_EQ(png.GetPropertyIdList(ids), 0);

    // A JPEG without an EXIF block has no properties, and one saved without any gets no block.
    Image plain;
    const QByteArray bytes = MakeBitmap(4, 4, GpPixelFormat::Rgb24).SaveImageToBytes(JpegFormat);
    EXPECT_EQ(bytes.indexOf("Exif"), -1);
    ASSERT_TRUE(plain.LoadImageFromBytes(bytes));
    EXPECT_EQ(plain.GetPropertyIdList(ids), 0);
}

} // namespace
