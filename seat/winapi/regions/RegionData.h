#pragma once

#include <cstdint>

#include "seat/winapi/regions/GpRegion.h"

// Region data in our own layout: "CRGN", version 1, flags (1 infinite), fill rule (1 winding), element
// count, then per path element its type (int32) and x, y (float64), all little-endian.

uint32_t RegionDataSize(const GpRegion& region);
// buffer holds at least RegionDataSize bytes.
void WriteRegionData(const GpRegion& region, uint8_t* buffer);
// False (region unchanged) for anything that is not region data of this layout within size bytes.
bool ReadRegionData(const uint8_t* data, uint32_t size, GpRegion& region);
