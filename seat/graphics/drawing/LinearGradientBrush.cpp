/*
 * Wraps one GDI+ linear gradient brush. Each create method deletes the brush held, lets GDI+ write
 * the new handle into m_line, and then passes it to SetNativeHandle through Created, so the base
 * and m_line name the same brush. The other methods forward to the matching GDI+ call on m_line,
 * turning its status into a bool or value through Stored and ValueOf. Blend lists are read in two
 * steps, count then values, through FetchBlend. Moves transfer the handle and empty the source,
 * and the destructor deletes whatever is held.
 */
#include "seat/graphics/drawing/LinearGradientBrush.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/graphics/GpBrush.h"
#include "seat/winapi/regions/GpPath.h"

namespace {

// Passed as the wrap mode of every create call.
constexpr int32_t Tile = 0;

// Copies the wrapper's rectangle field by field into the record the flat API takes.
GpRectF Native(const RectF& r)
{
    return GpRectF{r.X, r.Y, r.Width, r.Height};
}

GpRect Native(const Rect& r)
{
    return GpRect{r.X, r.Y, r.Width, r.Height};
}

// Fetches a list of count values after GDI+ has told the count; the lists are resized to it.
template <typename First, typename Fetch>
int32_t FetchBlend(
    GpStatus countStatus, const int32_t& count, std::vector<First>& first, std::vector<float>& positions, Fetch fetch)
{
    // On a failed count call, both lists keep their old contents and 0 is returned.
    if (!Stored(countStatus)) {
        return 0;
    }
    // Both lists are sized to count before the fetch, so GDI+ writes into count elements of each.
    // A failed fetch still returns count, with zero-filled lists; for example, count 3 gives three
    // zeros in each list.
    first.assign(static_cast<size_t>(count), First{});
    positions.assign(static_cast<size_t>(count), 0.0f);
    // With no blend points the fetch is skipped, since data() of an empty vector may be null.
    if (count > 0) {
        Stored(fetch(first.data(), positions.data(), count));
    }
    return count;
}

} // namespace

LinearGradientBrush::~LinearGradientBrush()
{
    // A moved-from or never-created brush holds no handle, so DeleteBrush returns at once.
    DeleteBrush();
}

LinearGradientBrush::LinearGradientBrush(LinearGradientBrush&& other) noexcept
{
    // The base handle and, through OnClassHandleSet, m_line now name other's brush, and other is
    // emptied so that only this object deletes it.
    TakeFrom(other);
}

LinearGradientBrush& LinearGradientBrush::operator=(LinearGradientBrush&& other) noexcept
{
    // Without this guard, a self-move would delete the brush and then take back the now-null
    // handle.
    if (this != &other) {
        DeleteBrush();
        TakeFrom(other);
    }
    return *this;
}

void LinearGradientBrush::OnClassHandleSet(GpObject* handle)
{
    // A handle of another brush kind leaves m_line null.
    m_line = dynamic_cast<GpLineGradient*>(handle);
}

bool LinearGradientBrush::Created(GpStatus status)
{
    // SetNativeHandle runs even on failure, so the base's handle matches m_line. After
    // DeleteBrush, m_line is null unless GDI+ wrote a handle.
    const bool ok = Stored(status);
    SetNativeHandle(m_line);
    return ok;
}

bool LinearGradientBrush::CreateLineBrush(const PointF& point1,
                                          const PointF& point2,
                                          uint32_t colour1,
                                          uint32_t colour2)
{
    // Deleting first also clears m_line, so a failed create leaves the object empty rather than
    // holding the old brush.
    DeleteBrush();
    const GpPointF a{point1.X, point1.Y};
    const GpPointF b{point2.X, point2.Y};
    return Created(GdipCreateLineBrush(&a, &b, colour1, colour2, Tile, &m_line));
}

bool LinearGradientBrush::CreateLineBrushI(const Point& point1, const Point& point2, uint32_t colour1, uint32_t colour2)
{
    DeleteBrush();
    const GpPoint a{point1.X, point1.Y};
    const GpPoint b{point2.X, point2.Y};
    return Created(GdipCreateLineBrushI(&a, &b, colour1, colour2, Tile, &m_line));
}

bool LinearGradientBrush::CreateLineBrushFromRect(const RectF& rect, uint32_t colour1, uint32_t colour2, int32_t mode)
{
    DeleteBrush();
    const GpRectF native = Native(rect);
    return Created(GdipCreateLineBrushFromRect(&native, colour1, colour2, mode, Tile, &m_line));
}

bool LinearGradientBrush::CreateLineBrushFromRectI(const Rect& rect, uint32_t colour1, uint32_t colour2, int32_t mode)
{
    DeleteBrush();
    const GpRect native = Native(rect);
    return Created(GdipCreateLineBrushFromRectI(&native, colour1, colour2, mode, Tile, &m_line));
}

bool LinearGradientBrush::CreateLineBrushFromRectWithAngle(
    const RectF& rect, uint32_t colour1, uint32_t colour2, float angle, bool angleScalable)
{
    DeleteBrush();
    const GpRectF native = Native(rect);
    return Created(
        GdipCreateLineBrushFromRectWithAngle(&native, colour1, colour2, angle, angleScalable ? 1 : 0, Tile, &m_line));
}

bool LinearGradientBrush::CreateLineBrushFromRectWithAngleI(
    const Rect& rect, uint32_t colour1, uint32_t colour2, float angle, bool angleScalable)
{
    DeleteBrush();
    const GpRect native = Native(rect);
    return Created(
        GdipCreateLineBrushFromRectWithAngleI(&native, colour1, colour2, angle, angleScalable ? 1 : 0, Tile, &m_line));
}

bool LinearGradientBrush::GetLineColors(uint32_t& colour1, uint32_t& colour2)
{
    // GDI+ writes both colours into one two-element array, first then second.
    uint32_t colours[2] = {};
    const bool ok = Stored(GdipGetLineColors(m_line, colours));
    colour1 = ok ? colours[0] : 0;
    colour2 = ok ? colours[1] : 0;
    return ok;
}

bool LinearGradientBrush::SetLineColors(uint32_t colour1, uint32_t colour2)
{
    return Stored(GdipSetLineColors(m_line, colour1, colour2));
}

RectF LinearGradientBrush::GetLineRect()
{
    GpRectF rect;
    // A failed call returns an empty RectF rather than whatever rect holds.
    if (!Stored(GdipGetLineRect(m_line, &rect))) {
        return RectF();
    }
    return RectF{rect.X, rect.Y, rect.Width, rect.Height};
}

Rect LinearGradientBrush::GetLineRectI()
{
    GpRect rect;
    if (!Stored(GdipGetLineRectI(m_line, &rect))) {
        return Rect();
    }
    return Rect{rect.X, rect.Y, rect.Width, rect.Height};
}

bool LinearGradientBrush::SetLineGammaCorrection(bool on)
{
    return Stored(GdipSetLineGammaCorrection(m_line, on ? 1 : 0));
}

bool LinearGradientBrush::GetLineGammaCorrection()
{
    int32_t on = 0;
    // on starts at 0, so a failure that writes nothing reads as false.
    return ValueOf(GdipGetLineGammaCorrection(m_line, &on), on) != 0;
}

bool LinearGradientBrush::SetLineBlend(const std::vector<float>& factors, const std::vector<float>& positions)
{
    // GDI+ reads as many positions as factors: a shorter list is refused, not read past.
    if (positions.size() < factors.size()) {
        // Fails through Refused without calling GDI+.
        return Refused();
    }
    // Empty lists pass null pointers and a count of 0. Only factors.size() is passed, so with 3
    // factors and 4 positions GDI+ reads 3 of each.
    return Stored(GdipSetLineBlend(m_line,
                                   factors.empty() ? nullptr : factors.data(),
                                   positions.empty() ? nullptr : positions.data(),
                                   static_cast<int32_t>(factors.size())));
}

int32_t LinearGradientBrush::GetLineBlend(std::vector<float>& factors, std::vector<float>& positions)
{
    int32_t count = 0;
    const GpStatus status = GdipGetLineBlendCount(m_line, &count);
    return FetchBlend(status, count, factors, positions, [this](float* f, float* p, int32_t n) {
        return GdipGetLineBlend(m_line, f, p, n);
    });
}

bool LinearGradientBrush::SetLinePresetBlend(const std::vector<uint32_t>& colours, const std::vector<float>& positions)
{
    // Each colour needs its own position, as in SetLineBlend.
    if (positions.size() < colours.size()) {
        return Refused();
    }
    // Empty lists pass null pointers, and extra positions beyond the colour count go unread.
    return Stored(GdipSetLinePresetBlend(m_line,
                                         colours.empty() ? nullptr : colours.data(),
                                         positions.empty() ? nullptr : positions.data(),
                                         static_cast<int32_t>(colours.size())));
}

int32_t LinearGradientBrush::GetLinePresetBlend(std::vector<uint32_t>& colours, std::vector<float>& positions)
{
    int32_t count = 0;
    const GpStatus status = GdipGetLinePresetBlendCount(m_line, &count);
    return FetchBlend(status, count, colours, positions, [this](uint32_t* c, float* p, int32_t n) {
        return GdipGetLinePresetBlend(m_line, c, p, n);
    });
}

bool LinearGradientBrush::SetLineSigmaBlend(float focus, float scale)
{
    return Stored(GdipSetLineSigmaBlend(m_line, focus, scale));
}

bool LinearGradientBrush::SetLineLinearBlend(float focus, float scale)
{
    return Stored(GdipSetLineLinearBlend(m_line, focus, scale));
}

int32_t LinearGradientBrush::GetLineWrapMode()
{
    int32_t mode = 0;
    return ValueOf(GdipGetLineWrapMode(m_line, &mode), mode);
}

bool LinearGradientBrush::SetLineWrapMode(int32_t wrapMode)
{
    return Stored(GdipSetLineWrapMode(m_line, wrapMode));
}

// GDI+ writes the transform into the matrix the argument already holds; the argument's handle is
// not replaced.
bool LinearGradientBrush::GetLineTransform(GdiPlusObject& matrix)
{
    return Stored(GdipGetLineTransform(m_line, HandleOf<GpMatrix>(&matrix)));
}

bool LinearGradientBrush::SetLineTransform(const GdiPlusObject& matrix)
{
    return Stored(GdipSetLineTransform(m_line, HandleOf<GpMatrix>(&matrix)));
}

bool LinearGradientBrush::ResetLineTransform()
{
    return Stored(GdipResetLineTransform(m_line));
}

bool LinearGradientBrush::MultiplyLineTransform(const GdiPlusObject& matrix, int32_t order)
{
    return Stored(GdipMultiplyLineTransform(m_line, HandleOf<GpMatrix>(&matrix), order));
}

bool LinearGradientBrush::TranslateLineTransform(float dx, float dy, int32_t order)
{
    return Stored(GdipTranslateLineTransform(m_line, dx, dy, order));
}

bool LinearGradientBrush::ScaleLineTransform(float sx, float sy, int32_t order)
{
    return Stored(GdipScaleLineTransform(m_line, sx, sy, order));
}

bool LinearGradientBrush::RotateLineTransform(float angle, int32_t order)
{
    return Stored(GdipRotateLineTransform(m_line, angle, order));
}
