/*
 * Checks the image encoders: the fixed list of six encoders and their signatures, saving to files
 * and byte arrays in each format, JPEG quality and other encoder parameters, and what failed saves
 * leave on disk and in LastGdiPlusStatus. Formats and parameter kinds are named by GUID text from
 * GuidToText, and parameter values are raw bytes in host order.
 */
#include <gtest/gtest.h>

#include <iterator>

#include <QDir>
#include <QFile>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

namespace {

const QByteArray PngFormat = GuidToText(GpGuids::ImageFormatPng);
const QByteArray JpegFormat = GuidToText(GpGuids::ImageFormatJpeg);
const QByteArray BmpFormat = GuidToText(GpGuids::ImageFormatBmp);
const QByteArray GifFormat = GuidToText(GpGuids::ImageFormatGif);
const QByteArray TiffFormat = GuidToText(GpGuids::ImageFormatTiff);
const QByteArray IconFormat = GuidToText(GpGuids::ImageFormatIcon);
const QByteArray QualityGuid = GuidToText(GpGuids::EncoderQuality);
const QByteArray SaveFlagGuid = GuidToText(GpGuids::EncoderSaveFlag);

QByteArray Int32Bytes(int32_t value)
{
    // Copies the integer's bytes in host order, the same order in which encoder parameter values
    // are compared.
    return QByteArray(reinterpret_cast<const char*>(&value), 4);
}

EncoderParamSet Quality(int32_t quality)
{
    EncoderParamSet set;
    set.Count = 1;
    // One quality item holding a single value of type 4 in four bytes; the refusal test below
    // breaks each of these fields in turn.
    set.Items.push_back(EncoderParamItem{QualityGuid, 1, 4, Int32Bytes(quality)});
    return set;
}

// Noise, so that the JPEG quality shows in the size.
Image NoisyBitmap()
{
    return MakeBitmap(64, 64, GpPixelFormat::Rgb24, [](int x, int y) {
        // The multipliers make neighbouring pixels differ, and % 0xFFFFFF keeps the result below
        // 24 bits so the alpha byte stays 0xFF.
        return 0xFF000000u | static_cast<uint32_t>((x * 7919 + y * 104729) % 0xFFFFFF);
    });
}

TEST(ImageEncodingTest, TheEncoderListHoldsEveryFormat)
{
    std::vector<ImageCodecRecord> encoders;
    ASSERT_EQ(Image::GetImageEncoderList(encoders), 6);
    struct Expected
    {
        QByteArray clsid;
        QByteArray format;
        QByteArray mime;
        QByteArray signature;
    };
    const Expected expected[] = {
        {"{557CF400-1A04-11D3-9A73-0000F81EF32E}", BmpFormat, "image/bmp", "BM"},
        {"{557CF401-1A04-11D3-9A73-0000F81EF32E}", JpegFormat, "image/jpeg", "\xFF\xD8"},
        {"{557CF402-1A04-11D3-9A73-0000F81EF32E}", GifFormat, "image/gif", "GIF89a"},
        {"{557CF405-1A04-11D3-9A73-0000F81EF32E}", TiffFormat, "image/tiff", QByteArray("II*\0", 4)},
        {"{557CF406-1A04-11D3-9A73-0000F81EF32E}", PngFormat, "image/png", "\x89PNG\r\n\x1A\n"},
        {"{557CF407-1A04-11D3-9A73-0000F81EF32E}", IconFormat, "image/x-icon", QByteArray("\0\0\1\0", 4)},
    };
    // Encoders come in a fixed order, and each has one signature whose mask is all 0xFF bytes, so
    // every signature byte must match.
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(encoders[i].Clsid, expected[i].clsid);
        EXPECT_EQ(encoders[i].FormatId, expected[i].format);
        EXPECT_EQ(encoders[i].MimeType, expected[i].mime);
        EXPECT_EQ(encoders[i].SigCount, 1);
        EXPECT_EQ(encoders[i].SigPattern, expected[i].signature);
        EXPECT_EQ(encoders[i].SigMask, QByteArray(expected[i].signature.size(), '\xFF'));
        EXPECT_TRUE(encoders[i].DllName.isEmpty());
    }
    EXPECT_EQ(Image::EncoderClsidForFormat(PngFormat), expected[4].clsid);
    // Lookup needs the exact text: an empty format, a lower-case copy and the 36 characters inside
    // the braces all give an empty CLSID.
    for (const QByteArray& format : {QByteArray(), PngFormat.toLower(), PngFormat.mid(1, 36)}) {
        EXPECT_TRUE(Image::EncoderClsidForFormat(format).isEmpty()) << format.constData();
    }
}

TEST(ImageEncodingTest, SavingWithoutAFormatKeepsTheFormatThePictureCameFrom)
{
    TempProgramFolder folder;
    Image source = MakeBitmap(5, 5, GpPixelFormat::Rgb24);
    Image picture;
    ASSERT_TRUE(picture.LoadImageFromBytes(source.SaveImageToBytes(PngFormat)));
    // The name passes through GbkText, and the file shows up under the Unicode name 图片.png.
    ASSERT_TRUE(picture.SaveImageToFile(GbkText("图片.png")));
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("图片.png")).startsWith("\x89PNG"));
    // A picture made in memory has no file format to keep.
    EXPECT_FALSE(source.SaveImageToFile("made.png"));
    EXPECT_FALSE(QFile::exists(folder.FilePath("made.png")));
}

TEST(ImageEncodingTest, FilesRoundTripInEveryFormat)
{
    TempProgramFolder folder;
    for (const QByteArray& format : {PngFormat, JpegFormat, BmpFormat, GifFormat, TiffFormat, IconFormat}) {
        Image source =
            MakeBitmap(10, 7, GpPixelFormat::Rgb24, [](int x, int) { return x < 5 ? 0xFF808040u : 0xFF2040C0u; });
        // The file has no extension, so loading has to detect the format from its bytes, and the
        // raw format must match the one saved.
        ASSERT_TRUE(source.SaveImageToFile("picture", format)) << format.constData();
        Image loaded;
        ASSERT_TRUE(loaded.LoadImageFromFile("picture"));
        EXPECT_EQ(loaded.GetImageRawFormat(), format);
        EXPECT_EQ(loaded.GetImageWidth(), 10);
        EXPECT_EQ(loaded.GetImageHeight(), 7);
        // JPEG is lossy, so only the other formats are checked pixel by pixel.
        if (format != JpegFormat) {
            EXPECT_EQ(static_cast<uint32_t>(loaded.BitmapGetPixel(2, 3)), 0xFF808040u) << format.constData();
            EXPECT_EQ(static_cast<uint32_t>(loaded.BitmapGetPixel(7, 6)), 0xFF2040C0u) << format.constData();
        }
    }
}

TEST(ImageEncodingTest, AnUnknownEncoderWritesNothingAndLeavesTheStatus)
{
    TempProgramFolder folder;
    Image source = MakeBitmap(2, 2, GpPixelFormat::Rgb24);
    // The format of Windows enhanced metafiles: no encoder writes it.
    const QByteArray gif = "{B96B3CAC-0728-11D3-9D7B-0000F81EF32E}";
    // The sentinel 77 shows that a format with no encoder fails without touching the status, for
    // files and byte arrays alike.
    LastGdiPlusStatus = 77;
    EXPECT_FALSE(source.SaveImageToFile("picture.gif", gif));
    EXPECT_EQ(LastGdiPlusStatus, 77);
    EXPECT_FALSE(QFile::exists(folder.FilePath("picture.gif")));
    EXPECT_TRUE(source.SaveImageToBytes(gif).isEmpty());
    EXPECT_EQ(LastGdiPlusStatus, 77);
}

TEST(ImageEncodingTest, AFailedSaveLeavesNoFileAndTheOldFileUntouched)
{
    TempProgramFolder folder;
    Image source = MakeBitmap(2, 2, GpPixelFormat::Rgb24);
    EXPECT_FALSE(source.SaveImageToFile("no/such/folder/picture.png", PngFormat));
    EXPECT_EQ(LastGdiPlusStatus, 7);
    EXPECT_FALSE(QFile::exists(folder.FilePath("no/such/folder/picture.png")));

    folder.WriteFile("old.jpg", "old");
    // Quality 101 is refused with status 2, and old.jpg keeps its content.
    const EncoderParamSet tooGood = Quality(101);
    EXPECT_FALSE(source.SaveImageToFile("old.jpg", JpegFormat, &tooGood));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(folder.ReadFile("old.jpg"), "old");

    // A full disk: the old file stays whole and the write failure is the status.
    Image noisy = NoisyBitmap();
    {
        // FileSizeLimit applies only within this scope, and a 64 x 64 BMP at 3 bytes a pixel needs
        // 12288 bytes of pixels, far above 100, so the write fails.
        const FileSizeLimit full(100);
        EXPECT_FALSE(noisy.SaveImageToFile("old.jpg", BmpFormat));
    }
    EXPECT_EQ(LastGdiPlusStatus, 7);
    EXPECT_EQ(folder.ReadFile("old.jpg"), "old");
    // Listing hidden files too shows that the failed save left nothing beside old.jpg.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.jpg")});
}

TEST(ImageEncodingTest, JpegQualityComesFromTheParameters)
{
    Image source = NoisyBitmap();
    const EncoderParamSet low = Quality(10);
    const EncoderParamSet high = Quality(95);
    const QByteArray small = source.SaveImageToBytes(JpegFormat, &low);
    const QByteArray large = source.SaveImageToBytes(JpegFormat, &high);
    ASSERT_TRUE(small.startsWith("\xFF\xD8"));
    ASSERT_TRUE(large.startsWith("\xFF\xD8"));
    EXPECT_LT(small.size(), large.size());
    // Omitting the parameters and passing nullptr give output of the same size.
    EXPECT_EQ(source.SaveImageToBytes(JpegFormat).size(), source.SaveImageToBytes(JpegFormat, nullptr).size());
}

TEST(ImageEncodingTest, ParameterSetsThatDoNotFitTheirItemsAreRefused)
{
    Image source = MakeBitmap(2, 2, GpPixelFormat::Rgb24);
    EncoderParamSet countTooHigh = Quality(50);
    countTooHigh.Count = 2;
    EncoderParamSet valueTooShort = Quality(50);
    valueTooShort.Items[0].Value = QByteArray(2, '\0');
    EncoderParamSet negativeValues = Quality(50);
    negativeValues.Items[0].NumberOfValues = -1;
    EncoderParamSet wrongType = Quality(50);
    wrongType.Items[0].Type = 3;
    // Each set breaks one rule: a count above the items present, two value bytes where four are
    // declared, a negative number of values, and type 3 instead of 4. The status is reset first,
    // so each 2 comes from that save.
    for (const EncoderParamSet* set : {&countTooHigh, &valueTooShort, &negativeValues, &wrongType}) {
        LastGdiPlusStatus = 0;
        EXPECT_TRUE(source.SaveImageToBytes(JpegFormat, set).isEmpty());
        EXPECT_EQ(LastGdiPlusStatus, 2);
    }
}

TEST(ImageEncodingTest, AnEmptyImageEncodesToNothing)
{
    Image empty;
    EXPECT_TRUE(empty.SaveImageToBytes(PngFormat).isEmpty());
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_TRUE(empty.SaveImageToBytes().isEmpty());
}

TEST(ImageEncodingTest, EncodersListTheParametersTheyTake)
{
    Image source = MakeBitmap(2, 2, GpPixelFormat::Rgb24);
    EncoderParamSet parameters;
    ASSERT_TRUE(source.GetEncoderParameterList(JpegFormat, parameters));
    ASSERT_EQ(parameters.Count, 1);
    ASSERT_EQ(parameters.Items.size(), 1u);
    EXPECT_EQ(parameters.Items[0].Guid, "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}");
    EXPECT_EQ(parameters.Items[0].Type, 6);
    EXPECT_EQ(parameters.Items[0].NumberOfValues, 1);
    // The JPEG item holds two 32-bit values, 0 and 100.
    EXPECT_EQ(parameters.Items[0].Value, Int32Bytes(0) + Int32Bytes(100));

    for (const QByteArray& format : {GifFormat, TiffFormat}) {
        ASSERT_TRUE(source.GetEncoderParameterList(format, parameters));
        ASSERT_EQ(parameters.Count, 1);
        EXPECT_EQ(parameters.Items[0].Guid, SaveFlagGuid);
        EXPECT_EQ(parameters.Items[0].Value, Int32Bytes(18)) << "multi-frame";
    }
    for (const QByteArray& format : {BmpFormat, PngFormat, IconFormat}) {
        // Count is preset to 9 to show that formats without parameters reset it to 0 and clear the
        // items.
        parameters.Count = 9;
        ASSERT_TRUE(source.GetEncoderParameterList(format, parameters)) << format.constData();
        EXPECT_EQ(parameters.Count, 0);
        EXPECT_TRUE(parameters.Items.empty());
    }

    EncoderParamSet untouched;
    untouched.Count = 9;
    EXPECT_FALSE(source.GetEncoderParameterList("no format", untouched));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

} // namespace
