#pragma once

#include <cstdint>

#include <QFont>

#include "seat/winapi/gdi/GdiDc.h"

// GDI text: fonts made from their description and text drawn into a box with the device context's font,
// text colour and background mode (an opaque background fills the text's box with the background
// colour). Texts are GBK, except DrawShadowText's, which is UTF-16.

namespace DrawTextFormat {
constexpr uint32_t Center = 0x0001;
constexpr uint32_t Right = 0x0002;
constexpr uint32_t VCenter = 0x0004;
constexpr uint32_t Bottom = 0x0008;
constexpr uint32_t WordBreak = 0x0010;
constexpr uint32_t SingleLine = 0x0020;
constexpr uint32_t ExpandTabs = 0x0040;
constexpr uint32_t NoClip = 0x0100;
constexpr uint32_t CalcRect = 0x0400;
constexpr uint32_t NoPrefix = 0x0800;
constexpr uint32_t EndEllipsis = 0x8000;
} // namespace DrawTextFormat

// A font of the description; faceName is GBK, zero-terminated (null for the default face).
GdiFont* CreateFontA(int32_t height,
                     int32_t width,
                     int32_t escapement,
                     int32_t orientation,
                     int32_t weight,
                     uint32_t italic,
                     uint32_t underline,
                     uint32_t strikeOut,
                     uint32_t charSet,
                     uint32_t outPrecision,
                     uint32_t clipPrecision,
                     uint32_t quality,
                     uint32_t pitchAndFamily,
                     const char* faceName);
// The Qt font that draws a GDI font: its face (through our aliases, else the default sans-serif face),
// height (negative: em height, positive: cell height, in pixels), weight and styles.
QFont GdiQFont(const LogFontA& logFont);

// Draws length bytes of text (-1: up to its zero byte) into the box with the format flags; with
// CalcRect it draws nothing and sets the box's right and bottom to fit the text. Returns the text's
// height, 0 on failure.
int32_t DrawTextExA(GdiDc* dc, const char* text, int32_t length, WinRect* rect, uint32_t format, void* parameters);
// Draws the text in the text colour over its shadow in the shadow colour, offset by (x, y).
int32_t DrawShadowText(GdiDc* dc,
                       const char16_t* text,
                       uint32_t count,
                       WinRect* rect,
                       uint32_t format,
                       uint32_t textColour,
                       uint32_t shadowColour,
                       int32_t xOffset,
                       int32_t yOffset);
