/*
 * Performs block transfers and DIB row copies on the QImage behind each device context. A transfer
 * checks the destination first; when the raster code reads the source, the source box is copied
 * into a picture of its own, which Write walks pixel by pixel through a combining function, while
 * SrcCopy goes through PlainCopy and a QPainter instead. COLORREF values (the brush colour, the
 * transparent key) are byte-swapped into QRgb order before combining. RopCopy, PlainCopy,
 * TransparentBlt and AlphaBlend end with DcChanged so a window's frame is told.
 */
#include "seat/winapi/gdi/GdiBlit.h"

#include <cstdlib>
#include <cstring>

#include <QPainter>

namespace {

// Selects the red, green and blue bytes; alpha is handled apart from them.
constexpr uint32_t ColourBits = 0x00FFFFFF;

bool UsesSource(uint32_t rop)
{
    // The truth table sits in bits 16 to 23: SrcCopy 0x00CC0020 gives 0xCC.
    const uint32_t index = (rop >> 16) & 0xFF;
    // Mask 0x33 picks the entries whose source bit is 0; shifting by 2 lines each up with the
    // entry that differs only in the source bit, so any mismatch means the result depends on the
    // source. PatCopy 0xF0 gives (0x3C ^ 0xF0) & 0x33 = 0, no source; SrcCopy 0xCC gives (0x33 ^
    // 0xCC) & 0x33 = 0x33.
    return ((index >> 2) ^ index) & 0x33;
}

// One raster operation on the 24 colour bits: each bit of the result is the code's bit for that bit's
// combination of pattern (value 0xF0), source (0xCC) and destination (0xAA).
uint32_t Ternary(uint32_t rop, uint32_t pattern, uint32_t source, uint32_t destination)
{
    const uint32_t index = (rop >> 16) & 0xFF;
    uint32_t result = 0;
    // Sum of products: each entry set in the table adds the bits whose pattern, source and
    // destination match that entry. SrcAnd 0x88 sets entries 3 and 7, giving ~p & s & d and p & s
    // & d, together s & d.
    for (uint32_t i = 0; i < 8; ++i) {
        if (index & (1u << i)) {
            const uint32_t p = (i & 4) ? pattern : ~pattern;
            const uint32_t s = (i & 2) ? source : ~source;
            const uint32_t d = (i & 1) ? destination : ~destination;
            result |= p & s & d;
        }
    }
    // Complementing also sets the top byte, so it is cut off here.
    return result & ColourBits;
}

// The source box as a picture of its own (so that a copy within one picture reads the old pixels),
// with the pixels outside the source picture marked by alpha 0.
QImage SourceBox(const QImage& source, const QRect& box)
{
    QImage copy(box.size(), QImage::Format_ARGB32);
    // Starting transparent leaves the pixels of the box beyond the source picture at alpha 0.
    copy.fill(Qt::transparent);
    const QRect inside = box & source.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Alpha is forced to 255 so a copied pixel is never taken for one outside the picture,
            // whatever the source's own alpha.
            copy.setPixel(x - box.left(), y - box.top(), source.pixel(x, y) | 0xFF000000);
        }
    }
    return copy;
}

// Writes a prepared source picture at (x, y) through the raster operation; pixels the source does not
// have (alpha 0) are left alone when the operation reads the source.
template <typename Combine>
void Write(QImage& destination, const QPoint& at, const QImage& source, const QSize& size, Combine combine)
{
    // Only the part of the box inside the destination is visited; (x - at.x, y - at.y) then
    // indexes the source picture.
    const QRect box = QRect(at, size) & destination.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(destination.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            // A null source stands for an operation that does not read it: every pixel in the box
            // is written, with source colour 0.
            const QRgb s = source.isNull() ? 0xFF000000 : source.pixel(x - at.x(), y - at.y());
            if (qAlpha(s) == 0) {
                continue;
            }
            // The result is opaque whatever the combine returns; the destination is read as 32-bit
            // QRgb words, which the formats Prepared allows make possible.
            line[x] = 0xFF000000 | combine(s & ColourBits, line[x] & ColourBits);
        }
    }
}

bool Prepared(QImage* image)
{
    // A null pointer (no picture, as for a screen device context) fails; a null image passes, and
    // callers then skip drawing.
    if (!image) {
        return false;
    }
    // Other formats are converted to RGB32 in place so that scan lines can be read as 32-bit QRgb
    // words.
    if (!image->isNull() && image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied) {
        *image = image->convertToFormat(QImage::Format_RGB32);
    }
    return true;
}

uint32_t PatternOf(const GdiDc* dc)
{
    const uint32_t c = dc->brush->colour;
    // COLORREF is 0x00BBGGRR; swapping red and blue gives QRgb order, so red 0x000000FF becomes
    // 0x00FF0000.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

QRect Normalised(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Negative sizes count back from the corner: x 10 with width -4 gives left 6, width 4.
    return QRect(width < 0 ? x + width : x, height < 0 ? y + height : y, std::abs(width), std::abs(height));
}

bool RopCopy(GdiDc* destination, const QRect& target, const QImage& source, uint32_t rop)
{
    QImage* image = DcImage(destination);
    if (!Prepared(image)) {
        return false;
    }
    const uint32_t pattern = PatternOf(destination);
    if (!image->isNull()) {
        // For a null source Write still visits every pixel in the target, which pattern-only and
        // destination-only codes need.
        Write(*image, target.topLeft(), source, target.size(), [&](uint32_t s, uint32_t d) {
            return Ternary(rop, pattern, s, d);
        });
    }
    DcChanged(destination);
    return true;
}

const QImage* SourceImage(GdiDc* source)
{
    QImage* image = DcImage(source);
    // Null both for no picture and for an empty one, so callers treat both as nothing to read.
    return image && !image->isNull() ? image : nullptr;
}

// The common copy, painted in one go: presenting a whole window goes through here.
bool PlainCopy(GdiDc* destination,
               int32_t x,
               int32_t y,
               int32_t width,
               int32_t height,
               GdiDc* source,
               int32_t sourceX,
               int32_t sourceY)
{
    QImage* image = DcImage(destination);
    const QImage* picture = DcImage(source);
    if (!Prepared(image) || !picture) {
        return false;
    }
    // Clipping to the source picture keeps only pixels that exist there.
    const QRect from = QRect(sourceX, sourceY, width, height) & picture->rect();
    if (!from.isEmpty() && !image->isNull()) {
        // When source and destination share one picture, the box is copied first so an overlapping
        // move reads the old pixels.
        const QImage copy = picture == image ? picture->copy(from) : QImage();
        // The target moves by as much as the clipping did: sourceX -5 clipped to 0 moves the
        // target 5 pixels right, so each pixel keeps its place.
        const QPoint at(x + from.left() - sourceX, y + from.top() - sourceY);
        QPainter painter(image);
        // Source mode replaces destination pixels, alpha included, instead of blending over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (copy.isNull()) {
            painter.drawImage(at, *picture, from);
        } else {
            painter.drawImage(at, copy);
        }
    }
    DcChanged(destination);
    return true;
}

} // namespace

bool BitBlt(GdiDc* destination,
            int32_t x,
            int32_t y,
            int32_t width,
            int32_t height,
            GdiDc* source,
            int32_t sourceX,
            int32_t sourceY,
            uint32_t rop)
{
    // Negative sizes are refused here; only StretchBlt mirrors.
    if (!DcImage(destination) || width < 0 || height < 0) {
        return false;
    }
    // The painter path needs a source picture, so a null source fails there even though the header
    // allows one for other codes.
    if (rop == GdiRop::SrcCopy) {
        return PlainCopy(destination, x, y, width, height, source, sourceX, sourceY);
    }
    QImage box;
    if (UsesSource(rop)) {
        if (!DcImage(source)) {
            return false;
        }
        const QImage* picture = SourceImage(source);
        box = picture ? SourceBox(*picture, QRect(sourceX, sourceY, width, height)) : QImage();
        // An empty source picture or a zero-sized box succeeds without drawing and without
        // DcChanged.
        if (box.isNull()) {
            return true;
        }
    }
    // For codes that ignore the source, box stays null and Write treats every pixel as present.
    return RopCopy(destination, QRect(x, y, width, height), box, rop);
}

bool StretchBlt(GdiDc* destination,
                int32_t x,
                int32_t y,
                int32_t width,
                int32_t height,
                GdiDc* source,
                int32_t sourceX,
                int32_t sourceY,
                int32_t sourceWidth,
                int32_t sourceHeight,
                uint32_t rop)
{
    if (!DcImage(destination)) {
        return false;
    }
    const QRect target = Normalised(x, y, width, height);
    QImage box;
    if (UsesSource(rop)) {
        if (!DcImage(source)) {
            return false;
        }
        const QImage* picture = SourceImage(source);
        const QRect from = Normalised(sourceX, sourceY, sourceWidth, sourceHeight);
        // An empty source picture, target or source box succeeds without drawing.
        if (!picture || target.isEmpty() || from.isEmpty()) {
            return true;
        }
        // A flip happens when exactly one side is negative: width -10 with sourceWidth 10 flips,
        // while two negatives cancel out.
        const bool flipX = (width < 0) != (sourceWidth < 0);
        const bool flipY = (height < 0) != (sourceHeight < 0);
        // The box is mirrored before it is scaled to the target with nearest-pixel sampling
        // (FastTransformation).
        box = SourceBox(*picture, from)
                  .mirrored(flipX, flipY)
                  .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // Codes that ignore the source arrive with a null box and fill the normalised target.
    return RopCopy(destination, target, box, rop);
}

bool TransparentBlt(GdiDc* destination,
                    int32_t x,
                    int32_t y,
                    int32_t width,
                    int32_t height,
                    GdiDc* source,
                    int32_t sourceX,
                    int32_t sourceY,
                    int32_t sourceWidth,
                    int32_t sourceHeight,
                    uint32_t transparent)
{
    QImage* image = DcImage(destination);
    // Negative sizes are refused; zero sizes pass the checks and only mark the destination
    // changed.
    if (!Prepared(image) || !DcImage(source) || width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) {
        return false;
    }
    const QImage* picture = SourceImage(source);
    if (picture && width > 0 && height > 0 && sourceWidth > 0 && sourceHeight > 0 && !image->isNull()) {
        const QImage box = SourceBox(*picture, QRect(sourceX, sourceY, sourceWidth, sourceHeight))
                               .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The key is swapped from COLORREF into QRgb order like the brush colour and compared with
        // the source's colour bytes only.
        const uint32_t key = ((transparent & 0xFF) << 16) | (transparent & 0xFF00) | ((transparent >> 16) & 0xFF);
        // Key pixels return the destination unchanged; pixels outside the source picture are
        // skipped by Write.
        Write(*image, QPoint(x, y), box, box.size(), [key](uint32_t s, uint32_t d) { return s == key ? d : s; });
    }
    DcChanged(destination);
    return true;
}

bool AlphaBlend(GdiDc* destination,
                int32_t x,
                int32_t y,
                int32_t width,
                int32_t height,
                GdiDc* source,
                int32_t sourceX,
                int32_t sourceY,
                int32_t sourceWidth,
                int32_t sourceHeight,
                BlendFunction blend)
{
    QImage* image = DcImage(destination);
    const QImage* picture = DcImage(source);
    // Only source-over (BlendOp 0) with AlphaFormat 0 or 1 is accepted.
    if (!Prepared(image) || !picture || blend.BlendOp != 0 || blend.AlphaFormat > 1 || width < 0 || height < 0 ||
        sourceWidth < 0 || sourceHeight < 0) {
        return false;
    }
    const QRect from(sourceX, sourceY, sourceWidth, sourceHeight);
    // A box partly outside the source picture is refused; an empty one passes and draws nothing.
    if (!picture->rect().contains(from) && !from.isEmpty()) {
        return false;
    }
    if (width > 0 && height > 0 && !from.isEmpty() && !image->isNull()) {
        // The box is read in premultiplied form, so an opaque source keeps its colours and a
        // source with per-pixel alpha carries channels already scaled by that alpha.
        const QImage box = picture->copy(from)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                               .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const int constant = blend.SourceConstantAlpha;
        const QRect area = QRect(x, y, width, height) & image->rect();
        for (int row = area.top(); row <= area.bottom(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(image->scanLine(row));
            for (int column = area.left(); column <= area.right(); ++column) {
                const QRgb s = box.pixel(column - x, row - y);
                const QRgb d = line[column];
                // Source over: the source weighs constant / 255, times its own alpha when it has one.
                const int sourceAlpha = blend.AlphaFormat == 1 ? qAlpha(s) * constant / 255 : constant;
                const auto channel = [&](int sc, int dc) {
                    // Source channels are scaled only by the constant, since any per-pixel alpha
                    // is already in them; the destination keeps 255 - sourceAlpha, and +127
                    // rounds. Constant 128, AlphaFormat 0, source 255 over 0: (255 × 128 + 127) /
                    // 255 = 128.
                    return (sc * constant + dc * (255 - sourceAlpha) + 127) / 255;
                };
                // The result is written opaque; the destination's own alpha is not kept.
                line[column] =
                    qRgb(channel(qRed(s), qRed(d)), channel(qGreen(s), qGreen(d)), channel(qBlue(s), qBlue(d)));
            }
        }
    }
    DcChanged(destination);
    return true;
}

int64_t DibStride(int32_t width, int32_t bitCount)
{
    // Bits are rounded up to whole 32-bit words: width 3 at 24 bits is 72 bits, 3 words, 12 bytes.
    return ((static_cast<int64_t>(width) * bitCount + 31) / 32) * 4;
}

int32_t
GetDIBits(GdiDc* dc, GdiBitmap* bitmap, uint32_t start, uint32_t lines, void* bits, BitmapInfoHeader* info, uint32_t)
{
    // A header shorter than BitmapInfoHeader is refused.
    if (!dc || !bitmap || !info || info->biSize < sizeof(BitmapInfoHeader)) {
        return 0;
    }
    const QImage& image = bitmap->image;
    // A null bits pointer asks only for the format, described at 32 bits whatever the bitmap
    // holds.
    if (!bits) {
        info->biWidth = image.width();
        info->biHeight = image.height();
        info->biPlanes = 1;
        info->biBitCount = 32;
        info->biCompression = 0;
        // 10 × 5 pixels gives 40-byte rows and 200 bytes.
        info->biSizeImage = static_cast<uint32_t>(DibStride(image.width(), 32) * image.height());
        info->biXPelsPerMeter = 0;
        info->biYPelsPerMeter = 0;
        info->biClrUsed = 0;
        info->biClrImportant = 0;
        return image.height();
    }
    const int32_t bitCount = info->biBitCount;
    // Only uncompressed 24- and 32-bit rows are written; a start at or past the bitmap's height
    // fails.
    if ((bitCount != 32 && bitCount != 24) || info->biCompression != 0 || info->biWidth <= 0 ||
        start >= static_cast<uint32_t>(image.height())) {
        return 0;
    }
    const int64_t stride = DibStride(info->biWidth, bitCount);
    const uint32_t rows = std::min<uint32_t>(lines, image.height() - start);
    // Columns beyond the bitmap's width are left untouched in bits, as is each row's padding.
    const int columns = std::min(info->biWidth, image.width());
    auto* out = static_cast<uint8_t*>(bits);
    for (uint32_t i = 0; i < rows; ++i) {
        // A positive header height means bottom-up rows, so start 0 is the bitmap's last row.
        const int32_t row =
            info->biHeight > 0 ? image.height() - 1 - static_cast<int32_t>(start + i) : static_cast<int32_t>(start + i);
        uint8_t* target = out + i * stride;
        for (int x = 0; x < columns; ++x) {
            const QRgb pixel = image.pixel(x, row);
            // Each pixel takes 3 or 4 bytes in blue, green, red order.
            uint8_t* p = target + x * (bitCount / 8);
            p[0] = static_cast<uint8_t>(qBlue(pixel));
            p[1] = static_cast<uint8_t>(qGreen(pixel));
            p[2] = static_cast<uint8_t>(qRed(pixel));
            if (bitCount == 32) {
                p[3] = 0;
            }
        }
    }
    return static_cast<int32_t>(rows);
}

int32_t SetDIBits(
    GdiDc*, GdiBitmap* bitmap, uint32_t start, uint32_t lines, const void* bits, const BitmapInfoHeader* info, uint32_t)
{
    // A bitmap with a null image is refused, unlike in GetDIBits, which only reads it.
    if (!bitmap || !bits || !info || info->biSize < sizeof(BitmapInfoHeader) || bitmap->image.isNull()) {
        return 0;
    }
    QImage& image = bitmap->image;
    const int32_t bitCount = info->biBitCount;
    if ((bitCount != 32 && bitCount != 24) || info->biCompression != 0 || info->biWidth <= 0 ||
        start >= static_cast<uint32_t>(image.height())) {
        return 0;
    }
    const int64_t stride = DibStride(info->biWidth, bitCount);
    const uint32_t rows = std::min<uint32_t>(lines, image.height() - start);
    const int columns = std::min(info->biWidth, image.width());
    const auto* in = static_cast<const uint8_t*>(bits);
    for (uint32_t i = 0; i < rows; ++i) {
        const int32_t row =
            info->biHeight > 0 ? image.height() - 1 - static_cast<int32_t>(start + i) : static_cast<int32_t>(start + i);
        const uint8_t* source = in + i * stride;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 0; x < columns; ++x) {
            const uint8_t* p = source + x * (bitCount / 8);
            // The fourth byte of a 32-bit pixel is ignored and every pixel is written opaque.
            line[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    return static_cast<int32_t>(rows);
}
