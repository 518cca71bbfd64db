/*
 * Implements the flat GDI+ string-format calls over GpStringFormat records allocated with new and
 * released by GdipDeleteStringFormat. It also provides converters that turn a record into Qt
 * drawing flags, a QTextOption and an elide mode. Setters validate every argument before writing,
 * so a rejected call leaves the record unchanged. The first two converters read a
 * default-constructed record when given null. The elide conversion uses character trimming in that
 * case, which is also the record's default.
 */
#include "seat/winapi/graphics/GpStringFormat.h"

#include <cmath>

#include <QList>

namespace {

constexpr int32_t MaxCharacterRanges = 32;

enum Trimming : int32_t {
    TrimmingNone = 0,
    TrimmingCharacter = 1,
    TrimmingWord = 2,
    TrimmingEllipsisCharacter = 3,
    TrimmingEllipsisWord = 4,
    TrimmingEllipsisPath = 5,
};

// Inclusive at both ends: InRange(2, 0, 2) is true.
bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// Writes one field chosen by member pointer; only the record is checked, so callers must
// range-check the value before calling this.
template <typename T> GpStatus Set(GpStringFormat* format, T GpStringFormat::*member, T value)
{
    if (!format) {
        return GpStatus::InvalidParameter;
    }
    format->*member = value;
    return GpStatus::Ok;
}

// Reads one field through the member pointer; both the record and the output must be non-null, and
// the output is left untouched on failure.
template <typename T> GpStatus Get(const GpStringFormat* format, T GpStringFormat::*member, T* value)
{
    if (!format || !value) {
        return GpStatus::InvalidParameter;
    }
    *value = format->*member;
    return GpStatus::Ok;
}

// Passes ownership of created to the caller; every caller checks format for null before
// allocating, so nothing is allocated on that failure.
GpStatus HandOut(GpStringFormat* created, GpStringFormat** format)
{
    *format = created;
    return GpStatus::Ok;
}

} // namespace

GpStatus GdipCreateStringFormat(int32_t flags, uint16_t language, GpStringFormat** format)
{
    if (!format) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpStringFormat;
    created->flags = flags;
    created->language = language;
    return HandOut(created, format);
}

GpStatus GdipStringFormatGetGenericDefault(GpStringFormat** format)
{
    if (!format) {
        return GpStatus::InvalidParameter;
    }
    return HandOut(new GpStringFormat, format);
}

GpStatus GdipStringFormatGetGenericTypographic(GpStringFormat** format)
{
    if (!format) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpStringFormat;
    // The typographic format differs from the generic default only in these flags and in trimming
    // none; every other field keeps its default.
    created->flags = GpStringFormatFlags::NoFitBlackBox | GpStringFormatFlags::LineLimit | GpStringFormatFlags::NoClip;
    created->trimming = TrimmingNone;
    return HandOut(created, format);
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format)
{
    if (!format) {
        return GpStatus::InvalidParameter;
    }
    delete format;
    return GpStatus::Ok;
}

GpStatus GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone)
{
    if (!clone) {
        return GpStatus::InvalidParameter;
    }
    *clone = nullptr;
    if (!format) {
        return GpStatus::InvalidParameter;
    }
    return HandOut(new GpStringFormat(*format), clone);
}

GpStatus GdipSetStringFormatFlags(GpStringFormat* format, int32_t flags)
{
    return Set(format, &GpStringFormat::flags, flags);
}

GpStatus GdipGetStringFormatFlags(const GpStringFormat* format, int32_t* flags)
{
    return Get(format, &GpStringFormat::flags, flags);
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, int32_t alignment)
{
    if (!InRange(alignment, 0, 2)) {
        return GpStatus::InvalidParameter;
    }
    return Set(format, &GpStringFormat::alignment, alignment);
}

GpStatus GdipGetStringFormatAlign(const GpStringFormat* format, int32_t* alignment)
{
    return Get(format, &GpStringFormat::alignment, alignment);
}

GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, int32_t alignment)
{
    if (!InRange(alignment, 0, 2)) {
        return GpStatus::InvalidParameter;
    }
    return Set(format, &GpStringFormat::lineAlignment, alignment);
}

GpStatus GdipGetStringFormatLineAlign(const GpStringFormat* format, int32_t* alignment)
{
    return Get(format, &GpStringFormat::lineAlignment, alignment);
}

GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, int32_t trimming)
{
    if (!InRange(trimming, TrimmingNone, TrimmingEllipsisPath)) {
        return GpStatus::InvalidParameter;
    }
    return Set(format, &GpStringFormat::trimming, trimming);
}

GpStatus GdipGetStringFormatTrimming(const GpStringFormat* format, int32_t* trimming)
{
    return Get(format, &GpStringFormat::trimming, trimming);
}

GpStatus GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, int32_t prefix)
{
    if (!InRange(prefix, 0, 2)) {
        return GpStatus::InvalidParameter;
    }
    return Set(format, &GpStringFormat::hotkeyPrefix, prefix);
}

GpStatus GdipGetStringFormatHotkeyPrefix(const GpStringFormat* format, int32_t* prefix)
{
    return Get(format, &GpStringFormat::hotkeyPrefix, prefix);
}

GpStatus GdipSetStringFormatTabStops(GpStringFormat* format, float firstTabOffset, int32_t count, const float* tabStops)
{
    // A zero count may come with a null array and a non-finite first offset is rejected; the stop
    // values themselves are not checked.
    if (!format || count < 0 || (count > 0 && !tabStops) || !std::isfinite(firstTabOffset)) {
        return GpStatus::InvalidParameter;
    }
    format->firstTabOffset = firstTabOffset;
    // Replaces any earlier stops; count 0 clears them, which also stops StringFormatQtFlags from
    // asking Qt to expand tabs.
    format->tabStops.assign(tabStops, tabStops + count);
    return GpStatus::Ok;
}

GpStatus GdipGetStringFormatTabStopCount(const GpStringFormat* format, int32_t* count)
{
    if (!format || !count) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<int32_t>(format->tabStops.size());
    return GpStatus::Ok;
}

GpStatus
GdipGetStringFormatTabStops(const GpStringFormat* format, int32_t count, float* firstTabOffset, float* tabStops)
{
    if (!format || count < 0 || !firstTabOffset || (count > 0 && !tabStops)) {
        return GpStatus::InvalidParameter;
    }
    // The buffer must hold every stored stop: with three stored, count 2 gives InsufficientBuffer
    // and writes nothing, while count 5 fills three slots and leaves the other two as they were.
    if (count < static_cast<int32_t>(format->tabStops.size())) {
        return GpStatus::InsufficientBuffer;
    }
    *firstTabOffset = format->firstTabOffset;
    for (size_t i = 0; i < format->tabStops.size(); ++i) {
        tabStops[i] = format->tabStops[i];
    }
    return GpStatus::Ok;
}

GpStatus GdipSetStringFormatDigitSubstitution(GpStringFormat* format, uint16_t language, int32_t substitution)
{
    // The language is stored as given; only the substitution is range-checked, from 0 to 3.
    if (!format || !InRange(substitution, 0, 3)) {
        return GpStatus::InvalidParameter;
    }
    format->digitLanguage = language;
    format->digitSubstitution = substitution;
    return GpStatus::Ok;
}

GpStatus GdipGetStringFormatDigitSubstitution(const GpStringFormat* format, uint16_t* language, int32_t* substitution)
{
    if (!format) {
        return GpStatus::InvalidParameter;
    }
    if (language) {
        *language = format->digitLanguage;
    }
    if (substitution) {
        *substitution = format->digitSubstitution;
    }
    return GpStatus::Ok;
}

GpStatus
GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, int32_t count, const GpCharacterRange* ranges)
{
    if (!format || count < 0 || (count > 0 && !ranges)) {
        return GpStatus::InvalidParameter;
    }
    // Checked after the argument checks, so 33 ranges with a null array report InvalidParameter
    // rather than ValueOverflow.
    if (count > MaxCharacterRanges) {
        return GpStatus::ValueOverflow;
    }
    format->ranges.assign(ranges, ranges + count);
    return GpStatus::Ok;
}

GpStatus GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, int32_t* count)
{
    if (!format || !count) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<int32_t>(format->ranges.size());
    return GpStatus::Ok;
}

namespace {

// Near and far follow the writing direction: alignment 2 is right-aligned left-to-right but
// left-aligned with DirectionRightToLeft. Centre is the same either way, and any value other than
// 1 or 2 counts as near.
Qt::Alignment HorizontalAlignment(const GpStringFormat& format)
{
    const bool rightToLeft = format.flags & GpStringFormatFlags::DirectionRightToLeft;
    switch (format.alignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    default:
        return rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    }
}

// Line alignment ignores direction; values other than 1 and 2 mean top.
Qt::Alignment VerticalAlignment(const GpStringFormat& format)
{
    switch (format.lineAlignment) {
    case 1:
        return Qt::AlignVCenter;
    case 2:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

} // namespace

int StringFormatQtFlags(const GpStringFormat* format)
{
    const GpStringFormat defaults;
    const GpStringFormat& f = format ? *format : defaults;
    // A null format gives AlignLeft | AlignTop | TextWordWrap, without TextDontClip and without a
    // mnemonic flag.
    int flags = static_cast<int>(HorizontalAlignment(f) | VerticalAlignment(f));
    if (!(f.flags & GpStringFormatFlags::NoWrap)) {
        flags |= Qt::TextWordWrap;
    }
    if (f.flags & GpStringFormatFlags::NoClip) {
        flags |= Qt::TextDontClip;
    }
    // Prefix 1 shows the mnemonic underlined and 2 hides the ampersand; 0 adds neither flag, so Qt
    // draws the text as written.
    if (f.hotkeyPrefix == 1) {
        flags |= Qt::TextShowMnemonic;
    } else if (f.hotkeyPrefix == 2) {
        flags |= Qt::TextHideMnemonic;
    }
    if (!f.tabStops.empty()) {
        flags |= Qt::TextExpandTabs;
    }
    return flags;
}

QTextOption StringFormatTextOption(const GpStringFormat* format)
{
    const GpStringFormat defaults;
    const GpStringFormat& f = format ? *format : defaults;
    QTextOption option(HorizontalAlignment(f) | VerticalAlignment(f));
    // Wrapping breaks inside a word only when a word is longer than the line.
    option.setWrapMode(f.flags & GpStringFormatFlags::NoWrap ? QTextOption::NoWrap
                                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(f.flags & GpStringFormatFlags::DirectionRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // GDI+ tab stops are distances: the first from the first offset, each further one from the one before.
    QList<qreal> positions;
    // First offset 10 and stops {20, 30} give absolute positions 30 and 60.
    qreal position = f.firstTabOffset;
    for (const float stop : f.tabStops) {
        position += stop;
        positions.append(position);
    }
    option.setTabArray(positions);
    return option;
}

Qt::TextElideMode StringFormatElideMode(const GpStringFormat* format)
{
    // A null format counts as character trimming, so it does not elide; None, Character and Word
    // all map to ElideNone.
    const int32_t trimming = format ? format->trimming : TrimmingCharacter;
    switch (trimming) {
    case TrimmingEllipsisCharacter:
    case TrimmingEllipsisWord:
        return Qt::ElideRight;
    case TrimmingEllipsisPath:
        return Qt::ElideMiddle;
    default:
        return Qt::ElideNone;
    }
}
