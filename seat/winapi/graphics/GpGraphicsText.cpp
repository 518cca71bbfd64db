/*
 * GDI+ string drawing, measuring and font queries are carried out with Qt's text engine. Prepare
 * turns the shared arguments (text, font, layout rectangle, format) into a Laid bundle: a Qt font
 * sized for the graphics' vertical resolution, Qt alignment flags, a layout box whose zero sides
 * become unbounded, and text elided when the format asks for it. GdipDrawString hands that bundle
 * to QPainter::drawText, and GdipMeasureString to QFontMetricsF. GdipMeasureCharacterRanges lays
 * it out with QTextLayout through LayOut and turns each format range into a region.
 * GdipDrawDriverString skips layout and places glyphs itself; the remaining functions report a
 * font's line height, fill a LogFontA, or build a font from a device context's selected font.
 */
#include "seat/winapi/graphics/GpGraphicsText.h"

#include <cmath>
#include <cstring>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "common/GbkCodec.h"
#include "seat/winapi/fonts/FontSupport.h"
#include "seat/winapi/fonts/GdiFont.h"
#include "seat/winapi/fonts/GpFont.h"
#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/graphics/GpBrush.h"
#include "seat/winapi/graphics/GpGraphics.h"
#include "seat/winapi/graphics/GpPainter.h"
#include "seat/winapi/graphics/GpStringFormat.h"
#include "seat/winapi/regions/GpPath.h"
#include "seat/winapi/regions/GpRegion.h"
#include "seat/winapi/regions/GpShapes.h"

namespace {

// The side length in pixels given to a layout side of zero or less; it is large enough that text
// never wraps or clips against it.
constexpr qreal Unlimited = 1e6;

// The face name as GBK, cut on a character boundary so that it fits with its terminator.
void WriteFaceName(const QString& name, char (&face)[32])
{
    // Zeroing first leaves every byte past the copied name at zero, so the name is always
    // terminated.
    std::memset(face, 0, sizeof face);
    QByteArray encoded;
    for (const QChar c : name) {
        // Characters are encoded one at a time, so a multi-byte GBK character is kept whole or
        // dropped whole. With a limit of 32 and 30 bytes kept, a two-byte character would reach 32
        // and stops the loop. The memcpy relies on GpFaceNameLimit not exceeding the 32-byte
        // array.
        const QByteArray next = encoded + Gbk::Encode(QString(c));
        if (next.size() >= GpFaceNameLimit) {
            break;
        }
        encoded = next;
    }
    std::memcpy(face, encoded.constData(), static_cast<size_t>(encoded.size()));
}

QString TextOf(const char16_t* text, int32_t length)
{
    // A length of -1 reads up to the terminating zero (Prepare and GdipDrawDriverString reject
    // anything lower); 0 gives an empty string.
    return length < 0 ? QString::fromUtf16(text) : QString::fromUtf16(text, length);
}

// The box Qt lays the text out in: a side of zero is unlimited, placed so that the alignment still
// holds around the layout's corner.
QRectF LayoutBox(const GpRectF& layout, int flags)
{
    // The box is moved so the anchor keeps its meaning: layout X 10, width 0 and centred gives
    // left 10 − 500000 and width 1e6, so the centre stays at 10; right-aligned puts the right edge
    // at 10; left-aligned leaves it at 10.
    QRectF box = ToQ(layout);
    if (box.width() <= 0) {
        box.setWidth(Unlimited);
        if (flags & Qt::AlignHCenter) {
            box.moveLeft(layout.X - Unlimited / 2);
        } else if (flags & Qt::AlignRight) {
            box.moveLeft(layout.X - Unlimited);
        }
    }
    // Same placement vertically: centred text is centred on layout Y, and bottom-aligned text ends
    // at layout Y.
    if (box.height() <= 0) {
        box.setHeight(Unlimited);
        if (flags & Qt::AlignVCenter) {
            box.moveTop(layout.Y - Unlimited / 2);
        } else if (flags & Qt::AlignBottom) {
            box.moveTop(layout.Y - Unlimited);
        }
    }
    return box;
}

// Everything Prepare derives from the caller's arguments, shared by the draw, measure and range
// functions so that all three see the same font, flags, box and text.
struct Laid
{
    QString text;
    QRectF box;
    int flags = 0;
    QFont font;
};

GpStatus Prepare(GpGraphics* graphics,
                 const char16_t* text,
                 int32_t length,
                 const GpFont* font,
                 const GpRectF* layout,
                 const GpStringFormat* format,
                 Laid* laid)
{
    // Arguments are checked before the GUI check, so bad input reports InvalidParameter even when
    // no GUI application exists.
    if (!graphics || !text || !font || !layout || length < -1) {
        return GpStatus::InvalidParameter;
    }
    if (!HasGuiApplication()) {
        return GpStatus::GdiplusNotInitialized;
    }
    // The font is sized at the graphics' vertical resolution only; dpiX plays no part here.
    laid->font = GpFontToQFont(*font, graphics->dpiY);
    laid->flags = StringFormatQtFlags(format);
    laid->text = TextOf(text, length);
    laid->box = LayoutBox(*layout, laid->flags);
    // With no width there is nothing to wrap against, and clearing the flag also makes LayOut use
    // NoWrap and lets eliding be skipped below.
    if (layout->Width <= 0) {
        laid->flags &= ~Qt::TextWordWrap;
    }
    // A zero side means the caller gave no bound in that direction, so nothing is clipped.
    if (layout->Width <= 0 || layout->Height <= 0) {
        laid->flags |= Qt::TextDontClip;
    }
    const Qt::TextElideMode elide = StringFormatElideMode(format);
    // Only a single line with a real width is elided. The elided string replaces the text for
    // every later step, so measuring and range lookup work on the shortened text.
    if (elide != Qt::ElideNone && layout->Width > 0 && !(laid->flags & Qt::TextWordWrap)) {
        laid->text = QFontMetricsF(laid->font).elidedText(laid->text, elide, layout->Width, laid->flags);
    }
    return GpStatus::Ok;
}

// The text laid out in lines as the format wraps it, from the layout's top.
void LayOut(QTextLayout& textLayout, const Laid& laid, const GpStringFormat* format, qreal width)
{
    // The format's own wrap mode is kept unless Prepare cleared TextWordWrap.
    QTextOption option = StringFormatTextOption(format);
    if (!(laid.flags & Qt::TextWordWrap)) {
        option.setWrapMode(QTextOption::NoWrap);
    }
    textLayout.setTextOption(option);
    textLayout.beginLayout();
    qreal y = 0;
    // Each line gets the full width and starts where the previous one ended, with y counting from
    // 0; callers add the layout's corner themselves.
    for (QTextLine line = textLayout.createLine(); line.isValid(); line = textLayout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    textLayout.endLayout();
}

} // namespace

GpStatus GdipDrawString(GpGraphics* graphics,
                        const char16_t* text,
                        int32_t length,
                        const GpFont* font,
                        const GpRectF* layout,
                        const GpStringFormat* format,
                        const GpBrush* brush)
{
    Laid laid;
    // The brush is checked here because Prepare never sees it; a null brush returns before any
    // other argument is checked.
    GpStatus status = brush ? Prepare(graphics, text, length, font, layout, format, &laid) : GpStatus::InvalidParameter;
    if (status != GpStatus::Ok) {
        return status;
    }
    GpPainter painter(graphics);
    // Empty text draws nothing but still returns the painter's status. The pen carries the brush
    // because drawText paints glyphs with the pen; width 0 makes it cosmetic.
    if (painter.Status() == GpStatus::Ok && painter.IsDrawing() && !laid.text.isEmpty()) {
        QPainter& p = painter.Painter();
        p.setFont(laid.font);
        p.setPen(QPen(GpQBrush(*brush), 0));
        p.drawText(laid.box, laid.flags, laid.text);
    }
    return painter.Status();
}

GpStatus GdipMeasureString(GpGraphics* graphics,
                           const char16_t* text,
                           int32_t length,
                           const GpFont* font,
                           const GpRectF* layout,
                           const GpStringFormat* format,
                           GpRectF* bounding,
                           int32_t* codepointsFitted,
                           int32_t* linesFilled)
{
    Laid laid;
    GpStatus status =
        bounding ? Prepare(graphics, text, length, font, layout, format, &laid) : GpStatus::InvalidParameter;
    if (status != GpStatus::Ok) {
        return status;
    }
    const QFontMetricsF metrics(laid.font);
    // Qt measures within the same box and flags used for drawing, so the result reflects wrapping,
    // alignment and the unbounded sides.
    QRectF box = metrics.boundingRect(laid.box, laid.flags, laid.text);
    // Empty text is reported as a zero-sized rectangle at the layout's corner instead of whatever
    // Qt returns for it.
    if (laid.text.isEmpty()) {
        box = QRectF(layout->X, layout->Y, 0, 0);
    }
    *bounding = GpRectF{static_cast<float>(box.x()),
                        static_cast<float>(box.y()),
                        static_cast<float>(box.width()),
                        static_cast<float>(box.height())};
    // This is the UTF-16 length of the text after any eliding, not a count of how much fitted
    // inside the layout.
    if (codepointsFitted) {
        *codepointsFitted = static_cast<int32_t>(laid.text.size());
    }
    // Lines are estimated from the measured height: 45 pixels at a line spacing of 15 gives 3.
    // Non-empty text always counts at least 1.
    if (linesFilled) {
        *linesFilled = laid.text.isEmpty()
                           ? 0
                           : std::max(1, static_cast<int32_t>(std::lround(box.height() / metrics.lineSpacing())));
    }
    return GpStatus::Ok;
}

GpStatus GdipMeasureCharacterRanges(GpGraphics* graphics,
                                    const char16_t* text,
                                    int32_t length,
                                    const GpFont* font,
                                    const GpRectF* layout,
                                    const GpStringFormat* format,
                                    int32_t regionCount,
                                    GpRegion** regions)
{
    // There must be a region for every format range; any extra regions are cleared to empty paths
    // below.
    if (!format || !regions || regionCount < static_cast<int32_t>(format->ranges.size())) {
        return GpStatus::InvalidParameter;
    }
    // Every region is checked before any is written, so a failure leaves all of them unchanged.
    for (int32_t i = 0; i < regionCount; ++i) {
        if (!regions[i]) {
            return GpStatus::InvalidParameter;
        }
    }
    Laid laid;
    const GpStatus status = Prepare(graphics, text, length, font, layout, format, &laid);
    if (status != GpStatus::Ok) {
        return status;
    }
    QTextLayout textLayout(laid.text, laid.font);
    LayOut(textLayout, laid, format, layout->Width > 0 ? layout->Width : Unlimited);
    for (int32_t i = 0; i < regionCount; ++i) {
        QPainterPath area;
        if (i < static_cast<int32_t>(format->ranges.size())) {
            // The range is clamped to the text: First 3 and Length 4 on a 5-unit text give units 3
            // to 5.
            const int first = std::max(0, format->ranges[i].First);
            const int last = std::min(static_cast<int>(laid.text.size()), first + format->ranges[i].Length);
            for (int n = 0; n < textLayout.lineCount(); ++n) {
                const QTextLine line = textLayout.lineAt(n);
                // The range is intersected with each line, so a range that wraps yields one
                // rectangle per line it touches.
                const int from = std::max(first, line.textStart());
                const int to = std::min(last, line.textStart() + line.textLength());
                if (from >= to) {
                    continue;
                }
                // The x positions can run right to left, so min and abs keep the rectangle's width
                // positive.
                const qreal x1 = line.cursorToX(from);
                const qreal x2 = line.cursorToX(to);
                area.addRect(
                    QRectF(layout->X + std::min(x1, x2), layout->Y + line.y(), std::abs(x2 - x1), line.height()));
            }
        }
        // Each region is overwritten as a finite path; simplified merges the per-line rectangles
        // that overlap.
        regions[i]->infinite = false;
        regions[i]->path = area.simplified();
    }
    return GpStatus::Ok;
}

GpStatus GdipDrawDriverString(GpGraphics* graphics,
                              const char16_t* text,
                              int32_t length,
                              const GpFont* font,
                              const GpBrush* brush,
                              const GpPointF* positions,
                              int32_t flags,
                              const GpMatrix* matrix)
{
    // positions is required in both modes, because RealizedAdvance still reads positions[0].
    if (!graphics || !text || !font || !brush || !positions || length < -1) {
        return GpStatus::InvalidParameter;
    }
    if (!HasGuiApplication()) {
        return GpStatus::GdiplusNotInitialized;
    }
    const QString characters = TextOf(text, length);
    const QRawFont raw = QRawFont::fromFont(GpFontToQFont(*font, graphics->dpiY));
    QList<quint32> glyphs;
    // CmapLookup maps characters to glyph ids through the font; without it, each UTF-16 unit is
    // taken as a glyph index already.
    if (flags & GpDriverStringOptions::CmapLookup) {
        glyphs = raw.glyphIndexesForString(characters);
    } else {
        for (const QChar unit : characters) {
            glyphs.append(unit.unicode());
        }
    }
    QList<QPointF> placed;
    // Only the first position is used: starting at (10,20) with advances of 7 and 8 places glyphs
    // at x 10, 17 and 25. Otherwise positions must hold one entry per glyph.
    if (flags & GpDriverStringOptions::RealizedAdvance) {
        QPointF pen = ToQ(positions[0]);
        for (const QPointF advance : raw.advancesForGlyphIndexes(glyphs)) {
            placed.append(pen);
            pen += advance;
        }
    } else {
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            placed.append(ToQ(positions[i]));
        }
    }
    GpPainter painter(graphics);
    if (painter.Status() == GpStatus::Ok && painter.IsDrawing() && !glyphs.isEmpty()) {
        QPainter& p = painter.Painter();
        // The matrix is combined with the painter's current transform rather than replacing it.
        if (matrix) {
            p.setTransform(matrix->transform, true);
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(placed);
        p.setPen(QPen(GpQBrush(*brush), 0));
        // The glyph positions are absolute, so the run is drawn from the origin.
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    return painter.Status();
}

GpStatus GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, float* height)
{
    if (!font || !height) {
        return GpStatus::InvalidParameter;
    }
    FamilyMetrics metrics;
    const GpStatus status = MetricsOf(font->qtFamily, font->style, &metrics);
    if (status != GpStatus::Ok) {
        return status;
    }
    // Without a graphics the font's own size is used as is. The height is size × lineSpacing /
    // emHeight: a 16-pixel em with spacing 2355 over an em of 2048 gives about 18.4.
    const double size = graphics ? GpFontEmPixels(*font, graphics->dpiY) : font->size;
    *height = static_cast<float>(size * metrics.lineSpacing / metrics.emHeight);
    return GpStatus::Ok;
}

GpStatus GdipGetLogFontA(GpFont* font, GpGraphics* graphics, LogFontA* logFont)
{
    if (!font || !graphics || !logFont) {
        return GpStatus::InvalidParameter;
    }
    *logFont = LogFontA();
    // A negative lfHeight gives the em height rather than the cell height, following the LOGFONT
    // convention.
    logFont->lfHeight = -static_cast<int32_t>(std::lround(GpFontEmPixels(*font, graphics->dpiY)));
    // 700 and 400 are the standard LOGFONT weights for bold and normal.
    logFont->lfWeight = font->style & GpFontStyle::Bold ? 700 : 400;
    logFont->lfItalic = font->style & GpFontStyle::Italic ? 1 : 0;
    logFont->lfUnderline = font->style & GpFontStyle::Underline ? 1 : 0;
    logFont->lfStrikeOut = font->style & GpFontStyle::Strikeout ? 1 : 0;
    logFont->lfCharSet = 1; // default character set
    WriteFaceName(font->familyName, logFont->lfFaceName);
    return GpStatus::Ok;
}

GpStatus GdipCreateFontFromDC(GdiDc* dc, GpFont** font)
{
    // The output is cleared before the device context is checked, so those failures leave a null
    // font behind.
    if (!font) {
        return GpStatus::InvalidParameter;
    }
    *font = nullptr;
    if (!dc || !dc->font) {
        return GpStatus::InvalidParameter;
    }
    // The font is built from the LOGFONT kept with the device context's selected font, so it
    // matches what that context draws with.
    return GdipCreateFontFromLogfontA(dc, &dc->font->logFont, font);
}
