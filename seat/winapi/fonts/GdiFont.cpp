/*
 * Keeps each GDI font as a copy of its LOGFONTA. One stock GUI font lives for the whole program
 * and is refused by DeleteGdiFont.
 */
#include "seat/winapi/fonts/GdiFont.h"

#include <cstring>

namespace {

constexpr uint8_t Gb2312Charset = 134;

GdiFont MakeStockGuiFont()
{
    GdiFont font;
    font.stock = true;
    font.logFont.lfHeight = -12;
    font.logFont.lfWeight = 400;
    font.logFont.lfCharSet = Gb2312Charset;
    // 宋体 in GBK.
    const char face[] = "\xCB\xCE\xCC\xE5";
    std::memcpy(font.logFont.lfFaceName, face, sizeof face);
    return font;
}

} // namespace

GdiFont* CreateFontIndirectA(const LogFontA* logFont)
{
    if (!logFont) {
        return nullptr;
    }
    auto* font = new GdiFont;
    font->logFont = *logFont;
    // Forces a terminator, so a face name that fills all 32 bytes still reads as a string.
    font->logFont.lfFaceName[sizeof font->logFont.lfFaceName - 1] = 0;
    return font;
}

bool DeleteGdiFont(GdiFont* font)
{
    if (!font || font->stock) {
        return false;
    }
    delete font;
    return true;
}

GdiFont* GetStockGuiFont()
{
    // Built on first use. Every call returns this same object, marked stock so DeleteGdiFont
    // refuses it.
    static GdiFont stock = MakeStockGuiFont();
    return &stock;
}

int32_t GetObjectA(GdiFont* font, int32_t size, void* buffer)
{
    if (!font || !buffer || size < static_cast<int32_t>(sizeof(LogFontA))) {
        return 0;
    }
    std::memcpy(buffer, &font->logFont, sizeof(LogFontA));
    return sizeof(LogFontA);
}
