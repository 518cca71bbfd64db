/*
 * Owns a GDI+ font family handle and deletes it on destruction, on move-assignment and before each
 * re-creation. Creation from a face name and collection, or as a generic family, lets GDI+ write
 * m_family and then syncs it through SetNativeHandle. Name and metric queries pass m_family, and
 * the style where one is taken, to GDI+.
 */
#include "seat/graphics/text/FontFamily.h"

#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/fonts/GpFont.h"

FontFamily::~FontFamily()
{
    DeleteFontFamily();
}

FontFamily::FontFamily(FontFamily&& other) noexcept
{
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

FontFamily& FontFamily::operator=(FontFamily&& other) noexcept
{
    if (this != &other) {
        DeleteFontFamily();
        SetNativeHandle(other.GetNativeHandle());
        other.SetNativeHandle(nullptr);
    }
    return *this;
}

void FontFamily::OnNativeHandleSet(GpObject* handle)
{
    m_family = dynamic_cast<GpFontFamily*>(handle);
}

bool FontFamily::DeleteFontFamily()
{
    // With nothing held, this returns false without a GDI+ call.
    if (!m_family) {
        return false;
    }
    const bool ok = Stored(GdipDeleteFontFamily(m_family));
    SetNativeHandle(nullptr);
    return ok;
}

bool FontFamily::CreateFontFamilyFromName(const QByteArray& faceName, const GdiPlusObject* collection)
{
    DeleteFontFamily();
    // The face name is converted to a wide buffer that stays alive until the GDI+ call returns.
    const QByteArray wide = TextToWide(faceName);
    const bool ok =
        Stored(GdipCreateFontFamilyFromName(WidePointer(wide), HandleOf<GpFontCollection>(collection), &m_family));
    SetNativeHandle(m_family);
    return ok;
}

bool FontFamily::GetGenericSansSerif()
{
    DeleteFontFamily();
    const bool ok = Stored(GdipGetGenericFontFamilySansSerif(&m_family));
    SetNativeHandle(m_family);
    return ok;
}

bool FontFamily::GetGenericSerif()
{
    DeleteFontFamily();
    const bool ok = Stored(GdipGetGenericFontFamilySerif(&m_family));
    SetNativeHandle(m_family);
    return ok;
}

bool FontFamily::GetGenericMonospace()
{
    DeleteFontFamily();
    const bool ok = Stored(GdipGetGenericFontFamilyMonospace(&m_family));
    SetNativeHandle(m_family);
    return ok;
}

bool FontFamily::CloneFontFamily(FontFamily& target)
{
    GpFontFamily* clone = nullptr;
    return HandOver(GdipCloneFontFamily(m_family, &clone), clone, target, &FontFamily::DeleteFontFamily);
}

QByteArray FontFamily::GetFamilyName()
{
    // A zeroed buffer of 32 units, the face-name size GDI+ writes into; language 0 asks for the
    // neutral name. The status is stored, but the buffer is converted either way, so a failure
    // yields the conversion of an all-zero buffer.
    char16_t name[32] = {};
    Stored(GdipGetFamilyName(m_family, name, 0));
    return WideToText(name);
}

bool FontFamily::IsStyleAvailable(int32_t style)
{
    int32_t available = 0;
    // Any nonzero answer counts as true.
    return ValueOf(GdipIsStyleAvailable(m_family, style, &available), available) != 0;
}

int32_t FontFamily::GetEmHeight(int32_t style)
{
    // The unsigned 16-bit metric is widened to int32_t, so every value up to 65535 comes back
    // unchanged.
    uint16_t value = 0;
    return ValueOf(GdipGetEmHeight(m_family, style, &value), value);
}

int32_t FontFamily::GetCellAscent(int32_t style)
{
    uint16_t value = 0;
    return ValueOf(GdipGetCellAscent(m_family, style, &value), value);
}

int32_t FontFamily::GetCellDescent(int32_t style)
{
    uint16_t value = 0;
    return ValueOf(GdipGetCellDescent(m_family, style, &value), value);
}

int32_t FontFamily::GetLineSpacing(int32_t style)
{
    uint16_t value = 0;
    return ValueOf(GdipGetLineSpacing(m_family, style, &value), value);
}
