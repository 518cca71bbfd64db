#include <gtest/gtest.h>

#include <initializer_list>

#include <QtEndian>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"

namespace {

// A Windows metafile written record by record: a 9-word header, the records, the end record, and
// optionally the placeable header in front that gives its box in logical units and their units per inch.
class MetafileBuilder
{
public:
    void Record(uint16_t function, std::initializer_list<uint16_t> parameters)
    {
        const auto words = static_cast<uint32_t>(3 + parameters.size());
        Put32(m_records, words);
        Put16(m_records, function);
        for (const uint16_t parameter : parameters) {
            Put16(m_records, parameter);
        }
        m_largest = std::max(m_largest, words);
    }

    // COLORREF words: red and green, then blue.
    static std::pair<uint16_t, uint16_t> Colour(uint8_t red, uint8_t green, uint8_t blue)
    {
        return {static_cast<uint16_t>(green << 8 | red), blue};
    }

    // A new object, selected at once.
    void Select(uint16_t function, std::initializer_list<uint16_t> parameters)
    {
        Record(function, parameters);
        Record(0x012D, {m_objects++});
    }

    void SolidBrush(uint8_t red, uint8_t green, uint8_t blue)
    {
        const auto [low, high] = Colour(red, green, blue);
        Select(0x02FC, {0, low, high, 0});
    }

    void Pen(uint16_t style, uint16_t width, uint8_t red, uint8_t green, uint8_t blue)
    {
        const auto [low, high] = Colour(red, green, blue);
        Select(0x02FA, {style, width, 0, low, high});
    }

    QByteArray Build(bool placeable, int16_t width, int16_t height, uint16_t unitsPerInch)
    {
        QByteArray body;
        const auto total = static_cast<uint32_t>((18 + m_records.size() + 6) / 2);
        Put16(body, 1);
        Put16(body, 9);
        Put16(body, 0x0300);
        Put32(body, total);
        Put16(body, m_objects);
        Put32(body, m_largest);
        Put16(body, 0);
        body += m_records;
        Put32(body, 3);
        Put16(body, 0);
        if (!placeable) {
            return body;
        }
        QByteArray header;
        Put32(header, 0x9AC6CDD7);
        const uint16_t words[] = {
            0, 0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height), unitsPerInch, 0, 0};
        for (const uint16_t word : words) {
            Put16(header, word);
        }
        uint16_t checksum = 0;
        for (int i = 0; i < 20; i += 2) {
            checksum ^= qFromLittleEndian<uint16_t>(header.constData() + i);
        }
        Put16(header, checksum);
        return header + body;
    }

private:
    static void Put16(QByteArray& out, uint16_t value)
    {
        char bytes[2];
        qToLittleEndian(value, bytes);
        out.append(bytes, 2);
    }
    static void Put32(QByteArray& out, uint32_t value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    }

    QByteArray m_records;
    uint32_t m_largest = 3;
    uint16_t m_objects = 0;
};

// 100 x 50 units: the left half red, a blue ellipse on the right, a black line along the bottom right.
MetafileBuilder Drawing()
{
    MetafileBuilder wmf;
    wmf.Record(0x020B, {0, 0});    // window origin
    wmf.Record(0x020C, {50, 100}); // window extent (y, x)
    wmf.Pen(5, 0, 0, 0, 0);        // no outline
    wmf.SolidBrush(255, 0, 0);
    wmf.Record(0x041B, {50, 50, 0, 0}); // rectangle: bottom, right, top, left
    wmf.SolidBrush(0, 0, 255);
    wmf.Record(0x0418, {45, 95, 5, 55}); // ellipse
    wmf.Pen(0, 1, 0, 0, 0);
    wmf.Record(0x0214, {47, 55}); // move to (y, x)
    wmf.Record(0x0213, {47, 99}); // line to
    return wmf;
}

uint32_t PixelOf(Image& image, int x, int y)
{
    return static_cast<uint32_t>(image.BitmapGetPixel(x, y));
}

TEST(WmfPictureTest, AMetafileIsPlayedIntoAPictureOfItsSize)
{
    Image picture;
    ASSERT_TRUE(picture.LoadImageFromBytes(Drawing().Build(true, 100, 50, 96)));
    EXPECT_EQ(picture.GetImageRawFormat(), GuidToText(GpGuids::ImageFormatWmf));
    EXPECT_EQ(picture.GetImageWidth(), 100);
    EXPECT_EQ(picture.GetImageHeight(), 50);
    EXPECT_EQ(PixelOf(picture, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(picture, 49, 49), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(picture, 75, 25), 0xFF0000FFu) << "the ellipse's middle";
    EXPECT_EQ(PixelOf(picture, 57, 7) >> 24, 0u) << "outside the ellipse nothing is drawn";
    EXPECT_EQ(PixelOf(picture, 80, 47), 0xFF000000u) << "the line";
}

// Two ideographs, GBK, in 20-pixel 宋体 and green on a transparent background, from (10, 10).
TEST(WmfPictureTest, TextIsDrawnInTheTextColour)
{
    MetafileBuilder wmf;
    wmf.Record(0x020B, {0, 0});
    wmf.Record(0x020C, {50, 100});
    const auto [low, high] = MetafileBuilder::Colour(0, 160, 0);
    wmf.Record(0x0209, {low, high}); // text colour
    wmf.Record(0x0102, {1});         // transparent background
    wmf.Record(0x012E, {0});         // text from its top left
    const QByteArray face = GbkText("宋体");
    wmf.Select(0x02FB,
               {static_cast<uint16_t>(-20),
                0,
                0,
                0,
                400,
                0,
                134,
                0,
                0,
                static_cast<uint16_t>(static_cast<uint8_t>(face[1]) << 8 | static_cast<uint8_t>(face[0])),
                static_cast<uint16_t>(static_cast<uint8_t>(face[3]) << 8 | static_cast<uint8_t>(face[2])),
                0});
    const QByteArray text = GbkText("图片");
    wmf.Record(0x0521,
               {4,
                static_cast<uint16_t>(static_cast<uint8_t>(text[1]) << 8 | static_cast<uint8_t>(text[0])),
                static_cast<uint16_t>(static_cast<uint8_t>(text[3]) << 8 | static_cast<uint8_t>(text[2])),
                10,
                10});
    Image picture;
    ASSERT_TRUE(picture.LoadImageFromBytes(wmf.Build(true, 100, 50, 96)));
    int inked = 0;
    int stray = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            const uint32_t pixel = PixelOf(picture, x, y);
            if (pixel >> 24 == 0) {
                continue;
            }
            const bool inside = x >= 8 && x < 55 && y >= 8 && y < 35;
            (inside && ((pixel >> 8) & 0xFF) > 60 && (pixel & 0xFF) < 60 ? inked : stray) += 1;
        }
    }
    EXPECT_GT(inked, 40) << "green strokes where the two characters stand";
    EXPECT_EQ(stray, 0);
}

// A hollow red square filled from inside with a blue brush up to its border, and a strip below it
// inverted.
TEST(WmfPictureTest, FloodFillsAndInversionsAreDrawn)
{
    MetafileBuilder wmf;
    wmf.Record(0x020B, {0, 0});
    wmf.Record(0x020C, {50, 100});
    wmf.Pen(0, 1, 255, 0, 0);
    wmf.Select(0x02FC, {1, 0, 0, 0}); // hollow brush
    wmf.Record(0x041B, {40, 40, 10, 10});
    wmf.SolidBrush(0, 0, 255);
    const auto [low, high] = MetafileBuilder::Colour(255, 0, 0);
    wmf.Record(0x0548, {0, low, high, 25, 25});         // fill to the red border from (25, 25)
    wmf.Record(0x061D, {0x0009, 0x0055, 5, 50, 45, 0}); // invert the destination: 50 x 5 at (0, 45)
    Image picture;
    ASSERT_TRUE(picture.LoadImageFromBytes(wmf.Build(true, 100, 50, 96)));
    EXPECT_EQ(PixelOf(picture, 25, 25), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(picture, 12, 38), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(picture, 10, 25), 0xFFFF0000u) << "the border stays";
    EXPECT_EQ(PixelOf(picture, 60, 25) >> 24, 0u) << "nothing outside it";
    EXPECT_EQ(PixelOf(picture, 30, 47), 0xFFFFFFFFu) << "inverted nothing is white";
    EXPECT_EQ(PixelOf(picture, 60, 47) >> 24, 0u) << "past the strip";
}

TEST(WmfPictureTest, ThePlaceableHeadersUnitsSetTheSize)
{
    // 1440 units per inch: a box of 1500 x 750 units is 100 x 50 pixels at 96 dots per inch.
    Image small;
    ASSERT_TRUE(small.LoadImageFromBytes(Drawing().Build(true, 1500, 750, 1440)));
    EXPECT_EQ(small.GetImageWidth(), 100);
    EXPECT_EQ(small.GetImageHeight(), 50);
}

TEST(WmfPictureTest, DamagedMetafilesAreRefused)
{
    const QByteArray whole = Drawing().Build(true, 100, 50, 96);
    for (const qsizetype length : {qsizetype(22), qsizetype(30), qsizetype(45), whole.size() / 2}) {
        Image damaged;
        EXPECT_FALSE(damaged.LoadImageFromBytes(whole.left(length))) << length;
    }
    QByteArray badRecord = whole;
    badRecord[22 + 18] = '\xFF'; // the first record claims far more words than the file holds
    badRecord[22 + 19] = '\xFF';
    Image damaged;
    EXPECT_FALSE(damaged.LoadImageFromBytes(badRecord));
}

TEST(WmfPictureTest, AHeaderClaimingALargestRecordLongerThanTheFileIsRefused)
{
    // The player takes memory for the largest record the header claims before it reads one: a 2 GB claim
    // in a file of a few hundred bytes must not reach it, placeable or not.
    for (const bool placeable : {true, false}) {
        QByteArray claiming = Drawing().Build(placeable, 100, 50, 96);
        const qsizetype largestRecord = (placeable ? 22 : 0) + 12;
        qToLittleEndian<uint32_t>(0x40000000, claiming.data() + largestRecord);
        Image picture;
        EXPECT_FALSE(picture.LoadImageFromBytes(claiming)) << "placeable " << placeable;
        EXPECT_EQ(LastGdiPlusStatus, 1) << "placeable " << placeable;
    }
    // The claim of the file's own length in words is as long as a record can be.
    QByteArray whole = Drawing().Build(true, 100, 50, 96);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>((whole.size() - 22) / 2), whole.data() + 22 + 12);
    Image picture;
    EXPECT_TRUE(picture.LoadImageFromBytes(whole));
}

} // namespace
