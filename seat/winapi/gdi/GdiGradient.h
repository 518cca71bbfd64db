#pragma once

#include <cstdint>

#include "seat/winapi/gdi/GdiDc.h"

// GDI's gradient fill of rectangles: each rectangle runs from one vertex's colour to the other's, left
// to right or top to bottom. Colour channels are 16-bit (the 8-bit value in the high byte).

struct TriVertex
{
    int32_t x = 0;
    int32_t y = 0;
    uint16_t Red = 0;
    uint16_t Green = 0;
    uint16_t Blue = 0;
    uint16_t Alpha = 0;
};
static_assert(sizeof(TriVertex) == 16, "TRIVERTEX is 16 bytes");

struct GradientRect
{
    uint32_t UpperLeft = 0;
    uint32_t LowerRight = 0;
};

namespace GradientMode {
constexpr uint32_t RectH = 0;
constexpr uint32_t RectV = 1;
constexpr uint32_t Triangle = 2;
} // namespace GradientMode

// False for a vertex index out of range, no vertices or no rectangles, and for the triangle mode, which
// this layer does not draw.
bool GradientFill(GdiDc* dc,
                  const TriVertex* vertices,
                  uint32_t vertexCount,
                  const GradientRect* rects,
                  uint32_t rectCount,
                  uint32_t mode);
