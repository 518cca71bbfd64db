#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QRegion>

// GDI objects of our layer: pens, brushes, bitmaps and regions. Colours are COLORREF values (0x00BBGGRR).
// An object selected into a device context cannot be deleted (DeleteObject refuses it, as GDI does for
// bitmaps), and stock objects are never freed.

struct GdiObject
{
    GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject();

    bool stock = false;
    int selections = 0; // how many device contexts hold it
};

// Pen styles.
namespace GdiPenStyle {
constexpr int32_t Solid = 0;
constexpr int32_t Dash = 1;
constexpr int32_t Dot = 2;
constexpr int32_t DashDot = 3;
constexpr int32_t DashDotDot = 4;
constexpr int32_t Null = 5;
constexpr int32_t InsideFrame = 6;
} // namespace GdiPenStyle

struct GdiPen : GdiObject
{
    int32_t style = GdiPenStyle::Solid;
    int32_t width = 1;
    uint32_t colour = 0;
};

// Brush styles: solid, null (hollow) and hatched.
namespace GdiBrushStyle {
constexpr int32_t Solid = 0;
constexpr int32_t Null = 1;
constexpr int32_t Hatched = 2;
} // namespace GdiBrushStyle

struct GdiBrush : GdiObject
{
    int32_t style = GdiBrushStyle::Solid;
    uint32_t colour = 0;
    int32_t hatch = 0; // HS_HORIZONTAL 0 ... HS_DIAGCROSS 5
};

// A bitmap is a picture in 32-bit RGB; a bitmap made with a zero side holds a null picture.
struct GdiBitmap : GdiObject
{
    QImage image;
};

struct GdiRgn : GdiObject
{
    QRegion region;
};

// Stock object numbers of GetStockObject.
namespace GdiStock {
constexpr int32_t WhiteBrush = 0;
constexpr int32_t LightGrayBrush = 1;
constexpr int32_t GrayBrush = 2;
constexpr int32_t DarkGrayBrush = 3;
constexpr int32_t BlackBrush = 4;
constexpr int32_t NullBrush = 5;
constexpr int32_t WhitePen = 6;
constexpr int32_t BlackPen = 7;
constexpr int32_t NullPen = 8;
} // namespace GdiStock

constexpr uint32_t ClrInvalid = 0xFFFFFFFF;

inline QColor ColorRefToQColor(uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
inline uint32_t QRgbToColorRef(QRgb rgb)
{
    return static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
           static_cast<uint32_t>(qBlue(rgb)) << 16;
}

// Null on a bad style or width.
GdiPen* CreatePen(int32_t style, int32_t width, uint32_t colour);
GdiBrush* CreateSolidBrush(uint32_t colour);
GdiBrush* CreateHatchBrush(int32_t hatch, uint32_t colour);
// The pen, brush or null for another number; stock objects are shared and never freed.
GdiPen* GetStockPen(int32_t number);
GdiBrush* GetStockBrush(int32_t number);
// The 1 x 1 bitmap a new memory device context holds.
GdiBitmap* StockBitmap();
// A bitmap of the given size, null for a negative side or one too large to hold.
GdiBitmap* CreateBitmap32(int32_t width, int32_t height);
GdiRgn* CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
GdiRgn* CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
// False for null, for stock objects and for objects still selected into a device context.
bool DeleteObject(GdiObject* object);

// GDI's BITMAP record.
struct BitmapRecord
{
    int32_t bmType = 0;
    int32_t bmWidth = 0;
    int32_t bmHeight = 0;
    int32_t bmWidthBytes = 0;
    uint16_t bmPlanes = 0;
    uint16_t bmBitsPixel = 0;
    void* bmBits = nullptr;
};
// Fills the record for a bitmap; returns the bytes written, 0 for null or a size below the record's.
int32_t GetObject(const GdiBitmap* bitmap, int32_t size, BitmapRecord* record);
