/*
 * Wraps a GDI+ region handle. Each create method first deletes the region it holds, lets the flat
 * API write the new handle into m_region, and then registers that handle with the base through
 * Created. The other methods pass m_region and the handles of other wrappers straight to the
 * matching Gdip call. Every status goes through Stored, and the getters turn it into a plain value
 * through ValueOf, so callers get a bool, a number or a default rectangle rather than a status.
 * Moves hand the native handle over and leave the source holding none.
 */
#include "seat/graphics/drawing/Region.h"

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpRegion.h"

namespace {

GpRectF Native(const RectF& r)
{
    return GpRectF{r.X, r.Y, r.Width, r.Height};
}

GpRect Native(const Rect& r)
{
    return GpRect{r.X, r.Y, r.Width, r.Height};
}

// Yes-or-no answers come back as an int flag, and any nonzero value reads as true.
bool IsTrue(GpStatus status, const int32_t& result)
{
    return ValueOf(status, result) != 0;
}

} // namespace

Region::~Region()
{
    DeleteRegion();
}

// The handle is taken through SetNativeHandle so that the base and m_region agree; the source is
// then cleared so its destructor finds nothing to delete.
Region::Region(Region&& other) noexcept
{
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

Region& Region::operator=(Region&& other) noexcept
{
    // Self-assignment is skipped, because deleting first would destroy the very handle about to be
    // taken.
    if (this != &other) {
        DeleteRegion();
        SetNativeHandle(other.GetNativeHandle());
        other.SetNativeHandle(nullptr);
    }
    return *this;
}

void Region::OnNativeHandleSet(GpObject* handle)
{
    // A handle that is not a region gives a null m_region.
    m_region = dynamic_cast<GpRegion*>(handle);
}

bool Region::Created(GpStatus status)
{
    // The create call wrote m_region directly; SetNativeHandle runs even on failure, so the base
    // always holds the same handle as m_region.
    const bool ok = Stored(status);
    SetNativeHandle(m_region);
    return ok;
}

bool Region::DeleteRegion()
{
    // With no region there is nothing to delete, so the result is false and the stored status is
    // left as it was.
    if (!m_region) {
        return false;
    }
    const bool ok = Stored(GdipDeleteRegion(m_region));
    SetNativeHandle(nullptr);
    return ok;
}

bool Region::CreateRegion()
{
    DeleteRegion();
    return Created(GdipCreateRegion(&m_region));
}

bool Region::CreateRegionRect(const RectF& rect)
{
    DeleteRegion();
    const GpRectF native = Native(rect);
    return Created(GdipCreateRegionRect(&native, &m_region));
}

bool Region::CreateRegionRectI(const Rect& rect)
{
    DeleteRegion();
    const GpRect native = Native(rect);
    return Created(GdipCreateRegionRectI(&native, &m_region));
}

bool Region::CreateRegionPath(const GdiPlusObject& path)
{
    DeleteRegion();
    return Created(GdipCreateRegionPath(HandleOf<GpPath>(&path), &m_region));
}

bool Region::CreateRegionHrgn(GdiRgn* hrgn)
{
    DeleteRegion();
    return Created(GdipCreateRegionHrgn(hrgn, &m_region));
}

bool Region::CreateRegionRgnData(const QByteArray& bytes, int32_t size)
{
    DeleteRegion();
    // The size must fit inside the bytes given: with 32 bytes, a size of 40 or -1 is refused as
    // InvalidParameter, and the wrapper ends up holding no region because the old one was already
    // deleted.
    if (size < 0 || size > bytes.size()) {
        return Created(GpStatus::InvalidParameter);
    }
    return Created(GdipCreateRegionRgnData(reinterpret_cast<const uint8_t*>(bytes.constData()), size, &m_region));
}

bool Region::CloneRegion(Region& target)
{
    GpRegion* clone = nullptr;
    // The new handle goes to the target through HandOver, together with the target's delete
    // method; this region keeps its own handle.
    return HandOver(GdipCloneRegion(m_region, &clone), clone, target, &Region::DeleteRegion);
}

bool Region::SetInfinite()
{
    return Stored(GdipSetInfinite(m_region));
}

bool Region::SetEmpty()
{
    return Stored(GdipSetEmpty(m_region));
}

bool Region::CombineRect(const RectF& rect, int32_t mode)
{
    const GpRectF native = Native(rect);
    return Stored(GdipCombineRegionRect(m_region, &native, mode));
}

bool Region::CombineRectI(const Rect& rect, int32_t mode)
{
    const GpRect native = Native(rect);
    return Stored(GdipCombineRegionRectI(m_region, &native, mode));
}

bool Region::CombineRegion(const GdiPlusObject& other, int32_t mode)
{
    return Stored(GdipCombineRegionRegion(m_region, HandleOf<GpRegion>(&other), mode));
}

bool Region::CombinePath(const GdiPlusObject& path, int32_t mode)
{
    return Stored(GdipCombineRegionPath(m_region, HandleOf<GpPath>(&path), mode));
}

bool Region::TranslateRegion(float dx, float dy)
{
    return Stored(GdipTranslateRegion(m_region, dx, dy));
}

bool Region::TranslateRegionI(int32_t dx, int32_t dy)
{
    return Stored(GdipTranslateRegionI(m_region, dx, dy));
}

bool Region::TransformRegion(const GdiPlusObject& matrix)
{
    return Stored(GdipTransformRegion(m_region, HandleOf<GpMatrix>(&matrix)));
}

RectF Region::GetRegionBounds(const GdiPlusObject& graphics)
{
    GpRectF bounds;
    // A failed call gives an empty rectangle instead of whatever the out value holds.
    if (!Stored(GdipGetRegionBounds(m_region, HandleOf<GpGraphics>(&graphics), &bounds))) {
        return RectF();
    }
    return RectF{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

Rect Region::GetRegionBoundsI(const GdiPlusObject& graphics)
{
    GpRect bounds;
    if (!Stored(GdipGetRegionBoundsI(m_region, HandleOf<GpGraphics>(&graphics), &bounds))) {
        return Rect();
    }
    return Rect{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

int32_t Region::GetRegionDataSize()
{
    uint32_t size = 0;
    return static_cast<int32_t>(ValueOf(GdipGetRegionDataSize(m_region, &size), size));
}

QByteArray Region::GetRegionData(int32_t size, int32_t* filled)
{
    // A negative size is refused before any buffer is made, giving an empty array.
    if (size < 0) {
        Refused();
        return QByteArray();
    }
    // The buffer has the caller's size, not the data size; GetRegionDataSize tells how many bytes
    // are needed. Example: size 64 with 40 bytes of data gives a 64-byte array whose last 24 bytes
    // stay zero, and *filled becomes 40.
    QByteArray bytes(size, '\0');
    uint32_t written = 0;
    // The written count is asked for only when the caller gave somewhere to put it.
    const bool ok = Stored(GdipGetRegionData(
        m_region, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(size), filled ? &written : nullptr));
    // On failure *filled keeps whatever value it had.
    if (ok && filled) {
        *filled = static_cast<int32_t>(written);
    }
    return bytes;
}

GdiRgn* Region::GetRegionHrgn(const GdiPlusObject& graphics)
{
    GdiRgn* hrgn = nullptr;
    return ValueOf(GdipGetRegionHRgn(m_region, HandleOf<GpGraphics>(&graphics), &hrgn), hrgn);
}

bool Region::IsEmptyRegion(const GdiPlusObject& graphics)
{
    int32_t result = 0;
    return IsTrue(GdipIsEmptyRegion(m_region, HandleOf<GpGraphics>(&graphics), &result), result);
}

bool Region::IsInfiniteRegion(const GdiPlusObject& graphics)
{
    int32_t result = 0;
    return IsTrue(GdipIsInfiniteRegion(m_region, HandleOf<GpGraphics>(&graphics), &result), result);
}

bool Region::IsEqualRegion(const GdiPlusObject& other, const GdiPlusObject& graphics)
{
    int32_t result = 0;
    return IsTrue(GdipIsEqualRegion(m_region, HandleOf<GpRegion>(&other), HandleOf<GpGraphics>(&graphics), &result),
                  result);
}

bool Region::IsVisibleRegionPoint(const PointF& point, const GdiPlusObject* graphics)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisibleRegionPoint(m_region, point.X, point.Y, HandleOf<GpGraphics>(graphics), &result),
                  result);
}

bool Region::IsVisibleRegionPointI(const Point& point, const GdiPlusObject* graphics)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisibleRegionPointI(m_region, point.X, point.Y, HandleOf<GpGraphics>(graphics), &result),
                  result);
}

bool Region::IsVisibleRegionRect(const RectF& rect, const GdiPlusObject* graphics)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisibleRegionRect(
                      m_region, rect.X, rect.Y, rect.Width, rect.Height, HandleOf<GpGraphics>(graphics), &result),
                  result);
}

bool Region::IsVisibleRegionRectI(const Rect& rect, const GdiPlusObject* graphics)
{
    int32_t result = 0;
    return IsTrue(GdipIsVisibleRegionRectI(
                      m_region, rect.X, rect.Y, rect.Width, rect.Height, HandleOf<GpGraphics>(graphics), &result),
                  result);
}

int32_t Region::GetRegionScansCount(const GdiPlusObject& matrix)
{
    uint32_t count = 0;
    return static_cast<int32_t>(ValueOf(GdipGetRegionScansCount(m_region, &count, HandleOf<GpMatrix>(&matrix)), count));
}

int32_t Region::GetRegionScans(const GdiPlusObject& matrix, std::vector<RectF>& list)
{
    const GpMatrix* native = HandleOf<GpMatrix>(&matrix);
    uint32_t count = 0;
    // The count comes first so that the list and the native block can be sized; when it cannot be
    // had, the list is untouched and 0 is returned.
    if (!Stored(GdipGetRegionScansCount(m_region, &count, native))) {
        return 0;
    }
    list.assign(count, RectF());
    std::vector<GpRectF> block(count);
    auto written = static_cast<int32_t>(count);
    // The status of the fetch is stored but not checked, so the list still gets count entries and
    // count is returned either way.
    Stored(GdipGetRegionScans(m_region, block.data(), &written, native));
    for (uint32_t i = 0; i < count; ++i) {
        list[i] = RectF{block[i].X, block[i].Y, block[i].Width, block[i].Height};
    }
    return static_cast<int32_t>(count);
}

int32_t Region::GetRegionScansI(const GdiPlusObject& matrix, std::vector<Rect>& list)
{
    const GpMatrix* native = HandleOf<GpMatrix>(&matrix);
    uint32_t count = 0;
    if (!Stored(GdipGetRegionScansCount(m_region, &count, native))) {
        return 0;
    }
    list.assign(count, Rect());
    std::vector<GpRect> block(count);
    auto written = static_cast<int32_t>(count);
    // As in GetRegionScans, a failed fetch still leaves count entries and returns count; only the
    // integer record types differ.
    Stored(GdipGetRegionScansI(m_region, block.data(), &written, native));
    for (uint32_t i = 0; i < count; ++i) {
        list[i] = Rect{block[i].X, block[i].Y, block[i].Width, block[i].Height};
    }
    return static_cast<int32_t>(count);
}
