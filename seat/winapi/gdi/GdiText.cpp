/*
 * Draws and measures GDI text on a device context with Qt. DrawTextExA decodes GBK bytes and
 * DrawShadowText takes UTF-16, and both pass through DrawInBox. DrawInBox turns the format bits
 * into Qt alignment and wrap flags and builds a QFont from the selected font's LOGFONT. It then
 * measures the text and either reports the size for CalcRect or paints the background, the shadow
 * and the text. CreateFontA only packs its arguments into a LOGFONT for CreateFontIndirectA.
 */
#include "seat/winapi/gdi/GdiText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <QFontMetricsF>
#include <QPainter>

#include "common/GbkCodec.h"
#include "seat/winapi/fonts/LogicalFont.h"

namespace {

struct Shadow
{
    uint32_t colour = 0;
    QPoint offset;
};

int QtFlags(uint32_t format)
{
    int flags = 0;
    // Right wins over Center; with neither bit set the text is left-aligned.
    if (format & DrawTextFormat::Right) {
        flags |= Qt::AlignRight;
    } else if (format & DrawTextFormat::Center) {
        flags |= Qt::AlignHCenter;
    } else {
        flags |= Qt::AlignLeft;
    }
    // Vertical placement applies to single lines only, as in GDI.
    if ((format & DrawTextFormat::SingleLine) && (format & DrawTextFormat::Bottom)) {
        flags |= Qt::AlignBottom;
    } else if ((format & DrawTextFormat::SingleLine) && (format & DrawTextFormat::VCenter)) {
        flags |= Qt::AlignVCenter;
    } else {
        flags |= Qt::AlignTop;
    }
    // SingleLine turns word wrapping off even when WordBreak is also set.
    if (format & DrawTextFormat::SingleLine) {
        flags |= Qt::TextSingleLine;
    } else if (format & DrawTextFormat::WordBreak) {
        flags |= Qt::TextWordWrap;
    }
    if (format & DrawTextFormat::ExpandTabs) {
        flags |= Qt::TextExpandTabs;
    }
    if (!(format & DrawTextFormat::NoPrefix)) {
        // Without NoPrefix an ampersand is not shown; it underlines the character after it.
        flags |= Qt::TextShowMnemonic;
    }
    return flags;
}

int32_t DrawInBox(GdiDc* dc, const QString& text, WinRect* rect, uint32_t format, std::optional<Shadow> shadow)
{
    if (!dc || !rect) {
        return 0;
    }
    QImage* image = DcImage(dc);
    // Measuring needs no picture, so CalcRect works even on the screen's device context.
    if (!image && !(format & DrawTextFormat::CalcRect)) {
        return 0;
    }
    const QFont font = GdiQFont(dc->font->logFont);
    const QFontMetricsF metrics(font);
    const int flags = QtFlags(format);
    const QRectF box(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom));
    QString shown = text;
    // Eliding applies to single lines only: the text is cut short with an ellipsis to fit the
    // box's width.
    if ((format & DrawTextFormat::EndEllipsis) && (format & DrawTextFormat::SingleLine)) {
        shown = metrics.elidedText(text, Qt::ElideRight, box.width(), flags);
    }
    // With word wrap the width is fixed to the box's and the height is left open; otherwise both
    // are open, so the measure is the text's own size.
    const QRectF limits = (flags & Qt::TextWordWrap) ? QRectF(box.topLeft(), QSizeF(box.width(), 1e6))
                                                     : QRectF(box.topLeft(), QSizeF(1e6, 1e6));
    // Horizontal alignment is dropped for measuring, so the measured box starts at the left edge,
    // as CalcRect reports it.
    const QRectF needed = metrics.boundingRect(limits, flags & ~(Qt::AlignHCenter | Qt::AlignRight), shown);
    // Rounded up and never below 1, so empty text still reports a height of 1.
    const int32_t height = std::max(1, static_cast<int32_t>(std::ceil(needed.height())));
    if (format & DrawTextFormat::CalcRect) {
        // CalcRect moves only right and bottom; left and top stay where the caller put them.
        rect->right = rect->left + static_cast<int32_t>(std::ceil(needed.width()));
        rect->bottom = rect->top + height;
        return height;
    }
    if (!image->isNull()) {
        QPainter painter(image);
        painter.setFont(font);
        if (!(format & DrawTextFormat::NoClip)) {
            painter.setClipRect(box);
        }
        const int angle = dc->font->logFont.lfEscapement;
        if (angle != 0) {
            painter.translate(box.topLeft());
            // lfEscapement is in tenths of a degree counter-clockwise, while Qt turns clockwise
            // for positive angles: 900 gives -90, so the text runs upward, turned about the box's
            // top-left corner.
            painter.rotate(-angle / 10.0);
            painter.translate(-box.topLeft());
        }
        if (dc->backMode == GdiBackMode::Opaque) {
            // Only the text's own bounding box gets the background colour, not the whole box.
            painter.fillRect(painter.boundingRect(box, flags, shown), ColorRefToQColor(dc->backColour));
        }
        // The shadow is drawn first, shifted by its offset, so the text lies over it.
        if (shadow) {
            painter.setPen(ColorRefToQColor(shadow->colour));
            painter.drawText(box.translated(shadow->offset), flags, shown);
        }
        painter.setPen(ColorRefToQColor(dc->textColour));
        painter.drawText(box, flags, shown);
    }
    DcChanged(dc);
    // The height is returned even when the picture was null and nothing was drawn.
    return height;
}

} // namespace

GdiFont* CreateFontA(int32_t height,
                     int32_t width,
                     int32_t escapement,
                     int32_t orientation,
                     int32_t weight,
                     uint32_t italic,
                     uint32_t underline,
                     uint32_t strikeOut,
                     uint32_t charSet,
                     uint32_t outPrecision,
                     uint32_t clipPrecision,
                     uint32_t quality,
                     uint32_t pitchAndFamily,
                     const char* faceName)
{
    LogFontA logFont;
    logFont.lfHeight = height;
    logFont.lfWidth = width;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = orientation;
    logFont.lfWeight = weight;
    logFont.lfItalic = static_cast<uint8_t>(italic);
    logFont.lfUnderline = static_cast<uint8_t>(underline);
    logFont.lfStrikeOut = static_cast<uint8_t>(strikeOut);
    logFont.lfCharSet = static_cast<uint8_t>(charSet);
    logFont.lfOutPrecision = static_cast<uint8_t>(outPrecision);
    logFont.lfClipPrecision = static_cast<uint8_t>(clipPrecision);
    logFont.lfQuality = static_cast<uint8_t>(quality);
    logFont.lfPitchAndFamily = static_cast<uint8_t>(pitchAndFamily);
    if (faceName) {
        // Copies at most one byte less than the field's size, so a long face name is cut short.
        std::strncpy(logFont.lfFaceName, faceName, sizeof logFont.lfFaceName - 1);
    }
    return CreateFontIndirectA(&logFont);
}

QFont GdiQFont(const LogFontA& logFont)
{
    LogicalFont logical;
    // A LOGFONT that ReadLogFont rejects falls back to Qt's default font at 12 pixels.
    if (!ReadLogFont(logFont, &logical)) {
        QFont font;
        font.setPixelSize(12);
        return font;
    }
    return LogicalQFont(logical);
}

int32_t DrawTextExA(GdiDc* dc, const char* text, int32_t length, WinRect* rect, uint32_t format, void*)
{
    if (!text) {
        return 0;
    }
    // A negative length means the text runs up to its terminating zero byte.
    const qsizetype size = length < 0 ? static_cast<qsizetype>(std::strlen(text)) : length;
    return DrawInBox(dc, Gbk::Decode(QByteArray(text, size)), rect, format, std::nullopt);
}

int32_t DrawShadowText(GdiDc* dc,
                       const char16_t* text,
                       uint32_t count,
                       WinRect* rect,
                       uint32_t format,
                       uint32_t textColour,
                       uint32_t shadowColour,
                       int32_t xOffset,
                       int32_t yOffset)
{
    if (!dc || !text) {
        return 0;
    }
    // The text colour is set for this call only and put back afterwards, so the device context's
    // colour is the same after return.
    const uint32_t previous = SetTextColor(dc, textColour);
    const int32_t result = DrawInBox(dc,
                                     QString::fromUtf16(text, static_cast<qsizetype>(count)),
                                     rect,
                                     format,
                                     Shadow{shadowColour & 0x00FFFFFF, QPoint(xOffset, yOffset)});
    SetTextColor(dc, previous);
    return result;
}
