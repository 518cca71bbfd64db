/*
 * Picks the marquee widget: the browser view when built with web support and preferred, otherwise
 * the rich-text view.
 */
#include "seat/app/window/MarqueeView.h"

#include "seat/app/window/MarqueeTextView.h"
#ifdef SEAT_WEB_MARQUEE
#include "seat/app/window/MarqueeWebView.h"
#endif

MarqueeView* CreateMarqueeView(QWidget* parent, bool preferBrowser)
{
#ifdef SEAT_WEB_MARQUEE
    if (preferBrowser)
        return new MarqueeWebView(parent);
#else
    Q_UNUSED(preferBrowser);
#endif
    return new MarqueeTextView(parent);
}
