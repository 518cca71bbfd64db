#pragma once

#include <vector>

#include "seat/graphics/base/GdiPlusRecords.h"
#include "seat/winapi/GpTypes.h"

// Lists of records packed into the contiguous blocks GDI+ takes, with their element count; an empty
// list gives a null block and the count 0.
template <typename Native> class Packed final
{
public:
    template <typename Record> explicit Packed(const std::vector<Record>& records)
    {
        m_block.reserve(records.size());
        for (const Record& record : records) {
            m_block.push_back(Convert(record));
        }
    }
    const Native* Data() const { return m_block.empty() ? nullptr : m_block.data(); }
    int32_t Count() const { return static_cast<int32_t>(m_block.size()); }

private:
    static GpPointF Convert(const PointF& p) { return GpPointF{p.X, p.Y}; }
    static GpPoint Convert(const Point& p) { return GpPoint{p.X, p.Y}; }
    static GpRectF Convert(const RectF& r) { return GpRectF{r.X, r.Y, r.Width, r.Height}; }
    static GpRect Convert(const Rect& r) { return GpRect{r.X, r.Y, r.Width, r.Height}; }

    std::vector<Native> m_block;
};
