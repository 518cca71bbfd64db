/*
 * Turns a Qt pop-up into a frameless, self-painted notice that slides up from below the bottom
 * edge of the screen. Attach creates the frame as a named child object of the pop-up. On every
 * message, NoticePopupProc finds the frame by that name and sends paint, mouse and size messages
 * to PaintNoticePopup, the shared MainWindowMouse and the caption button layout. The constructor
 * parks the pop-up just below the screen. The event filter waits for the first Show, takes the
 * target top from the work area and starts a 1 ms timer whose Step moves the pop-up up. Painting
 * uses the main skin's background and logo with the pop-up's own fonts.
 */
#include "seat/app/skin/NoticePopupFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "common/GbkCodec.h"
#include "seat/app/skin/SkinColours.h"
#include "seat/graphics/drawing/LinearGradientBrush.h"
#include "seat/graphics/drawing/SolidBrush.h"
#include "seat/graphics/shadow/ShadowWindow.h"
#include "seat/graphics/surface/Surface.h"
#include "seat/graphics/text/StringFormat.h"

namespace {

QString LabelText(const QWidget* popup, const char* name)
{
    // Labels are found by object name anywhere below the pop-up; a missing label gives an empty
    // text.
    const auto* label = popup->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

QRect Screen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 by 768 screen is assumed, so placement still gets numbers.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

NoticePopupFrame*
NoticePopupFrame::Attach(QWidget* popup, MainSkin& mainSkin, const QString& programFolder, bool castShadow)
{
    // A null pop-up gives no frame. Otherwise the pop-up owns the frame as its QObject parent and
    // deletes it with itself, so callers need not keep the pointer.
    return popup ? new NoticePopupFrame(popup, mainSkin, programFolder, castShadow) : nullptr;
}

NoticePopupFrame::NoticePopupFrame(QWidget* popup, MainSkin& mainSkin, const QString& programFolder, bool castShadow)
    : QObject(popup), m_popup(popup), m_mainSkin(mainSkin)
{
    // NoticePopupProc finds the frame by this name among the pop-up's direct children, so the name
    // must be set before the window is subclassed.
    setObjectName(QStringLiteral("NoticePopupFrame"));
    popup->setWindowFlag(Qt::FramelessWindowHint);
    for (QLabel* label : popup->findChildren<QLabel*>())
        label->hide(); // the texts are painted; the labels keep them
    // Just below the screen, at its right edge.
    const QRect screen = Screen();
    // Example: a 1920-pixel-wide screen and a 300-pixel pop-up give column 1615. The top equals
    // the screen height, so the pop-up starts fully out of sight.
    m_left = screen.width() - popup->width() - 5;
    m_top = screen.height();
    popup->move(m_left, m_top);

    m_own.programFolder = programFolder;
    // When the first family cannot be created the second is tried; both fonts are built from
    // whichever family was created.
    if (!m_own.family.CreateFontFamilyFromName(Gbk::Encode(QStringLiteral("微软雅黑"))))
        m_own.family.CreateFontFamilyFromName(Gbk::Encode(QStringLiteral("宋体")));
    m_own.titleFont.CreateFontFromFamily(m_own.family, 12, 1, 0);
    m_own.textFont.CreateFontFromFamily(m_own.family, 12, 0, 0);
    AddCaptionButton(m_popupCaptionButtons,
                     programFolder,
                     QStringLiteral("/skin/关闭_正常.png"),
                     QStringLiteral("/skin/关闭_点燃.png"),
                     QStringLiteral("/skin/关闭_按下.png"));
    // With the single close button the box lies at x = width − 39, e.g. 261 in a 300-pixel pop-up.
    LayoutPopupCaptionButtons(popup->width());

    MainWindowActions actions;
    actions.paintNow = [this] { PaintNoticePopup(); };
    actions.invalidate = [this] { m_popup->update(); };
    actions.startSystemMove = [this] {
        if (m_popup->windowHandle())
            m_popup->windowHandle()->startSystemMove();
    };
    // Only index 1 closes the pop-up; every other index is ignored.
    actions.clickButton = [this](int32_t index) {
        if (index == 1)
            m_popup->close();
    };
    // The mouse handler gets an empty tab list, since the pop-up has no navigation tabs.
    m_mouse = std::make_unique<MainWindowMouse>(m_popupCaptionButtons, m_noTabs, std::move(actions));
    // The procedure is installed only after m_mouse exists, because it forwards mouse messages to
    // it.
    m_subclass.SubclassWindow(popup, &NoticePopupFrame::NoticePopupProc);
    if (castShadow)
        AttachShadow(popup);

    // The slide is the pop-up's own: it stops when the pop-up goes, and nothing moves it afterwards.
    m_slide = new QTimer(this);
    // The speed comes from the 10-pixel step in Step; the 1 ms interval only asks for steps as
    // often as the timer allows.
    m_slide->setInterval(1);
    connect(m_slide, &QTimer::timeout, this, &NoticePopupFrame::Step);
    // The filter is installed last, once the timer exists, because the Show handler starts it.
    popup->installEventFilter(this);
}

NoticePopupFrame::~NoticePopupFrame() = default;

void NoticePopupFrame::LayoutPopupCaptionButtons(int32_t width)
{
    LayoutCaptionButtons(m_popupCaptionButtons, width);
}

void NoticePopupFrame::TrackPopupHover(int32_t x, int32_t y)
{
    m_mouse->TrackHover(x, y);
}

bool NoticePopupFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The slide belongs to the pop-up's first show only: shown again after a minimise, the pop-up stays
    // where the customer left it.
    if (watched == m_popup && event->type() == QEvent::Show) {
        // Removing the filter makes this run once; returning false below lets the Show event go on
        // as usual.
        m_popup->removeEventFilter(this);
        // Example: work area bottom 728 and pop-up height 160 give target 568; the slide starts
        // only if the parked top is not already above it.
        m_target = WorkAreaBottom() - m_popup->height();
        if (m_top >= m_target)
            m_slide->start();
    }
    return false;
}

void NoticePopupFrame::Step()
{
    // Tops v, v − 10, … while they are not above the target: the last lies up to 9 pixels below it.
    // The place is the slide's own, never read back from the window: while the window manager takes the
    // new pop-up into its frame it reports places the pop-up never asked for, (0, 0) among them, and late,
    // so a column taken from such a report would become a real move to the left of the screen.
    m_popup->move(m_left, m_top);
    // Trace: from 768 toward target 563 the tops are 768, 758, …, 568; at 568 the next would be
    // 558 < 563, so the timer stops there.
    if (m_top - 10 < m_target) {
        m_slide->stop();
        return;
    }
    m_top -= 10;
}

int32_t NoticePopupFrame::WorkAreaBottom()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // QRect::bottom is the last row, hence + 1. Without a screen, the height of the assumed
    // screen, 768, is used.
    return screen ? screen->availableGeometry().bottom() + 1 : Screen().height();
}

void NoticePopupFrame::PaintNoticePopup()
{
    QWidget* window = m_popup;
    const auto w = static_cast<float>(window->width());
    const auto h = static_cast<float>(window->height());
    // The device context taken here is released both on the early return and at the normal end.
    GdiDc* dc = GetDC(window);
    图形 surface;
    if (!surface.创建_自设备句柄(dc)) {
        ReleaseDC(window, dc);
        return;
    }
    surface.SetSmoothingMode(1);
    SkinBackground& background = m_mainSkin.background;
    const uint32_t skinColour = ColorrefToArgb(background.colour);
    surface.GraphicsClear(skinColour);
    Image& picture = background.picture;
    // A missing picture counts as width 0.
    const auto pw = static_cast<float>(picture.ImageHandle() ? picture.GetImageWidth() : 0);
    // The picture is right-aligned: its left edge sits at x = w − pw, and only its top 110 rows
    // are drawn.
    surface.DrawImagePointRect(picture, w - pw, 0, 0, 0, pw, 110);
    LinearGradientBrush fade;
    // pw − w < 50 means the picture's left edge lies right of x = −50, so the 50-pixel fade band
    // overlaps the window. Example: w 300 and pw 320 put the band from −20 to 30, blending that
    // edge with the skin colour.
    if (pw - w < 50) {
        fade.CreateLineBrushFromRect(RectF{w - pw, 0, 50, 110}, skinColour, 0, 0);
        surface.FillRectangleRect(fade, RectF{w - pw, 0, 50, 110});
    }
    // Rows 70 to 110 fade between transparent and the skin colour, merging the bottom of the
    // picture into the band colour.
    fade.CreateLineBrushFromRect(RectF{0, 70, w, 40}, 0, skinColour, 1);
    surface.FillRectangleRect(fade, RectF{0, 71, w, 40});
    // Everything below the caption strip lies under nearly opaque white.
    fade.CreateLineBrushFromRect(RectF{0, 30, w, h - 30}, 0xDCFFFFFF, 0xDCFFFFFF, 1);
    // Alpha 0xDC is 220 of 255.
    surface.FillRectangleRect(fade, RectF{0, 30, w, h - 30});
    surface.DrawImage(m_mainSkin.logo, 10, 7);

    const QByteArray caption = Gbk::Encode(window->windowTitle());
    SolidBrush brush;
    brush.CreateSolidFill(0x19000000);
    // The eight offsets surround (28, 8) by one pixel. Drawn in black at alpha 0x19 (25 of 255),
    // they make a faint outline before the white title is drawn on top.
    static constexpr float halo[8][2] = {{27, 7}, {27, 9}, {27, 8}, {29, 8}, {28, 9}, {28, 7}, {29, 7}, {29, 9}};
    for (const auto& at : halo)
        surface.DrawString(caption, m_own.titleFont, brush, RectF{at[0], at[1], w, h - 30});
    brush.CreateSolidFill(0xFFFFFFFF);
    surface.DrawString(caption, m_own.titleFont, brush, RectF{28, 8, w, h - 30});

    const float cw = static_cast<float>(window->width());
    brush.CreateSolidFill(0xFFFF0000);
    surface.DrawString(
        Gbk::Encode(LabelText(window, "NoticePrizeText")), m_own.titleFont, brush, RectF{10, 48, cw - 20, h - 30});
    brush.CreateSolidFill(0xFFFF0000);
    StringFormat rightToLeft;
    rightToLeft.CreateStringFormat(1, 0);
    surface.DrawString(Gbk::Encode(LabelText(window, "NoticeCafeName")),
                       m_own.textFont,
                       brush,
                       RectF{10, 115, cw - 15, h - 30},
                       &rightToLeft);
    surface.DrawString(Gbk::Encode(LabelText(window, "NoticeTime")),
                       m_own.textFont,
                       brush,
                       RectF{10, 130, cw - 15, h - 30},
                       &rightToLeft);

    for (const CaptionButton& button : m_popupCaptionButtons) {
        // The picture follows the state set by the mouse handler; any state other than Hover and
        // Down draws the normal picture.
        const Image& image = button.state == ItemState::Hover  ? button.hover
                             : button.state == ItemState::Down ? button.pressed
                                                               : button.normal;
        // Buttons whose picture did not load are skipped.
        if (image.ImageHandle()) {
            surface.DrawImageRect(image,
                                  static_cast<float>(button.box.X),
                                  static_cast<float>(button.box.Y),
                                  static_cast<float>(button.box.Width),
                                  static_cast<float>(button.box.Height));
        }
    }
    // The surface is presented once, after all drawing; then the format, the brushes, the surface
    // and the device context are given back.
    surface.PresentSurface();
    rightToLeft.DeleteStringFormat();
    brush.DeleteBrush();
    fade.DeleteBrush();
    surface.FreeSurface();
    ReleaseDC(window, dc);
}

LResult NoticePopupFrame::NoticePopupProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    // The frame is looked up on every message; for a window without one, messages go to the
    // default procedure.
    auto* frame = window->findChild<NoticePopupFrame*>(QStringLiteral("NoticePopupFrame"), Qt::FindDirectChildrenOnly);
    if (!frame)
        return DefWindowProc(window, message, wParam, lParam);
    // Mouse messages pack x in the low word of lParam and y in the high word; other messages
    // ignore these values.
    const int32_t x = LowWord(lParam);
    const int32_t y = HighWord(lParam);
    switch (message) {
    case Wm::Paint:
        frame->m_subclass.BeginSubclassPaint();
        frame->PaintNoticePopup();
        frame->m_subclass.EndSubclassPaint();
        // Paint is answered here and not passed on, so the original procedure does not paint over
        // the skin.
        return 1;
    case Wm::MouseMove:
        frame->TrackPopupHover(x, y);
        break;
    case Wm::LButtonDown:
        // The mouse handler's result is returned directly; the original procedure does not see the
        // press.
        return frame->m_mouse->OnMainLeftDown(x, y);
    case Wm::LButtonUp:
        frame->m_mouse->OnMainLeftUp(x, y);
        break;
    case Wm::Size:
        // For a size message the low word of lParam is the new client width.
        frame->LayoutPopupCaptionButtons(LowWord(lParam));
        break;
    default:
        break;
    }
    // Moves, releases, sizes and all other messages reach the original procedure after the frame
    // has handled them.
    return frame->m_subclass.CallOriginalProc(window, message, wParam, lParam);
}
