/*
 * Paints rectangles of a device context's picture with two-colour linear gradients, writing pixels
 * straight into its scan lines. GradientFill checks the vertex indices of every rectangle first
 * and makes the picture 32-bit if it is not. It then lets FillOne paint each rectangle in turn,
 * later ones over earlier ones.
 */
#include "seat/winapi/gdi/GdiGradient.h"

#include <algorithm>

namespace {

int Channel(uint16_t from, uint16_t to, double t)
{
    // Interpolates the 16-bit channel and keeps its high byte: from 0 to 0xFF00 at t = 0.5 gives
    // 32640 / 256 = 127.
    return std::clamp(static_cast<int>((from + (to - from) * t) / 256.0), 0, 255);
}

void FillOne(QImage& image, const TriVertex& a, const TriVertex& b, bool horizontal)
{
    // The vertex with the smaller coordinate along the gradient gives the starting colour.
    const TriVertex& first = (horizontal ? a.x <= b.x : a.y <= b.y) ? a : b;
    const TriVertex& last = &first == &a ? b : a;
    const QRect box =
        QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
    const QRect area = box & image.rect();
    const int span = std::max(1, horizontal ? box.width() : box.height());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // t starts at 0 on the first pixel and reaches only (span - 1) / span, so a 4-pixel
            // span gives 0, 0.25, 0.5 and 0.75; the floor of 1 on span keeps a zero-sized box from
            // dividing by zero.
            const double t = static_cast<double>(horizontal ? x - box.left() : y - box.top()) / span;
            line[x] = qRgb(Channel(first.Red, last.Red, t),
                           Channel(first.Green, last.Green, t),
                           Channel(first.Blue, last.Blue, t));
        }
    }
}

} // namespace

bool GradientFill(GdiDc* dc,
                  const TriVertex* vertices,
                  uint32_t vertexCount,
                  const GradientRect* rects,
                  uint32_t rectCount,
                  uint32_t mode)
{
    QImage* image = DcImage(dc);
    if (!image || !vertices || vertexCount == 0 || !rects || rectCount == 0 ||
        (mode != GradientMode::RectH && mode != GradientMode::RectV)) {
        return false;
    }
    for (uint32_t i = 0; i < rectCount; ++i) {
        // Every index is checked before any drawing, so one bad rectangle leaves the picture
        // untouched.
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount) {
            return false;
        }
    }
    if (!image->isNull()) {
        // FillOne writes whole 32-bit pixels, so a picture in any other format is converted first.
        if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) {
            *image = image->convertToFormat(QImage::Format_RGB32);
        }
        for (uint32_t i = 0; i < rectCount; ++i) {
            // The vertices' Alpha values are not used; the vertex order within a rectangle does
            // not matter, because FillOne picks the starting vertex itself.
            FillOne(*image, vertices[rects[i].UpperLeft], vertices[rects[i].LowerRight], mode == GradientMode::RectH);
        }
    }
    DcChanged(dc);
    return true;
}
