/*
 * Tests for the StringFormat wrapper and for how a format handle turns into Qt flags, text options
 * and elide modes. Each setter checks its range and stores its value in the handle, and the
 * getters read it back. A format without a handle fails every call with status 2. The conversion
 * functions read only the handle, so a test builds the handle through the setters and then passes
 * FormatHandle() to them. A null handle yields the default flags.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QList>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/text/StringFormat.h"
#include "seat/winapi/graphics/GpStringFormat.h"

namespace {

TEST(StringFormatTest, ANewFormatHasGdiPlusDefaults)
{
    StringFormat format;
    ASSERT_TRUE(format.CreateStringFormat());
    // Trimming 1 is the only non-zero default. Everything else, including the language, starts at
    // 0.
    EXPECT_EQ(format.GetFormatFlags(), 0);
    EXPECT_EQ(format.FormatHandle()->language, 0);
    EXPECT_EQ(format.GetAlignment(), 0);
    EXPECT_EQ(format.GetLineAlignment(), 0);
    EXPECT_EQ(format.GetTrimming(), 1);
    EXPECT_EQ(format.GetHotkeyPrefix(), 0);
    EXPECT_EQ(format.GetMeasurableCharacterRangeCount(), 0);

    // Creating again on the same object replaces the handle's flags and language.
    ASSERT_TRUE(format.CreateStringFormat(0x1000, 0x0804));
    EXPECT_EQ(format.GetFormatFlags(), 0x1000);
    EXPECT_EQ(format.FormatHandle()->language, 0x0804);
}

TEST(StringFormatTest, GenericFormatsAreIndependentCopies)
{
    StringFormat typographic;
    ASSERT_TRUE(typographic.GetGenericTypographic());
    // The typographic format differs from a new one in its flags, 0x6004, and in trimming 0.
    EXPECT_EQ(typographic.GetFormatFlags(), 0x6004);
    EXPECT_EQ(typographic.GetTrimming(), 0);
    StringFormat generic;
    ASSERT_TRUE(generic.GetGenericDefault());
    // Changing this copy must not leak into the next GetGenericDefault call, which still returns
    // alignment 0.
    ASSERT_TRUE(generic.SetAlignment(1));
    StringFormat another;
    ASSERT_TRUE(another.GetGenericDefault());
    EXPECT_EQ(another.GetAlignment(), 0);
}

TEST(StringFormatTest, SettersStoreWhatGettersReturn)
{
    StringFormat format;
    format.CreateStringFormat();
    EXPECT_TRUE(format.SetFormatFlags(0x4000));
    EXPECT_TRUE(format.SetAlignment(2));
    EXPECT_TRUE(format.SetLineAlignment(1));
    EXPECT_TRUE(format.SetTrimming(5));
    EXPECT_TRUE(format.SetHotkeyPrefix(2));
    EXPECT_EQ(format.GetFormatFlags(), 0x4000);
    EXPECT_EQ(format.GetAlignment(), 2);
    EXPECT_EQ(format.GetLineAlignment(), 1);
    EXPECT_EQ(format.GetTrimming(), 5);
    EXPECT_EQ(format.GetHotkeyPrefix(), 2);
}

TEST(StringFormatTest, ValuesOutOfRangeAreRefused)
{
    StringFormat format;
    format.CreateStringFormat();
    // Each setter gets the first value past its range: alignment and hotkey prefix accept 0 to 2,
    // trimming 0 to 5, digit substitution 0 to 3, and line alignment refuses negatives.
    const std::function<bool()> setters[] = {
        [&] { return format.SetAlignment(3); },
        [&] { return format.SetLineAlignment(-1); },
        [&] { return format.SetTrimming(6); },
        [&] { return format.SetHotkeyPrefix(3); },
        [&] { return format.SetDigitSubstitution(4); },
    };
    for (const auto& set : setters) {
        // The status is reset before each call, so the 2 checked afterwards comes from that call
        // alone.
        LastGdiPlusStatus = 0;
        EXPECT_FALSE(set());
        EXPECT_EQ(LastGdiPlusStatus, 2);
    }
    // Refused values leave the stored ones unchanged.
    EXPECT_EQ(format.GetAlignment(), 0);
    EXPECT_EQ(format.GetTrimming(), 1);
}

TEST(StringFormatTest, TabStopsComeBackWithTheirFirstOffset)
{
    StringFormat format;
    format.CreateStringFormat();
    ASSERT_TRUE(format.SetTabStops(5, {20, 30, 40}));
    float first = 99;
    // The output vector starts with a different size to show that GetTabStops resizes it to the
    // stop count.
    std::vector<float> stops{1};
    EXPECT_EQ(format.GetTabStops(first, stops), 3);
    EXPECT_FLOAT_EQ(first, 5);
    EXPECT_EQ(stops, (std::vector<float>{20, 30, 40}));

    StringFormat empty;
    first = 99;
    // A format with no handle returns 0 and leaves both outputs as they were: first stays 99 and
    // stops keeps its 3 entries.
    EXPECT_EQ(empty.GetTabStops(first, stops), 0);
    EXPECT_FLOAT_EQ(first, 99);
    EXPECT_EQ(stops.size(), 3u);
}

TEST(StringFormatTest, DigitSubstitutionKeepsItsLanguage)
{
    StringFormat format;
    format.CreateStringFormat();
    ASSERT_TRUE(format.SetDigitSubstitution(2, 0x0804));
    int32_t substitution = 0;
    int32_t language = 0;
    // The language output is optional. Passed here, it returns the language stored with the
    // substitution.
    ASSERT_TRUE(format.GetDigitSubstitution(substitution, &language));
    EXPECT_EQ(substitution, 2);
    EXPECT_EQ(language, 0x0804);
    // Setting the substitution again without a language must still succeed.
    ASSERT_TRUE(format.SetDigitSubstitution(1));
    ASSERT_TRUE(format.GetDigitSubstitution(substitution));
    EXPECT_EQ(substitution, 1);
}

TEST(StringFormatTest, MeasurableRangesAreCountedAndLimitedTo32)
{
    StringFormat format;
    format.CreateStringFormat();
    std::vector<CharacterRange> ranges{{0, 2}, {3, 4}};
    ASSERT_TRUE(format.SetMeasurableCharacterRanges(ranges));
    EXPECT_EQ(format.GetMeasurableCharacterRangeCount(), 2);
    // Setting the ranges leaves the caller's vector unchanged.
    EXPECT_EQ(ranges, (std::vector<CharacterRange>{{0, 2}, {3, 4}}));
    std::vector<CharacterRange> none;
    ASSERT_TRUE(format.SetMeasurableCharacterRanges(none));
    EXPECT_EQ(format.GetMeasurableCharacterRangeCount(), 0);
    // Thirty-three ranges is one past the limit of 32 and fails with status 11, not 2.
    std::vector<CharacterRange> tooMany(33, CharacterRange{0, 1});
    EXPECT_FALSE(format.SetMeasurableCharacterRanges(tooMany));
    EXPECT_EQ(LastGdiPlusStatus, 11);
}

TEST(StringFormatTest, AnEmptyFormatFailsWithInvalidParameter)
{
    StringFormat format;
    // With no handle, a setter returns false and a getter returns 0, and both set status 2.
    EXPECT_FALSE(format.SetAlignment(1));
    EXPECT_EQ(LastGdiPlusStatus, 2);
    LastGdiPlusStatus = 0;
    EXPECT_EQ(format.GetTrimming(), 0);
    EXPECT_EQ(LastGdiPlusStatus, 2);
    EXPECT_FALSE(format.SetTabStops(0, {}));
}

TEST(StringFormatTest, FormatsTurnIntoQtTextFlags)
{
    struct Case
    {
        int32_t flags;
        int32_t alignment;
        int32_t lineAlignment;
        int32_t hotkeyPrefix;
        int expected;
    };
    // Each case traced through the flags: with no flags the text wraps; 0x1000 drops TextWordWrap;
    // 0x0001 turns alignment 0 into AlignRight and alignment 2 into AlignLeft; 0x4000 adds
    // TextDontClip; hotkey prefix 1 shows mnemonics and 2 hides them.
    const Case cases[] = {
        {0, 0, 0, 0, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
        {0, 1, 1, 0, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap},
        {0x1000, 2, 2, 0, Qt::AlignRight | Qt::AlignBottom},
        {0x0001, 0, 0, 0, Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap},
        {0x0001 | 0x1000, 2, 0, 0, Qt::AlignLeft | Qt::AlignTop},
        {0x5000, 0, 0, 1, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextShowMnemonic},
        {0x1000, 0, 0, 2, Qt::AlignLeft | Qt::AlignTop | Qt::TextHideMnemonic},
    };
    for (const Case& c : cases) {
        StringFormat format;
        format.CreateStringFormat(c.flags);
        format.SetAlignment(c.alignment);
        format.SetLineAlignment(c.lineAlignment);
        format.SetHotkeyPrefix(c.hotkeyPrefix);
        EXPECT_EQ(StringFormatQtFlags(format.FormatHandle()), c.expected) << c.flags << " " << c.alignment;
    }
    // A null handle gives the same flags as a new format.
    EXPECT_EQ(StringFormatQtFlags(nullptr), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

TEST(StringFormatTest, TabStopsBecomePositionsAndEllipsesElide)
{
    StringFormat format;
    format.CreateStringFormat(0x1000);
    format.SetTabStops(10, {20, 30});
    const QTextOption option = StringFormatTextOption(format.FormatHandle());
    // Tab positions are cumulative from the first offset: 10 + 20 = 30, then 30 + 30 = 60.
    EXPECT_EQ(option.tabArray(), (QList<qreal>{30, 60}));
    // Flag 0x1000 shows up here as NoWrap, as it drops TextWordWrap from the flags.
    EXPECT_EQ(option.wrapMode(), QTextOption::NoWrap);
    EXPECT_TRUE(StringFormatQtFlags(format.FormatHandle()) & Qt::TextExpandTabs);

    // Trimming 0 and 1 do not elide, 3 and 4 elide on the right, and 5 elides in the middle.
    // Trimming 2 is not checked.
    const std::pair<int32_t, Qt::TextElideMode> trimmings[] = {
        {0, Qt::ElideNone}, {1, Qt::ElideNone}, {3, Qt::ElideRight}, {4, Qt::ElideRight}, {5, Qt::ElideMiddle}};
    for (const auto& [trimming, mode] : trimmings) {
        format.SetTrimming(trimming);
        EXPECT_EQ(StringFormatElideMode(format.FormatHandle()), mode) << trimming;
    }
}

} // namespace
