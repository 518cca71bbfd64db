#include "seat/graphics/shadow/ShadowWindow.h"

#include <array>

#include <QFile>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "seat/graphics/windows/WindowProcedures.h"

// Outside any namespace, as Q_INIT_RESOURCE requires: the pictures live in this static library.
static void InitShadowPictures()
{
    Q_INIT_RESOURCE(ShadowPictures);
}

namespace {

// The pictures in their order of drawing roles: corners top-left, bottom-left, bottom-right, top-right
// and edges left, bottom, right, top (see DrawShadowEdges).
enum Picture { TopLeft, Left, BottomLeft, Bottom, BottomRight, Right, TopRight, Top, PictureCount };

// Decoded once for the whole process, completely, so nothing refers back to the bytes they came from.
const std::array<QImage, PictureCount>& Pictures()
{
    static const std::array<QImage, PictureCount> pictures = [] {
        InitShadowPictures();
        static constexpr const char* names[PictureCount] = {
            "top-left", "left", "bottom-left", "bottom", "bottom-right", "right", "top-right", "top"};
        std::array<QImage, PictureCount> decoded;
        for (int i = 0; i < PictureCount; ++i) {
            decoded[i] = QImage(QStringLiteral(":/seat/shadow/%1.png").arg(QLatin1String(names[i])))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        return decoded;
    }();
    return pictures;
}

// The caller's extra picture: the one given last.
QImage& ExtraPicture()
{
    static QImage extra;
    return extra;
}

// The shadow's box around the owner's: 10 pixels more on every side.
QRect ShadowBox(const QRect& owner)
{
    return owner.adjusted(-10, -10, 10, 10);
}

// The shadow: shows its picture with the picture's own alpha and takes no input at all.
class ShadowWidget final : public QWidget
{
public:
    explicit ShadowWidget(QWidget* owner)
        : QWidget(owner,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                      Qt::NoDropShadowWindowHint)
    {
        setObjectName(QStringLiteral("ShadowWindow"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetPicture(QImage picture)
    {
        m_picture = std::move(picture);
        update();
    }
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_picture);
    }

    // The window manager reports the shadow's moves late, and Qt takes each report for the shadow's place:
    // a later request for the place a late report names is dropped as done, and the shadow stays at an
    // older one. So every report of where the shadow really is is held against its owner's box.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        QWidget* owner = parentWidget();
        if (event->spontaneous() && owner && geometry() != ShadowBox(owner->frameGeometry()))
            PositionShadow(owner);
    }

private:
    QImage m_picture;
};

ShadowWidget* ShadowOf(QWidget* owner)
{
    return dynamic_cast<ShadowWidget*>(WindowFromKey(static_cast<int32_t>(GetProp(owner, ShadowWindowProperty))));
}

} // namespace

bool AttachShadow(QWidget* owner, const std::optional<QByteArray>& extra)
{
    if (!IsWindow(owner))
        return false;
    Pictures();
    if (extra)
        ExtraPicture() = QImage::fromData(*extra).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    CreateShadowWindow(owner);
    PositionShadow(owner);
    if (!GetProp(owner, ShadowProcProperty)) {
        const WindowProc previous = SetWindowProc(owner, &ShadowOwnerProc);
        SetProp(owner, ShadowProcProperty, reinterpret_cast<intptr_t>(previous));
    }
    return true;
}

QWidget* CreateShadowWindow(QWidget* owner)
{
    if (ShadowWidget* shadow = ShadowOf(owner))
        return shadow;
    // Made hidden: PositionShadow shows it once it has its place, and only while the owner is up.
    auto* shadow = new ShadowWidget(owner);
    shadow->setGeometry(0, 0, 0, 0);
    SetProp(owner, ShadowWindowProperty, WindowKeyOf(shadow));
    return shadow;
}

void PositionShadow(QWidget* owner)
{
    ShadowWidget* shadow = ShadowOf(owner);
    if (!shadow)
        return;
    const QRect box = owner->frameGeometry();
    if (box.width() == 0 || box.height() == 0)
        return;
    shadow->setGeometry(ShadowBox(box));
    // The shadow is a ring: the owner's box is no part of it, so that nothing of it can ever cover the
    // owner (a desktop without a compositor would show its transparent pixels black).
    shadow->setMask(QRegion(0, 0, box.width() + 20, box.height() + 20) - QRegion(10, 10, box.width(), box.height()));
    // Owned windows go with a minimised owner; ours does it itself, so it never stays on screen alone.
    const bool shown = owner->isVisible() && !owner->isMinimized();
    if (shown) {
        // A window manager that took the shadow down with its owner left it minimised: shown so, it would
        // ask the manager to take the whole group down again, the owner with it.
        if (shadow->windowState() & Qt::WindowMinimized)
            shadow->setWindowState(shadow->windowState() & ~Qt::WindowMinimized);
        if (!shadow->isVisible())
            shadow->show();
    } else if (shadow->isVisible()) {
        shadow->hide();
    }
    RenderShadow(owner, box.width() + 20, box.height() + 20);
}

void RenderShadow(QWidget* owner, int32_t width, int32_t height)
{
    ShadowWidget* shadow = ShadowOf(owner);
    if (!shadow)
        return;
    if (width == 0 || height == 0) {
        width = shadow->width();
        height = shadow->height();
    }
    if (width <= 0 || height <= 0)
        return;
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    DrawShadowEdges(bitmap, width, height);
    shadow->SetPicture(std::move(bitmap));
}

void DrawShadowEdges(QImage& bitmap, int32_t width, int32_t height)
{
    const auto& p = Pictures();
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int32_t w = width;
    const int32_t h = height;
    painter.drawImage(0, 0, p[TopLeft]);
    painter.drawImage(w - 20, 0, p[TopRight]);
    painter.drawImage(0, h - 20, p[BottomLeft]);
    painter.drawImage(w - 20, h - 20, p[BottomRight]);
    // The edges are stretched from their first four rows or columns.
    painter.drawImage(QRect(20, 0, w - 40, 10), p[Top], QRect(0, 0, 4, 10));
    painter.drawImage(QRect(0, 20, 10, h - 40), p[Left], QRect(0, 0, 10, 4));
    painter.drawImage(QRect(20, h - 10, w - 40, 10), p[Bottom], QRect(0, 0, 4, 10));
    painter.drawImage(QRect(w - 10, 20, 10, h - 40), p[Right], QRect(0, 0, 10, 4));
    if (!ExtraPicture().isNull())
        painter.drawImage(10, 10, ExtraPicture());
}

LResult ShadowOwnerProc(QWidget* owner, uint32_t message, WParam wParam, LParam lParam)
{
    if (message == Wm::Size || message == Wm::Move || message == Wm::Activate || message == Wm::ShowWindow)
        PositionShadow(owner);
    const auto previous = reinterpret_cast<WindowProc>(GetProp(owner, ShadowProcProperty));
    return previous ? CallWindowProc(previous, owner, message, wParam, lParam)
                    : DefWindowProc(owner, message, wParam, lParam);
}
