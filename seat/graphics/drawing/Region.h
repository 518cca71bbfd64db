#pragma once

#include <vector>

#include <QByteArray>

#include "seat/graphics/base/GdiPlusObject.h"
#include "seat/graphics/base/GdiPlusRecords.h"

struct GpRegion;

// A GDI+ region: an area built from rectangles, paths and other regions, for clipping and hit tests.
// Combine modes: 0 replace, 1 intersect (the default), 2 union, 3 xor, 4 exclude, 5 complement. A
// graphics argument is any wrapper holding a GDI+ Graphics (the drawing surface); a path or matrix
// argument any wrapper holding a GDI+ path or matrix.
class Region final : public GdiPlusObject
{
public:
    Region() = default;
    ~Region() override;
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;

    void OnNativeHandleSet(GpObject* handle) override;
    GpRegion* RegionHandle() const { return m_region; }

    bool DeleteRegion();
    // An infinite region.
    bool CreateRegion();
    bool CreateRegionRect(const RectF& rect);
    bool CreateRegionRectI(const Rect& rect);
    bool CreateRegionPath(const GdiPlusObject& path);
    bool CreateRegionHrgn(GdiRgn* hrgn);
    // From what GetRegionData wrote; size may not exceed the bytes given (status 2).
    bool CreateRegionRgnData(const QByteArray& bytes, int32_t size);
    bool CloneRegion(Region& target);
    bool SetInfinite();
    bool SetEmpty();
    bool CombineRect(const RectF& rect, int32_t mode = 1);
    bool CombineRectI(const Rect& rect, int32_t mode = 1);
    bool CombineRegion(const GdiPlusObject& other, int32_t mode = 1);
    bool CombinePath(const GdiPlusObject& path, int32_t mode = 1);
    bool TranslateRegion(float dx, float dy);
    bool TranslateRegionI(int32_t dx, int32_t dy);
    bool TransformRegion(const GdiPlusObject& matrix);
    RectF GetRegionBounds(const GdiPlusObject& graphics);
    Rect GetRegionBoundsI(const GdiPlusObject& graphics);
    int32_t GetRegionDataSize();
    // size zero bytes with the region data at their start; filled receives how many were written.
    QByteArray GetRegionData(int32_t size, int32_t* filled = nullptr);
    GdiRgn* GetRegionHrgn(const GdiPlusObject& graphics);
    bool IsEmptyRegion(const GdiPlusObject& graphics);
    bool IsInfiniteRegion(const GdiPlusObject& graphics);
    bool IsEqualRegion(const GdiPlusObject& other, const GdiPlusObject& graphics);
    bool IsVisibleRegionPoint(const PointF& point, const GdiPlusObject* graphics = nullptr);
    bool IsVisibleRegionPointI(const Point& point, const GdiPlusObject* graphics = nullptr);
    bool IsVisibleRegionRect(const RectF& rect, const GdiPlusObject* graphics = nullptr);
    bool IsVisibleRegionRectI(const Rect& rect, const GdiPlusObject* graphics = nullptr);
    int32_t GetRegionScansCount(const GdiPlusObject& matrix);
    // The region as rectangles; the list is untouched when the count cannot be had.
    int32_t GetRegionScans(const GdiPlusObject& matrix, std::vector<RectF>& list);
    int32_t GetRegionScansI(const GdiPlusObject& matrix, std::vector<Rect>& list);

private:
    bool Created(GpStatus status);

    GpRegion* m_region = nullptr;
};
