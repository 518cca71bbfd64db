#pragma once

#include <QString>

// The one printer layer of the counter's printouts (vouchers, receipts, handover sheets, reports). Every
// position is in tenths of a millimetre from the paper's top left corner (a full page, portrait), and a
// text is drawn with its own top left corner there. A job goes to the default printer without a dialog;
// without a printer, or with no job open, every call prints nothing and shows nothing. Window thread only.
class PrinterUnit
{
public:
    enum class PenStyle {
        Solid,
        Dashed,
    };

    virtual ~PrinterUnit() = default;

    // Opens a job on a custom page of `width` by `height`; font and pen start at the unit's defaults
    // (the printer's default face at 9 points, a solid pen).
    virtual void BeginJob(int width, int height) = 0;
    // The face (empty keeps the current one) and size in points of the texts that follow.
    virtual void SetFont(const QString& face, double points) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    // A text whose CR LF (or LF) breaks give lines one line height apart, all starting at `x`.
    virtual void PrintText(int x, int y, const QString& text) = 0;
    virtual void PrintLine(int x1, int y1, int x2, int y2) = 0;
    // How wide the longest line of `text` prints in the current font, in tenths of a millimetre (rounded
    // up); 0 while no job is open, since nothing prints then.
    virtual int TextWidth(const QString& text) const = 0;
    // Ends the job and sends the page.
    virtual void EndJob() = 0;
};
