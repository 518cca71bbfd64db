/*
 * Draws with classic GDI onto the memory DC: rectangles, ellipses, arcs, chords, pies, lines,
 * polygons, Béziers, gradients, text, regions, paths and single pixels, with clearing also on the
 * target DC. Methods that need a pen or brush selected run through Drawn. Drawn selects what the
 * Kind asks for, runs a lambda that returns a failure text or null by way of Outcome, and restores
 * the DC's previous objects. Sizes become right and bottom edges through Sum, and the angle forms
 * turn degrees into radial points with AnglePoint before calling the coordinate forms. Failures
 * append their text through AppendFailure and return false.
 */
#include "seat/graphics/surface/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include <QWidget>

#include "seat/graphics/base/TextConversion.h"
#include "seat/graphics/surface/SurfaceFailure.h"
#include "seat/winapi/gdi/GdiDraw.h"
#include "seat/winapi/gdi/GdiGradient.h"
#include "seat/winapi/gdi/GdiText.h"

namespace {

// Failure texts passed to AppendFailure by the drawing methods below.
const char BrushFailed[] = "选入刷子失败(SelectObject()返回0)请检查刷子是否已创建";
const char ClearBrushFailed[] = "选入刷子失败(SelectObject()返回0)";
const char PenFailed[] = "选入画笔失败(SelectObject()返回0)请检查画笔是否已创建";
const char ClearFailed[] = "清除失败(Rectangle()返回0)请检查GDI_图形是否已创建";
const char RectangleFailed[] = "画矩形失败(Rectangle()返回0)请检查GDI_图形是否已创建";
const char EllipseFailed[] = "画椭圆失败(Ellipse()返回0)请检查GDI_图形是否已创建";
const char PieFailed[] = "画饼图失败(Pie()返回0)请检查GDI_图形是否已创建";
const char ArcFailed[] = "画弧线失败(Arc()返回0)请检查GDI_图形是否已创建";
const char ChordFailed[] = "画弧失败(Chord()返回0)请检查GDI_图形是否已创建";
const char MoveFailed[] = "指定画笔位置失败(MoveToEx()返回0)请检查GDI_图形是否已创建";
const char LineFailed[] = "画直线失败(LineTo()返回0)请检查GDI_图形是否已创建";
const char GradientFailed[] = "渐变填充失败(GdiGradientFill()返回值为0)";
const char RoundRectFailed[] = "画圆角矩形失败(RoundRect()返回0)请检查GDI_图形是否已创建";
const char BezierCountWrong[] = "画多条贝塞尔曲线 的第一个参数 点集合 点 数组类型 中的第一个点指定了起点。"
                                "剩下的点三个一组——包括两个控件点和一个终点，必须符合规范，除去一个，必能与3整除！";
const char BezierFailed[] = "画贝赛尔曲线集合失败(PolyBezier()返回0)请检查GDI_图形是否已创建";
const char PolylineFailed[] = "画直线集合失败(PolyLine()返回0)请检查GDI_图形是否已创建";
const char PolygonFailed[] = "画多边形失败(Polygon()返回0)请检查GDI_图形是否已创建";
const char FontFailed[] = "创建字体失败(CreateFontA()返回0)请检查GDI_字体是否已创建";
const char FontSelectFailed[] = "选入字体到内存设备场景失败(SelectObject()返回0)请检查GDI_字体是否已创建";
const char TextFailed[] = "写出文本失败(DrawTextEx()返回0)请检查GDI_字体是否已创建";
const char ShadowTextFailed[] = "写出文本失败(DrawShadowText()返回0)请检查GDI_字体是否已创建";
const char InvertFailed[] = "反色范围失败(InvertRect()返回值为0)";
const char FillRgnFailed[] = "填充区域失败(FillRgn()返回值为0)";
const char FrameRgnFailed[] = "描边区域失败(FrameRgn()返回值为0)";
const char BeginPathFailed[] = "启动路径失败(BeiginPath()返回0)请检查GDI_图形是否已创建";
const char EndPathFailed[] = "结束路径失败(EndPath()返回0)请检查路径是否已开始";
const char FillPathFailed[] = "填充路径失败(FillPath()返回0)请检查路径是否已启动";
const char StrokePathFailed[] = "描边路径失败(StrokePath()返回0)请检查路径是否已启动";
const char PixelAlphaOutOfRange[] = "透明度超出0-255的取值范围，请检查";
const char SetPixelFailed[] = "画点失败(SetPixelV()返回值为0)请检查提供的参数是否正常。请检查是否创建图形";

// Close to pi, used by AnglePoint to turn degrees into radians.
constexpr double AnglePi = 3.1415926535;
constexpr uint32_t Gb2312Charset = 134;
constexpr uint32_t DraftQuality = 1;

// What an operation selects before it draws: B a null pen and the brush, P the pen and no brush,
// p the pen alone, b the brush alone, K a null pen and the black brush.
enum class Kind { B, P, PenOnly, BrushOnly, K };

// Selects for the kind, runs the drawing (which returns its failure text, or null when it drew) and
// puts back what it selected, on every path. A check, when given, runs after the selection and before
// the selection's result is looked at.
bool Drawn(GdiDc* dc,
           Kind kind,
           GdiPen* pen,
           GdiBrush* brush,
           const std::function<const char*()>& draw,
           const std::function<bool()>& check = nullptr)
{
    // nullPen is created only for the B and K kinds, and it is the one object this function
    // deletes.
    GdiPen* nullPen = nullptr;
    GdiPen* keptPen = nullptr;
    GdiBrush* keptBrush = nullptr;
    const char* selectionFailure = nullptr;
    switch (kind) {
    case Kind::B:
    case Kind::K:
        nullPen = CreatePen(GdiPenStyle::Null, 0, 0);
        keptPen = SelectObject(dc, nullPen);
        // A failed selection here leaves keptBrush null, so nothing is put back for it later.
        keptBrush = SelectObject(dc, kind == Kind::K ? GetStockBrush(GdiStock::BlackBrush) : brush);
        if (!keptBrush) {
            selectionFailure = kind == Kind::K ? ClearBrushFailed : BrushFailed;
        }
        break;
    case Kind::P:
    case Kind::PenOnly:
        keptPen = SelectObject(dc, pen);
        if (!keptPen) {
            selectionFailure = PenFailed;
        } else if (kind == Kind::P) {
            // Selecting the null brush leaves closed shapes as outlines only.
            keptBrush = SelectObject(dc, GetStockBrush(GdiStock::NullBrush));
        }
        break;
    case Kind::BrushOnly:
        keptBrush = SelectObject(dc, brush);
        if (!keptBrush) {
            selectionFailure = BrushFailed;
        }
        break;
    }
    bool result = false;
    // A failing check returns false with its own text already logged, before any selection failure
    // is reported; the selections are still undone below.
    if (check && !check()) {
        result = false;
    } else if (selectionFailure) {
        result = AppendFailure(selectionFailure);
    } else {
        const char* failure = draw();
        result = failure ? AppendFailure(failure) : true;
    }
    // The old pen goes back before the null pen is deleted, because GDI does not delete an object
    // that is still selected into a DC.
    if (keptPen) {
        SelectObject(dc, keptPen);
    }
    if (keptBrush) {
        SelectObject(dc, keptBrush);
    }
    if (nullPen) {
        DeleteObject(nullPen);
    }
    return result;
}

// Maps a GDI result to the null-or-failure-text form that Drawn expects.
const char* Outcome(bool drawn, const char* failure)
{
    return drawn ? nullptr : failure;
}

// A coordinate sum in double precision, truncated to int32 (and held within its range).
int32_t Sum(double a, double b)
{
    // Sum(10, 20.6) is 30, and Sum(2147483647, 10) is clamped to 2147483647 instead of
    // overflowing.
    const double value = std::trunc(a + b);
    return static_cast<int32_t>(std::clamp(value,
                                           static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// The list as GDI points; false when a given count is negative or exceeds the list.
bool Packed(const std::vector<Point>& points, std::optional<int32_t> count, std::vector<QPoint>& packed, int32_t& n)
{
    // An omitted count uses the whole list. Every point is copied even when count is smaller, and
    // the count passed to GDI limits how many are drawn.
    n = count.value_or(static_cast<int32_t>(points.size()));
    if (n < 0 || n > static_cast<int32_t>(points.size())) {
        return false;
    }
    packed.clear();
    for (const Point& point : points) {
        packed.emplace_back(point.X, point.Y);
    }
    return true;
}

GdiFont* MakeFont(const GDI_字体& font)
{
    // Escapement and orientation both take font.Angle, so the baseline and each glyph turn
    // together.
    return CreateFontA(font.Height,
                       font.Width,
                       font.Angle,
                       font.Angle,
                       font.Weight,
                       font.Italic ? 1 : 0,
                       font.Underline ? 1 : 0,
                       font.StrikeOut ? 1 : 0,
                       Gb2312Charset,
                       0,
                       0,
                       DraftQuality,
                       0,
                       font.FaceName.constData());
}

void SetBackground(GdiDc* dc, std::optional<uint32_t> background)
{
    // With a colour, text cells are painted in it; without one, the background shows through.
    if (background) {
        SetBkMode(dc, GdiBackMode::Opaque);
        SetBkColor(dc, *background);
    } else {
        SetBkMode(dc, GdiBackMode::Transparent);
    }
}

// Draws with the font selected, then puts the old font back and deletes the new one.
bool WithFont(GdiDc* dc, GdiFont* font, const std::function<bool()>& draw, const char* failure)
{
    if (!font) {
        return AppendFailure(FontFailed);
    }
    // A failed selection deletes the new font at once, since it was never selected.
    GdiFont* old = SelectObject(dc, font);
    if (!old) {
        DeleteGdiFont(font);
        return AppendFailure(FontSelectFailed);
    }
    const bool drawn = draw();
    // The old font goes back before the new one is deleted.
    SelectObject(dc, old);
    DeleteGdiFont(font);
    return drawn ? true : AppendFailure(failure);
}

} // namespace

// Returns a point 50 units from the centre of the box. Only its direction matters to Arc, Pie and
// Chord, which read a radial from the centre through it, so a fixed distance serves any box size.
// Angle 0 with x 0, y 0, width 100 and height 100 gives (50, 0), straight above the centre; angle
// 90 moves it to the left of the centre.
Point 图形::AnglePoint(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle)
{
    const double t = (angle + 180.0) * AnglePi / 180.0;
    return Point{Sum(x + 50.0 * std::sin(t), width / 2.0), Sum(y + 50.0 * std::cos(t), height / 2.0)};
}

bool 图形::SetPixelAlpha(int32_t x, int32_t y, uint32_t colour, int32_t alpha)
{
    if (alpha > 255 || alpha < 0) {
        return AppendFailure(PixelAlphaOutOfRange);
    }
    // old and colour are COLORREF values, with red in the low byte and blue in the third.
    const uint32_t old = GetPixel(m_memoryDc, x, y);
    // Every channel is masked to its byte (blue too: a colour with a top byte must not spill into it).
    const auto channel = [alpha](uint32_t before, uint32_t after) {
        // Each channel is mixed linearly and truncated: old red 0, new red 255 and alpha 128 give
        // 128.
        return static_cast<uint32_t>(std::trunc(before * (255.0 - alpha) / 255.0 + after * alpha / 255.0));
    };
    const uint32_t red = channel(old & 255, colour & 255);
    const uint32_t green = channel((old >> 8) & 255, (colour >> 8) & 255);
    const uint32_t blue = channel((old >> 16) & 255, (colour >> 16) & 255);
    if (!SetPixelV(m_memoryDc, x, y, red | green << 8 | blue << 16)) {
        return AppendFailure(SetPixelFailed);
    }
    return true;
}

bool 图形::Clear()
{
    // Clears from (0, 0) to the surface's own width and height.
    return ClearRect(0, 0, m_width, m_height);
}

// Takes right and bottom, not a size. Kind::K fills with the stock black brush and no outline, so
// clearing paints black.
bool 图形::ClearRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(
        dc, Kind::K, nullptr, nullptr, [&] { return Outcome(Rectangle(dc, left, top, right, bottom), ClearFailed); });
}

bool 图形::ClearTarget()
{
    return ClearTargetRect(0, 0, m_width, m_height);
}

// Does the same as ClearRect, but on the target DC.
bool 图形::ClearTargetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    GdiDc* dc = m_targetDc;
    return Drawn(
        dc, Kind::K, nullptr, nullptr, [&] { return Outcome(Rectangle(dc, left, top, right, bottom), ClearFailed); });
}

// Converts the size to right and bottom with Sum: x 10 and width 20 give right 30. Kind::P draws
// the outline without filling.
bool 图形::GdiRectangleOutline(GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::P, pen, nullptr, [&] {
        return Outcome(Rectangle(dc, x, y, Sum(x, width), Sum(y, height)), RectangleFailed);
    });
}

// A null pen is selected, so the brush fills without an outline.
bool 图形::GdiRectangleFill(GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::B, nullptr, brush, [&] {
        return Outcome(Rectangle(dc, x, y, Sum(x, width), Sum(y, height)), RectangleFailed);
    });
}

bool 图形::GdiEllipseOutline(GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::P, pen, nullptr, [&] {
        return Outcome(Ellipse(dc, x, y, Sum(x, width), Sum(y, height)), EllipseFailed);
    });
}

bool 图形::GdiEllipseFill(GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::B, nullptr, brush, [&] {
        return Outcome(Ellipse(dc, x, y, Sum(x, width), Sum(y, height)), EllipseFailed);
    });
}

// Draws the arc between the radials through (x3, y3) and (x4, y4) on the ellipse bounded by (x1,
// y1) and (x2, y2). No brush is touched, since an arc encloses nothing.
bool 图形::GdiArc(
    GdiPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(
        dc, Kind::PenOnly, pen, nullptr, [&] { return Outcome(Arc(dc, x1, y1, x2, y2, x3, y3, x4, y4), ArcFailed); });
}

// Fills the part of the ellipse cut off by the chord between the two radial points.
bool 图形::GdiChordFill(
    GdiBrush* brush, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(
        dc, Kind::B, nullptr, brush, [&] { return Outcome(Chord(dc, x1, y1, x2, y2, x3, y3, x4, y4), ChordFailed); });
}

bool 图形::GdiChordFillAngles(
    GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end)
{
    // Turns the start and end angles into radial points, then passes the box on as left, top,
    // right and bottom.
    const Point a = AnglePoint(x, y, width, height, start);
    const Point b = AnglePoint(x, y, width, height, end);
    return GdiChordFill(brush, x, y, Sum(x, width), Sum(y, height), a.X, a.Y, b.X, b.Y);
}

bool 图形::GdiPieFill(
    GdiBrush* brush, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(
        dc, Kind::B, nullptr, brush, [&] { return Outcome(Pie(dc, x1, y1, x2, y2, x3, y3, x4, y4), PieFailed); });
}

bool 图形::GdiPieOutline(
    GdiPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    GdiDc* dc = m_memoryDc;
    // Outline only: Kind::P selects the null brush.
    return Drawn(
        dc, Kind::P, pen, nullptr, [&] { return Outcome(Pie(dc, x1, y1, x2, y2, x3, y3, x4, y4), PieFailed); });
}

bool 图形::GdiPieFillAngles(
    GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end)
{
    const Point a = AnglePoint(x, y, width, height, start);
    const Point b = AnglePoint(x, y, width, height, end);
    return GdiPieFill(brush, x, y, Sum(x, width), Sum(y, height), a.X, a.Y, b.X, b.Y);
}

bool 图形::GdiPieOutlineAngles(
    GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end)
{
    const Point a = AnglePoint(x, y, width, height, start);
    const Point b = AnglePoint(x, y, width, height, end);
    return GdiPieOutline(pen, x, y, Sum(x, width), Sum(y, height), a.X, a.Y, b.X, b.Y);
}

bool 图形::GdiArcAngles(GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end)
{
    const Point a = AnglePoint(x, y, width, height, start);
    const Point b = AnglePoint(x, y, width, height, end);
    return GdiArc(pen, x, y, Sum(x, width), Sum(y, height), a.X, a.Y, b.X, b.Y);
}

bool 图形::GdiLine(GdiPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::PenOnly, pen, nullptr, [&]() -> const char* {
        // A failed move is reported before LineTo is tried.
        if (!MoveToEx(dc, x1, y1, nullptr)) {
            return MoveFailed;
        }
        return Outcome(LineTo(dc, x2, y2), LineFailed);
    });
}

bool 图形::GdiGradientFill(const std::vector<GradientVertex>& vertices, int32_t mode)
{
    // Each vertex as the 16 bytes GDI reads as a TRIVERTEX: the channels land in the high bytes.
    std::vector<TriVertex> block(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const GradientVertex& v = vertices[i];
        uint8_t bytes[16] = {};
        // Byte 8 stays zero. The upper bytes of Red and Green spill into bytes that the next copy
        // overwrites, so the copies must stay in this order. A Red of 255 with a zero upper byte
        // reads as 0xFF00.
        std::memcpy(bytes, &v.X, 4);
        std::memcpy(bytes + 4, &v.Y, 4);
        std::memcpy(bytes + 9, &v.Red, 2);
        std::memcpy(bytes + 11, &v.Green, 2);
        std::memcpy(bytes + 13, &v.Blue, 2);
        bytes[15] = v.Alpha;
        std::memcpy(&block[i], bytes, sizeof bytes);
    }
    // The mesh is one rectangle from vertex 0 to vertex 1, so only the first two vertices are
    // drawn; mode is passed through unchanged.
    const GradientRect mesh{0, 1};
    const bool filled = GradientFill(
        m_memoryDc, block.empty() ? nullptr : block.data(), static_cast<uint32_t>(block.size()), &mesh, 1, mode);
    return filled ? true : AppendFailure(GradientFailed);
}

bool 图形::GdiRoundRectOutline(
    GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, int32_t cornerWidth, int32_t cornerHeight)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::P, pen, nullptr, [&] {
        return Outcome(RoundRect(dc, x, y, Sum(x, width), Sum(y, height), cornerWidth, cornerHeight), RoundRectFailed);
    });
}

bool 图形::GdiRoundRectFill(
    GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height, int32_t cornerWidth, int32_t cornerHeight)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::B, nullptr, brush, [&] {
        return Outcome(RoundRect(dc, x, y, Sum(x, width), Sum(y, height), cornerWidth, cornerHeight), RoundRectFailed);
    });
}

bool 图形::GdiPolyBezier(GdiPen* pen, const std::vector<Point>& points, std::optional<int32_t> count)
{
    GdiDc* dc = m_memoryDc;
    const int32_t n = count.value_or(static_cast<int32_t>(points.size()));
    // The count, or the list size when omitted, must leave a remainder of 1 when divided by 3: 7
    // passes, 6 logs BezierCountWrong. This check runs inside Drawn after the pen is selected.
    const auto countFits = [n] {
        return std::abs(std::fmod(n - 1.0, 3.0)) < 1e-7 ? true : AppendFailure(BezierCountWrong);
    };
    return Drawn(
        dc,
        Kind::PenOnly,
        pen,
        nullptr,
        [&] {
            std::vector<QPoint> packed;
            int32_t given = 0;
            // A count that is negative or above the list size logs BezierFailed.
            if (!Packed(points, count, packed, given)) {
                return BezierFailed;
            }
            return Outcome(PolyBezier(dc, packed.empty() ? nullptr : packed.data(), static_cast<uint32_t>(given)),
                           BezierFailed);
        },
        countFits);
}

bool 图形::GdiPolyline(GdiPen* pen, const std::vector<Point>& points, std::optional<int32_t> count)
{
    GdiDc* dc = m_memoryDc;
    // No remainder rule applies here; Packed alone decides whether the count is accepted.
    return Drawn(dc, Kind::PenOnly, pen, nullptr, [&] {
        std::vector<QPoint> packed;
        int32_t given = 0;
        if (!Packed(points, count, packed, given)) {
            return PolylineFailed;
        }
        return Outcome(Polyline(dc, packed.empty() ? nullptr : packed.data(), given), PolylineFailed);
    });
}

bool 图形::GdiPolygonOutline(GdiPen* pen, const std::vector<Point>& points, std::optional<int32_t> count)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::P, pen, nullptr, [&] {
        std::vector<QPoint> packed;
        int32_t given = 0;
        if (!Packed(points, count, packed, given)) {
            return PolygonFailed;
        }
        return Outcome(Polygon(dc, packed.empty() ? nullptr : packed.data(), given), PolygonFailed);
    });
}

bool 图形::GdiPolygonFill(GdiBrush* brush, const std::vector<Point>& points, std::optional<int32_t> count)
{
    GdiDc* dc = m_memoryDc;
    // Kind::B fills the polygon with the brush and draws no outline.
    return Drawn(dc, Kind::B, nullptr, brush, [&] {
        std::vector<QPoint> packed;
        int32_t given = 0;
        if (!Packed(points, count, packed, given)) {
            return PolygonFailed;
        }
        return Outcome(Polygon(dc, packed.empty() ? nullptr : packed.data(), given), PolygonFailed);
    });
}

bool 图形::GdiDrawText(
    const GDI_字体& font, std::optional<uint32_t> background, const QByteArray& text, GdiRect& rect, uint32_t format)
{
    // The background mode and text colour are set before the font is made, and they stay set after
    // the call.
    SetBackground(m_memoryDc, background);
    GdiFont* created = MakeFont(font);
    SetTextColor(m_memoryDc, static_cast<uint32_t>(font.Colour));
    return WithFont(
        m_memoryDc,
        created,
        [&] {
            WinRect box{rect.Left, rect.Top, rect.Right, rect.Bottom};
            // The length -1 makes DrawTextExA read text up to its NUL. rect receives whatever box
            // the call leaves, so format flags that only measure report the size there.
            const int32_t drawn = DrawTextExA(m_memoryDc, text.constData(), -1, &box, format, nullptr);
            rect = GdiRect{box.left, box.top, box.right, box.bottom};
            return drawn != 0;
        },
        TextFailed);
}

bool 图形::GdiDrawShadowText(const GDI_字体& font,
                             std::optional<uint32_t> background,
                             const QByteArray& text,
                             GdiRect& rect,
                             int32_t xOffset,
                             int32_t yOffset,
                             uint32_t flags)
{
    SetBackground(m_memoryDc, background);
    return WithFont(
        m_memoryDc,
        MakeFont(font),
        [&] {
            const QByteArray wide = TextToWide(text);
            WinRect box{rect.Left, rect.Top, rect.Right, rect.Bottom};
            // The count is in UTF-16 units and leaves out the buffer's last unit, so a 6-byte
            // buffer gives 2. The text uses font.Colour and the shadow uses colour 0.
            const int32_t drawn = DrawShadowText(m_memoryDc,
                                                 WidePointer(wide),
                                                 static_cast<uint32_t>(wide.size() / 2 - 1),
                                                 &box,
                                                 flags,
                                                 static_cast<uint32_t>(font.Colour),
                                                 0,
                                                 xOffset,
                                                 yOffset);
            rect = GdiRect{box.left, box.top, box.right, box.bottom};
            return drawn != 0;
        },
        ShadowTextFailed);
}

uint32_t 图形::GetMemoryPixel(int32_t x, int32_t y)
{
    // Reads from the memory DC, where drawing happens; GetTargetPixel reads the target DC instead.
    return GetPixel(m_memoryDc, x, y);
}

bool 图形::GdiInvertRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Inverts every pixel in the box, whose right and bottom edges come from Sum.
    const WinRect box{x, y, Sum(x, width), Sum(y, height)};
    return InvertRect(m_memoryDc, &box) ? true : AppendFailure(InvertFailed);
}

QWidget* 图形::GetTargetWindow()
{
    // qobject_cast yields null when WindowFromDC's result is not a QWidget.
    return qobject_cast<QWidget*>(WindowFromDC(m_targetDc));
}

bool 图形::GdiFillRgn(GdiBrush* brush, GdiRgn* region)
{
    return FillRgn(m_memoryDc, region, brush) ? true : AppendFailure(FillRgnFailed);
}

bool 图形::GdiFrameRgn(GdiBrush* brush, GdiRgn* region, int32_t frameWidth, int32_t frameHeight)
{
    // frameWidth and frameHeight set the thickness of the vertical and horizontal strokes.
    return FrameRgn(m_memoryDc, region, brush, frameWidth, frameHeight) ? true : AppendFailure(FrameRgnFailed);
}

bool 图形::GdiBeginPath()
{
    // Shapes drawn between GdiBeginPath and GdiEndPath go into the DC's path rather than onto the
    // bitmap. GdiFillPath or GdiStrokePath then draws the path and uses it up.
    return BeginPath(m_memoryDc) ? true : AppendFailure(BeginPathFailed);
}

bool 图形::GdiEndPath()
{
    return EndPath(m_memoryDc) ? true : AppendFailure(EndPathFailed);
}

bool 图形::GdiFillPath(GdiBrush* brush)
{
    GdiDc* dc = m_memoryDc;
    // ::FillPath picks the GDI function, not this member; Kind::BrushOnly keeps the current pen.
    return Drawn(dc, Kind::BrushOnly, nullptr, brush, [&] { return Outcome(::FillPath(dc), FillPathFailed); });
}

bool 图形::GdiStrokePath(GdiPen* pen)
{
    GdiDc* dc = m_memoryDc;
    return Drawn(dc, Kind::PenOnly, pen, nullptr, [&] { return Outcome(StrokePath(dc), StrokePathFailed); });
}

uint32_t 图形::GetTargetPixel(int32_t x, int32_t y)
{
    // Reads from the target DC, not the memory DC that the drawing methods write to.
    return GetPixel(m_targetDc, x, y);
}
