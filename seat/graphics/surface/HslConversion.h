#pragma once

#include "seat/graphics/surface/SurfaceRecords.h"

// The colour conversions of the surface's AdjustHsl. Both truncate, so a round trip can lose a step:
// (128, 64, 32) gives (20, 60, 31) and back (126, 63, 31).
HslColor RgbToHsl(const RgbColor& colour);
RgbColor HslToRgb(const HslColor& colour);
