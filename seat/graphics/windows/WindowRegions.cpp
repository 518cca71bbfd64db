/*
 * Makes window shapes and applies them: a rounded-rectangle region, a region of a bitmap's pixels
 * that differ from a key colour, and a region set as a widget's mask. Each region is a new GdiRgn
 * that is handed to the caller.
 */
#include "seat/graphics/windows/WindowRegions.h"

#include <vector>

#include <QPainterPath>
#include <QWidget>

#include "seat/winapi/gdi/GdiObjects.h"

namespace WindowShape {

// Right and bottom are exclusive, so 0, 0, 100, 50 gives a 100 by 50 box. The corner sizes are
// full ellipse sizes, halved into radii: a cornerWidth of 20 rounds with radius 10.
GdiRgn* CreateRoundRectRegion(
    int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth, int32_t cornerHeight)
{
    auto* region = new GdiRgn;
    const QRect box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
    if (box.isEmpty())
        return region;
    QPainterPath path;
    path.addRoundedRect(QRectF(box), cornerWidth / 2.0, cornerHeight / 2.0);
    // The polygon is clipped to the box so that its edges cannot reach past the rectangle.
    region->region = QRegion(path.toFillPolygon().toPolygon()).intersected(box);
    return region;
}

bool SetWindowRegion(QWidget* window, const RegionSource* region, bool redraw)
{
    if (!window)
        return false;
    if (!region) {
        // No region restores the full window.
        window->clearMask();
    } else if (region->region.isEmpty()) {
        // Qt reads an empty mask as none; a mask outside the window shows nothing of it.
        window->setMask(QRegion(-2, -2, 1, 1));
    } else {
        window->setMask(region->region);
    }
    if (redraw)
        window->update();
    return true;
}

GdiRgn* RegionFromBitmap(const GdiBitmap* bitmap, uint32_t key)
{
    if (!bitmap)
        return nullptr;
    // Any other format is converted to 32-bit so that each scan line can be read as QRgb values.
    const QImage image =
        bitmap->image.format() == QImage::Format_RGB32 || bitmap->image.format() == QImage::Format_ARGB32
            ? bitmap->image
            : bitmap->image.convertToFormat(QImage::Format_RGB32);
    constexpr size_t BatchSize = 1000;
    std::vector<QRect> batch;
    batch.reserve(BatchSize);
    auto* result = new GdiRgn;
    const auto flush = [&] {
        if (batch.empty())
            return;
        QRegion part;
        part.setRects(batch.data(), static_cast<int>(batch.size()));
        result->region += part;
        batch.clear();
    };
    // Only the low 24 bits of the key are compared.
    const uint32_t keyColour = key & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        // Each row is split into runs of non-key pixels, and each run becomes a one-pixel-high
        // rectangle. For example, pixels A A K B give (0, y, 2, 1) and (3, y, 1, 1), because the
        // ++x after a run steps over the key pixel.
        while (x < image.width()) {
            const int start = x;
            while (x < image.width() && QRgbToColorRef(row[x]) != keyColour)
                ++x;
            if (x > start) {
                batch.emplace_back(start, y, x - start, 1);
                // The rectangles are united 1000 at a time. They come row by row, left to right,
                // and never overlap.
                if (batch.size() == BatchSize)
                    flush();
            }
            ++x;
        }
    }
    flush();
    return result;
}

} // namespace WindowShape
