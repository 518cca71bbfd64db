/*
 * Checks the behaviour shared by the GDI+ wrappers: GBK to UTF-16 text conversion, the braced GUID
 * text form, one-time startup, and how a wrapper holds, moves, replaces, clones and frees its
 * native handle. Several tests set LastGdiPlusStatus before a call and check it after. This shows
 * whether the call left it alone or set it.
 */
#include <gtest/gtest.h>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/drawing/Region.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/graphics/text/Font.h"
#include "seat/graphics/text/FontFamily.h"
#include "seat/graphics/text/StringFormat.h"
#include "seat/winapi/fonts/GpStartup.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/regions/GpRegion.h"
#include "tests/seat/graphics/GraphicsTestObjects.h"

namespace {

const QByteArray ZeroGuidText = "{00000000-0000-0000-0000-000000000000}";

TEST(GdiPlusObjectTest, TextToWideConvertsGbkAndEndsWithAZeroCharacter)
{
    // Even empty input gives two zero bytes, one terminating UTF-16 unit.
    EXPECT_EQ(TextToWide(QByteArray()), QByteArray(2, '\0'));
    // 宋 is two GBK bytes and one UTF-16 unit.
    EXPECT_EQ(TextToWide(GbkText("宋")), QByteArray("\x8b\x5b\0\0", 4));
    // Each ASCII byte becomes a little-endian unit, the letter then a zero byte, and the two-byte
    // terminator follows: "Ab" gives 6 bytes.
    EXPECT_EQ(TextToWide("Ab"), QByteArray("A\0b\0\0\0", 6));
}

TEST(GdiPlusObjectTest, WideToTextGivesGbkBackAndEmptyForNull)
{
    const QByteArray name = GbkText("微软雅黑");
    // WidePointer lets WideToText read the UTF-16 buffer up to its terminator and encode it back,
    // giving the same GBK bytes.
    EXPECT_EQ(WideToText(WidePointer(TextToWide(name))), name);
    EXPECT_EQ(WideToText(nullptr), QByteArray());
}

TEST(GdiPlusObjectTest, GuidTextsRoundTripInRegistryForm)
{
    EXPECT_EQ(GuidToText(Guid()), ZeroGuidText);
    EXPECT_EQ(GuidToText(GpGuids::ImageFormatPng), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    // Lowercase hex is accepted on input, though output is uppercase.
    EXPECT_EQ(GuidFromText("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"), GpGuids::ImageFormatPng);
    // Empty text, a plain name, a GUID without braces and one with trailing characters all give a
    // default Guid. Only the braced form with nothing after it parses.
    for (const QByteArray& notAGuid : {QByteArray(),
                                       QByteArray("PNG"),
                                       QByteArray("B96B3CAF-0728-11D3-9D7B-0000F81EF32E"),
                                       QByteArray("{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}x")}) {
        EXPECT_EQ(GuidFromText(notAGuid), Guid()) << notAGuid.constData();
    }
}

TEST(GdiPlusObjectTest, InitGdiPlusClassesStartsGdiPlusOnce)
{
    InitGdiPlusClasses();
    // The count and token are taken after the first call, so the second call is shown to start
    // nothing and keep the token.
    const int starts = GdiplusStartCount();
    const GdiplusToken token = GdiPlusStartupToken;
    InitGdiPlusClasses();
    EXPECT_NE(token, nullptr);
    EXPECT_EQ(GdiplusStartCount(), starts);
    EXPECT_EQ(GdiPlusStartupToken, token);
}

// A new wrapper holds nothing and its delete is a quiet false, whatever the class.
TEST(GdiPlusObjectTest, NewWrappersAreEmptyAndTheirDeleteLeavesTheStatusAlone)
{
    Image image;
    StringFormat format;
    FontFamily family;
    Font font;
    Region region;
    // Any marker works here; none of the deletes below may overwrite it.
    LastGdiPlusStatus = 77;
    EXPECT_EQ(image.GetNativeHandle(), nullptr);
    EXPECT_FALSE(image.DisposeImage());
    EXPECT_FALSE(format.DeleteStringFormat());
    EXPECT_FALSE(family.DeleteFontFamily());
    EXPECT_FALSE(font.DeleteFont());
    EXPECT_FALSE(region.DeleteRegion());
    EXPECT_EQ(LastGdiPlusStatus, 77);
}

TEST(GdiPlusObjectTest, SetNativeHandleKeepsTheTypedHandleEqual)
{
    Region source;
    ASSERT_TRUE(source.CreateRegion());
    GpObject* handle = source.GetNativeHandle();
    Region other;
    other.SetNativeHandle(handle);
    EXPECT_EQ(other.GetNativeHandle(), handle);
    EXPECT_EQ(static_cast<GpObject*>(other.RegionHandle()), handle);
    // Clearing the handle clears the typed handle with it, and other no longer holds the region
    // that source owns.
    other.SetNativeHandle(nullptr);
    EXPECT_EQ(other.GetNativeHandle(), nullptr);
    EXPECT_EQ(other.RegionHandle(), nullptr);
    // A handle of another kind gives no typed handle, so no call can misuse it.
    StringFormat format;
    format.SetNativeHandle(handle);
    EXPECT_EQ(format.FormatHandle(), nullptr);
    // Cleared so format no longer holds source's region.
    format.SetNativeHandle(nullptr);
}

TEST(GdiPlusObjectTest, MovingTakesTheNativeObjectAndLeavesTheSourceEmpty)
{
    Region first;
    ASSERT_TRUE(first.CreateRegionRect(RectF{0, 0, 10, 10}));
    GpObject* handle = first.GetNativeHandle();
    Region second(std::move(first));
    // The source is left null, so only one wrapper holds the native region.
    EXPECT_EQ(first.GetNativeHandle(), nullptr);
    EXPECT_EQ(second.GetNativeHandle(), handle);
    Region third;
    third.CreateRegion();
    third = std::move(second);
    EXPECT_EQ(third.GetNativeHandle(), handle);
    EXPECT_EQ(second.GetNativeHandle(), nullptr);
}

TEST(GdiPlusObjectTest, CreateReleasesTheObjectHeldBefore)
{
    StringFormat format;
    ASSERT_TRUE(format.CreateStringFormat(0x1000));
    // A second create with no flags replaces the first format, so the flags read back 0 rather
    // than 0x1000.
    ASSERT_TRUE(format.CreateStringFormat());
    EXPECT_EQ(format.GetFormatFlags(), 0);
}

TEST(GdiPlusObjectTest, CloneIntoATargetReplacesItsObjectAndAFailedCloneEmptiesIt)
{
    StringFormat source;
    source.CreateStringFormat(0x4000);
    StringFormat target;
    target.CreateStringFormat(0x1000);
    ASSERT_TRUE(source.CloneStringFormat(target));
    // The target gets a native object of its own, carrying the source's flags.
    EXPECT_NE(target.GetNativeHandle(), source.GetNativeHandle());
    EXPECT_EQ(target.GetFormatFlags(), 0x4000);

    StringFormat empty;
    // Cloning from an empty wrapper fails with status 2 and empties the target rather than leaving
    // its old format.
    EXPECT_FALSE(empty.CloneStringFormat(target));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_EQ(target.GetNativeHandle(), nullptr);
}

TEST(GdiPlusObjectTest, GdiAllocGivesMemoryAndRefusesNegativeSizes)
{
    Region region;
    // Memory from a wrapper's GdiAlloc is freed through GdiFree.
    void* block = region.GdiAlloc(60);
    ASSERT_NE(block, nullptr);
    region.GdiFree(block);
    EXPECT_EQ(region.GdiAlloc(-1), nullptr);
}

} // namespace
