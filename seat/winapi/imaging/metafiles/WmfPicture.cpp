/*
 * Renders a Windows metafile (WMF) into a GpImage by playing it through libwmf's lite API with a
 * device layer built on QPainter. SetUpDevice installs the drawing callbacks. Each callback finds
 * the Device through the API's device_data and maps the player's point coordinates to pixels with
 * scaleX and scaleY. Flood fills and raster inversions write pixels directly, pausing the painter
 * through ChangePixels and restoring the clip afterwards. DecodeWmf first refuses a header that
 * claims an oversized record, then runs scan, display size and play in that order on a transparent
 * ARGB canvas, and finally stores the result as a read-only 96-dpi page.
 */
#include "seat/winapi/imaging/metafiles/WmfPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>

#include "common/GbkCodec.h"
#include "seat/winapi/fonts/FontResolver.h"
#include "seat/winapi/imaging/images/GpGuids.h"
#include "seat/winapi/imaging/images/ImageLimits.h"

namespace {

// Sets both the canvas size asked of the player and the point-to-pixel scale, so the two always
// agree.
constexpr double Dpi = 96;
// Compared with the first four bytes, read little-endian, to recognise a file that starts with a
// placeable header.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;

// What the device layer draws on: the picture, and the pixels per device unit.
struct Device
{
    // Points at the canvas DecodeWmf owns; it is set before play begins.
    QImage* picture = nullptr;
    QPainter painter;
    QPainterPath clip; // what region_clip set, kept across the pauses of flood fills
    bool clipped = false;
    double scaleX = 1;
    double scaleY = 1;
};

Device& DeviceOf(wmfAPI* api)
{
    return *static_cast<Device*>(api->device_data);
}

QPointF Map(const Device& device, wmfD_Coord point)
{
    return QPointF(point.x * device.scaleX, point.y * device.scaleY);
}

QColor ColourOf(const wmfRGB& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The pen width is scaled horizontally only, and is never under one pixel, so a pen of width 0
// still draws a one-pixel line.
QPen PenOf(const Device& device, const wmfDC* dc)
{
    const wmfPen* pen = dc->pen;
    if (!pen || (pen->lopnStyle & PS_STYLE_MASK) == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen qpen(ColourOf(pen->lopnColor));
    qpen.setWidthF(std::max(1.0, pen->width * device.scaleX));
    switch (pen->lopnStyle & PS_STYLE_MASK) {
    case PS_DASH:
        qpen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        qpen.setStyle(Qt::DotLine);
        break;
    case 3:
        qpen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        qpen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    qpen.setCapStyle(Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    return qpen;
}

QBrush BrushOf(const wmfDC* dc)
{
    const wmfBrush* brush = dc->brush;
    if (!brush || brush->lbStyle == BS_NULL) {
        return QBrush(Qt::NoBrush);
    }
    if (brush->lbStyle == BS_HATCHED) {
        static const Qt::BrushStyle hatches[] = {
            Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // Hatch indexes above 5 fall back to the last pattern in the table rather than reading
        // past it.
        return QBrush(ColourOf(brush->lbColor), hatches[std::min<int>(brush->lbHatch, 5)]);
    }
    return QBrush(ColourOf(brush->lbColor));
}

void Draw(wmfAPI* api, const wmfDC* dc, const QPainterPath& path, bool fill)
{
    Device& device = DeviceOf(api);
    QPainterPath shape = path;
    // Polygons and paths follow the fill mode in the device context, WINDING or alternate.
    shape.setFillRule(dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    device.painter.setBrush(fill ? BrushOf(dc) : QBrush(Qt::NoBrush));
    device.painter.setPen(PenOf(device, dc));
    device.painter.drawPath(shape);
}

QRectF BoxOf(const Device& device, wmfD_Coord topLeft, wmfD_Coord bottomRight)
{
    // normalized() lets the corners arrive in either order.
    return QRectF(Map(device, topLeft), Map(device, bottomRight)).normalized();
}

// The angle (degrees, counter-clockwise as Qt counts) of a point seen from the box's centre.
double AngleOf(const QRectF& box, QPointF point)
{
    const QPointF centre = box.center();
    // The point is scaled into a unit circle, so the angle is correct on ellipses too. The small
    // floor keeps a box of zero width or height from dividing by zero.
    const double x = (point.x() - centre.x()) / std::max(box.width() / 2, 1e-9);
    const double y = (point.y() - centre.y()) / std::max(box.height() / 2, 1e-9);
    // The y term is negated because image rows grow downward. For a box centred at 50,50, the
    // point 100,50 gives 0 degrees and the point 50,0 gives 90 degrees.
    return std::atan2(-y, x) * 180 / std::numbers::pi;
}

enum class ArcKind { Arc, Pie, Chord };

void DrawArcKind(wmfAPI* api, wmfDrawArc_t* arc, ArcKind kind)
{
    Device& device = DeviceOf(api);
    const QRectF box = BoxOf(device, arc->TL, arc->BR);
    const double start = AngleOf(box, Map(device, arc->start));
    double sweep = AngleOf(box, Map(device, arc->end)) - start;
    // GDI draws counter-clockwise from the start to the end point.
    if (sweep <= 0) {
        sweep += 360;
    }
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        path.moveTo(box.center());
        path.arcTo(box, start, sweep);
        path.closeSubpath();
    } else {
        // Arcs and chords begin on the ellipse itself, not at its centre. A chord is then closed
        // by a straight line back to that start.
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (kind == ArcKind::Chord) {
            path.closeSubpath();
        }
    }
    // Only a plain arc is drawn without the brush.
    Draw(api, arc->dc, path, kind != ArcKind::Arc);
}

void DeviceOpen(wmfAPI*) {}
void DeviceClose(wmfAPI*) {}
// Antialiasing stays off, so edges are single exact colours; the flood fills below compare colours
// exactly.
void DeviceBegin(wmfAPI* api)
{
    Device& device = DeviceOf(api);
    device.painter.begin(device.picture);
    device.painter.setRenderHint(QPainter::Antialiasing, false);
}
void DeviceEnd(wmfAPI* api)
{
    DeviceOf(api).painter.end();
}
// Runs change on the picture's pixels with the painter paused, then takes up the painting again.
template <typename Change> void ChangePixels(Device& device, Change change)
{
    // Ending the painter finishes what it has drawn before the pixels are changed directly.
    // Beginning it again resets its state, so the clip kept in the Device is set back.
    device.painter.end();
    change(*device.picture);
    device.painter.begin(device.picture);
    if (device.clipped) {
        device.painter.setClipPath(device.clip);
    }
}

bool InClip(const Device& device, int x, int y)
{
    // A pixel counts as inside the clip when its centre lies in the clip path.
    return !device.clipped || device.clip.contains(QPointF(x + 0.5, y + 0.5));
}

// Fills from the point with the brush's colour: over the pixels of the given colour (surface), or up to
// pixels of that colour (border). The painter pauses while the pixels are written directly.
void FloodFrom(wmfAPI* api, wmfFlood_t* flood, bool surface)
{
    Device& device = DeviceOf(api);
    const wmfBrush* brush = flood->dc->brush;
    if (!brush || brush->lbStyle == BS_NULL) {
        return;
    }
    QImage& image = *device.picture;
    const QPoint start = Map(device, flood->pt).toPoint();
    // A start point outside the canvas fills nothing.
    if (!image.rect().contains(start)) {
        return;
    }
    const QRgb given = ColourOf(flood->color).rgba();
    const QRgb fill = ColourOf(brush->lbColor).rgba();
    ChangePixels(device, [&](QImage& pixels) {
        const auto fillable = [&](QPoint at) {
            const QRgb pixel = pixels.pixel(at);
            // Pixels already of the fill colour are never filled again. That ends the walk even
            // when the fill colour equals the given colour, or when a border fill would spread
            // forever.
            return pixel != fill && InClip(device, at.x(), at.y()) && (surface ? pixel == given : pixel != given);
        };
        // An explicit stack of 4-neighbours is used rather than recursion, so a large area cannot
        // overflow the call stack.
        std::vector<QPoint> pending{start};
        while (!pending.empty()) {
            const QPoint at = pending.back();
            pending.pop_back();
            if (!pixels.rect().contains(at) || !fillable(at)) {
                continue;
            }
            pixels.setPixel(at, fill);
            pending.insert(pending.end(), {at + QPoint(1, 0), at - QPoint(1, 0), at + QPoint(0, 1), at - QPoint(0, 1)});
        }
    });
}

void FloodInterior(wmfAPI* api, wmfFlood_t* flood)
{
    // An interior fill always runs in border mode: it fills up to the given colour.
    FloodFrom(api, flood, false);
}

void FloodExterior(wmfAPI* api, wmfFlood_t* flood)
{
    // An exterior fill runs in surface mode only for FLOODFILLSURFACE; any other type runs in
    // border mode.
    FloodFrom(api, flood, flood->type == FLOODFILLSURFACE);
}

void DrawPixel(wmfAPI* api, wmfDrawPixel_t* pixel)
{
    Device& device = DeviceOf(api);
    const QPointF at = Map(device, pixel->pt);
    device.painter.fillRect(QRectF(at,
                                   QSizeF(std::max(1.0, pixel->pixel_width * device.scaleX),
                                          std::max(1.0, pixel->pixel_height * device.scaleY))),
                            ColourOf(pixel->color));
}

void DrawPie(wmfAPI* api, wmfDrawArc_t* arc)
{
    DrawArcKind(api, arc, ArcKind::Pie);
}
void DrawChord(wmfAPI* api, wmfDrawArc_t* arc)
{
    DrawArcKind(api, arc, ArcKind::Chord);
}
void DrawArc(wmfAPI* api, wmfDrawArc_t* arc)
{
    DrawArcKind(api, arc, ArcKind::Arc);
}

void DrawEllipse(wmfAPI* api, wmfDrawArc_t* arc)
{
    QPainterPath path;
    path.addEllipse(BoxOf(DeviceOf(api), arc->TL, arc->BR));
    Draw(api, arc->dc, path, true);
}

void DrawLine(wmfAPI* api, wmfDrawLine_t* line)
{
    Device& device = DeviceOf(api);
    QPainterPath path(Map(device, line->from));
    path.lineTo(Map(device, line->to));
    Draw(api, line->dc, path, false);
}

QPolygonF PolygonOf(const Device& device, const wmfD_Coord* points, unsigned count)
{
    QPolygonF polygon;
    for (unsigned i = 0; i < count; ++i) {
        polygon << Map(device, points[i]);
    }
    return polygon;
}

void PolyLine(wmfAPI* api, wmfPolyLine_t* line)
{
    QPainterPath path;
    path.addPolygon(PolygonOf(DeviceOf(api), line->pt, line->count));
    Draw(api, line->dc, path, false);
}

void DrawPolygon(wmfAPI* api, wmfPolyLine_t* line)
{
    QPainterPath path;
    path.addPolygon(PolygonOf(DeviceOf(api), line->pt, line->count));
    path.closeSubpath();
    Draw(api, line->dc, path, true);
}

void DrawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* polygons)
{
    QPainterPath path;
    for (unsigned i = 0; i < polygons->npoly; ++i) {
        path.addPolygon(PolygonOf(DeviceOf(api), polygons->pt[i], polygons->count[i]));
        path.closeSubpath();
    }
    Draw(api, polygons->dc, path, true);
}

void DrawRectangle(wmfAPI* api, wmfDrawRectangle_t* rect)
{
    Device& device = DeviceOf(api);
    QPainterPath path;
    const QRectF box = BoxOf(device, rect->TL, rect->BR);
    // A nonzero corner size makes a rounded rectangle. Its radii are half the corner ellipse's
    // width and height in pixels.
    if (rect->width > 0 || rect->height > 0) {
        path.addRoundedRect(box, rect->width * device.scaleX / 2, rect->height * device.scaleY / 2);
    } else {
        path.addRect(box);
    }
    Draw(api, rect->dc, path, true);
}

void RopDraw(wmfAPI* api, wmfROP_Draw_t* rop)
{
    Device& device = DeviceOf(api);
    const QRectF box = BoxOf(device, rop->TL, rop->BR);
    if (rop->ROP == PATCOPY) {
        device.painter.fillRect(box, BrushOf(rop->dc));
    } else if (rop->ROP == BLACKNESS) {
        device.painter.fillRect(box, Qt::black);
    } else if (rop->ROP == WHITENESS) {
        device.painter.fillRect(box, Qt::white);
    } else if (rop->ROP == DSTINVERT || rop->ROP == PATINVERT) {
        // The colour bits are inverted (or crossed with the brush's colour) and the pixel becomes opaque,
        // as every pixel of a GDI picture is: nothing inverted is white.
        const QRgb mask = rop->ROP == DSTINVERT
                              ? 0x00FFFFFFu
                              : ColourOf(rop->dc->brush ? rop->dc->brush->lbColor : wmfRGB{}).rgb() & 0x00FFFFFFu;
        // The box is rounded to whole pixels and cut to the canvas, so the loops never leave the
        // image.
        const QRect pixelsOf = box.toRect().intersected(device.picture->rect());
        ChangePixels(device, [&](QImage& pixels) {
            for (int y = pixelsOf.top(); y <= pixelsOf.bottom(); ++y) {
                for (int x = pixelsOf.left(); x <= pixelsOf.right(); ++x) {
                    if (InClip(device, x, y)) {
                        const QRgb pixel = pixels.pixel(x, y);
                        // A fully transparent pixel counts as black before it is inverted. For
                        // DSTINVERT, an opaque pixel with colour bits 102030 becomes EFDFCF, still
                        // opaque.
                        pixels.setPixel(x, y, ((qAlpha(pixel) ? pixel : 0u) ^ mask) | 0xFF000000u);
                    }
                }
            }
        });
    }
}

// A device-independent bitmap of the metafile, read by Qt's BMP reader behind a file header of its own.
void BmpRead(wmfAPI*, wmfBMP_Read_t* read)
{
    read->bmp.data = nullptr;
    // Anything shorter than a 40-byte info header is left unread, with bmp.data null, which
    // BmpDraw skips.
    if (!read->buffer || read->length < 40) {
        return;
    }
    const auto headerSize = qFromLittleEndian<uint32_t>(read->buffer);
    const auto bits = qFromLittleEndian<uint16_t>(read->buffer + 14);
    const auto used = qFromLittleEndian<uint32_t>(read->buffer + 32);
    // Bitmaps of 8 bits or fewer carry a colour table: the used count, or 2 to the power of the
    // bit depth when that count is 0. Deeper bitmaps are given no table here.
    const uint32_t colours = bits <= 8 ? (used ? used : 1u << bits) : 0;
    QByteArray file("BM", 2);
    char field[4];
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(14 + read->length), field);
    file.append(field, 4);
    file.append(4, '\0');
    // The pixel data offset is the 14-byte file header, plus the info header, plus 4 bytes for
    // each table colour. A 40-byte header at 8 bits with used 0 gives 14 + 40 + 1024 = 1078.
    qToLittleEndian<uint32_t>(14 + headerSize + 4 * colours, field);
    file.append(field, 4);
    file.append(reinterpret_cast<const char*>(read->buffer), read->length);
    auto* image = new QImage;
    // Sizes beyond the picture limits are dropped as unreadable, which also keeps width and height
    // within the U16 fields below.
    if (!image->loadFromData(file, "BMP") || !PictureSizeAllowed(image->width(), image->height())) {
        delete image;
        return;
    }
    read->bmp.width = static_cast<U16>(image->width());
    read->bmp.height = static_cast<U16>(image->height());
    read->bmp.data = image;
}

void BmpFree(wmfAPI*, wmfBMP* bmp)
{
    // The player hands back the bitmap it was given, which owns the QImage made in BmpRead.
    delete static_cast<QImage*>(bmp->data);
    bmp->data = nullptr;
}

void BmpDraw(wmfAPI* api, wmfBMP_Draw_t* draw)
{
    const auto* image = static_cast<const QImage*>(draw->bmp.data);
    if (!image) {
        return;
    }
    Device& device = DeviceOf(api);
    const QPointF at = Map(device, draw->pt);
    const QRectF target(
        at,
        QSizeF(draw->crop.w * draw->pixel_width * device.scaleX, draw->crop.h * draw->pixel_height * device.scaleY));
    // The crop is counted from the bitmap's bottom row, as device-independent bitmaps are stored.
    const QRectF source(draw->crop.x, image->height() - draw->crop.y - draw->crop.h, draw->crop.w, draw->crop.h);
    device.painter.drawImage(target, *image, source);
}

void DrawText(wmfAPI* api, wmfDrawText_t* text)
{
    Device& device = DeviceOf(api);
    const wmfDC* dc = text->dc;
    // The metafile's text bytes and face name are decoded through Gbk::Decode. Empty text draws
    // nothing.
    const QString shown = Gbk::Decode(QByteArray(text->str ? text->str : ""));
    if (shown.isEmpty()) {
        return;
    }
    QString face;
    if (dc->font && dc->font->lfFaceName) {
        face = Gbk::Decode(QByteArray(dc->font->lfFaceName));
    }
    // A face that does not resolve, or no face at all, falls back to the generic sans-serif
    // family.
    auto resolved = face.isEmpty() ? std::nullopt : FontResolver::Resolve(face);
    if (!resolved) {
        resolved = FontResolver::Generic("sans-serif");
    }
    QFont font(resolved ? resolved->qtFamily : QString());
    // The player's font height is in points. It is scaled to pixels and never drops below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text->font_height * device.scaleY))));
    if (dc->font) {
        // A weight of 600 or more draws bold.
        font.setBold(dc->font->lfWeight >= 600);
        font.setItalic(dc->font->lfItalic != 0);
        font.setUnderline(dc->font->lfUnderline != 0);
        font.setStrikeOut(dc->font->lfStrikeOut != 0);
    }
    device.painter.save();
    device.painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QPointF origin = Map(device, text->pt);
    device.painter.translate(origin);
    if (dc->font && dc->font->lfEscapement != 0) {
        // The escapement is in tenths of a degree and is negated for Qt's downward y. An
        // escapement of 900 turns the text 90 degrees, reading upward.
        device.painter.rotate(-dc->font->lfEscapement / 10.0);
    }
    // The player gives the baseline's start.
    if (dc->bgmode == OPAQUE) {
        // The opaque background covers the text's advance, from its ascent above the baseline to
        // its full height.
        device.painter.fillRect(QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(shown), metrics.height()),
                                ColourOf(dc->bgcolor));
    }
    device.painter.setPen(ColourOf(dc->textcolor));
    device.painter.drawText(QPointF(0, 0), shown);
    device.painter.restore();
}

void UserData(wmfAPI*, wmfUserData_t*) {}

QPainterPath RectsOf(const Device& device, const wmfPolyRectangle_t* rects)
{
    QPainterPath path;
    for (unsigned i = 0; i < rects->count; ++i) {
        path.addRect(BoxOf(device, rects->TL[i], rects->BR[i]));
    }
    // simplified() merges overlapping rectangles into one area, so painting them never covers a
    // pixel twice.
    return path.simplified();
}

void RegionFrame(wmfAPI* api, wmfPolyRectangle_t* rects)
{
    Device& device = DeviceOf(api);
    const QPainterPath area = RectsOf(device, rects);
    // The area is shrunk by intersecting it with copies moved each way by the frame's width and
    // height. With a 10-pixel-wide rectangle and a frame width of 2, the inner part spans 2 to 8,
    // so the frame left is 2 pixels on each side.
    const QPainterPath shrunk = area.intersected(area.translated(rects->width * device.scaleX, 0))
                                    .intersected(area.translated(-rects->width * device.scaleX, 0))
                                    .intersected(area.translated(0, rects->height * device.scaleY))
                                    .intersected(area.translated(0, -rects->height * device.scaleY));
    device.painter.fillPath(area.subtracted(shrunk), BrushOf(rects->dc));
}

void RegionPaint(wmfAPI* api, wmfPolyRectangle_t* rects)
{
    Device& device = DeviceOf(api);
    device.painter.fillPath(RectsOf(device, rects), BrushOf(rects->dc));
}

void RegionClip(wmfAPI* api, wmfPolyRectangle_t* rects)
{
    Device& device = DeviceOf(api);
    // A clip with no rectangles turns clipping off, and the saved clip is cleared as well.
    device.clipped = rects->count > 0;
    device.clip = device.clipped ? RectsOf(device, rects) : QPainterPath();
    if (!device.clipped) {
        device.painter.setClipping(false);
        return;
    }
    device.painter.setClipPath(device.clip);
}

void FontMap(wmfAPI*, wmfFont*) {}

// Text widths in points for a font of one point, which the player uses to place text.
float StringWidth(wmfAPI*, wmfFont*, char* text)
{
    QFont font;
    // Text is measured at 100 pixels and divided by 100, which gives the width for a size of one.
    font.setPixelSize(100);
    return static_cast<float>(QFontMetricsF(font).horizontalAdvance(Gbk::Decode(QByteArray(text ? text : ""))) / 100);
}

// Installs the device callbacks; libwmf calls this through the options given to wmf_lite_create.
void SetUpDevice(wmfAPI* api)
{
    auto* functions = static_cast<wmfFunctionReference*>(api->function_reference);
    functions->device_open = DeviceOpen;
    functions->device_close = DeviceClose;
    functions->device_begin = DeviceBegin;
    functions->device_end = DeviceEnd;
    functions->flood_interior = FloodInterior;
    functions->flood_exterior = FloodExterior;
    functions->draw_pixel = DrawPixel;
    functions->draw_pie = DrawPie;
    functions->draw_chord = DrawChord;
    functions->draw_arc = DrawArc;
    functions->draw_ellipse = DrawEllipse;
    functions->draw_line = DrawLine;
    functions->poly_line = PolyLine;
    functions->draw_polygon = DrawPolygon;
    functions->draw_polypolygon = DrawPolyPolygon;
    functions->draw_rectangle = DrawRectangle;
    functions->rop_draw = RopDraw;
    functions->bmp_draw = BmpDraw;
    functions->bmp_read = BmpRead;
    functions->bmp_free = BmpFree;
    functions->draw_text = DrawText;
    functions->udata_init = UserData;
    functions->udata_copy = UserData;
    functions->udata_set = UserData;
    functions->udata_free = UserData;
    functions->region_frame = RegionFrame;
    functions->region_paint = RegionPaint;
    functions->region_clip = RegionClip;
}

// The API, the font data and the Device live together here, so every exit from DecodeWmf destroys
// the API.
struct Player
{
    wmfAPI* api = nullptr;
    wmfFontData fonts{};
    Device device;

    ~Player()
    {
        // font_data and device_data point at this Player's own members, which libwmf did not
        // allocate. They are cleared before the API is destroyed.
        if (api) {
            api->font_data = nullptr;
            api->device_data = nullptr;
            wmf_lite_destroy(api);
        }
    }
};

// The player takes memory for the largest record the header claims before it reads one. No record is longer
// than the metafile that holds it: a header that claims one (gigabytes, in a file of a hundred bytes) is
// damaged, and refused before the player sees it.
bool ClaimsARecordLongerThanTheFile(const QByteArray& bytes)
{
    constexpr qsizetype PlaceableHeaderBytes = 22;
    constexpr qsizetype LargestRecordAt = 12;
    const bool placeable = bytes.size() >= 4 && qFromLittleEndian<uint32_t>(bytes.constData()) == PlaceableKey;
    const qsizetype header = placeable ? PlaceableHeaderBytes : 0;
    // A file shorter than the header plus the largest-record field is left for the player to
    // reject.
    if (bytes.size() < header + LargestRecordAt + 4) {
        return false; // too short for the player to take as a metafile at all
    }
    const auto largestRecordWords = qFromLittleEndian<uint32_t>(bytes.constData() + header + LargestRecordAt);
    // The field counts 16-bit words. A 100-byte file without a placeable header allows at most 50
    // words, so a claim of 51 is refused.
    return largestRecordWords > (bytes.size() - header) / 2;
}

} // namespace

bool LooksLikeWmf(const QByteArray& bytes)
{
    // Eighteen bytes is the 9-word standard header, the least either form can be.
    if (bytes.size() < 18) {
        return false;
    }
    // A placeable file is recognised by its key alone; its later header is not checked here.
    if (qFromLittleEndian<uint32_t>(bytes.constData()) == PlaceableKey) {
        return true;
    }
    // The standard header: type 1 (memory) or 2 (disk), 9 words long, version 0x0100 or 0x0300.
    const auto type = qFromLittleEndian<uint16_t>(bytes.constData());
    const auto size = qFromLittleEndian<uint16_t>(bytes.constData() + 2);
    const auto version = qFromLittleEndian<uint16_t>(bytes.constData() + 4);
    return (type == 1 || type == 2) && size == 9 && (version == 0x0100 || version == 0x0300);
}

GpStatus DecodeWmf(const QByteArray& bytes, GpImage& image)
{
    if (ClaimsARecordLongerThanTheFile(bytes)) {
        return GpStatus::GenericError;
    }
    Player player;
    wmfAPI_Options options{};
    options.function = SetUpDevice;
    // Nonfatal errors are ignored, and the library's error and debug output is turned off.
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_lite_create(&player.api, flags, &options) != wmf_E_None || !player.api) {
        return GpStatus::OutOfMemory;
    }
    player.fonts.map = FontMap;
    player.fonts.stringwidth = StringWidth;
    player.api->font_data = &player.fonts;
    player.api->device_data = &player.device;

    // libwmf reads from the buffer it is given without changing it.
    QByteArray copy = bytes;
    // The copy gives a mutable buffer for the library's non-const pointer and stays alive until
    // play ends.
    if (wmf_mem_open(player.api, reinterpret_cast<unsigned char*>(copy.data()), static_cast<long>(copy.size())) !=
        wmf_E_None) {
        return GpStatus::GenericError;
    }
    wmfD_Rect box{};
    // The scan walks the records and fills box, which display size and play both rely on, so it
    // must run first.
    if (wmf_scan(player.api, 0, &box) != wmf_E_None) {
        return GpStatus::GenericError;
    }
    unsigned int width = 0;
    unsigned int height = 0;

    if (wmf_display_size(player.api, &width, &height, Dpi, Dpi) != wmf_E_None) {
        return GpStatus::GenericError;
    }
    if (!PictureSizeAllowed(width, height)) {
        // A zero size counts as a broken file, and an oversized one as too large to allocate.
        return width == 0 || height == 0 ? GpStatus::GenericError : GpStatus::OutOfMemory;
    }
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        return GpStatus::OutOfMemory;
    }
    // Whatever the metafile does not paint stays transparent.
    picture.fill(Qt::transparent);
    player.device.picture = &picture;
    // The player's device units are points from the metafile's top left corner, whatever it draws.
    player.device.scaleX = Dpi / 72;
    player.device.scaleY = Dpi / 72;
    if (wmf_play(player.api, 0, &box) != wmf_E_None) {
        return GpStatus::GenericError;
    }
    // The premultiplied canvas is handed over as plain ARGB32, which PixelFormatOf reports as
    // Argb32.
    image.frame = picture.convertToFormat(QImage::Format_ARGB32);
    image.activeFrame = 0;
    image.rawFormat = GpGuids::ImageFormatWmf;
    image.frameDimension = GpGuids::FrameDimensionPage;
    image.dpiX = static_cast<float>(Dpi);
    image.dpiY = static_cast<float>(Dpi);
    image.fileFlags = GpImageFlags::ColorSpaceRgb | GpImageFlags::ReadOnly;
    return GpStatus::Ok;
}
