#pragma once

#include <cstdint>

// A box of the drawing surface's GDI operations (the layout of a Win32 RECT): right and bottom are
// outside the box.
struct GdiRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const GdiRect&) const = default;
};
