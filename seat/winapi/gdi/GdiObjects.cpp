/*
 * Creates and frees the pens, brushes, bitmaps and regions of the GDI layer. Colours are masked to
 * their low 24 bits at creation. Stock objects are built once, on first request, in function-local
 * statics and flagged so that DeleteObject refuses them. DeleteObject also refuses any object
 * whose selections count is above zero.
 */
#include "seat/winapi/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdlib>

#include "seat/winapi/imaging/images/ImageLimits.h"

GdiObject::~GdiObject() = default;

namespace {

template <typename T> T* MakeStock(T* object)
{
    // This flag is what makes DeleteObject refuse the object, so stock objects live for the whole
    // run.
    object->stock = true;
    return object;
}

GdiPen* NewPen(int32_t style, int32_t width, uint32_t colour)
{
    auto* pen = new GdiPen;
    pen->style = style;
    pen->width = width;
    // Drops the top byte of the COLORREF, keeping only blue, green and red.
    pen->colour = colour & 0x00FFFFFF;
    return pen;
}

GdiBrush* NewBrush(int32_t style, uint32_t colour)
{
    auto* brush = new GdiBrush;
    brush->style = style;
    brush->colour = colour & 0x00FFFFFF;
    return brush;
}

// A GDI box: right and bottom are outside; the corners may come in either order.
QRect BoxRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Corners in either order give the same box: left 10, top 5, right 2 and bottom 1 give x 2, y
    // 1, width 8 and height 4.
    return QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
}

} // namespace

GdiPen* CreatePen(int32_t style, int32_t width, uint32_t colour)
{
    // Accepts styles 0 to 6, Solid through InsideFrame.
    if (style < GdiPenStyle::Solid || style > GdiPenStyle::InsideFrame || width < 0) {
        return nullptr;
    }
    return NewPen(style, width, colour);
}

GdiBrush* CreateSolidBrush(uint32_t colour)
{
    return NewBrush(GdiBrushStyle::Solid, colour);
}

GdiBrush* CreateHatchBrush(int32_t hatch, uint32_t colour)
{
    // Hatch numbers 0 to 5 match the six patterns GdiQBrush draws.
    if (hatch < 0 || hatch > 5) {
        return nullptr;
    }
    GdiBrush* brush = NewBrush(GdiBrushStyle::Hatched, colour);
    brush->hatch = hatch;
    return brush;
}

GdiPen* GetStockPen(int32_t number)
{
    // Each stock pen is built on the first call and shared by every later caller.
    static GdiPen* const white = MakeStock(NewPen(GdiPenStyle::Solid, 1, 0xFFFFFF));
    static GdiPen* const black = MakeStock(NewPen(GdiPenStyle::Solid, 1, 0));
    static GdiPen* const null = MakeStock(NewPen(GdiPenStyle::Null, 1, 0));
    switch (number) {
    case GdiStock::WhitePen:
        return white;
    case GdiStock::BlackPen:
        return black;
    case GdiStock::NullPen:
        return null;
    default:
        return nullptr;
    }
}

GdiBrush* GetStockBrush(int32_t number)
{
    static GdiBrush* const brushes[] = {
        MakeStock(NewBrush(GdiBrushStyle::Solid, 0xFFFFFF)),
        MakeStock(NewBrush(GdiBrushStyle::Solid, 0xC0C0C0)),
        MakeStock(NewBrush(GdiBrushStyle::Solid, 0x808080)),
        MakeStock(NewBrush(GdiBrushStyle::Solid, 0x404040)),
        MakeStock(NewBrush(GdiBrushStyle::Solid, 0)),
        MakeStock(NewBrush(GdiBrushStyle::Null, 0)),
    };
    // The table is indexed by the stock number itself, which holds because the six brush numbers
    // run 0 to 5 in the table's order.
    if (number < GdiStock::WhiteBrush || number > GdiStock::NullBrush) {
        return nullptr;
    }
    return brushes[number];
}

GdiBitmap* StockBitmap()
{
    static GdiBitmap* const bitmap = [] {
        auto* created = MakeStock(new GdiBitmap);
        created->image = QImage(1, 1, QImage::Format_RGB32);
        created->image.fill(Qt::black);
        return created;
    }();
    return bitmap;
}

GdiBitmap* CreateBitmap32(int32_t width, int32_t height)
{
    if (width < 0 || height < 0) {
        return nullptr;
    }
    auto* bitmap = new GdiBitmap;
    // A zero side leaves the picture null instead of failing.
    if (width > 0 && height > 0) {
        // The size limit is checked before the picture is allocated; the null check afterwards
        // catches an allocation that Qt could not make.
        if (!PictureSizeAllowed(width, height)) {
            delete bitmap;
            return nullptr;
        }
        bitmap->image = QImage(width, height, QImage::Format_RGB32);
        if (bitmap->image.isNull()) {
            delete bitmap;
            return nullptr;
        }
        bitmap->image.fill(Qt::black);
    }
    return bitmap;
}

GdiRgn* CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    auto* region = new GdiRgn;
    region->region = QRegion(BoxRect(left, top, right, bottom));
    return region;
}

GdiRgn* CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    auto* region = new GdiRgn;
    region->region = QRegion(BoxRect(left, top, right, bottom), QRegion::Ellipse);
    return region;
}

bool DeleteObject(GdiObject* object)
{
    if (!object || object->stock || object->selections > 0) {
        return false;
    }
    delete object;
    return true;
}

int32_t GetObject(const GdiBitmap* bitmap, int32_t size, BitmapRecord* record)
{
    if (!bitmap || !record || size < static_cast<int32_t>(sizeof(BitmapRecord))) {
        return 0;
    }
    *record = BitmapRecord();
    record->bmWidth = bitmap->image.width();
    record->bmHeight = bitmap->image.height();
    // Four bytes per 32-bit pixel; bmBits stays null, so the record hands out no pixels.
    record->bmWidthBytes = bitmap->image.width() * 4;
    record->bmPlanes = 1;
    record->bmBitsPixel = 32;
    return sizeof(BitmapRecord);
}
