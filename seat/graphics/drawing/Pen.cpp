/*
 * Wraps one GDI+ pen and forwards each pen property to the matching flat GDI+ call on m_pen,
 * turning statuses into bools or values through Stored and ValueOf. The handle lives in the base
 * object and is copied into m_pen by OnNativeHandleSet, so create, move and delete all go through
 * SetNativeHandle to keep the two equal. Create methods delete any pen held first, moves empty the
 * source, and the destructor deletes what is held. Brushes, caps and matrices arrive as
 * GdiPlusObject wrappers whose handles HandleOf extracts.
 */
#include "seat/graphics/drawing/Pen.h"

#include <cmath>

#include "seat/graphics/base/WrapperSupport.h"
#include "seat/graphics/drawing/Brush.h"
#include "seat/winapi/graphics/GpPen.h"
#include "seat/winapi/regions/GpPath.h"

namespace {

// Fetches count values after GDI+ has told the count; the list is resized to it.
template <typename Count, typename Fetch> int32_t FetchValues(Count count, std::vector<float>& values, Fetch fetch)
{
    // On a failed count call, 0 is returned and values is untouched.
    int32_t n = 0;
    if (!Stored(count(&n))) {
        return 0;
    }
    // values is resized and zero-filled before the fetch, so it holds n entries even when the
    // fetch fails.
    values.assign(static_cast<size_t>(n), 0.0f);
    // With zero entries the fetch is skipped, since data() of an empty vector may be null.
    if (n > 0) {
        Stored(fetch(values.data(), n));
    }
    return n;
}

} // namespace

Pen::~Pen()
{
    // A pen with no handle makes DeletePen return false without calling GDI+.
    DeletePen();
}

Pen::Pen(Pen&& other) noexcept
{
    // other is emptied so that only this object deletes the pen.
    SetNativeHandle(other.GetNativeHandle());
    other.SetNativeHandle(nullptr);
}

Pen& Pen::operator=(Pen&& other) noexcept
{
    // Without this guard, a self-move would delete the pen and then take back the now-null handle.
    if (this != &other) {
        DeletePen();
        SetNativeHandle(other.GetNativeHandle());
        other.SetNativeHandle(nullptr);
    }
    return *this;
}

void Pen::OnNativeHandleSet(GpObject* handle)
{
    // A handle that is not a pen leaves m_pen null.
    m_pen = dynamic_cast<GpPen*>(handle);
}

bool Pen::DeletePen()
{
    if (!m_pen) {
        return false;
    }
    // SetNativeHandle(nullptr) runs even when GDI+ reports an error, so the handle is dropped
    // either way.
    const bool ok = Stored(GdipDeletePen(m_pen));
    SetNativeHandle(nullptr);
    return ok;
}

bool Pen::CreatePen1(uint32_t colour, float width, int32_t unit)
{
    DeletePen();
    // GDI+ writes into m_pen directly, and SetNativeHandle then records the same value in the
    // base. That value is null when creation failed after DeletePen cleared m_pen.
    const bool ok = Stored(GdipCreatePen1(colour, width, unit, &m_pen));
    SetNativeHandle(m_pen);
    return ok;
}

bool Pen::CreatePen2(const GdiPlusObject& brush, float width, int32_t unit)
{
    // Any pen held is deleted first, so a failed create leaves the object empty rather than
    // holding the old pen.
    DeletePen();
    const bool ok = Stored(GdipCreatePen2(HandleOf<GpBrush>(&brush), width, unit, &m_pen));
    SetNativeHandle(m_pen);
    return ok;
}

bool Pen::ClonePen(Pen& target)
{
    GpPen* clone = nullptr;
    // Same HandOver call as Brush::CloneBrush, with DeletePen as the member passed for the target.
    return HandOver(GdipClonePen(m_pen, &clone), clone, target, &Pen::DeletePen);
}

float Pen::GetPenWidth()
{
    float width = 0;
    return ValueOf(GdipGetPenWidth(m_pen, &width), width);
}

bool Pen::SetPenWidth(float width)
{
    return Stored(GdipSetPenWidth(m_pen, width));
}

int32_t Pen::GetPenUnit()
{
    int32_t unit = 0;
    return ValueOf(GdipGetPenUnit(m_pen, &unit), unit);
}

bool Pen::SetPenUnit(float unit)
{
    // Truncates toward zero, so 2.9 becomes 2 and -3.7 becomes -3. The negated comparison also
    // refuses NaN and infinities, since every comparison with them is false, along with any
    // magnitude of 2^31 or more.
    const float whole = std::trunc(unit);
    if (!(std::abs(whole) < 2147483648.0f)) {
        return Refused();
    }
    return Stored(GdipSetPenUnit(m_pen, static_cast<int32_t>(whole)));
}

bool Pen::SetPenLineCap197819(int32_t startCap, int32_t endCap, int32_t dashCap)
{
    return Stored(GdipSetPenLineCap197819(m_pen, startCap, endCap, dashCap));
}

bool Pen::SetPenLineCap(int32_t startCap, int32_t endCap, int32_t dashCap)
{
    // Forwards to SetPenLineCap197819 with the same three caps.
    return SetPenLineCap197819(startCap, endCap, dashCap);
}

bool Pen::SetPenStartCap(int32_t cap)
{
    return Stored(GdipSetPenStartCap(m_pen, cap));
}

bool Pen::SetPenEndCap(int32_t cap)
{
    return Stored(GdipSetPenEndCap(m_pen, cap));
}

bool Pen::SetPenDashCap197819(int32_t cap)
{
    return Stored(GdipSetPenDashCap197819(m_pen, cap));
}

int32_t Pen::GetPenStartCap()
{
    int32_t cap = 0;
    return ValueOf(GdipGetPenStartCap(m_pen, &cap), cap);
}

int32_t Pen::GetPenEndCap()
{
    int32_t cap = 0;
    return ValueOf(GdipGetPenEndCap(m_pen, &cap), cap);
}

int32_t Pen::GetPenDashCap197819()
{
    int32_t cap = 0;
    return ValueOf(GdipGetPenDashCap197819(m_pen, &cap), cap);
}

int32_t Pen::GetPenDashCap()
{
    // Forwards to GetPenDashCap197819.
    return GetPenDashCap197819();
}

bool Pen::SetPenLineJoin(int32_t join)
{
    return Stored(GdipSetPenLineJoin(m_pen, join));
}

int32_t Pen::GetPenLineJoin()
{
    int32_t join = 0;
    return ValueOf(GdipGetPenLineJoin(m_pen, &join), join);
}

bool Pen::SetPenCustomStartCap(const GdiPlusObject& cap)
{
    return Stored(GdipSetPenCustomStartCap(m_pen, HandleOf<GpCustomLineCap>(&cap)));
}

bool Pen::GetPenCustomStartCap(GdiPlusObject& target)
{
    GpCustomLineCap* cap = nullptr;
    // cap starts null, so the target is set to null when the call writes nothing. Any handle the
    // target held before is replaced either way.
    const bool ok = Stored(GdipGetPenCustomStartCap(m_pen, &cap));
    target.SetNativeHandle(cap);
    return ok;
}

bool Pen::SetPenCustomEndCap(const GdiPlusObject& cap)
{
    return Stored(GdipSetPenCustomEndCap(m_pen, HandleOf<GpCustomLineCap>(&cap)));
}

bool Pen::GetPenCustomEndCap(GdiPlusObject& target)
{
    GpCustomLineCap* cap = nullptr;
    const bool ok = Stored(GdipGetPenCustomEndCap(m_pen, &cap));
    target.SetNativeHandle(cap);
    return ok;
}

bool Pen::SetPenMiterLimit(float limit)
{
    return Stored(GdipSetPenMiterLimit(m_pen, limit));
}

float Pen::GetPenMiterLimit()
{
    float limit = 0;
    return ValueOf(GdipGetPenMiterLimit(m_pen, &limit), limit);
}

bool Pen::SetPenMode(int32_t alignment)
{
    return Stored(GdipSetPenMode(m_pen, alignment));
}

int32_t Pen::GetPenMode()
{
    int32_t alignment = 0;
    return ValueOf(GdipGetPenMode(m_pen, &alignment), alignment);
}

bool Pen::SetPenTransform(const GdiPlusObject& matrix)
{
    return Stored(GdipSetPenTransform(m_pen, HandleOf<GpMatrix>(&matrix)));
}

bool Pen::GetPenTransform(GdiPlusObject& matrix)
{
    // GDI+ writes the transform into the matrix the argument already holds; the argument's handle
    // is not replaced.
    return Stored(GdipGetPenTransform(m_pen, HandleOf<GpMatrix>(&matrix)));
}

bool Pen::ResetPenTransform()
{
    return Stored(GdipResetPenTransform(m_pen));
}

bool Pen::MultiplyPenTransform(const GdiPlusObject& matrix, int32_t order)
{
    return Stored(GdipMultiplyPenTransform(m_pen, HandleOf<GpMatrix>(&matrix), order));
}

bool Pen::RotatePenTransform(float angle, int32_t order)
{
    return Stored(GdipRotatePenTransform(m_pen, angle, order));
}

bool Pen::ScalePenTransform(float sx, float sy, int32_t order)
{
    return Stored(GdipScalePenTransform(m_pen, sx, sy, order));
}

bool Pen::TranslatePenTransform(float dx, float dy, int32_t order)
{
    return Stored(GdipTranslatePenTransform(m_pen, dx, dy, order));
}

uint32_t Pen::GetPenColor()
{
    uint32_t colour = 0;
    return ValueOf(GdipGetPenColor(m_pen, &colour), colour);
}

bool Pen::SetPenColor(uint32_t colour)
{
    return Stored(GdipSetPenColor(m_pen, colour));
}

bool Pen::SetPenBrushFill(const GdiPlusObject& brush)
{
    return Stored(GdipSetPenBrushFill(m_pen, HandleOf<GpBrush>(&brush)));
}

bool Pen::GetPenBrushFill(Brush& target)
{
    GpBrush* brush = nullptr;
    // The fill arrives through HandOver into a Brush, with DeleteBrush as the member passed, as in
    // Brush::CloneBrush.
    return HandOver(GdipGetPenBrushFill(m_pen, &brush), brush, target, &Brush::DeleteBrush);
}

int32_t Pen::GetPenFillType()
{
    int32_t type = 0;
    return ValueOf(GdipGetPenFillType(m_pen, &type), type);
}

bool Pen::SetPenDashStyle(int32_t style)
{
    return Stored(GdipSetPenDashStyle(m_pen, style));
}

int32_t Pen::GetPenDashStyle()
{
    int32_t style = 0;
    return ValueOf(GdipGetPenDashStyle(m_pen, &style), style);
}

float Pen::GetPenDashOffset()
{
    float offset = 0;
    return ValueOf(GdipGetPenDashOffset(m_pen, &offset), offset);
}

bool Pen::SetPenDashOffset(float offset)
{
    return Stored(GdipSetPenDashOffset(m_pen, offset));
}

int32_t Pen::GetPenDashArray(std::vector<float>& dashes)
{
    // Reads the dash count first, then that many dash values into the resized list.
    return FetchValues([this](int32_t* n) { return GdipGetPenDashCount(m_pen, n); },
                       dashes,
                       [this](float* values, int32_t n) { return GdipGetPenDashArray(m_pen, values, n); });
}

bool Pen::SetPenDashArray(const std::vector<float>& dashes)
{
    // An empty list passes a null pointer and a count of 0.
    return Stored(
        GdipSetPenDashArray(m_pen, dashes.empty() ? nullptr : dashes.data(), static_cast<int32_t>(dashes.size())));
}

bool Pen::SetPenCompoundArray(const std::vector<float>& values)
{
    // An empty list passes a null pointer and a count of 0.
    return Stored(
        GdipSetPenCompoundArray(m_pen, values.empty() ? nullptr : values.data(), static_cast<int32_t>(values.size())));
}

int32_t Pen::GetPenCompoundArray(std::vector<float>& values)
{
    // Reads the compound count first, then that many values, through the same two-step pattern as
    // GetPenDashArray.
    return FetchValues([this](int32_t* n) { return GdipGetPenCompoundCount(m_pen, n); },
                       values,
                       [this](float* out, int32_t n) { return GdipGetPenCompoundArray(m_pen, out, n); });
}
