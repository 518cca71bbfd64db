/*
 * Implements the GDI+ pen calls on top of Qt. Each pen owns its brush and custom caps: a pen made
 * from a colour gets a new solid fill, one made from a brush gets a clone, and custom caps are
 * copied on the way in and on the way out. Setters check their argument and then write one field
 * through the Write and Read member-pointer helpers; a failed call leaves the pen unchanged. The
 * stored fields become a QPen only at draw time, in GpQPen, which uses the graphics' horizontal
 * resolution and derives the dash pattern from the dash style.
 */
#include "seat/winapi/graphics/GpPen.h"

#include <algorithm>
#include <cmath>

#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/regions/GpPath.h"

namespace {

// Accepts world, or any unit from pixel through millimetre in GpUnit's order; any other value is
// refused.
bool ValidUnit(int32_t unit)
{
    return unit == GpUnit::World || (unit >= GpUnit::Pixel && unit <= GpUnit::Millimeter);
}

// Three accepted bands: 0 to 3 for the basic caps, 0x10 to 0x14 for the anchors, and 0xFF for
// custom.
bool ValidCap(int32_t cap)
{
    return (cap >= 0 && cap <= 3) || (cap >= 0x10 && cap <= 0x14) || cap == 0xFF;
}

// Only flat, round and triangle are accepted as dash caps, so 1 (square) is refused.
bool ValidDashCap(int32_t cap)
{
    return cap == 0 || cap == 2 || cap == 3;
}

// Lengths are in pen widths, which QPen also uses for dash patterns. Solid and Custom get an empty
// list here.
std::vector<float> StandardDashes(int32_t style)
{
    switch (style) {
    case GpDashStyle::Dash:
        return {3, 1};
    case GpDashStyle::Dot:
        return {1, 1};
    case GpDashStyle::DashDot:
        return {3, 1, 1, 1};
    case GpDashStyle::DashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

// A custom style with an empty dashArray also gives an empty pattern, which GpQPen then draws as a
// solid line.
std::vector<float> Dashes(const GpPen& pen)
{
    return pen.dashStyle == GpDashStyle::Custom ? pen.dashArray : StandardDashes(pen.dashStyle);
}

// A deep copy, so caller and pen never share a cap; null stays null.
std::unique_ptr<GpCustomLineCap> CopyCap(const GpCustomLineCap* cap)
{
    return cap ? std::make_unique<GpCustomLineCap>(*cap) : nullptr;
}

// Every field other than brush, width and unit keeps its default from GpPen.
GpPen* NewPen(std::unique_ptr<GpBrush> brush, float width, int32_t unit)
{
    auto* pen = new GpPen;
    pen->brush = std::move(brush);
    pen->width = width;
    pen->unit = unit;
    return pen;
}

// Order 0 puts the operation before the pen's transform, because in QTransform's row-vector
// product the left factor is applied first; order 1 puts it after. A non-invertible operation,
// such as a scale by 0, is refused. This matches GdipSetPenTransform's check and keeps the product
// invertible.
GpStatus Transformed(GpPen* pen, const QTransform& operation, int32_t order)
{
    if (!pen || (order != 0 && order != 1) || !operation.isInvertible()) {
        return GpStatus::InvalidParameter;
    }
    pen->transform = order == 0 ? operation * pen->transform : pen->transform * operation;
    return GpStatus::Ok;
}

// Shared by the plain getters; it fails on a null pen or a null output without writing anything.
template <typename Value> GpStatus Read(const GpPen* pen, Value GpPen::*field, Value* value)
{
    if (!pen || !value) {
        return GpStatus::InvalidParameter;
    }
    *value = pen->*field;
    return GpStatus::Ok;
}

// The caller works out valid before the call, so an invalid value returns InvalidParameter and the
// field keeps its old value.
template <typename Value> GpStatus Write(GpPen* pen, Value GpPen::*field, Value value, bool valid)
{
    if (!pen || !valid) {
        return GpStatus::InvalidParameter;
    }
    pen->*field = value;
    return GpStatus::Ok;
}

// count may be larger than the list, and the extra slots are left untouched. For example, DashDot
// has four values, so count 3 gives InsufficientBuffer, while an empty list with count 1 writes
// nothing and returns Ok.
GpStatus CopyOut(const std::vector<float>& values, float* out, int32_t count)
{
    if (!out || count <= 0) {
        return GpStatus::InvalidParameter;
    }
    if (count < static_cast<int32_t>(values.size())) {
        return GpStatus::InsufficientBuffer;
    }
    std::copy(values.begin(), values.end(), out);
    return GpStatus::Ok;
}

// Only square and round have a Qt equivalent; triangle, the anchors and custom all fall to flat.
Qt::PenCapStyle QtCap(int32_t cap)
{
    switch (cap) {
    case 1:
        return Qt::SquareCap;
    case 2:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}

// Value 3 (miter clipped) maps to SvgMiterJoin; 0 and anything else map to MiterJoin.
Qt::PenJoinStyle QtJoin(int32_t join)
{
    switch (join) {
    case 1:
        return Qt::BevelJoin;
    case 2:
        return Qt::RoundJoin;
    case 3:
        return Qt::SvgMiterJoin;
    default:
        return Qt::MiterJoin;
    }
}

} // namespace

// A world-unit pen stays non-cosmetic, so the graphics' transforms scale its width. For example, a
// pen of width 2 in a unit worth 3 pixels at dpiX draws 6 device pixels wide, at any scale.
QPen GpQPen(const GpPen& pen, const GpGraphics& graphics)
{
    QPen qpen(GpQBrush(*pen.brush), pen.width);
    if (pen.unit != GpUnit::World) {
        // Widths in a real unit are device pixels, whatever the transforms.
        qpen.setCosmetic(true);
        qpen.setWidthF(pen.width * GpUnitPixels(pen.unit, graphics.dpiX));
    }
    // Qt has one cap for both ends; pens whose ends it cannot draw are drawn as areas (GpPenCaps).
    const auto rank = [](int32_t cap) { return cap == 1 || cap == 2 ? cap : 0; };
    // The higher rank wins: a square start with a round end draws round at both ends.
    qpen.setCapStyle(QtCap(std::max(rank(pen.startCap), rank(pen.endCap))));
    qpen.setJoinStyle(QtJoin(pen.lineJoin));
    qpen.setMiterLimit(pen.miterLimit);
    // The dash offset is set only when there is a pattern; with an empty list Qt keeps its default
    // solid line.
    const std::vector<float> dashes = Dashes(pen);
    if (!dashes.empty()) {
        qpen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        qpen.setDashOffset(pen.dashOffset);
    }
    return qpen;
}

// The output is set to null before any other check, so a failed call always leaves null. A missing
// path becomes an empty QPainterPath, and both paths are copied, so the caller's path objects stay
// independent of the cap.
GpStatus GdipCreateCustomLineCap(
    const GpPath* fillPath, const GpPath* strokePath, int32_t baseCap, float baseInset, GpCustomLineCap** cap)
{
    if (!cap) {
        return GpStatus::InvalidParameter;
    }
    *cap = nullptr;
    if ((!fillPath && !strokePath) || baseCap < 0 || baseCap > 3) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpCustomLineCap;
    created->fill = fillPath ? fillPath->path : QPainterPath();
    created->stroke = strokePath ? strokePath->path : QPainterPath();
    created->baseCap = baseCap;
    created->baseInset = baseInset;
    *cap = created;
    return GpStatus::Ok;
}

GpStatus GdipDeleteCustomLineCap(GpCustomLineCap* cap)
{
    if (!cap) {
        return GpStatus::InvalidParameter;
    }
    delete cap;
    return GpStatus::Ok;
}

// Only finiteness of the width is checked, so NaN and infinity are refused while zero and negative
// values pass.
GpStatus GdipCreatePen1(uint32_t colour, float width, int32_t unit, GpPen** pen)
{
    if (!pen) {
        return GpStatus::InvalidParameter;
    }
    *pen = nullptr;
    if (!ValidUnit(unit) || !std::isfinite(width)) {
        return GpStatus::InvalidParameter;
    }
    auto brush = std::make_unique<GpSolidFill>();
    brush->colour = colour;
    *pen = NewPen(std::move(brush), width, unit);
    return GpStatus::Ok;
}

// The brush is cloned; the caller keeps its own brush and must free it.
GpStatus GdipCreatePen2(const GpBrush* brush, float width, int32_t unit, GpPen** pen)
{
    if (!pen) {
        return GpStatus::InvalidParameter;
    }
    *pen = nullptr;
    if (!brush || !ValidUnit(unit) || !std::isfinite(width)) {
        return GpStatus::InvalidParameter;
    }
    *pen = NewPen(brush->Clone(), width, unit);
    return GpStatus::Ok;
}

// Every field is copied, with the brush cloned and the caps deep-copied, so clone and original own
// nothing in common. The output is nulled before the pen is checked.
GpStatus GdipClonePen(const GpPen* pen, GpPen** clone)
{
    if (!clone) {
        return GpStatus::InvalidParameter;
    }
    *clone = nullptr;
    if (!pen) {
        return GpStatus::InvalidParameter;
    }
    GpPen* copy = NewPen(pen->brush->Clone(), pen->width, pen->unit);
    copy->startCap = pen->startCap;
    copy->endCap = pen->endCap;
    copy->dashCap = pen->dashCap;
    copy->lineJoin = pen->lineJoin;
    copy->customStartCap = CopyCap(pen->customStartCap.get());
    copy->customEndCap = CopyCap(pen->customEndCap.get());
    copy->miterLimit = pen->miterLimit;
    copy->alignment = pen->alignment;
    copy->transform = pen->transform;
    copy->dashStyle = pen->dashStyle;
    copy->dashOffset = pen->dashOffset;
    copy->dashArray = pen->dashArray;
    copy->compoundArray = pen->compoundArray;
    *clone = copy;
    return GpStatus::Ok;
}

// The unique_ptr members free the brush and both custom caps along with the pen.
GpStatus GdipDeletePen(GpPen* pen)
{
    if (!pen) {
        return GpStatus::InvalidParameter;
    }
    delete pen;
    return GpStatus::Ok;
}

GpStatus GdipGetPenWidth(const GpPen* pen, float* width)
{
    return Read(pen, &GpPen::width, width);
}

GpStatus GdipSetPenWidth(GpPen* pen, float width)
{
    return Write(pen, &GpPen::width, width, std::isfinite(width));
}

GpStatus GdipGetPenUnit(const GpPen* pen, int32_t* unit)
{
    return Read(pen, &GpPen::unit, unit);
}

GpStatus GdipSetPenUnit(GpPen* pen, int32_t unit)
{
    return Write(pen, &GpPen::unit, unit, ValidUnit(unit));
}

// All three values are checked before any write, so one bad value leaves all three caps unchanged.
GpStatus GdipSetPenLineCap197819(GpPen* pen, int32_t startCap, int32_t endCap, int32_t dashCap)
{
    if (!pen || !ValidCap(startCap) || !ValidCap(endCap) || !ValidDashCap(dashCap)) {
        return GpStatus::InvalidParameter;
    }
    pen->startCap = startCap;
    pen->endCap = endCap;
    pen->dashCap = dashCap;
    return GpStatus::Ok;
}

GpStatus GdipSetPenStartCap(GpPen* pen, int32_t cap)
{
    return Write(pen, &GpPen::startCap, cap, ValidCap(cap));
}

GpStatus GdipSetPenEndCap(GpPen* pen, int32_t cap)
{
    return Write(pen, &GpPen::endCap, cap, ValidCap(cap));
}

GpStatus GdipSetPenDashCap197819(GpPen* pen, int32_t cap)
{
    return Write(pen, &GpPen::dashCap, cap, ValidDashCap(cap));
}

GpStatus GdipGetPenStartCap(const GpPen* pen, int32_t* cap)
{
    return Read(pen, &GpPen::startCap, cap);
}

GpStatus GdipGetPenEndCap(const GpPen* pen, int32_t* cap)
{
    return Read(pen, &GpPen::endCap, cap);
}

GpStatus GdipGetPenDashCap197819(const GpPen* pen, int32_t* cap)
{
    return Read(pen, &GpPen::dashCap, cap);
}

GpStatus GdipSetPenLineJoin(GpPen* pen, int32_t join)
{
    return Write(pen, &GpPen::lineJoin, join, join >= 0 && join <= 3);
}

GpStatus GdipGetPenLineJoin(const GpPen* pen, int32_t* join)
{
    return Read(pen, &GpPen::lineJoin, join);
}

// Stores a copy and marks the start cap as custom (0xFF). A later GdipSetPenStartCap changes only
// the cap number and leaves the stored copy in place.
GpStatus GdipSetPenCustomStartCap(GpPen* pen, const GpCustomLineCap* cap)
{
    if (!pen || !cap) {
        return GpStatus::InvalidParameter;
    }
    pen->customStartCap = CopyCap(cap);
    pen->startCap = 0xFF;
    return GpStatus::Ok;
}

// The copy belongs to the caller, who frees it with GdipDeleteCustomLineCap.
GpStatus GdipGetPenCustomStartCap(const GpPen* pen, GpCustomLineCap** cap)
{
    if (!pen || !cap) {
        return GpStatus::InvalidParameter;
    }
    *cap = CopyCap(pen->customStartCap.get()).release();
    return GpStatus::Ok;
}

GpStatus GdipSetPenCustomEndCap(GpPen* pen, const GpCustomLineCap* cap)
{
    if (!pen || !cap) {
        return GpStatus::InvalidParameter;
    }
    pen->customEndCap = CopyCap(cap);
    pen->endCap = 0xFF;
    return GpStatus::Ok;
}

GpStatus GdipGetPenCustomEndCap(const GpPen* pen, GpCustomLineCap** cap)
{
    if (!pen || !cap) {
        return GpStatus::InvalidParameter;
    }
    *cap = CopyCap(pen->customEndCap.get()).release();
    return GpStatus::Ok;
}

// NaN fails the finiteness test, so the clamp only ever stores finite values. For example, 0.5 is
// stored as 1.
GpStatus GdipSetPenMiterLimit(GpPen* pen, float limit)
{
    // Limits below 1 act as 1, as in GDI+.
    return Write(pen, &GpPen::miterLimit, std::max(limit, 1.0f), std::isfinite(limit));
}

GpStatus GdipGetPenMiterLimit(const GpPen* pen, float* limit)
{
    return Read(pen, &GpPen::miterLimit, limit);
}

GpStatus GdipSetPenMode(GpPen* pen, int32_t alignment)
{
    return Write(pen, &GpPen::alignment, alignment, alignment == 0 || alignment == 1);
}

GpStatus GdipGetPenMode(const GpPen* pen, int32_t* alignment)
{
    return Read(pen, &GpPen::alignment, alignment);
}

GpStatus GdipSetPenTransform(GpPen* pen, const GpMatrix* matrix)
{
    if (!pen || !matrix || !matrix->transform.isInvertible()) {
        return GpStatus::InvalidParameter;
    }
    pen->transform = matrix->transform;
    return GpStatus::Ok;
}

GpStatus GdipGetPenTransform(const GpPen* pen, GpMatrix* matrix)
{
    if (!pen || !matrix) {
        return GpStatus::InvalidParameter;
    }
    matrix->transform = pen->transform;
    return GpStatus::Ok;
}

GpStatus GdipResetPenTransform(GpPen* pen)
{
    if (!pen) {
        return GpStatus::InvalidParameter;
    }
    pen->transform.reset();
    return GpStatus::Ok;
}

// A null matrix has to be caught here, because Transformed takes the transform by reference.
GpStatus GdipMultiplyPenTransform(GpPen* pen, const GpMatrix* matrix, int32_t order)
{
    return matrix ? Transformed(pen, matrix->transform, order) : GpStatus::InvalidParameter;
}

// QTransform::rotate takes degrees.
GpStatus GdipRotatePenTransform(GpPen* pen, float angle, int32_t order)
{
    return Transformed(pen, QTransform().rotate(angle), order);
}

// A zero factor makes the scale non-invertible, so Transformed refuses it.
GpStatus GdipScalePenTransform(GpPen* pen, float sx, float sy, int32_t order)
{
    return Transformed(pen, QTransform::fromScale(sx, sy), order);
}

GpStatus GdipTranslatePenTransform(GpPen* pen, float dx, float dy, int32_t order)
{
    return Transformed(pen, QTransform::fromTranslate(dx, dy), order);
}

GpStatus GdipGetPenColor(const GpPen* pen, uint32_t* colour)
{
    if (!pen || !colour) {
        return GpStatus::InvalidParameter;
    }
    if (pen->brush->type != GpBrushType::SolidColor) {
        return GpStatus::WrongState;
    }
    *colour = static_cast<const GpSolidFill&>(*pen->brush).colour;
    return GpStatus::Ok;
}

// Replaces any brush, gradient or otherwise, with a new solid fill; the old brush is freed.
GpStatus GdipSetPenColor(GpPen* pen, uint32_t colour)
{
    if (!pen) {
        return GpStatus::InvalidParameter;
    }
    auto brush = std::make_unique<GpSolidFill>();
    brush->colour = colour;
    pen->brush = std::move(brush);
    return GpStatus::Ok;
}

GpStatus GdipSetPenBrushFill(GpPen* pen, const GpBrush* brush)
{
    if (!pen || !brush) {
        return GpStatus::InvalidParameter;
    }
    pen->brush = brush->Clone();
    return GpStatus::Ok;
}

GpStatus GdipGetPenBrushFill(const GpPen* pen, GpBrush** brush)
{
    if (!pen || !brush) {
        return GpStatus::InvalidParameter;
    }
    *brush = pen->brush->Clone().release();
    return GpStatus::Ok;
}

// Every brush other than a solid fill is reported as LinearGradient.
GpStatus GdipGetPenFillType(const GpPen* pen, int32_t* type)
{
    if (!pen || !type) {
        return GpStatus::InvalidParameter;
    }
    *type = pen->brush->type == GpBrushType::SolidColor ? GpPenType::SolidColor : GpPenType::LinearGradient;
    return GpStatus::Ok;
}

// Choosing Custom here leaves dashArray as it is; if it is empty, the pen draws solid.
GpStatus GdipSetPenDashStyle(GpPen* pen, int32_t style)
{
    return Write(pen, &GpPen::dashStyle, style, style >= GpDashStyle::Solid && style <= GpDashStyle::Custom);
}

GpStatus GdipGetPenDashStyle(const GpPen* pen, int32_t* style)
{
    return Read(pen, &GpPen::dashStyle, style);
}

GpStatus GdipGetPenDashOffset(const GpPen* pen, float* offset)
{
    return Read(pen, &GpPen::dashOffset, offset);
}

GpStatus GdipSetPenDashOffset(GpPen* pen, float offset)
{
    return Write(pen, &GpPen::dashOffset, offset, std::isfinite(offset));
}

// Counts the pattern from Dashes, so standard styles report theirs: for example, DashDotDot gives
// 6 and Solid gives 0.
GpStatus GdipGetPenDashCount(const GpPen* pen, int32_t* count)
{
    if (!pen || !count) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<int32_t>(Dashes(*pen).size());
    return GpStatus::Ok;
}

GpStatus GdipGetPenDashArray(const GpPen* pen, float* dashes, int32_t count)
{
    return pen ? CopyOut(Dashes(*pen), dashes, count) : GpStatus::InvalidParameter;
}

// The test !(d > 0) refuses zero, negative and NaN lengths alike.
GpStatus GdipSetPenDashArray(GpPen* pen, const float* dashes, int32_t count)
{
    if (!pen || !dashes || count <= 0 || std::any_of(dashes, dashes + count, [](float d) { return !(d > 0); })) {
        return GpStatus::InvalidParameter;
    }
    pen->dashArray.assign(dashes, dashes + count);
    pen->dashStyle = GpDashStyle::Custom;
    return GpStatus::Ok;
}

GpStatus GdipGetPenCompoundCount(const GpPen* pen, int32_t* count)
{
    if (!pen || !count) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<int32_t>(pen->compoundArray.size());
    return GpStatus::Ok;
}

GpStatus GdipGetPenCompoundArray(const GpPen* pen, float* values, int32_t count)
{
    return pen ? CopyOut(pen->compoundArray, values, count) : GpStatus::InvalidParameter;
}

// Needs an even count of at least 2, a first value of 0 or more, a last value of 1 or less, and no
// value lower than the one before it (equal neighbours pass). For example, {0, 0.25, 0.75, 1} is
// accepted and {0, 0.5, 0.3, 1} is refused.
GpStatus GdipSetPenCompoundArray(GpPen* pen, const float* values, int32_t count)
{
    if (!pen || !values || count < 2 || count % 2 != 0 || values[0] < 0 || values[count - 1] > 1 ||
        !std::is_sorted(values, values + count)) {
        return GpStatus::InvalidParameter;
    }
    pen->compoundArray.assign(values, values + count);
    return GpStatus::Ok;
}
