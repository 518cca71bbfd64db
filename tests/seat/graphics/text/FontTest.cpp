/*
 * Tests for the font wrappers: family lookup through the face aliases, font creation from names,
 * families, GDI font descriptions and device contexts, and font collections. Failures are checked
 * through LastGdiPlusStatus, which each failing call sets and which holds a value the next
 * assertion reads. The checks that a font outlives its family and that a clone outlives its source
 * cover handle ownership. Aliases are read once per process, so the test that reads them from a
 * working folder runs this same binary again in a child process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/text/Font.h"
#include "seat/graphics/text/FontCollection.h"
#include "seat/graphics/text/FontFamily.h"
#include "seat/winapi/fonts/GpFont.h"
#include "seat/winapi/gdi/GdiText.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// The Chinese face the aliases map 宋体 and 微软雅黑 to.
const QString ChineseFace = QStringLiteral("WenQuanYi Zen Hei");

// Copies the first sizeof(LogFontA) bytes of the buffer into a LogFontA. The buffer must be at
// least that long, which GetLogFont's own size check below makes sure of.
LogFontA LogFontOf(const QByteArray& buffer)
{
    LogFontA logFont;
    std::memcpy(&logFont, buffer.constData(), sizeof logFont);
    return logFont;
}

TEST(FontTest, TheSeatsFaceNamesAreFoundThroughTheAliases)
{
    // Each alias keeps the name it was asked for as its family name, while the Qt family behind it
    // is the mapped face.
    for (const char* face : {"宋体", "微软雅黑"}) {
        FontFamily family;
        ASSERT_TRUE(family.CreateFontFamilyFromName(GbkText(face))) << face;
        EXPECT_EQ(LastGdiPlusStatus, 0);
        EXPECT_EQ(family.GetFamilyName(), GbkText(face));
        EXPECT_EQ(family.FamilyHandle()->qtFamily, ChineseFace);
    }
    // A collection with no handle still finds the installed face here. The lookup ignores case,
    // and the name reported back is the installed spelling, not the lower-case one asked for.
    FontFamily installed;
    FontCollection empty;
    ASSERT_TRUE(installed.CreateFontFamilyFromName("wenquanyi zen hei", &empty));
    EXPECT_EQ(installed.GetFamilyName(), ChineseFace.toLatin1());
}

TEST(FontTest, TheAliasFileOfTheWorkingFolderIsReadToo)
{
    // A program folder that holds the alias file, as installed: the faces must be found from there as well.
    // In a process of its own, since the aliases are read once per process.
    TempProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.FilePath(QStringLiteral("data/fonts"))));
    ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/data/fonts/cafe-fonts.conf"),
                            folder.FilePath(QStringLiteral("data/fonts/cafe-fonts.conf"))));
    // The child runs only the alias test through the gtest filter, so its exit code reflects that
    // test alone.
    QProcess run;
    run.setWorkingDirectory(folder.Path());
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=FontTest.TheSeatsFaceNamesAreFoundThroughTheAliases")});
    // The wait is bounded at 60 seconds. On failure the child's output is attached to the message
    // so its failing assertion can be seen.
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
}

TEST(FontTest, AFaceThatIsNotInstalledIsNotFound)
{
    // The empty name fails like an unknown face, with status 14, and each failure leaves the
    // family without a native handle.
    for (const char* face : {"No Such Face 12345", "", "楷体_没有"}) {
        FontFamily family;
        EXPECT_FALSE(family.CreateFontFamilyFromName(GbkText(face)));
        EXPECT_EQ(LastGdiPlusStatus, 14) << face;
        EXPECT_EQ(family.GetNativeHandle(), nullptr);
    }
    Font font;
    EXPECT_FALSE(font.CreateFontFromName("No Such Face 12345", 12));
    EXPECT_EQ(LastGdiPlusStatus, 14);
    EXPECT_EQ(font.GetNativeHandle(), nullptr);
}

TEST(FontTest, AFontFromAFamilyIsRegularAndInWorldUnitsByDefault)
{
    FontFamily family;
    ASSERT_TRUE(family.CreateFontFamilyFromName(GbkText("宋体")));
    Font font;
    ASSERT_TRUE(font.CreateFontFromFamily(family, 12));
    EXPECT_EQ(font.GetFontStyle(), 0);
    EXPECT_EQ(font.GetFontUnit(), 0);
    EXPECT_FLOAT_EQ(font.GetFontSize(), 12);
    // A font does not keep its family: it outlives it.
    family.DeleteFontFamily();
    FontFamily again;
    ASSERT_TRUE(font.GetFontFamily(again));
    EXPECT_EQ(again.GetFamilyName(), GbkText("宋体"));

    // Size 3, style 1|2 and unit 3 come back as given, and the style reads as their sum, 3.
    ASSERT_TRUE(font.CreateFontFromFamily(again, 3, 1 | 2, 3));
    EXPECT_EQ(font.GetFontStyle(), 3);
    EXPECT_EQ(font.GetFontUnit(), 3);
    // Points scale with the resolution.
    EXPECT_FLOAT_EQ(font.GetFontHeightGivenDpi(96) / font.GetFontHeightGivenDpi(72), 96.0f / 72.0f);
}

TEST(FontTest, FontsThatCannotBeMadeLeaveTheFontEmpty)
{
    Font font;
    // A zero size is refused with status 2, which is a different status from the 14 of an unknown
    // face.
    EXPECT_FALSE(font.CreateFontFromName(GbkText("宋体"), 0));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(font.GetNativeHandle(), nullptr);
    FontFamily empty;
    // A family with no handle cannot seed a font.
    EXPECT_FALSE(font.CreateFontFromFamily(empty, 12));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    FontFamily family;
    family.CreateFontFamilyFromName(GbkText("宋体"));
    // Unit 1 is refused while units 0, 2 and 3 are accepted elsewhere in these tests.
    EXPECT_FALSE(font.CreateFontFromFamily(family, 12, 0, 1)); // display units are not for fonts
    EXPECT_FALSE(font.CreateFontFromDC(nullptr));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    // After the failed calls the font is still empty, and an empty font reports size 0.
    EXPECT_EQ(font.GetFontSize(), 0);
}

TEST(FontTest, FamilyMetricsAreDesignUnits)
{
    FontFamily family;
    ASSERT_TRUE(family.CreateFontFamilyFromName(GbkText("微软雅黑")));
    // The metrics are asked for style 0 and are integers in the family's design units, not pixels.
    const int32_t em = family.GetEmHeight(0);
    const int32_t ascent = family.GetCellAscent(0);
    const int32_t descent = family.GetCellDescent(0);
    EXPECT_GT(em, 0);
    EXPECT_GT(ascent, 0);
    EXPECT_GT(descent, 0);
    // Line spacing covers at least ascent plus descent. Any extra is the family's line gap.
    EXPECT_GE(family.GetLineSpacing(0), ascent + descent);
    EXPECT_TRUE(family.IsStyleAvailable(1));

    Font font;
    // In unit 2 the height is the size scaled by line spacing over em, and passing a graphics
    // gives the same value.
    ASSERT_TRUE(font.CreateFontFromFamily(family, 12, 0, 2));
    EXPECT_NEAR(font.GetFontHeight(), 12.0 * family.GetLineSpacing(0) / em, 0.01);
    TestGraphics graphics;
    EXPECT_NEAR(font.GetFontHeight(&graphics), 12.0 * family.GetLineSpacing(0) / em, 0.01);
}

TEST(FontTest, GenericAndEmptyFamiliesReportTheirNames)
{
    FontFamily sans;
    // The generic families need no name from the caller and still report a non-empty one.
    ASSERT_TRUE(sans.GetGenericSansSerif());
    EXPECT_FALSE(sans.GetFamilyName().isEmpty());
    FontFamily mono;
    EXPECT_TRUE(mono.GetGenericMonospace());
    FontFamily serif;
    EXPECT_TRUE(serif.GetGenericSerif());
    // An empty family answers with an empty name and an em height of 0, and sets status 2.
    FontFamily empty;
    EXPECT_TRUE(empty.GetFamilyName().isEmpty());
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(empty.GetEmHeight(0), 0);
}

TEST(FontTest, TheDefaultFontIsTwelvePixelSongTi)
{
    Font font;
    ASSERT_TRUE(font.CreateDefaultFont());
    EXPECT_FLOAT_EQ(font.GetFontSize(), 12);
    FontFamily family;
    ASSERT_TRUE(font.GetFontFamily(family));
    EXPECT_EQ(family.GetFamilyName(), GbkText("宋体"));

    TestGraphics graphics;
    // Sixty bytes succeed, and the 59-byte buffer below fails, so sixty is the smallest size this
    // call accepts.
    QByteArray buffer(60, '\0');
    ASSERT_TRUE(font.GetLogFont(graphics, buffer));
    const LogFontA logFont = LogFontOf(buffer);
    // A negative lfHeight is an em height in the GDI convention, so -12 matches the 12-pixel size.
    // A weight of 400 means not bold.
    EXPECT_EQ(logFont.lfHeight, -12);
    EXPECT_EQ(logFont.lfWeight, 400);
    EXPECT_EQ(QByteArray(logFont.lfFaceName), GbkText("宋体"));

    QByteArray tooSmall(59, '\0');
    EXPECT_FALSE(font.GetLogFont(graphics, tooSmall));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    Font empty;
    EXPECT_FALSE(font.GetLogFont(empty, buffer));
    EXPECT_EQ(LastGdiPlusStatus, 2);
}

TEST(FontTest, FontsComeFromGdiFontDescriptions)
{
    LogFontA description;
    // The negative lfHeight makes this an em height, so the font size comes out as 16, not a
    // cell-scaled value.
    description.lfHeight = -16;
    description.lfWeight = 700;
    description.lfItalic = 1;
    const QByteArray face = GbkText("微软雅黑");
    std::memcpy(description.lfFaceName, face.constData(), static_cast<size_t>(face.size()));
    GdiFont* hfont = CreateFontIndirectA(&description);

    Font font;
    ASSERT_TRUE(font.CreateFontFromDCAndHfont(nullptr, hfont));
    EXPECT_FLOAT_EQ(font.GetFontSize(), 16);
    // Weight 700 and lfItalic together give style 3. The device-context test below gets 1|4 from
    // bold and underline, which leaves 2 as the italic bit.
    EXPECT_EQ(font.GetFontStyle(), 1 | 2);
    FontFamily family;
    font.GetFontFamily(family);
    EXPECT_EQ(family.GetFamilyName(), face);

    Font fromLogFont;
    ASSERT_TRUE(fromLogFont.CreateFontFromLogFont(nullptr, &description));
    EXPECT_FLOAT_EQ(fromLogFont.GetFontSize(), 16);
    // A null description fails with status 2 and does not touch the font made before.
    EXPECT_FALSE(fromLogFont.CreateFontFromLogFont(nullptr, nullptr));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    // A created font can be deleted, but the stock GUI font cannot.
    EXPECT_TRUE(DeleteGdiFont(hfont));
    EXPECT_FALSE(DeleteGdiFont(GetStockGuiFont()));
}

TEST(FontTest, AFontComesFromTheDeviceContextsSelectedFont)
{
    GdiDc* dc = CreateCompatibleDC(nullptr);
    Font stock;
    ASSERT_TRUE(stock.CreateFontFromDC(dc));
    // A fresh device context without a selected font yields a 12-pixel font.
    EXPECT_FLOAT_EQ(stock.GetFontSize(), 12) << "a new device context holds the default GUI font";

    // Height -20 is an em height, and the weight 700 and underline arguments are what turn into
    // style 1|4 below.
    GdiFont* selected = CreateFontA(-20, 0, 0, 0, 700, 0, 1, 0, 134, 0, 0, 0, 0, GbkText("宋体").constData());
    SelectObject(dc, selected);
    Font font;
    ASSERT_TRUE(font.CreateFontFromDC(dc));
    EXPECT_FLOAT_EQ(font.GetFontSize(), 20);
    EXPECT_EQ(font.GetFontStyle(), 1 | 4);
    FontFamily family;
    font.GetFontFamily(family);
    EXPECT_EQ(family.GetFamilyName(), GbkText("宋体"));
    // The stock font goes back into the context before the context and the created font are
    // deleted, so the font is never deleted while it is selected.
    SelectObject(dc, GetStockGuiFont());
    DeleteDC(dc);
    DeleteGdiFont(selected);
}

// A positive height is the cell height: GDI text and a GDI+ font made from the same description size
// their em alike, from the family's ascent and descent.
TEST(FontTest, APositiveHeightIsTheCellHeightForTextAndFontsAlike)
{
    FontFamily family;
    ASSERT_TRUE(family.CreateFontFamilyFromName(GbkText("宋体")));
    // The cell is ascent plus descent in design units, and em is the design em. Both come from the
    // same family as the GDI fonts below.
    const double cell = family.GetCellAscent(0) + family.GetCellDescent(0);
    const double em = family.GetEmHeight(0);
    for (const int32_t height : {12, 30}) {
        GdiFont* hfont = CreateFontA(height, 0, 0, 0, 400, 0, 0, 0, 134, 0, 0, 0, 0, GbkText("宋体").constData());
        Font font;
        ASSERT_TRUE(font.CreateFontFromDCAndHfont(nullptr, hfont));
        // For example, with em 1000 and cell 1200, a height of 12 gives size 10 and a height of 30
        // gives 25.
        EXPECT_NEAR(font.GetFontSize(), height * em / cell, 1e-3) << height;
        // GDI text uses the same scaling, rounded to whole pixels with lround.
        EXPECT_EQ(GdiQFont(hfont->logFont).pixelSize(), std::lround(height * em / cell)) << height;
        DeleteGdiFont(hfont);
    }
}

TEST(FontTest, CloningAFontMakesAnIndependentCopy)
{
    Font font;
    ASSERT_TRUE(font.CreateFontFromName(GbkText("宋体"), 9, 4));
    Font clone;
    // The clone gets a handle of its own, so deleting the source leaves its size and style intact.
    ASSERT_TRUE(font.CloneFont(clone));
    EXPECT_NE(clone.GetNativeHandle(), font.GetNativeHandle());
    font.DeleteFont();
    EXPECT_FLOAT_EQ(clone.GetFontSize(), 9);
    EXPECT_EQ(clone.GetFontStyle(), 4);
}

TEST(FontTest, CollectionsListTheirFamilies)
{
    FontCollection collection;
    std::vector<FontFamily> families(2);
    // With no handle the collection returns 0 families, sets status 2 and leaves the vector at its
    // size of 2.
    EXPECT_EQ(collection.GetFamilies(0, families), 0);
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(families.size(), 2u);
    EXPECT_EQ(collection.GetFamilyCount(), 0); // an empty collection has no handle to ask

    GpFontCollection* installed = nullptr;
    ASSERT_EQ(GdipNewInstalledFontCollection(&installed), GpStatus::Ok);
    collection.SetNativeHandle(installed);
    const int32_t count = collection.GetFamilyCount();
    ASSERT_GT(count, 0);
    // Asking for more families than exist returns only the real count, but the vector is still
    // resized to the number asked for.
    EXPECT_EQ(collection.GetFamilies(count + 2, families), count);
    ASSERT_EQ(families.size(), static_cast<size_t>(count + 2));
    EXPECT_FALSE(families[0].GetFamilyName().isEmpty());
    // The entries past the real count are left as families with no handle.
    EXPECT_EQ(families[static_cast<size_t>(count)].GetNativeHandle(), nullptr);
}

TEST(FontTest, APrivateCollectionHoldsTheFamiliesOfItsFiles)
{
    QString fontFile;
    // The test uses the first .ttf found under /usr/share/fonts and is skipped when there is none.
    QDirIterator files(
        QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
    if (files.hasNext()) {
        fontFile = files.next();
    }
    if (fontFile.isEmpty()) {
        GTEST_SKIP() << "no TrueType file installed";
    }
    GpFontCollection* collection = nullptr;
    ASSERT_EQ(GdipNewPrivateFontCollection(&collection), GpStatus::Ok);
    EXPECT_EQ(GdipPrivateAddFontFile(collection, u"/no/such/font.ttf"), GpStatus::FileNotFound);
    // The Qt path is handed over as UTF-16 for the duration of the call.
    ASSERT_EQ(GdipPrivateAddFontFile(collection, reinterpret_cast<const char16_t*>(fontFile.utf16())), GpStatus::Ok);
    {
        // The wrapper and the families live in this inner scope, so they are gone before the
        // collection is deleted below.
        FontCollection wrapper;
        wrapper.SetNativeHandle(collection);
        ASSERT_GE(wrapper.GetFamilyCount(), 1);
        std::vector<FontFamily> families;
        ASSERT_EQ(wrapper.GetFamilies(1, families), 1);
        FontFamily byName;
        EXPECT_TRUE(byName.CreateFontFamilyFromName(families[0].GetFamilyName(), &wrapper));
        // A private collection holds only its files' families. The alias name is not found there
        // and fails with the same status 14 as an unknown face.
        EXPECT_FALSE(byName.CreateFontFamilyFromName(GbkText("宋体"), &wrapper));
        EXPECT_EQ(LastGdiPlusStatus, 14);
    }
    // Deleting the private collection also nulls the caller's pointer.
    EXPECT_EQ(GdipDeletePrivateFontCollection(&collection), GpStatus::Ok);
    EXPECT_EQ(collection, nullptr);
}

} // namespace
