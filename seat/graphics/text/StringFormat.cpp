/*
 * Wraps one native GDI+ string format, which holds the layout rules for drawing and measuring
 * text, behind typed setters and getters. The native pointer is kept twice: GdiPlusObject holds
 * the handle, and m_format follows it only through OnNativeHandleSet whenever SetNativeHandle is
 * called. Every create, default or typographic call first deletes the format it already holds, so
 * one object owns at most one native format. Moves hand the handle over and null the source, so
 * only the destination deletes it.
 */
#include "seat/graphics/text/StringFormat.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/graphics/GpStringFormat.h"

StringFormat::~StringFormat()
{
    // Does nothing when no format is held, so destroying a moved-from or never-created object is
    // harmless.
    DeleteStringFormat();
}

StringFormat::StringFormat(StringFormat&& other) noexcept
{
    // Inside this constructor the dynamic type is StringFormat, so SetNativeHandle reaches this
    // class's OnNativeHandleSet and m_format is filled from the handle.
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

StringFormat& StringFormat::operator=(StringFormat&& other) noexcept
{
    // Self-assignment is skipped; otherwise DeleteStringFormat would free the handle that is about
    // to be taken over.
    if (this != &other) {
        DeleteStringFormat();
        SetNativeHandle(other.GetNativeHandle());
        other.SetNativeHandle(nullptr);
    }
    return *this;
}

void StringFormat::OnNativeHandleSet(GpObject* handle)
{
    // The dynamic_cast gives null for a null handle or one of another GDI+ type, so m_format is
    // never a pointer of the wrong type.
    m_format = dynamic_cast<GpStringFormat*>(handle);
}

bool StringFormat::DeleteStringFormat()
{
    if (!m_format) {
        return false;
    }
    const bool ok = Stored(GdipDeleteStringFormat(m_format));
    // m_format is not cleared here directly: it becomes null through OnNativeHandleSet when the
    // handle is set to null.
    SetNativeHandle(nullptr);
    return ok;
}

bool StringFormat::CreateStringFormat(int32_t flags, int32_t language)
{
    DeleteStringFormat();
    // Only the low 16 bits of language reach GDI+; for example 0x10409 becomes 0x0409.
    const bool ok = Stored(GdipCreateStringFormat(flags, static_cast<uint16_t>(language), &m_format));
    SetNativeHandle(m_format);
    return ok;
}

bool StringFormat::GetGenericDefault()
{
    DeleteStringFormat();
    const bool ok = Stored(GdipStringFormatGetGenericDefault(&m_format));
    SetNativeHandle(m_format);
    return ok;
}

bool StringFormat::GetGenericTypographic()
{
    DeleteStringFormat();
    const bool ok = Stored(GdipStringFormatGetGenericTypographic(&m_format));
    SetNativeHandle(m_format);
    return ok;
}

bool StringFormat::CloneStringFormat(StringFormat& target)
{
    GpStringFormat* clone = nullptr;
    // clone starts null, so target is handed null rather than an uninitialised pointer if the
    // native clone fails.
    return HandOver(GdipCloneStringFormat(m_format, &clone), clone, target, &StringFormat::DeleteStringFormat);
}

bool StringFormat::SetFormatFlags(int32_t flags)
{
    return Stored(GdipSetStringFormatFlags(m_format, flags));
}

int32_t StringFormat::GetFormatFlags()
{
    int32_t flags = 0;
    return ValueOf(GdipGetStringFormatFlags(m_format, &flags), flags);
}

bool StringFormat::SetAlignment(int32_t alignment)
{
    return Stored(GdipSetStringFormatAlign(m_format, alignment));
}

int32_t StringFormat::GetAlignment()
{
    int32_t alignment = 0;
    return ValueOf(GdipGetStringFormatAlign(m_format, &alignment), alignment);
}

bool StringFormat::SetLineAlignment(int32_t alignment)
{
    return Stored(GdipSetStringFormatLineAlign(m_format, alignment));
}

int32_t StringFormat::GetLineAlignment()
{
    int32_t alignment = 0;
    return ValueOf(GdipGetStringFormatLineAlign(m_format, &alignment), alignment);
}

bool StringFormat::SetTrimming(int32_t trimming)
{
    return Stored(GdipSetStringFormatTrimming(m_format, trimming));
}

int32_t StringFormat::GetTrimming()
{
    int32_t trimming = 0;
    return ValueOf(GdipGetStringFormatTrimming(m_format, &trimming), trimming);
}

bool StringFormat::SetHotkeyPrefix(int32_t prefix)
{
    return Stored(GdipSetStringFormatHotkeyPrefix(m_format, prefix));
}

int32_t StringFormat::GetHotkeyPrefix()
{
    int32_t prefix = 0;
    return ValueOf(GdipGetStringFormatHotkeyPrefix(m_format, &prefix), prefix);
}

bool StringFormat::SetTabStops(float firstTabOffset, const std::vector<float>& tabStops)
{
    return Stored(GdipSetStringFormatTabStops(
        m_format, firstTabOffset, static_cast<int32_t>(tabStops.size()), tabStops.empty() ? nullptr : tabStops.data()));
}

// A zero count leaves tabStops empty, and data() of an empty vector is then passed along with a
// count of zero.
int32_t StringFormat::GetTabStops(float& firstTabOffset, std::vector<float>& tabStops)
{
    int32_t count = 0;
    if (!Stored(GdipGetStringFormatTabStopCount(m_format, &count))) {
        return 0;
    }
    tabStops.assign(static_cast<size_t>(count), 0.0f);
    Stored(GdipGetStringFormatTabStops(m_format, count, &firstTabOffset, tabStops.data()));
    return count;
}

bool StringFormat::SetDigitSubstitution(int32_t substitution, int32_t language)
{
    // The native call takes the language before the substitution, in the reverse of this method's
    // argument order, and the language is cut to 16 bits.
    return Stored(GdipSetStringFormatDigitSubstitution(m_format, static_cast<uint16_t>(language), substitution));
}

bool StringFormat::GetDigitSubstitution(int32_t& substitution, int32_t* language)
{
    uint16_t nativeLanguage = 0;
    // A null language pointer asks GDI+ for the substitution only; otherwise the 16-bit language
    // is widened into *language, but only on success.
    const bool ok =
        Stored(GdipGetStringFormatDigitSubstitution(m_format, language ? &nativeLanguage : nullptr, &substitution));
    if (ok && language) {
        *language = nativeLanguage;
    }
    return ok;
}

bool StringFormat::SetMeasurableCharacterRanges(std::vector<CharacterRange>& ranges)
{
    // The ranges are copied into the native record layout, and the block is copied back
    // afterwards, so ranges ends up holding whatever the native call left in the block.
    std::vector<GpCharacterRange> block(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
        block[i] = GpCharacterRange{ranges[i].First, ranges[i].Length};
    }
    const bool ok = Stored(GdipSetStringFormatMeasurableCharacterRanges(
        m_format, static_cast<int32_t>(block.size()), block.empty() ? nullptr : block.data()));
    for (size_t i = 0; i < ranges.size(); ++i) {
        ranges[i] = CharacterRange{block[i].First, block[i].Length};
    }
    return ok;
}

int32_t StringFormat::GetMeasurableCharacterRangeCount()
{
    int32_t count = 0;
    return ValueOf(GdipGetStringFormatMeasurableCharacterRangeCount(m_format, &count), count);
}
