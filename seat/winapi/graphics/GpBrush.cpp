/*
 * Implements the GDI+ flat functions for solid fills and linear gradients on plain brush objects
 * handed out on the heap, which GdipDeleteBrush frees. The setters only store a description: two
 * end colours, an optional blend of factors or preset colours, gamma correction, wrap mode and
 * transform. GpQBrush turns that description into a Qt brush when drawing. Preset colours come
 * first, then a blend of two or more factors, then the plain two-colour gradient. Every function
 * checks its pointers and returns a status instead of failing.
 */
#include "seat/winapi/graphics/GpBrush.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>

#include "seat/winapi/regions/GpPath.h"

namespace {

// With 33 samples the sigma blend's positions run 0, 1/32, 2/32 … 1, so the first is exactly 0 and
// the last exactly 1, as ValidPositions needs.
constexpr int SigmaPoints = 33;

QColor Argb(uint32_t colour)
{
    return QColor::fromRgba(colour);
}

// Moves each channel, alpha included, from the first colour towards the second, then rounds and
// clamps it. Factor 0 gives the first colour and 1 the second; red 0 to 255 at 0.5 gives
// lround(127.5) = 128.
QColor Mix(uint32_t from, uint32_t to, double factor)
{
    const auto channel = [factor](int a, int b) {
        return std::clamp(static_cast<int>(std::lround(a + (b - a) * factor)), 0, 255);
    };
    return QColor(channel(qRed(from), qRed(to)),
                  channel(qGreen(from), qGreen(to)),
                  channel(qBlue(from), qBlue(to)),
                  channel(qAlpha(from), qAlpha(to)));
}

// Always succeeds; it only stores the new brush in the caller's slot.
GpStatus HandOut(GpLineGradient* created, GpLineGradient** brush)
{
    *brush = created;
    return GpStatus::Ok;
}

bool ValidWrap(int32_t wrapMode)
{
    // Accepts only values from Tile to TileFlipXY inclusive.
    return wrapMode >= GpWrapMode::Tile && wrapMode <= GpWrapMode::TileFlipXY;
}

// A gradient across the rectangle at an angle (degrees, clockwise from horizontal): its start and end
// lines pass through the rectangle's outermost corners.
GpLineGradient* AcrossRect(const GpRectF& rect, uint32_t colour1, uint32_t colour2, double angle, int32_t wrapMode)
{
    // The corners are projected onto the direction from the centre. Since the centre projects to 0
    // and the corners are symmetric, low and high start at 0 and end as −h and +h. For rect (0, 0,
    // 100, 50) at 0 degrees, the projections are ±50, so start is (0, 25) and end is (100, 25). At
    // 90 degrees the direction is (0, 1) with y pointing down, giving (50, 0) to (50, 50).
    auto* brush = new GpLineGradient;
    brush->type = GpBrushType::LinearGradient;
    brush->rect = rect;
    brush->colours[0] = colour1;
    brush->colours[1] = colour2;
    brush->wrapMode = wrapMode;
    const double radians = angle * M_PI / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    const QPointF centre(rect.X + rect.Width / 2.0, rect.Y + rect.Height / 2.0);
    double low = 0;
    double high = 0;
    for (const QPointF corner : {QPointF(rect.X, rect.Y),
                                 QPointF(rect.X + rect.Width, rect.Y),
                                 QPointF(rect.X, rect.Y + rect.Height),
                                 QPointF(rect.X + rect.Width, rect.Y + rect.Height)}) {
        const double along = QPointF::dotProduct(corner - centre, direction);
        low = std::min(low, along);
        high = std::max(high, along);
    }
    brush->start = centre + direction * low;
    brush->end = centre + direction * high;
    return brush;
}

// A null output slot is the only failure that writes nothing. Otherwise the slot is cleared first,
// so it holds null after any failure. A zero width or height returns OutOfMemory.
GpStatus FromRect(
    const GpRectF* rect, uint32_t colour1, uint32_t colour2, double angle, int32_t wrapMode, GpLineGradient** brush)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    *brush = nullptr;
    if (!rect || !ValidWrap(wrapMode)) {
        return GpStatus::InvalidParameter;
    }
    if (rect->Width == 0 || rect->Height == 0) {
        return GpStatus::OutOfMemory;
    }
    return HandOut(AcrossRect(*rect, colour1, colour2, angle, wrapMode), brush);
}

GpRectF Float(const GpRect& rect)
{
    return GpRectF{static_cast<float>(rect.X),
                   static_cast<float>(rect.Y),
                   static_cast<float>(rect.Width),
                   static_cast<float>(rect.Height)};
}

// In QTransform's row-vector order, order 0 puts the new operation before the brush's transform,
// so points get the operation first. Order 1 applies it after. An unknown order or a
// non-invertible operation leaves the brush untouched.
GpStatus Transformed(GpLineGradient* brush, const QTransform& operation, int32_t order)
{
    if (!brush || (order != 0 && order != 1) || !operation.isInvertible()) {
        return GpStatus::InvalidParameter;
    }
    brush->transform = order == 0 ? operation * brush->transform : brush->transform * operation;
    return GpStatus::Ok;
}

// With two or more positions, the first must be exactly 0 and the last exactly 1. A single
// position is only checked for lying in 0..1.
bool ValidPositions(const float* positions, int32_t count)
{
    if (count >= 2 && (positions[0] != 0.0f || positions[count - 1] != 1.0f)) {
        return false;
    }
    return std::all_of(positions, positions + count, [](float p) { return p >= 0 && p <= 1; });
}

// A smooth rise from 0 at t = 0 to 1 at t = 1 (the error function's S curve).
double Rise(double t)
{
    const double spread = 2.5;
    const double low = std::erf(-spread);
    return (std::erf((2 * t - 1) * spread) - low) / (-2 * low);
}

} // namespace

std::unique_ptr<GpBrush> GpSolidFill::Clone() const
{
    auto copy = std::make_unique<GpSolidFill>();
    copy->type = type;
    copy->colour = colour;
    return copy;
}

// Copies the description field by field; a new GpLineGradient field must be copied here too, or
// clones lose it.
std::unique_ptr<GpBrush> GpLineGradient::Clone() const
{
    auto copy = std::make_unique<GpLineGradient>();
    copy->type = type;
    copy->start = start;
    copy->end = end;
    copy->rect = rect;
    copy->colours[0] = colours[0];
    copy->colours[1] = colours[1];
    copy->wrapMode = wrapMode;
    copy->gammaCorrection = gammaCorrection;
    copy->blendFactors = blendFactors;
    copy->blendPositions = blendPositions;
    copy->presetColours = presetColours;
    copy->presetPositions = presetPositions;
    copy->transform = transform;
    return copy;
}

namespace {

// Gamma correction blends in linear light (gamma 2.2): Qt blends stops straight, so each span between
// two stops is cut into short ones whose colours are blended the corrected way.
QGradientStops GammaCorrected(const QGradientStops& stops)
{
    // Each span gives 16 stops, at t = 0, 1/16 … 15/16, so the last original stop is appended
    // after the loop. With one stop only that stop comes back, and an empty list stays empty.
    // Black to white at t = 0.5 blends 0 and 1 to 0.5 in linear light, which encodes to
    // lround(0.5^(1/2.2) × 255) = 186 instead of 128. Alpha is still blended straight.
    constexpr int Steps = 16;
    constexpr double Gamma = 2.2;
    const auto linear = [](int channel) { return std::pow(channel / 255.0, Gamma); };
    const auto encoded = [](double value) { return static_cast<int>(std::lround(std::pow(value, 1 / Gamma) * 255)); };
    QGradientStops corrected;
    for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
        const auto& [from, first] = stops[i];
        const auto& [to, second] = stops[i + 1];
        for (int step = 0; step < Steps; ++step) {
            const double t = static_cast<double>(step) / Steps;
            const QColor colour(encoded(linear(first.red()) * (1 - t) + linear(second.red()) * t),
                                encoded(linear(first.green()) * (1 - t) + linear(second.green()) * t),
                                encoded(linear(first.blue()) * (1 - t) + linear(second.blue()) * t),
                                static_cast<int>(std::lround(first.alpha() * (1 - t) + second.alpha() * t)));
            corrected.append({from + (to - from) * t, colour});
        }
    }
    if (!stops.isEmpty()) {
        corrected.append(stops.last());
    }
    return corrected;
}

} // namespace

// Any type other than SolidColor is read as a line gradient, so the type field must match the
// object's class.
QBrush GpQBrush(const GpBrush& brush)
{
    if (brush.type == GpBrushType::SolidColor) {
        return QBrush(Argb(static_cast<const GpSolidFill&>(brush).colour));
    }
    const auto& line = static_cast<const GpLineGradient&>(brush);
    QLinearGradient gradient(line.start, line.end);
    QGradientStops stops;
    // Presets win whatever blend is stored. Both setters assign colours and positions from one
    // count, which keeps the parallel vectors the same length for the indexing below.
    if (!line.presetColours.empty()) {
        for (size_t i = 0; i < line.presetColours.size(); ++i) {
            stops.append({line.presetPositions[i], Argb(line.presetColours[i])});
        }
    } else if (line.blendFactors.size() >= 2) {
        for (size_t i = 0; i < line.blendFactors.size(); ++i) {
            stops.append({line.blendPositions[i], Mix(line.colours[0], line.colours[1], line.blendFactors[i])});
        }
    } else {
        stops = {{0.0, Argb(line.colours[0])}, {1.0, Argb(line.colours[1])}};
    }
    gradient.setStops(line.gammaCorrection ? GammaCorrected(stops) : stops);
    // The gradient runs along the brush's x axis: only the modes that flip x mirror it (TileFlipY tiles).
    const bool flipsX = line.wrapMode == GpWrapMode::TileFlipX || line.wrapMode == GpWrapMode::TileFlipXY;
    // Qt's spread decides what lies beyond start and end. Tile and TileFlipY repeat, while
    // TileFlipX and TileFlipXY mirror.
    gradient.setSpread(flipsX ? QGradient::ReflectSpread : QGradient::RepeatSpread);
    QBrush qbrush(gradient);
    // Set on the Qt brush, the transform maps the gradient's coordinates, start and end included.
    qbrush.setTransform(line.transform);
    return qbrush;
}

// A null source still clears the output slot before InvalidParameter is returned.
GpStatus GdipCloneBrush(const GpBrush* brush, GpBrush** clone)
{
    if (!clone) {
        return GpStatus::InvalidParameter;
    }
    *clone = brush ? brush->Clone().release() : nullptr;
    return brush ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus GdipDeleteBrush(GpBrush* brush)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    delete brush;
    return GpStatus::Ok;
}

GpStatus GdipGetBrushType(const GpBrush* brush, int32_t* type)
{
    if (!brush || !type) {
        return GpStatus::InvalidParameter;
    }
    *type = brush->type;
    return GpStatus::Ok;
}

GpStatus GdipCreateSolidFill(uint32_t colour, GpSolidFill** brush)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    auto* created = new GpSolidFill;
    created->colour = colour;
    *brush = created;
    return GpStatus::Ok;
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, uint32_t colour)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    brush->colour = colour;
    return GpStatus::Ok;
}

GpStatus GdipGetSolidFillColor(const GpSolidFill* brush, uint32_t* colour)
{
    if (!brush || !colour) {
        return GpStatus::InvalidParameter;
    }
    *colour = brush->colour;
    return GpStatus::Ok;
}

// The stored rectangle is the normalised box of the two points. Start and end are then set to the
// points themselves, replacing the angle-0 line, so the gradient runs from point1 to point2.
// Points (10, 40) and (0, 0) give rect (0, 0, 10, 40), with start (10, 40) and end (0, 0). Equal
// points return OutOfMemory with the slot cleared.
GpStatus GdipCreateLineBrush(const GpPointF* point1,
                             const GpPointF* point2,
                             uint32_t colour1,
                             uint32_t colour2,
                             int32_t wrapMode,
                             GpLineGradient** brush)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    *brush = nullptr;
    if (!point1 || !point2 || !ValidWrap(wrapMode)) {
        return GpStatus::InvalidParameter;
    }
    if (point1->X == point2->X && point1->Y == point2->Y) {
        return GpStatus::OutOfMemory;
    }
    const QPointF start(point1->X, point1->Y);
    const QPointF end(point2->X, point2->Y);
    const QRectF box = QRectF(start, end).normalized();
    const GpRectF rect{static_cast<float>(box.x()),
                       static_cast<float>(box.y()),
                       static_cast<float>(box.width()),
                       static_cast<float>(box.height())};
    GpLineGradient* created = AcrossRect(rect, colour1, colour2, 0, wrapMode);
    created->start = start;
    created->end = end;
    return HandOut(created, brush);
}

GpStatus GdipCreateLineBrushI(const GpPoint* point1,
                              const GpPoint* point2,
                              uint32_t colour1,
                              uint32_t colour2,
                              int32_t wrapMode,
                              GpLineGradient** brush)
{
    // A missing point is passed on as null, so the float version reports it and clears the output
    // slot.
    if (!point1 || !point2) {
        return GdipCreateLineBrush(nullptr, nullptr, colour1, colour2, wrapMode, brush);
    }
    const GpPointF a{static_cast<float>(point1->X), static_cast<float>(point1->Y)};
    const GpPointF b{static_cast<float>(point2->X), static_cast<float>(point2->Y)};
    return GdipCreateLineBrush(&a, &b, colour1, colour2, wrapMode, brush);
}

GpStatus GdipCreateLineBrushFromRect(
    const GpRectF* rect, uint32_t colour1, uint32_t colour2, int32_t mode, int32_t wrapMode, GpLineGradient** brush)
{
    // Modes 0 to 3 choose horizontal, vertical, 45 degree and 135 degree gradients; any other mode
    // clears a given slot and fails.
    static const double angles[] = {0, 90, 45, 135};
    if (mode < 0 || mode > 3) {
        if (brush) {
            *brush = nullptr;
        }
        return GpStatus::InvalidParameter;
    }
    return FromRect(rect, colour1, colour2, angles[mode], wrapMode, brush);
}

GpStatus GdipCreateLineBrushFromRectI(
    const GpRect* rect, uint32_t colour1, uint32_t colour2, int32_t mode, int32_t wrapMode, GpLineGradient** brush)
{
    // A null rectangle stays null, so FromRect reports it instead of using the empty default.
    const GpRectF converted = rect ? Float(*rect) : GpRectF();
    return GdipCreateLineBrushFromRect(rect ? &converted : nullptr, colour1, colour2, mode, wrapMode, brush);
}

GpStatus GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect,
                                              uint32_t colour1,
                                              uint32_t colour2,
                                              float angle,
                                              int32_t,
                                              int32_t wrapMode,
                                              GpLineGradient** brush)
{
    return FromRect(rect, colour1, colour2, angle, wrapMode, brush);
}

GpStatus GdipCreateLineBrushFromRectWithAngleI(const GpRect* rect,
                                               uint32_t colour1,
                                               uint32_t colour2,
                                               float angle,
                                               int32_t isAngleScalable,
                                               int32_t wrapMode,
                                               GpLineGradient** brush)
{
    const GpRectF converted = rect ? Float(*rect) : GpRectF();
    return GdipCreateLineBrushFromRectWithAngle(
        rect ? &converted : nullptr, colour1, colour2, angle, isAngleScalable, wrapMode, brush);
}

// The colours buffer must hold two values.
GpStatus GdipGetLineColors(const GpLineGradient* brush, uint32_t* colours)
{
    if (!brush || !colours) {
        return GpStatus::InvalidParameter;
    }
    colours[0] = brush->colours[0];
    colours[1] = brush->colours[1];
    return GpStatus::Ok;
}

GpStatus GdipSetLineColors(GpLineGradient* brush, uint32_t colour1, uint32_t colour2)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    brush->colours[0] = colour1;
    brush->colours[1] = colour2;
    return GpStatus::Ok;
}

GpStatus GdipGetLineRect(const GpLineGradient* brush, GpRectF* rect)
{
    if (!brush || !rect) {
        return GpStatus::InvalidParameter;
    }
    *rect = brush->rect;
    return GpStatus::Ok;
}

// Each field is rounded by itself, half away from zero, so X 0.5 and Width 2.5 become 1 and 3.
GpStatus GdipGetLineRectI(const GpLineGradient* brush, GpRect* rect)
{
    if (!brush || !rect) {
        return GpStatus::InvalidParameter;
    }
    const GpRectF& r = brush->rect;
    *rect = GpRect{static_cast<int32_t>(std::lround(r.X)),
                   static_cast<int32_t>(std::lround(r.Y)),
                   static_cast<int32_t>(std::lround(r.Width)),
                   static_cast<int32_t>(std::lround(r.Height))};
    return GpStatus::Ok;
}

GpStatus GdipSetLineGammaCorrection(GpLineGradient* brush, int32_t on)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    brush->gammaCorrection = on != 0;
    return GpStatus::Ok;
}

GpStatus GdipGetLineGammaCorrection(const GpLineGradient* brush, int32_t* on)
{
    if (!brush || !on) {
        return GpStatus::InvalidParameter;
    }
    *on = brush->gammaCorrection ? 1 : 0;
    return GpStatus::Ok;
}

GpStatus GdipGetLineBlendCount(const GpLineGradient* brush, int32_t* count)
{
    if (!brush || !count) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<int32_t>(brush->blendFactors.size());
    return GpStatus::Ok;
}

// The buffer must hold the stored count. With no blend stored, any positive count succeeds and
// copies nothing.
GpStatus GdipGetLineBlend(const GpLineGradient* brush, float* factors, float* positions, int32_t count)
{
    if (!brush || !factors || !positions || count <= 0) {
        return GpStatus::InvalidParameter;
    }
    if (count < static_cast<int32_t>(brush->blendFactors.size())) {
        return GpStatus::InsufficientBuffer;
    }
    std::copy(brush->blendFactors.begin(), brush->blendFactors.end(), factors);
    std::copy(brush->blendPositions.begin(), brush->blendPositions.end(), positions);
    return GpStatus::Ok;
}

// Setting a blend drops the presets, which would otherwise take priority in GpQBrush.
GpStatus GdipSetLineBlend(GpLineGradient* brush, const float* factors, const float* positions, int32_t count)
{
    if (!brush || !factors || !positions || count <= 0 || !ValidPositions(positions, count)) {
        return GpStatus::InvalidParameter;
    }
    brush->blendFactors.assign(factors, factors + count);
    brush->blendPositions.assign(positions, positions + count);
    brush->presetColours.clear();
    brush->presetPositions.clear();
    return GpStatus::Ok;
}

GpStatus GdipGetLinePresetBlendCount(const GpLineGradient* brush, int32_t* count)
{
    if (!brush || !count) {
        return GpStatus::InvalidParameter;
    }
    *count = static_cast<int32_t>(brush->presetColours.size());
    return GpStatus::Ok;
}

// The buffer size is checked before emptiness, so a brush without presets returns GenericError
// only when count is 2 or more.
GpStatus GdipGetLinePresetBlend(const GpLineGradient* brush, uint32_t* colours, float* positions, int32_t count)
{
    if (!brush || !colours || !positions || count < 2) {
        return GpStatus::InvalidParameter;
    }
    if (count < static_cast<int32_t>(brush->presetColours.size())) {
        return GpStatus::InsufficientBuffer;
    }
    if (brush->presetColours.empty()) {
        return GpStatus::GenericError;
    }
    std::copy(brush->presetColours.begin(), brush->presetColours.end(), colours);
    std::copy(brush->presetPositions.begin(), brush->presetPositions.end(), positions);
    return GpStatus::Ok;
}

// Presets replace the blend with the single factor 1 at position 1. GdipGetLineBlendCount then
// reports 1, while GpQBrush draws the presets.
GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const uint32_t* colours, const float* positions, int32_t count)
{
    if (!brush || !colours || !positions || count < 2 || !ValidPositions(positions, count)) {
        return GpStatus::InvalidParameter;
    }
    brush->presetColours.assign(colours, colours + count);
    brush->presetPositions.assign(positions, positions + count);
    brush->blendFactors = {1.0f};
    brush->blendPositions = {1.0f};
    return GpStatus::Ok;
}

// The factor follows Rise from 0 at position 0 up to scale at focus, then back down to 0 at
// position 1. With focus 0.5 and scale 1, positions 0.25, 0.5 and 0.75 get 0.5, 1 and 0.5. At
// focus 0, position 0 takes the full scale. The result goes through GdipSetLineBlend, so presets
// are dropped.
GpStatus GdipSetLineSigmaBlend(GpLineGradient* brush, float focus, float scale)
{
    if (!brush || focus < 0 || focus > 1 || scale < 0 || scale > 1) {
        return GpStatus::InvalidParameter;
    }
    std::vector<float> factors;
    std::vector<float> positions;
    for (int i = 0; i < SigmaPoints; ++i) {
        const double p = static_cast<double>(i) / (SigmaPoints - 1);
        double factor = 0;
        if (p <= focus) {
            factor = focus > 0 ? Rise(p / focus) : 1;
        } else {
            factor = focus < 1 ? Rise((1 - p) / (1 - focus)) : 1;
        }
        positions.push_back(static_cast<float>(p));
        factors.push_back(static_cast<float>(factor * scale));
    }
    return GdipSetLineBlend(brush, factors.data(), positions.data(), SigmaPoints);
}

// A triangle of straight segments: 0 at the ends and scale at focus. Focus 0.25 with scale 1 gives
// factors 0, 1, 0 at positions 0, 0.25, 1. At focus 0 or 1 the peak sits at that end, so only two
// points are needed.
GpStatus GdipSetLineLinearBlend(GpLineGradient* brush, float focus, float scale)
{
    if (!brush || focus < 0 || focus > 1 || scale < 0 || scale > 1) {
        return GpStatus::InvalidParameter;
    }
    if (focus == 0) {
        const float factors[] = {scale, 0};
        const float positions[] = {0, 1};
        return GdipSetLineBlend(brush, factors, positions, 2);
    }
    if (focus == 1) {
        const float factors[] = {0, scale};
        const float positions[] = {0, 1};
        return GdipSetLineBlend(brush, factors, positions, 2);
    }
    const float factors[] = {0, scale, 0};
    const float positions[] = {0, focus, 1};
    return GdipSetLineBlend(brush, factors, positions, 3);
}

GpStatus GdipGetLineWrapMode(const GpLineGradient* brush, int32_t* wrapMode)
{
    if (!brush || !wrapMode) {
        return GpStatus::InvalidParameter;
    }
    *wrapMode = brush->wrapMode;
    return GpStatus::Ok;
}

GpStatus GdipSetLineWrapMode(GpLineGradient* brush, int32_t wrapMode)
{
    if (!brush || !ValidWrap(wrapMode)) {
        return GpStatus::InvalidParameter;
    }
    brush->wrapMode = wrapMode;
    return GpStatus::Ok;
}

GpStatus GdipGetLineTransform(const GpLineGradient* brush, GpMatrix* matrix)
{
    if (!brush || !matrix) {
        return GpStatus::InvalidParameter;
    }
    matrix->transform = brush->transform;
    return GpStatus::Ok;
}

// A matrix that cannot be inverted is refused, and the brush keeps its transform.
GpStatus GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix)
{
    if (!brush || !matrix || !matrix->transform.isInvertible()) {
        return GpStatus::InvalidParameter;
    }
    brush->transform = matrix->transform;
    return GpStatus::Ok;
}

// Back to identity, so start, end and the gradient's coordinates are used as stored.
GpStatus GdipResetLineTransform(GpLineGradient* brush)
{
    if (!brush) {
        return GpStatus::InvalidParameter;
    }
    brush->transform.reset();
    return GpStatus::Ok;
}

GpStatus GdipMultiplyLineTransform(GpLineGradient* brush, const GpMatrix* matrix, int32_t order)
{
    return matrix ? Transformed(brush, matrix->transform, order) : GpStatus::InvalidParameter;
}

GpStatus GdipTranslateLineTransform(GpLineGradient* brush, float dx, float dy, int32_t order)
{
    return Transformed(brush, QTransform::fromTranslate(dx, dy), order);
}

GpStatus GdipScaleLineTransform(GpLineGradient* brush, float sx, float sy, int32_t order)
{
    return Transformed(brush, QTransform::fromScale(sx, sy), order);
}

// QTransform::rotate takes degrees.
GpStatus GdipRotateLineTransform(GpLineGradient* brush, float angle, int32_t order)
{
    return Transformed(brush, QTransform().rotate(angle), order);
}
