#pragma once

#include <QByteArray>

#include "seat/graphics/base/GdiPlusObject.h"
#include "seat/winapi/fonts/GdiFont.h"

struct GpFont;
class FontFamily;

// A GDI+ font: a family at a size and style (bits 1 bold, 2 italic, 4 underline, 8 strikeout) in a unit
// (0 world, 2 pixel, 3 point, 4 inch, 5 document, 6 millimetre). A device context argument may be null,
// which stands for the screen.
class Font final : public GdiPlusObject
{
public:
    Font() = default;
    ~Font() override;
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;

    void OnNativeHandleSet(GpObject* handle) override;
    GpFont* FontHandle() const { return m_font; }

    bool DeleteFont();
    bool CreateFontFromFamily(const GdiPlusObject& family, float size, int32_t style = 0, int32_t unit = 0);
    // The system's default GUI font.
    bool CreateDefaultFont();
    bool CreateFontFromName(const QByteArray& faceName, float size, int32_t style = 0, int32_t unit = 0);
    bool CreateFontFromDC(GdiDc* dc);
    bool CreateFontFromDCAndHfont(GdiDc* dc, GdiFont* hfont);
    bool CreateFontFromLogFont(GdiDc* dc, const LogFontA* logFont);
    bool CloneFont(Font& target);
    bool GetFontFamily(FontFamily& target);
    int32_t GetFontStyle();
    float GetFontSize();
    int32_t GetFontUnit();
    // Line spacing in pixels of the graphics; with no graphics, in the font's unit.
    float GetFontHeight(const GdiPlusObject* graphics = nullptr);
    float GetFontHeightGivenDpi(float dpi);
    // Writes a LOGFONTA into buffer, which must hold at least 60 bytes (status 2 otherwise).
    bool GetLogFont(const GdiPlusObject& graphics, QByteArray& buffer);

private:
    GpFont* m_font = nullptr;
};
