/*
 * Wraps a GDI+ font handle in an owning object that deletes it on destruction and before every
 * re-creation. Each Create method first drops any font it holds and lets GDI+ write the new handle
 * into m_font. It then passes that handle to SetNativeHandle, so the base object and m_font agree.
 * Moves hand the handle over and leave the source empty. Getters query GDI+ with m_font and return
 * through ValueOf.
 */
#include "seat/graphics/text/Font.h"

#include <cstring>

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/graphics/text/FontCollection.h"
#include "seat/graphics/text/FontFamily.h"
#include "seat/winapi/fonts/GpFont.h"
#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/graphics/GpGraphicsText.h"

Font::~Font()
{
    DeleteFont();
}

// Takes the handle and empties other, so only one object ever deletes it.
Font::Font(Font&& other) noexcept
{
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

Font& Font::operator=(Font&& other) noexcept
{
    if (this != &other) {
        // The font held before is deleted first; otherwise it would be lost when its handle is
        // replaced.
        DeleteFont();
        SetNativeHandle(other.GetNativeHandle());
        other.SetNativeHandle(nullptr);
    }
    return *this;
}

void Font::OnNativeHandleSet(GpObject* handle)
{
    // A handle of any other type leaves m_font null.
    m_font = dynamic_cast<GpFont*>(handle);
}

bool Font::DeleteFont()
{
    // With nothing held, this returns false without calling GDI+ or storing a status.
    if (!m_font) {
        return false;
    }
    const bool ok = Stored(GdipDeleteFont(m_font));
    SetNativeHandle(nullptr);
    return ok;
}

bool Font::CreateFontFromFamily(const GdiPlusObject& family, float size, int32_t style, int32_t unit)
{
    DeleteFont();
    const bool ok = Stored(GdipCreateFont(HandleOf<GpFontFamily>(&family), size, style, unit, &m_font));
    SetNativeHandle(m_font);
    return ok;
}

bool Font::CreateDefaultFont()
{
    DeleteFont();
    // GetObjectA fills a LOGFONTA from the stock GUI font. If the allocation fails or GetObjectA
    // returns zero, the block is freed and false comes back with no status stored.
    void* block = GdiAlloc(sizeof(LogFontA));
    if (!block || GetObjectA(GetStockGuiFont(), sizeof(LogFontA), block) == 0) {
        GdiFree(block);
        return false;
    }
    // No device context is passed with the logical font.
    const bool ok = Stored(GdipCreateFontFromLogfontA(nullptr, static_cast<const LogFontA*>(block), &m_font));
    GdiFree(block);
    SetNativeHandle(m_font);
    return ok;
}

bool Font::CreateFontFromName(const QByteArray& faceName, float size, int32_t style, int32_t unit)
{
    // The family is declared outside the block so it outlives the temporary collection.
    FontFamily family;
    DeleteFont();
    {
        FontCollection installed;
        family.CreateFontFamilyFromName(faceName, &installed);
    }
    if (!family.FamilyHandle()) {
        // No family, so no font: the status is the family's (14 for a face that is not installed).
        return false;
    }
    const GpStatus status = GdipCreateFont(family.FamilyHandle(), size, style, unit, &m_font);
    SetNativeHandle(m_font);
    // The family is no longer needed once the font has been made from it.
    family.DeleteFontFamily();
    // The font's status is what the caller asked about, not the family's deletion.
    return Stored(status);
}

bool Font::CreateFontFromDC(GdiDc* dc)
{
    DeleteFont();
    const bool ok = Stored(GdipCreateFontFromDC(dc, &m_font));
    SetNativeHandle(m_font);
    return ok;
}

bool Font::CreateFontFromDCAndHfont(GdiDc* dc, GdiFont* hfont)
{
    DeleteFont();
    GpStatus status;
    // The DC's current font is used when hfont is null or when its LOGFONTA cannot be read.
    if (hfont) {
        void* block = GdiAlloc(sizeof(LogFontA));
        if (block && GetObjectA(hfont, sizeof(LogFontA), block) != 0) {
            status = GdipCreateFontFromLogfontA(dc, static_cast<const LogFontA*>(block), &m_font);
        } else {
            status = GdipCreateFontFromDC(dc, &m_font);
        }
        GdiFree(block);
    } else {
        status = GdipCreateFontFromDC(dc, &m_font);
    }
    const bool ok = Stored(status);
    SetNativeHandle(m_font);
    return ok;
}

bool Font::CreateFontFromLogFont(GdiDc* dc, const LogFontA* logFont)
{
    DeleteFont();
    // A null logFont falls back to the font selected in dc.
    const GpStatus status =
        logFont ? GdipCreateFontFromLogfontA(dc, logFont, &m_font) : GdipCreateFontFromDC(dc, &m_font);
    const bool ok = Stored(status);
    SetNativeHandle(m_font);
    return ok;
}

bool Font::CloneFont(Font& target)
{
    GpFont* clone = nullptr;
    // HandOver receives the status, the new handle, the target and the delete method of the
    // target's type.
    return HandOver(GdipCloneFont(m_font, &clone), clone, target, &Font::DeleteFont);
}

bool Font::GetFontFamily(FontFamily& target)
{
    GpFontFamily* family = nullptr;
    return HandOver(GdipGetFamily(m_font, &family), family, target, &FontFamily::DeleteFontFamily);
}

int32_t Font::GetFontStyle()
{
    int32_t style = 0;
    // The value starts at 0 and goes through ValueOf together with the status.
    return ValueOf(GdipGetFontStyle(m_font, &style), style);
}

float Font::GetFontSize()
{
    float size = 0;
    return ValueOf(GdipGetFontSize(m_font, &size), size);
}

int32_t Font::GetFontUnit()
{
    int32_t unit = 0;
    return ValueOf(GdipGetFontUnit(m_font, &unit), unit);
}

float Font::GetFontHeight(const GdiPlusObject* graphics)
{
    float height = 0;
    return ValueOf(GdipGetFontHeight(m_font, HandleOf<GpGraphics>(graphics), &height), height);
}

float Font::GetFontHeightGivenDpi(float dpi)
{
    float height = 0;
    return ValueOf(GdipGetFontHeightGivenDPI(m_font, dpi, &height), height);
}

bool Font::GetLogFont(const GdiPlusObject& graphics, QByteArray& buffer)
{
    // The size is checked before GDI+ is called, so a short buffer is left unchanged. Only the
    // first sizeof(LogFontA) bytes are written, and the rest keep their contents.
    if (buffer.size() < static_cast<qsizetype>(sizeof(LogFontA))) {
        return Refused();
    }
    LogFontA logFont;
    if (!Stored(GdipGetLogFontA(m_font, HandleOf<GpGraphics>(&graphics), &logFont))) {
        return false;
    }
    std::memcpy(buffer.data(), &logFont, sizeof logFont);
    return true;
}
