/*
 * Reads and changes the drawing state behind m_graphics for the methods of 图形: compositing,
 * smoothing, text and interpolation hints, the world and page transforms, the clip, saved states
 * and containers. Setters and actions return what Stored makes of the GDI+ status. Single-value
 * getters return ValueOf of the status and an out value that starts at 0. Bounds getters go
 * through RecordOf and yes/no tests through IsTrue. SaveGraphics and the BeginContainer forms hand
 * out a state number that must later go to RestoreGraphics or EndContainer on the same object.
 */
#include "seat/graphics/surface/Surface.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpRegion.h"

namespace {

// The Record overloads turn GDI+ rectangles back into the wrapper's records, the reverse of the
// conversion used when calling in.
RectF Record(const GpRectF& r)
{
    return RectF{r.X, r.Y, r.Width, r.Height};
}

Rect Record(const GpRect& r)
{
    return Rect{r.X, r.Y, r.Width, r.Height};
}

// Runs getter on a local GDI+ rectangle and converts the result. getter must take a pointer to
// Native and return the status that Stored accepts.
template <typename Native, typename Getter> auto RecordOf(Getter getter)
{
    Native native;
    // When Stored reports failure, the rectangle is reset to a value-initialised one. A failed
    // bounds query therefore returns all zeros rather than whatever native held.
    if (!Stored(getter(&native))) {
        native = Native();
    }
    return Record(native);
}

// Turns a GDI+ integer flag into bool, where any non-zero value counts as true. Callers start
// result at 0 before GDI+ writes it.
bool IsTrue(GpStatus status, const int32_t& result)
{
    return ValueOf(status, result) != 0;
}

} // namespace

int32_t 图形::GetCompositingMode()
{
    int32_t mode = 0;
    // mode starts at 0 so that ValueOf always receives a defined value, even if GDI+ never writes
    // it.
    return ValueOf(GdipGetCompositingMode(m_graphics, &mode), mode);
}

bool 图形::SetCompositingMode(int32_t mode)
{
    return Stored(GdipSetCompositingMode(m_graphics, mode));
}

// x and y are out parameters that GDI+ writes directly; only the success flag is returned.
bool 图形::GetRenderingOrigin(int32_t& x, int32_t& y)
{
    return Stored(GdipGetRenderingOrigin(m_graphics, &x, &y));
}

bool 图形::SetRenderingOrigin(int32_t x, int32_t y)
{
    return Stored(GdipSetRenderingOrigin(m_graphics, x, y));
}

int32_t 图形::GetCompositingQuality()
{
    int32_t quality = 0;
    return ValueOf(GdipGetCompositingQuality(m_graphics, &quality), quality);
}

bool 图形::SetCompositingQuality(int32_t quality)
{
    return Stored(GdipSetCompositingQuality(m_graphics, quality));
}

bool 图形::SetSmoothingMode(int32_t mode)
{
    return Stored(GdipSetSmoothingMode(m_graphics, mode));
}

int32_t 图形::GetSmoothingMode()
{
    int32_t mode = 0;
    return ValueOf(GdipGetSmoothingMode(m_graphics, &mode), mode);
}

bool 图形::SetTextRenderingHint(int32_t hint)
{
    return Stored(GdipSetTextRenderingHint(m_graphics, hint));
}

int32_t 图形::GetTextRenderingHint()
{
    int32_t hint = 0;
    return ValueOf(GdipGetTextRenderingHint(m_graphics, &hint), hint);
}

bool 图形::SetInterpolationMode(int32_t mode)
{
    return Stored(GdipSetInterpolationMode(m_graphics, mode));
}

int32_t 图形::GetInterpolationMode()
{
    int32_t mode = 0;
    return ValueOf(GdipGetInterpolationMode(m_graphics, &mode), mode);
}

bool 图形::SetPixelOffsetMode(int32_t mode)
{
    return Stored(GdipSetPixelOffsetMode(m_graphics, mode));
}

int32_t 图形::GetPixelOffsetMode()
{
    int32_t mode = 0;
    return ValueOf(GdipGetPixelOffsetMode(m_graphics, &mode), mode);
}

bool 图形::SetWorldTransform(const GdiPlusObject& matrix)
{
    return Stored(GdipSetWorldTransform(m_graphics, HandleOf<GpMatrix>(&matrix)));
}

// GDI+ writes the current transform into the caller's existing matrix object rather than creating
// a new one.
bool 图形::GetWorldTransform(GdiPlusObject& matrix)
{
    return Stored(GdipGetWorldTransform(m_graphics, HandleOf<GpMatrix>(&matrix)));
}

bool 图形::ResetWorldTransform()
{
    return Stored(GdipResetWorldTransform(m_graphics));
}

// order is the GDI+ matrix order, passed through unchanged. It chooses whether matrix is applied
// before or after the current world transform, and the translate, scale and rotate methods below
// take it the same way.
bool 图形::MultiplyWorldTransform(const GdiPlusObject& matrix, int32_t order)
{
    return Stored(GdipMultiplyWorldTransform(m_graphics, HandleOf<GpMatrix>(&matrix), order));
}

bool 图形::TranslateWorldTransform(float dx, float dy, int32_t order)
{
    return Stored(GdipTranslateWorldTransform(m_graphics, dx, dy, order));
}

bool 图形::ScaleWorldTransform(float sx, float sy, int32_t order)
{
    return Stored(GdipScaleWorldTransform(m_graphics, sx, sy, order));
}

// angle is in degrees, as GDI+ takes it.
bool 图形::RotateWorldTransform(float angle, int32_t order)
{
    return Stored(GdipRotateWorldTransform(m_graphics, angle, order));
}

bool 图形::SetPageUnit(int32_t unit)
{
    return Stored(GdipSetPageUnit(m_graphics, unit));
}

int32_t 图形::GetPageUnit()
{
    int32_t unit = 0;
    return ValueOf(GdipGetPageUnit(m_graphics, &unit), unit);
}

// The page scale multiplies the page unit. For example, a scale of 2 with pixel units draws each
// unit as 2 pixels.
bool 图形::SetPageScale(float scale)
{
    return Stored(GdipSetPageScale(m_graphics, scale));
}

float 图形::GetPageScale()
{
    float scale = 0;
    return ValueOf(GdipGetPageScale(m_graphics, &scale), scale);
}

float 图形::GetDpiX()
{
    float dpi = 0;
    return ValueOf(GdipGetDpiX(m_graphics, &dpi), dpi);
}

float 图形::GetDpiY()
{
    float dpi = 0;
    return ValueOf(GdipGetDpiY(m_graphics, &dpi), dpi);
}

// Converts points in place between the coordinate spaces named by destination and source. The
// points are copied into a GDI+ block, transformed there and copied back. The block gets one entry
// per point, so index i always matches, and an empty list passes null and 0.
bool 图形::TransformPoints(int32_t destination, int32_t source, std::vector<PointF>& points)
{
    std::vector<GpPointF> block;
    for (const PointF& point : points) {
        block.push_back(GpPointF{point.X, point.Y});
    }
    const bool ok = Stored(GdipTransformPoints(
        m_graphics, destination, source, block.empty() ? nullptr : block.data(), static_cast<int32_t>(block.size())));
    // The copy back runs whether or not the GDI+ call succeeded.
    for (size_t i = 0; i < block.size(); ++i) {
        points[i] = PointF{block[i].X, block[i].Y};
    }
    return ok;
}

// Same round trip as TransformPoints, using integer GpPoint entries.
bool 图形::TransformPointsI(int32_t destination, int32_t source, std::vector<Point>& points)
{
    std::vector<GpPoint> block;
    for (const Point& point : points) {
        block.push_back(GpPoint{point.X, point.Y});
    }
    const bool ok = Stored(GdipTransformPointsI(
        m_graphics, destination, source, block.empty() ? nullptr : block.data(), static_cast<int32_t>(block.size())));
    for (size_t i = 0; i < block.size(); ++i) {
        points[i] = Point{block[i].X, block[i].Y};
    }
    return ok;
}

// GDI+ reads colour and overwrites it in place with the nearest colour the surface can show.
uint32_t 图形::GetNearestColor(uint32_t argb)
{
    uint32_t colour = argb;
    const GpStatus status = GdipGetNearestColor(m_graphics, &colour);
    // Stored's bool is discarded here, because the status is tested directly on the next line. On
    // failure argb comes back unchanged, not anything GDI+ may have written.
    Stored(status);
    return status == GpStatus::Ok ? colour : argb;
}

// mode is the GDI+ combine mode, which decides how the new clip merges with the current one. Every
// SetClip form below takes it the same way.
bool 图形::SetClipGraphics(const GdiPlusObject& other, int32_t mode)
{
    return Stored(GdipSetClipGraphics(m_graphics, HandleOf<GpGraphics>(&other), mode));
}

bool 图形::SetClipPath(const GdiPlusObject& path, int32_t mode)
{
    return Stored(GdipSetClipPath(m_graphics, HandleOf<GpPath>(&path), mode));
}

bool 图形::SetClipRect(float x, float y, float width, float height, int32_t mode)
{
    return Stored(GdipSetClipRect(m_graphics, x, y, width, height, mode));
}

bool 图形::SetClipRectI(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode)
{
    return Stored(GdipSetClipRectI(m_graphics, x, y, width, height, mode));
}

bool 图形::SetClipRegion(const GdiPlusObject& region, int32_t mode)
{
    return Stored(GdipSetClipRegion(m_graphics, HandleOf<GpRegion>(&region), mode));
}

// region is a raw GDI region pointer passed straight through, not a wrapper.
bool 图形::SetClipHrgn(GdiRgn* region, int32_t mode)
{
    return Stored(GdipSetClipHrgn(m_graphics, region, mode));
}

bool 图形::ResetClip()
{
    return Stored(GdipResetClip(m_graphics));
}

bool 图形::TranslateClip(float dx, float dy)
{
    return Stored(GdipTranslateClip(m_graphics, dx, dy));
}

bool 图形::TranslateClipI(int32_t dx, int32_t dy)
{
    return Stored(GdipTranslateClipI(m_graphics, dx, dy));
}

// Writes the current clip into the caller's existing region object.
bool 图形::GetClip(GdiPlusObject& region)
{
    return Stored(GdipGetClip(m_graphics, HandleOf<GpRegion>(&region)));
}

// Returns an all-zero RectF when the query fails, as RecordOf arranges.
RectF 图形::GetClipBounds()
{
    return RecordOf<GpRectF>([this](GpRectF* r) { return GdipGetClipBounds(m_graphics, r); });
}

Rect 图形::GetClipBoundsI()
{
    return RecordOf<GpRect>([this](GpRect* r) { return GdipGetClipBoundsI(m_graphics, r); });
}

// The visible bounds are the clip intersected with the visible area of the device.
RectF 图形::GetVisibleClipBounds()
{
    return RecordOf<GpRectF>([this](GpRectF* r) { return GdipGetVisibleClipBounds(m_graphics, r); });
}

Rect 图形::GetVisibleClipBoundsI()
{
    return RecordOf<GpRect>([this](GpRect* r) { return GdipGetVisibleClipBoundsI(m_graphics, r); });
}

// True only when GDI+ reports a non-zero flag. A failed call relies on ValueOf together with the
// initial 0.
bool 图形::IsClipEmpty()
{
    int32_t result = 0;
    return IsTrue(GdipIsClipEmpty(m_graphics, &result), result);
}

bool 图形::IsVisibleClipEmpty()
{
    int32_t result = 0;
    return IsTrue(GdipIsVisibleClipEmpty(m_graphics, &result), result);
}

// Tests one point against the visible clip, in world coordinates.
bool 图形::IsVisiblePoint(float x, float y)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisiblePoint(m_graphics, x, y, &result), result);
}

bool 图形::IsVisiblePointI(int32_t x, int32_t y)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisiblePointI(m_graphics, x, y, &result), result);
}

bool 图形::IsVisibleRect(float x, float y, float width, float height)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisibleRect(m_graphics, x, y, width, height, &result), result);
}

bool 图形::IsVisibleRectI(int32_t x, int32_t y, int32_t width, int32_t height)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisibleRectI(m_graphics, x, y, width, height, &result), result);
}

// The returned number has meaning only when passed to RestoreGraphics on this same object.
uint32_t 图形::SaveGraphics()
{
    uint32_t state = 0;
    return ValueOf(GdipSaveGraphics(m_graphics, &state), state);
}

bool 图形::RestoreGraphics(uint32_t state)
{
    return Stored(GdipRestoreGraphics(m_graphics, state));
}

// Starts a container that maps source, measured in unit, onto destination. For example, source
// 0,0,100,100 onto destination 0,0,50,50 halves every drawing inside the container until
// EndContainer.
uint32_t 图形::BeginContainer(const RectF& destination, const RectF& source, int32_t unit)
{
    const GpRectF to{destination.X, destination.Y, destination.Width, destination.Height};
    const GpRectF from{source.X, source.Y, source.Width, source.Height};
    uint32_t state = 0;
    return ValueOf(GdipBeginContainer(m_graphics, &to, &from, unit, &state), state);
}

uint32_t 图形::BeginContainerI(const Rect& destination, const Rect& source, int32_t unit)
{
    const GpRect to{destination.X, destination.Y, destination.Width, destination.Height};
    const GpRect from{source.X, source.Y, source.Width, source.Height};
    uint32_t state = 0;
    return ValueOf(GdipBeginContainerI(m_graphics, &to, &from, unit, &state), state);
}

// Opens a container with no mapping; its state number must still reach EndContainer.
uint32_t 图形::BeginContainer2()
{
    uint32_t state = 0;
    return ValueOf(GdipBeginContainer2(m_graphics, &state), state);
}

bool 图形::EndContainer(uint32_t state)
{
    return Stored(GdipEndContainer(m_graphics, state));
}

// Adds data to the metafile being recorded as a comment record. The size is cast to uint32_t, and
// an empty array passes a null pointer with size 0.
bool 图形::Comment(const QByteArray& data)
{
    return Stored(GdipComment(m_graphics,
                              static_cast<uint32_t>(data.size()),
                              data.isEmpty() ? nullptr : reinterpret_cast<const uint8_t*>(data.constData())));
}
