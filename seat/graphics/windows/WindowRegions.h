#pragma once

#include <cstdint>

class QWidget;
struct GdiBitmap;
struct GdiRgn;

// What SetWindowRegion takes a window's shape from: a region of the GDI layer.
using RegionSource = GdiRgn;

// Window shapes: a window's region becomes its mask (what is outside is neither drawn nor clicked).
// Regions are the GDI layer's objects; their owner deletes them with DeleteObject.
namespace WindowShape {

// A rectangle with corners rounded by ellipses of cornerWidth × cornerHeight (GDI gives the corner's
// diameters, not its radii); right and bottom are outside the box.
GdiRgn* CreateRoundRectRegion(
    int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth, int32_t cornerHeight);
// The window's shape becomes the region (copied; the caller keeps it); null removes the shape. False for
// no window. An empty region leaves nothing of the window visible.
bool SetWindowRegion(QWidget* window, const RegionSource* region, bool redraw);
// The pixels of the bitmap whose colour (COLORREF) is not key, as one-pixel-high runs, added to the region
// a thousand runs at a time; null for no bitmap. An all-key bitmap gives an empty region.
GdiRgn* RegionFromBitmap(const GdiBitmap* bitmap, uint32_t key);

} // namespace WindowShape
