#pragma once

#include <cstdint>

#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/imaging/codecs/BmpWriter.h"

// Copies between device contexts (bit-block transfers) and the pixel rows of bitmaps. Raster operations
// are GDI's ternary codes and work on any combination of pattern (the destination's brush colour),
// source and destination, bit by bit on the 24 colour bits; the result is opaque.

namespace GdiRop {
constexpr uint32_t SrcCopy = 0x00CC0020;
constexpr uint32_t SrcPaint = 0x00EE0086;
constexpr uint32_t SrcAnd = 0x008800C6;
constexpr uint32_t SrcInvert = 0x00660046;
constexpr uint32_t SrcErase = 0x00440328;
constexpr uint32_t NotSrcCopy = 0x00330008;
constexpr uint32_t NotSrcErase = 0x001100A6;
constexpr uint32_t MergeCopy = 0x00C000CA;
constexpr uint32_t MergePaint = 0x00BB0226;
constexpr uint32_t PatCopy = 0x00F00021;
constexpr uint32_t PatInvert = 0x005A0049;
constexpr uint32_t DstInvert = 0x00550009;
constexpr uint32_t Blackness = 0x00000042;
constexpr uint32_t Whiteness = 0x00FF0062;
} // namespace GdiRop

// GDI's BLENDFUNCTION: BlendOp 0 (source over), BlendFlags 0, a constant alpha for the whole source and
// AlphaFormat 0 (constant alpha only) or 1 (the source also has premultiplied per-pixel alpha).
struct BlendFunction
{
    uint8_t BlendOp = 0;
    uint8_t BlendFlags = 0;
    uint8_t SourceConstantAlpha = 255;
    uint8_t AlphaFormat = 0;
};

// BitmapInfoHeader comes with the BMP writer.

// Pixels outside either picture are left out. The source may be null for operations that do not read it.
bool BitBlt(GdiDc* destination,
            int32_t x,
            int32_t y,
            int32_t width,
            int32_t height,
            GdiDc* source,
            int32_t sourceX,
            int32_t sourceY,
            uint32_t rop);
// A negative width or height on either side mirrors the copy along that axis.
bool StretchBlt(GdiDc* destination,
                int32_t x,
                int32_t y,
                int32_t width,
                int32_t height,
                GdiDc* source,
                int32_t sourceX,
                int32_t sourceY,
                int32_t sourceWidth,
                int32_t sourceHeight,
                uint32_t rop);
// Leaves out the source pixels of the transparent colour (COLORREF).
bool TransparentBlt(GdiDc* destination,
                    int32_t x,
                    int32_t y,
                    int32_t width,
                    int32_t height,
                    GdiDc* source,
                    int32_t sourceX,
                    int32_t sourceY,
                    int32_t sourceWidth,
                    int32_t sourceHeight,
                    uint32_t transparent);
// Refused when the source box is not wholly inside the source picture, as GDI does.
bool AlphaBlend(GdiDc* destination,
                int32_t x,
                int32_t y,
                int32_t width,
                int32_t height,
                GdiDc* source,
                int32_t sourceX,
                int32_t sourceY,
                int32_t sourceWidth,
                int32_t sourceHeight,
                BlendFunction blend);

// With bits null: fills the header for the bitmap (32 bits per pixel, rows bottom-up, BI_RGB) and
// returns its height. With bits: copies lines rows from row start (counted from the bottom for a
// positive height) at the header's bit count (24 or 32; the fourth byte is 0) into bits and returns the
// rows copied; 0 on failure. bits must hold lines rows of the header's width, padded to 4 bytes.
int32_t GetDIBits(
    GdiDc* dc, GdiBitmap* bitmap, uint32_t start, uint32_t lines, void* bits, BitmapInfoHeader* info, uint32_t usage);
// Writes rows in the same layout into the bitmap; returns the rows written, 0 on failure.
int32_t SetDIBits(GdiDc* dc,
                  GdiBitmap* bitmap,
                  uint32_t start,
                  uint32_t lines,
                  const void* bits,
                  const BitmapInfoHeader* info,
                  uint32_t usage);
// The bytes of one row of a header's layout.
int64_t DibStride(int32_t width, int32_t bitCount);
