/*
 * Text and image drawing on a graphics surface, where each method forwards its arguments to the
 * matching flat GDI+ call on m_graphics and returns what Stored makes of the status. Text arrives
 * as a QByteArray and is turned into a wide buffer by TextToWide. It is then passed with its
 * character count from WideLength. Wrapper rectangles and points are converted into GDI+
 * structures first. Fonts, brushes, formats, images and attributes go in as native handles through
 * HandleOf. A few methods check their arguments and return Refused() instead of calling GDI+.
 */
#include "seat/graphics/surface/Surface.h"

#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/base/WrapperSupport.h"
#include "seat/graphics/surface/SurfacePacking.h"
#include "seat/winapi/fonts/GpFont.h"
#include "seat/winapi/graphics/GpBrush.h"
#include "seat/winapi/graphics/GpGraphicsText.h"
#include "seat/winapi/graphics/GpStringFormat.h"
#include "seat/winapi/imaging/images/GpImage.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpRegion.h"

namespace {

// Copies a wrapper rectangle into the GDI+ layout structure field by field, in the X, Y, Width,
// Height order GpRectF takes.
GpRectF Native(const RectF& r)
{
    return GpRectF{r.X, r.Y, r.Width, r.Height};
}

// Gives the count of 16-bit units in a wide buffer, leaving out a two-byte terminator at the end:
// 6 bytes for two characters gives 6 / 2 - 1 = 2. A zero-size array would give -1.
int32_t WideLength(const QByteArray& wide)
{
    return static_cast<int32_t>(wide.size() / 2 - 1);
}

} // namespace

// Draws text inside the layout rectangle with the given font and brush, laid out by format when
// one is passed. The wide buffer and the box are locals, so they stay alive until GDI+ returns.
bool 图形::DrawString(const QByteArray& text,
                      const GdiPlusObject& font,
                      const GdiPlusObject& brush,
                      const RectF& layout,
                      const GdiPlusObject* format)
{
    const QByteArray wide = TextToWide(text);
    const GpRectF box = Native(layout);
    return Stored(GdipDrawString(m_graphics,
                                 WidePointer(wide),
                                 WideLength(wide),
                                 HandleOf<GpFont>(&font),
                                 &box,
                                 HandleOf<GpStringFormat>(format),
                                 HandleOf<GpBrush>(&brush)));
}

// Measures the box the text takes when laid out in layout with font and format. It writes bounding
// only when the call succeeds, so on failure bounding keeps its old value. An absent layout is
// sent as a default-constructed RectF.
bool 图形::MeasureString(const QByteArray& text,
                         const GdiPlusObject& font,
                         const std::optional<RectF>& layout,
                         const GdiPlusObject* format,
                         RectF& bounding)
{
    const QByteArray wide = TextToWide(text);
    const GpRectF box = Native(layout.value_or(RectF()));
    GpRectF measured;
    // The two trailing nulls ask GDI+ for neither the count of characters that fitted nor the
    // count of lines filled.
    const bool ok = Stored(GdipMeasureString(m_graphics,
                                             WidePointer(wide),
                                             WideLength(wide),
                                             HandleOf<GpFont>(&font),
                                             &box,
                                             HandleOf<GpStringFormat>(format),
                                             &measured,
                                             nullptr,
                                             nullptr));
    if (ok) {
        bounding = RectF{measured.X, measured.Y, measured.Width, measured.Height};
    }
    return ok;
}

// Fills regions with one region per character range, measured for the text laid out in layout with
// font and format.
bool 图形::MeasureCharacterRanges(const QByteArray& text,
                                  const GdiPlusObject& font,
                                  const std::optional<RectF>& layout,
                                  const GdiPlusObject* format,
                                  int32_t count,
                                  std::vector<Region>& regions)
{
    // A negative count is turned away before regions is touched, so the caller's vector keeps its
    // contents.
    if (count < 0) {
        return Refused();
    }
    // Clearing before resizing makes every element a fresh Region with nothing left from an
    // earlier call; with count 3, regions ends up holding exactly three new ones.
    regions.clear();
    regions.resize(static_cast<size_t>(count));
    std::vector<GpRegion*> handles;
    // Each region gets its own native region, and its handle is gathered in order. That way
    // handles[i] is the region GDI+ writes the i-th range into, and regions[i] sees the result.
    for (Region& region : regions) {
        region.CreateRegion();
        handles.push_back(region.RegionHandle());
    }
    const QByteArray wide = TextToWide(text);
    const GpRectF box = Native(layout.value_or(RectF()));
    // With count 0 the handle vector is empty, so a null array is sent rather than the data
    // pointer of an empty vector.
    return Stored(GdipMeasureCharacterRanges(m_graphics,
                                             WidePointer(wide),
                                             WideLength(wide),
                                             HandleOf<GpFont>(&font),
                                             &box,
                                             HandleOf<GpStringFormat>(format),
                                             count,
                                             handles.empty() ? nullptr : handles.data()));
}

// Draws text at explicit glyph positions, with one PointF per character unless flag bit 4 is set.
// A matrix, when passed, goes to GDI+ with the glyphs.
bool 图形::DrawDriverString(const QByteArray& text,
                            const GdiPlusObject& font,
                            const GdiPlusObject& brush,
                            const std::vector<PointF>& positions,
                            int32_t flags,
                            const GdiPlusObject* matrix)
{
    const QByteArray wide = TextToWide(text);
    // GDI+ reads one position per character (one in all with realised advances): fewer are refused.
    const int32_t needed = (flags & 4) ? 1 : WideLength(wide);
    // For three characters with flags 0, needed is 3, so two positions are refused; with flags 4,
    // one position is enough.
    if (static_cast<int32_t>(positions.size()) < needed) {
        return Refused();
    }
    // The positions are packed into a contiguous GpPointF block, which lives as a local until GDI+
    // has read it.
    const Packed<GpPointF> block(positions);
    return Stored(GdipDrawDriverString(m_graphics,
                                       WidePointer(wide),
                                       WideLength(wide),
                                       HandleOf<GpFont>(&font),
                                       HandleOf<GpBrush>(&brush),
                                       block.Data(),
                                       flags,
                                       HandleOf<GpMatrix>(matrix)));
}

// Draws the image with its upper-left corner at (x, y); DrawImageI below is the integer form.
bool 图形::DrawImage(const GdiPlusObject& image, float x, float y)
{
    return Stored(GdipDrawImage(m_graphics, HandleOf<GpImage>(&image), x, y));
}

bool 图形::DrawImageI(const GdiPlusObject& image, int32_t x, int32_t y)
{
    return Stored(GdipDrawImageI(m_graphics, HandleOf<GpImage>(&image), x, y));
}

bool 图形::DrawCachedBitmap(const GdiPlusObject& cached, float x, float y)
{
    return Stored(GdipDrawCachedBitmap(
        m_graphics, HandleOf<GpCachedBitmap>(&cached), static_cast<int32_t>(x), static_cast<int32_t>(y)));
}

// Scales the whole image into the rectangle at (x, y) of width by height.
bool 图形::DrawImageRect(const GdiPlusObject& image, float x, float y, float width, float height)
{
    return Stored(GdipDrawImageRect(m_graphics, HandleOf<GpImage>(&image), x, y, width, height));
}

bool 图形::DrawImageRectI(const GdiPlusObject& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Stored(GdipDrawImageRectI(m_graphics, HandleOf<GpImage>(&image), x, y, width, height));
}

// The three points give the destination upper-left, upper-right and lower-left corners, and GDI+
// works out the fourth, so the image can land as a parallelogram.
bool 图形::DrawImagePoints(const GdiPlusObject& image, float x1, float y1, float x2, float y2, float x3, float y3)
{
    const GpPointF points[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Stored(GdipDrawImagePoints(m_graphics, HandleOf<GpImage>(&image), points, 3));
}

// Integer form of DrawImagePoints.
bool 图形::DrawImagePointsI(
    const GdiPlusObject& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3)
{
    const GpPoint points[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Stored(GdipDrawImagePointsI(m_graphics, HandleOf<GpImage>(&image), points, 3));
}

// Draws the part of the image inside the source rectangle, measured in sourceUnit, with its
// upper-left corner at (x, y).
bool 图形::DrawImagePointRect(const GdiPlusObject& image,
                              float x,
                              float y,
                              float sourceX,
                              float sourceY,
                              float sourceWidth,
                              float sourceHeight,
                              int32_t sourceUnit)
{
    return Stored(GdipDrawImagePointRect(
        m_graphics, HandleOf<GpImage>(&image), x, y, sourceX, sourceY, sourceWidth, sourceHeight, sourceUnit));
}

// Integer form of DrawImagePointRect.
bool 图形::DrawImagePointRectI(const GdiPlusObject& image,
                               int32_t x,
                               int32_t y,
                               int32_t sourceX,
                               int32_t sourceY,
                               int32_t sourceWidth,
                               int32_t sourceHeight,
                               int32_t sourceUnit)
{
    return Stored(GdipDrawImagePointRectI(
        m_graphics, HandleOf<GpImage>(&image), x, y, sourceX, sourceY, sourceWidth, sourceHeight, sourceUnit));
}

// Maps the source rectangle, measured in sourceUnit, onto the destination rectangle and applies
// attributes when they are passed. The two trailing nulls leave out the abort callback and its
// data.
bool 图形::DrawImageRectRect(const GdiPlusObject& image,
                             float x,
                             float y,
                             float width,
                             float height,
                             float sourceX,
                             float sourceY,
                             float sourceWidth,
                             float sourceHeight,
                             int32_t sourceUnit,
                             const GdiPlusObject* attributes)
{
    return Stored(GdipDrawImageRectRect(m_graphics,
                                        HandleOf<GpImage>(&image),
                                        x,
                                        y,
                                        width,
                                        height,
                                        sourceX,
                                        sourceY,
                                        sourceWidth,
                                        sourceHeight,
                                        sourceUnit,
                                        HandleOf<GpImageAttributes>(attributes),
                                        nullptr,
                                        nullptr));
}

// Integer form of DrawImageRectRect, with the same mapping and the same absent callback.
bool 图形::DrawImageRectRectI(const GdiPlusObject& image,
                              int32_t x,
                              int32_t y,
                              int32_t width,
                              int32_t height,
                              int32_t sourceX,
                              int32_t sourceY,
                              int32_t sourceWidth,
                              int32_t sourceHeight,
                              int32_t sourceUnit,
                              const GdiPlusObject* attributes)
{
    return Stored(GdipDrawImageRectRectI(m_graphics,
                                         HandleOf<GpImage>(&image),
                                         x,
                                         y,
                                         width,
                                         height,
                                         sourceX,
                                         sourceY,
                                         sourceWidth,
                                         sourceHeight,
                                         sourceUnit,
                                         HandleOf<GpImageAttributes>(attributes),
                                         nullptr,
                                         nullptr));
}

// Maps the source rectangle onto the parallelogram of the three destination points, as in
// DrawImagePoints, with optional attributes and no abort callback.
bool 图形::DrawImagePointsRect(const GdiPlusObject& image,
                               float x1,
                               float y1,
                               float x2,
                               float y2,
                               float x3,
                               float y3,
                               float sourceX,
                               float sourceY,
                               float sourceWidth,
                               float sourceHeight,
                               int32_t sourceUnit,
                               const GdiPlusObject* attributes)
{
    const GpPointF points[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Stored(GdipDrawImagePointsRect(m_graphics,
                                          HandleOf<GpImage>(&image),
                                          points,
                                          3,
                                          sourceX,
                                          sourceY,
                                          sourceWidth,
                                          sourceHeight,
                                          sourceUnit,
                                          HandleOf<GpImageAttributes>(attributes),
                                          nullptr,
                                          nullptr));
}

// Integer form of DrawImagePointsRect.
bool 图形::DrawImagePointsRectI(const GdiPlusObject& image,
                                int32_t x1,
                                int32_t y1,
                                int32_t x2,
                                int32_t y2,
                                int32_t x3,
                                int32_t y3,
                                int32_t sourceX,
                                int32_t sourceY,
                                int32_t sourceWidth,
                                int32_t sourceHeight,
                                int32_t sourceUnit,
                                const GdiPlusObject* attributes)
{
    const GpPoint points[] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return Stored(GdipDrawImagePointsRectI(m_graphics,
                                           HandleOf<GpImage>(&image),
                                           points,
                                           3,
                                           sourceX,
                                           sourceY,
                                           sourceWidth,
                                           sourceHeight,
                                           sourceUnit,
                                           HandleOf<GpImageAttributes>(attributes),
                                           nullptr,
                                           nullptr));
}
