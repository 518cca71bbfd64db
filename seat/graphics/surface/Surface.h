/*
 * Declares the surface type and its state. That state is the target and memory device contexts,
 * the selected bitmap and the one it replaced, the window and its rectangle, the bitmap size, a
 * presentation origin and the GDI+ Graphics. Every creation method funnels into the private
 * Create, and drawing, reading and presentation work on what it built. A surface is therefore
 * created before use and freed afterwards, explicitly or by its destructor. The declared move
 * operations leave the copy operations deleted, so two surfaces never hold the same handles
 * through copying.
 */
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include "seat/graphics/base/GdiPlusObject.h"
#include "seat/graphics/base/GdiPlusRecords.h"
#include "seat/graphics/drawing/Region.h"
#include "seat/graphics/surface/GdiRect.h"
#include "seat/graphics/surface/SurfaceRecords.h"
#include "seat/winapi/gdi/GdiBlit.h"
#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/graphics/GpGraphicsImage.h"

// The off-screen drawing surface: a memory device context compatible with a target (a window's or a
// caller's device context) with a bitmap of the surface's size, and a GDI+ Graphics on it. A painter
// creates it from a window, draws with GDI and GDI+, presents it onto the window in one step and frees
// it. A window handle is the QWidget itself.
//
// GDI operations report failure by false with a fixed text appended to ErrorLogText; GDI+ operations by
// false, 0 or a zero record with the status in LastGdiPlusStatus. GDI pens, brushes, regions and bitmaps
// are passed as their handles and are never released here. Colours of GDI operations are COLORREF
// (0x00BBGGRR), of GDI+ operations ARGB. Raster operations default to SRCCOPY.
class 图形 final : public GdiPlusObject
{
public:
    // Starts with every handle null; nothing is usable until a creation succeeds.
    图形() = default;
    // Runs FreeSurface, so handles still held are released when the object ends.
    ~图形() override;
    // A moved-from surface keeps no handles and may be created again.
    图形(图形&& other) noexcept;
    // Frees this surface's own handles before taking over the other's; moving a surface onto
    // itself changes nothing.
    图形& operator=(图形&& other) noexcept;

    // Keeps m_graphics in step with the native handle; a handle that is not a GpGraphics gives
    // null.
    void OnNativeHandleSet(GpObject* handle) override;

    // Accessors.
    GpGraphics* GetGraphicsHandle() const { return m_graphics; }
    // The bitmap size, which for the Sized creations differs from the window size that
    // presentation uses: a 1024x768 surface on an 800x600 window has GetWidth 1024 but presents
    // 800 pixels across.
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // Derived from the window rectangle in screen coordinates: (100, 50, 900, 650) gives width 800
    // and height 600. PresentToWindow and PresentSurface copy this size; PresentRect and
    // PresentAlpha take their own.
    int32_t GetWindowWidth() const { return m_windowRect.Right - m_windowRect.Left; }
    int32_t GetWindowHeight() const { return m_windowRect.Bottom - m_windowRect.Top; }
    // Held in a QPointer, so this returns null once the widget has been destroyed.
    QWidget* GetWindowHandle() const { return m_window; }
    // The context presentations copy onto; owned, and released by FreeSurface, only after a
    // window-based creation.
    GdiDc* GetTargetDc() const { return m_targetDc; }
    // Holds the surface's bitmap and is the source of every presentation.
    GdiDc* GetMemoryDc() const { return m_memoryDc; }
    // A reference into the surface, changed by each creation and by moves.
    const GdiRect& WindowRect() const { return m_windowRect; }

    // Creation: the size is the window's (the screen's for no window) unless given. A device context
    // given by the caller stays the caller's: the surface never releases it.
    bool CreateFromWindowHandle(QWidget* window);
    // Forwards to CreateFromWindowHandle, so the size comes from the window's rectangle.
    bool CreateFromWindow(QWidget& window);
    // Forwards to CreateFromWindowHandleSized: the bitmap takes width and height, while the window
    // rectangle still sizes PresentToWindow and PresentSurface.
    bool CreateFromWindowSized(QWidget& window, int32_t width, int32_t height);
    // With no window the rectangle's right and bottom become the screen size while the bitmap
    // keeps the given size.
    bool CreateFromWindowHandleSized(QWidget* window, int32_t width, int32_t height);
    // The window is found from the context; the bitmap takes the given size.
    bool CreateFromDcSized(GdiDc* dc, int32_t width, int32_t height);
    // Sized by the rectangle of the window found from the context; a null context fails with a
    // fixed text.
    bool 创建_自设备句柄(GdiDc* dc);

    // Presentation onto the target from the origin (moved by MoveOrigin); alpha 0 to 255.
    // Onto a window's own device context when one is given (null: the screen, which fails), else the target.
    bool PresentToWindow(std::optional<QWidget*> window = std::nullopt, uint32_t rop = GdiRop::SrcCopy);
    // Copies the window-rectangle size, starting at the origin, onto 0,0 of the target.
    bool PresentSurface(uint32_t rop = GdiRop::SrcCopy);
    // Subtracts from the origin: MoveOrigin(10, 5) on a zero origin makes it (-10, -5), so
    // PresentSurface shows the picture 10 right and 5 down. Calls add up, and neither FreeSurface
    // nor a creation resets the origin.
    void MoveOrigin(int32_t dx, int32_t dy);
    // The rectangle gives the destination on the target; the source starts at the origin with the
    // same size.
    bool PresentRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop = GdiRop::SrcCopy);
    // An out-of-range alpha fails with a text before any blit; the source has the destination's
    // size, so nothing is stretched.
    bool PresentAlpha(int32_t x, int32_t y, int32_t width, int32_t height, int32_t alpha);
    // Deletes the Graphics, then releases what the creation obtained; true when a Graphics was deleted.
    bool FreeSurface();

    // GDI drawing on the memory device context (Clear and the *Target operations: black).
    bool SetPixelAlpha(int32_t x, int32_t y, uint32_t colour, int32_t alpha);
    bool Clear();
    bool ClearRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool ClearTarget();
    bool ClearTargetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool GdiRectangleOutline(GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
    bool GdiRectangleFill(GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
    bool GdiEllipseOutline(GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
    bool GdiEllipseFill(GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
    bool
    GdiArc(GdiPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    bool GdiChordFill(GdiBrush* brush,
                      int32_t x1,
                      int32_t y1,
                      int32_t x2,
                      int32_t y2,
                      int32_t x3,
                      int32_t y3,
                      int32_t x4,
                      int32_t y4);
    // Angles in whole degrees: 0 up, 90 left, 180 down, 270 right; drawn counter-clockwise from start to end.
    bool GdiChordFillAngles(
        GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end);
    bool GdiPieFill(GdiBrush* brush,
                    int32_t x1,
                    int32_t y1,
                    int32_t x2,
                    int32_t y2,
                    int32_t x3,
                    int32_t y3,
                    int32_t x4,
                    int32_t y4);
    bool GdiPieOutline(
        GdiPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    // Angles follow the convention stated for GdiChordFillAngles.
    bool
    GdiPieFillAngles(GdiBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end);
    bool
    GdiPieOutlineAngles(GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end);
    // Angles follow the convention stated for GdiChordFillAngles.
    bool GdiArcAngles(GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, int32_t start, int32_t end);
    bool GdiLine(GdiPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Mode 0 left to right, 1 top to bottom, between the first two vertices.
    bool GdiGradientFill(const std::vector<GradientVertex>& vertices, int32_t mode);
    bool GdiRoundRectOutline(
        GdiPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, int32_t cornerWidth, int32_t cornerHeight);
    bool GdiRoundRectFill(GdiBrush* brush,
                          int32_t x,
                          int32_t y,
                          int32_t width,
                          int32_t height,
                          int32_t cornerWidth,
                          int32_t cornerHeight);
    // The count, when given, may not exceed the list.
    bool GdiPolyBezier(GdiPen* pen, const std::vector<Point>& points, std::optional<int32_t> count = std::nullopt);
    bool GdiPolyline(GdiPen* pen, const std::vector<Point>& points, std::optional<int32_t> count = std::nullopt);
    bool GdiPolygonOutline(GdiPen* pen, const std::vector<Point>& points, std::optional<int32_t> count = std::nullopt);
    // Text in a box (format: DT_ flags); the box receives what DT_CALCRECT computes. With a background
    // colour the memory device context stays opaque afterwards, without one transparent.
    bool GdiDrawText(const GDI_字体& font,
                     std::optional<uint32_t> background,
                     const QByteArray& text,
                     GdiRect& rect,
                     uint32_t format);
    bool GdiDrawShadowText(const GDI_字体& font,
                           std::optional<uint32_t> background,
                           const QByteArray& text,
                           GdiRect& rect,
                           int32_t xOffset,
                           int32_t yOffset,
                           uint32_t flags);
    uint32_t GetMemoryPixel(int32_t x, int32_t y);
    bool GdiPolygonFill(GdiBrush* brush, const std::vector<Point>& points, std::optional<int32_t> count = std::nullopt);
    bool GdiInvertRect(int32_t x, int32_t y, int32_t width, int32_t height);
    QWidget* GetTargetWindow();
    bool GdiFillRgn(GdiBrush* brush, GdiRgn* region);
    bool GdiFrameRgn(GdiBrush* brush, GdiRgn* region, int32_t frameWidth, int32_t frameHeight);
    bool GdiBeginPath();
    bool GdiEndPath();
    bool GdiFillPath(GdiBrush* brush);
    bool GdiStrokePath(GdiPen* pen);
    uint32_t GetTargetPixel(int32_t x, int32_t y);
    // The point an angle of the angle operations points to (exposed for its arithmetic).
    static Point AnglePoint(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle);

    // Blits, pixel bytes and colour changes. Sizes not given are the bitmap's.
    bool DrawBitmap(GdiBitmap* bitmap,
                    int32_t x,
                    int32_t y,
                    int32_t sourceX,
                    int32_t sourceY,
                    std::optional<int32_t> width = std::nullopt,
                    std::optional<int32_t> height = std::nullopt,
                    uint32_t rop = GdiRop::SrcCopy);
    bool DrawBitmapTransparent(GdiBitmap* bitmap,
                               int32_t x,
                               int32_t y,
                               std::optional<int32_t> width,
                               std::optional<int32_t> height,
                               int32_t sourceX,
                               int32_t sourceY,
                               std::optional<int32_t> sourceWidth,
                               std::optional<int32_t> sourceHeight,
                               uint32_t transparent);
    // Mode 0 upside down, 1 left to right, any other both; the box keeps its place.
    void Mirror(const Rect& box, int32_t mode);
    bool CopyFromSurface(const 图形& other, uint32_t rop = GdiRop::SrcCopy);
    bool DrawSurfaceTransparent(const 图形& other,
                                int32_t x,
                                int32_t y,
                                int32_t width,
                                int32_t height,
                                int32_t sourceX,
                                int32_t sourceY,
                                int32_t sourceWidth,
                                int32_t sourceHeight,
                                uint32_t transparent);
    bool
    DrawSurface(const 图形& other, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop = GdiRop::SrcCopy);
    void ToGrayscale();
    // All shifts 0 leave the pixels as they are.
    void AdjustHsl(float hueShift, float saturationShift, float lightnessShift);
    // Rows bottom first, 4 bytes a pixel (blue, green, red, 0); the bytes must cover the bitmap.
    int32_t SetPixels(const QByteArray& pixels);
    QByteArray GetPixels();
    // Written through a temporary file; false (with a text) when the file cannot be written.
    bool SaveBmp(const QByteArray& fileName);
    QByteArray ToBmpBytes();
    QByteArray PixelsToBmpBytes(const QByteArray& pixels);
    bool DrawSurfaceAlpha(const 图形& other, int32_t x, int32_t y, int32_t width, int32_t height, int32_t alpha);

    // GDI+ state: modes, transforms (order 0 prepends, 1 appends), page, resolution, points.
    int32_t GetCompositingMode();
    bool SetCompositingMode(int32_t mode);
    bool GetRenderingOrigin(int32_t& x, int32_t& y);
    bool SetRenderingOrigin(int32_t x, int32_t y);
    int32_t GetCompositingQuality();
    bool SetCompositingQuality(int32_t quality);
    bool SetSmoothingMode(int32_t mode);
    int32_t GetSmoothingMode();
    bool SetTextRenderingHint(int32_t hint);
    int32_t GetTextRenderingHint();
    bool SetInterpolationMode(int32_t mode);
    int32_t GetInterpolationMode();
    bool SetPixelOffsetMode(int32_t mode);
    int32_t GetPixelOffsetMode();
    bool SetWorldTransform(const GdiPlusObject& matrix);
    bool GetWorldTransform(GdiPlusObject& matrix);
    bool ResetWorldTransform();
    bool MultiplyWorldTransform(const GdiPlusObject& matrix, int32_t order = 0);
    bool TranslateWorldTransform(float dx, float dy, int32_t order = 0);
    bool ScaleWorldTransform(float sx, float sy, int32_t order = 0);
    bool RotateWorldTransform(float angle, int32_t order = 0);
    bool SetPageUnit(int32_t unit);
    int32_t GetPageUnit();
    bool SetPageScale(float scale);
    float GetPageScale();
    float GetDpiX();
    float GetDpiY();
    // Spaces: 0 world, 1 page, 2 device; the points are converted in place.
    bool TransformPoints(int32_t destination, int32_t source, std::vector<PointF>& points);
    bool TransformPointsI(int32_t destination, int32_t source, std::vector<Point>& points);
    uint32_t GetNearestColor(uint32_t argb);

    // GDI+ drawing with Pen, brush, Font, StringFormat and Image objects (or any wrapper holding such a
    // native object); angles in degrees clockwise.
    bool DrawLine(const GdiPlusObject& pen, float x1, float y1, float x2, float y2);
    bool DrawLineI(const GdiPlusObject& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool DrawLines(const GdiPlusObject& pen, const std::vector<PointF>& points);
    bool DrawLinesI(const GdiPlusObject& pen, const std::vector<Point>& points);
    bool DrawArc(const GdiPlusObject& pen, float x, float y, float width, float height, float start, float sweep);
    bool
    DrawArcI(const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height, float start, float sweep);
    bool DrawBezier(
        const GdiPlusObject& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    bool DrawBezierI(const GdiPlusObject& pen,
                     int32_t x1,
                     int32_t y1,
                     int32_t x2,
                     int32_t y2,
                     int32_t x3,
                     int32_t y3,
                     int32_t x4,
                     int32_t y4);
    bool DrawBeziers(const GdiPlusObject& pen, const std::vector<PointF>& points);
    bool DrawBeziersI(const GdiPlusObject& pen, const std::vector<Point>& points);
    bool DrawRectangle(const GdiPlusObject& pen, float x, float y, float width, float height);
    bool DrawRectangleI(const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height);
    bool DrawRectangles(const GdiPlusObject& pen, const std::vector<RectF>& rects);
    bool DrawRectanglesI(const GdiPlusObject& pen, const std::vector<Rect>& rects);
    bool DrawEllipse(const GdiPlusObject& pen, float x, float y, float width, float height);
    bool DrawEllipseI(const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height);
    bool DrawPie(const GdiPlusObject& pen, float x, float y, float width, float height, float start, float sweep);
    bool
    DrawPieI(const GdiPlusObject& pen, int32_t x, int32_t y, int32_t width, int32_t height, float start, float sweep);
    bool DrawPolygon(const GdiPlusObject& pen, const std::vector<PointF>& points);
    bool DrawPolygonI(const GdiPlusObject& pen, const std::vector<Point>& points);
    bool DrawPath(const GdiPlusObject& pen, const GdiPlusObject& path);
    bool DrawCurve(const GdiPlusObject& pen, const std::vector<PointF>& points);
    bool DrawCurveI(const GdiPlusObject& pen, const std::vector<Point>& points);
    bool DrawCurve2(const GdiPlusObject& pen, const std::vector<PointF>& points, float tension);
    bool DrawCurve2I(const GdiPlusObject& pen, const std::vector<Point>& points, float tension);
    bool DrawCurve3(
        const GdiPlusObject& pen, const std::vector<PointF>& points, int32_t offset, int32_t segments, float tension);
    bool DrawCurve3I(
        const GdiPlusObject& pen, const std::vector<Point>& points, int32_t offset, int32_t segments, float tension);
    bool DrawClosedCurve(const GdiPlusObject& pen, const std::vector<PointF>& points);
    bool DrawClosedCurveI(const GdiPlusObject& pen, const std::vector<Point>& points);
    bool DrawClosedCurve2(const GdiPlusObject& pen, const std::vector<PointF>& points, float tension);
    bool DrawClosedCurve2I(const GdiPlusObject& pen, const std::vector<Point>& points, float tension);
    // The default 0xFFFFFFFF is ARGB with alpha, red, green and blue all 255: opaque white.
    bool GraphicsClear(uint32_t colour = 0xFFFFFFFF);
    bool FillRectangle(const GdiPlusObject& brush, float x, float y, float width, float height);
    bool FillRectangleRect(const GdiPlusObject& brush, const RectF& rect);
    bool FillRectangleI(const GdiPlusObject& brush, int32_t x, int32_t y, int32_t width, int32_t height);
    bool FillRectangles(const GdiPlusObject& brush, const std::vector<RectF>& rects);
    bool FillRectanglesI(const GdiPlusObject& brush, const std::vector<Rect>& rects);
    // Fill modes: 0 alternate, 1 winding.
    bool FillPolygon(const GdiPlusObject& brush, const std::vector<PointF>& points, int32_t fillMode = 0);
    bool FillPolygonI(const GdiPlusObject& brush, const std::vector<Point>& points, int32_t fillMode = 0);
    bool FillEllipse(const GdiPlusObject& brush, float x, float y, float width, float height);
    bool FillEllipseI(const GdiPlusObject& brush, int32_t x, int32_t y, int32_t width, int32_t height);
    bool FillPie(const GdiPlusObject& brush, float x, float y, float width, float height, float start, float sweep);
    bool
    FillPieI(const GdiPlusObject& brush, int32_t x, int32_t y, int32_t width, int32_t height, float start, float sweep);
    bool FillPath(const GdiPlusObject& brush, const GdiPlusObject& path);
    bool FillClosedCurve(const GdiPlusObject& brush, const std::vector<PointF>& points);
    bool FillClosedCurve2(const GdiPlusObject& brush,
                          const std::vector<PointF>& points,
                          float tension,
                          int32_t fillMode = 0);
    bool FillClosedCurveI(const GdiPlusObject& brush, const std::vector<Point>& points);
    bool FillClosedCurve2I(const GdiPlusObject& brush,
                           const std::vector<Point>& points,
                           float tension,
                           int32_t fillMode = 0);
    bool FillRegion(const GdiPlusObject& brush, const GdiPlusObject& region);

    // Text (GBK). A layout of zeros sets no limits; an omitted or empty format is GDI+'s default.
    bool DrawString(const QByteArray& text,
                    const GdiPlusObject& font,
                    const GdiPlusObject& brush,
                    const RectF& layout = RectF(),
                    const GdiPlusObject* format = nullptr);
    bool MeasureString(const QByteArray& text,
                       const GdiPlusObject& font,
                       const std::optional<RectF>& layout,
                       const GdiPlusObject* format,
                       RectF& bounding);
    // Replaces the regions with count new ones, each receiving the area of one of the format's ranges.
    bool MeasureCharacterRanges(const QByteArray& text,
                                const GdiPlusObject& font,
                                const std::optional<RectF>& layout,
                                const GdiPlusObject* format,
                                int32_t count,
                                std::vector<Region>& regions);
    // One position per UTF-16 unit of the text (flags 1: characters looked up in the font).
    bool DrawDriverString(const QByteArray& text,
                          const GdiPlusObject& font,
                          const GdiPlusObject& brush,
                          const std::vector<PointF>& positions,
                          int32_t flags = 1,
                          const GdiPlusObject* matrix = nullptr);

    // Pictures; source units default to pixels; three points are the upper-left, upper-right and
    // lower-left corners of the destination.
    bool DrawImage(const GdiPlusObject& image, float x, float y);
    bool DrawImageI(const GdiPlusObject& image, int32_t x, int32_t y);
    bool DrawCachedBitmap(const GdiPlusObject& cached, float x, float y);
    bool DrawImageRect(const GdiPlusObject& image, float x, float y, float width, float height);
    bool DrawImageRectI(const GdiPlusObject& image, int32_t x, int32_t y, int32_t width, int32_t height);
    bool DrawImagePoints(const GdiPlusObject& image, float x1, float y1, float x2, float y2, float x3, float y3);
    bool DrawImagePointsI(
        const GdiPlusObject& image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    bool DrawImagePointRect(const GdiPlusObject& image,
                            float x,
                            float y,
                            float sourceX,
                            float sourceY,
                            float sourceWidth,
                            float sourceHeight,
                            int32_t sourceUnit = GpUnit::Pixel);
    bool DrawImagePointRectI(const GdiPlusObject& image,
                             int32_t x,
                             int32_t y,
                             int32_t sourceX,
                             int32_t sourceY,
                             int32_t sourceWidth,
                             int32_t sourceHeight,
                             int32_t sourceUnit = GpUnit::Pixel);
    bool DrawImageRectRect(const GdiPlusObject& image,
                           float x,
                           float y,
                           float width,
                           float height,
                           float sourceX,
                           float sourceY,
                           float sourceWidth,
                           float sourceHeight,
                           int32_t sourceUnit = GpUnit::Pixel,
                           const GdiPlusObject* attributes = nullptr);
    bool DrawImageRectRectI(const GdiPlusObject& image,
                            int32_t x,
                            int32_t y,
                            int32_t width,
                            int32_t height,
                            int32_t sourceX,
                            int32_t sourceY,
                            int32_t sourceWidth,
                            int32_t sourceHeight,
                            int32_t sourceUnit = GpUnit::Pixel,
                            const GdiPlusObject* attributes = nullptr);
    bool DrawImagePointsRect(const GdiPlusObject& image,
                             float x1,
                             float y1,
                             float x2,
                             float y2,
                             float x3,
                             float y3,
                             float sourceX,
                             float sourceY,
                             float sourceWidth,
                             float sourceHeight,
                             int32_t sourceUnit = GpUnit::Pixel,
                             const GdiPlusObject* attributes = nullptr);
    bool DrawImagePointsRectI(const GdiPlusObject& image,
                              int32_t x1,
                              int32_t y1,
                              int32_t x2,
                              int32_t y2,
                              int32_t x3,
                              int32_t y3,
                              int32_t sourceX,
                              int32_t sourceY,
                              int32_t sourceWidth,
                              int32_t sourceHeight,
                              int32_t sourceUnit = GpUnit::Pixel,
                              const GdiPlusObject* attributes = nullptr);

    // Metafile records (metafiles are played whole when loaded: status 6, NotImplemented, for any picture).
    bool EnumerateMetafileDestPoint(const GdiPlusObject& metafile,
                                    const PointF& destination,
                                    EnumerateMetafileProc callback,
                                    void* data = nullptr,
                                    const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileDestPointI(const GdiPlusObject& metafile,
                                     const Point& destination,
                                     EnumerateMetafileProc callback,
                                     void* data = nullptr,
                                     const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileDestPoints(const GdiPlusObject& metafile,
                                     const std::vector<PointF>& destination,
                                     EnumerateMetafileProc callback,
                                     void* data = nullptr,
                                     const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileDestPointsI(const GdiPlusObject& metafile,
                                      const std::vector<Point>& destination,
                                      EnumerateMetafileProc callback,
                                      void* data = nullptr,
                                      const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileDestRect(const GdiPlusObject& metafile,
                                   const RectF& destination,
                                   EnumerateMetafileProc callback,
                                   void* data = nullptr,
                                   const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileDestRectI(const GdiPlusObject& metafile,
                                    const Rect& destination,
                                    EnumerateMetafileProc callback,
                                    void* data = nullptr,
                                    const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPoint(const GdiPlusObject& metafile,
                                           const PointF& destination,
                                           const RectF& source,
                                           int32_t sourceUnit,
                                           EnumerateMetafileProc callback,
                                           void* data = nullptr,
                                           const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPointI(const GdiPlusObject& metafile,
                                            const Point& destination,
                                            const Rect& source,
                                            int32_t sourceUnit,
                                            EnumerateMetafileProc callback,
                                            void* data = nullptr,
                                            const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPoints(const GdiPlusObject& metafile,
                                            const std::vector<PointF>& destination,
                                            const RectF& source,
                                            int32_t sourceUnit,
                                            EnumerateMetafileProc callback,
                                            void* data = nullptr,
                                            const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestPointsI(const GdiPlusObject& metafile,
                                             const std::vector<Point>& destination,
                                             const Rect& source,
                                             int32_t sourceUnit,
                                             EnumerateMetafileProc callback,
                                             void* data = nullptr,
                                             const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestRect(const GdiPlusObject& metafile,
                                          const RectF& destination,
                                          const RectF& source,
                                          int32_t sourceUnit,
                                          EnumerateMetafileProc callback,
                                          void* data = nullptr,
                                          const GdiPlusObject* attributes = nullptr);
    bool EnumerateMetafileSrcRectDestRectI(const GdiPlusObject& metafile,
                                           const Rect& destination,
                                           const Rect& source,
                                           int32_t sourceUnit,
                                           EnumerateMetafileProc callback,
                                           void* data = nullptr,
                                           const GdiPlusObject* attributes = nullptr);

    // Clipping (combine mode 0 replaces), saved states and containers (unit 0 world), comments.
    bool SetClipGraphics(const GdiPlusObject& other, int32_t mode = 0);
    bool SetClipPath(const GdiPlusObject& path, int32_t mode = 0);
    bool SetClipRect(float x, float y, float width, float height, int32_t mode = 0);
    bool SetClipRectI(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode = 0);
    bool SetClipRegion(const GdiPlusObject& region, int32_t mode = 0);
    bool SetClipHrgn(GdiRgn* region, int32_t mode = 0);
    bool ResetClip();
    bool TranslateClip(float dx, float dy);
    bool TranslateClipI(int32_t dx, int32_t dy);
    bool GetClip(GdiPlusObject& region);
    RectF GetClipBounds();
    Rect GetClipBoundsI();
    RectF GetVisibleClipBounds();
    Rect GetVisibleClipBoundsI();
    bool IsClipEmpty();
    bool IsVisibleClipEmpty();
    bool IsVisiblePoint(float x, float y);
    bool IsVisiblePointI(int32_t x, int32_t y);
    bool IsVisibleRect(float x, float y, float width, float height);
    bool IsVisibleRectI(int32_t x, int32_t y, int32_t width, int32_t height);
    uint32_t SaveGraphics();
    bool RestoreGraphics(uint32_t state);
    uint32_t BeginContainer(const RectF& destination, const RectF& source, int32_t unit = 0);
    uint32_t BeginContainerI(const Rect& destination, const Rect& source, int32_t unit = 0);
    uint32_t BeginContainer2();
    bool EndContainer(uint32_t state);
    bool Comment(const QByteArray& data);

private:
    // The one path behind every public creation. fromWindow chooses GetDC on window or the
    // caller's dc, and kind chooses the sizing. Width and height are read only by the two Sized
    // kinds. It returns false with a text at the first failing step, leaving what it obtained for
    // FreeSurface.
    bool Create(bool fromWindow, QWidget* window, GdiDc* dc, int kind, int32_t width, int32_t height);
    BitmapInfoHeader PixelHeader();
    int32_t WritePixels(const QByteArray& pixels, const BitmapInfoHeader& header);
    // Takes every handle and value from other and resets other, so only this surface will release
    // them.
    void MoveFrom(图形& other);

    // Destination of every presentation; from GetDC on the window or from the caller, and released
    // only when m_ownsTargetDc is set.
    GdiDc* m_targetDc = nullptr;
    // Compatible with the target; all GDI drawing and every presentation source; deleted by
    // FreeSurface.
    GdiDc* m_memoryDc = nullptr;
    // Sized m_width by m_height and compatible with the target; selected into the memory context
    // while the surface lives.
    GdiBitmap* m_bitmap = nullptr;
    // The memory context's bitmap before m_bitmap was selected, put back by FreeSurface before
    // m_bitmap is deleted.
    GdiBitmap* m_oldBitmap = nullptr;
    // Becomes null if the widget is destroyed; FreeSurface passes it to ReleaseDC with the target
    // context.
    QPointer<QWidget> m_window;
    // From GetWindowRect, or the screen size with no window; sizes PresentToWindow and
    // PresentSurface.
    GdiRect m_windowRect;
    // Bitmap size set by Create; the window rectangle, not this, sizes full presentations.
    int32_t m_width = 0;
    int32_t m_height = 0;
    // Source offset for PresentSurface, PresentRect and PresentAlpha; only MoveOrigin and moves
    // change it.
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    // Set only through OnNativeHandleSet; draws on the memory context and is deleted first by
    // FreeSurface.
    GpGraphics* m_graphics = nullptr;
    bool m_ownsTargetDc = false; // obtained with GetDC by a window-based creation
};
