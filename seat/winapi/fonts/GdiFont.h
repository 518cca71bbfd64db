#pragma once

#include <cstdint>

// A GDI font is what it was created from: its LOGFONTA description. The GDI+ calls that start from a
// GDI font (or a device context's font) read it through GetObjectA.

struct LogFontA
{
    int32_t lfHeight = 0; // < 0: character (em) height in pixels; > 0: cell height; 0: default
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0; // 400 normal, 700 bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {}; // GBK, zero-terminated
};
static_assert(sizeof(LogFontA) == 60, "LOGFONTA is 60 bytes");

struct GdiFont
{
    LogFontA logFont;
    bool stock = false;
};

// A new GDI font (null for a null description); free it with DeleteGdiFont.
GdiFont* CreateFontIndirectA(const LogFontA* logFont);
// False for null and for stock fonts, which are never freed.
bool DeleteGdiFont(GdiFont* font);
// The stock default GUI font: 宋体 at 12 pixels, as on the Chinese systems the café runs.
GdiFont* GetStockGuiFont();
// Copies the font's description into buffer; returns the bytes copied (60), 0 when font or buffer is
// null or size is below 60.
int32_t GetObjectA(GdiFont* font, int32_t size, void* buffer);
