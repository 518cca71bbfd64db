/*
 * Checks the icon-button skinning: which widgets SkinIconButtons and AttachIconButton take on, how
 * LayoutIconButton places icon and caption, how the draw state follows hover, press and enabling,
 * and what RenderIconButton paints. The helpers in the anonymous namespace build solid-colour
 * icons, deliver synthetic mouse, enter and leave events straight to a widget with sendEvent, and
 * count pixels of a rendered image. The state tests need a real event loop to run through the
 * hover delay, so Wait spins one rather than sleeping. The rendering tests read the painted image
 * pixel by pixel, so their coordinates follow the same layout rules the layout test checks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/iconbutton/GlobalFont.h"
#include "platform/iconbutton/IconButtonPainter.h"
#include "platform/iconbutton/IconButtons.h"

namespace {

// Fills a square pixmap with one colour so the rendered icon can be found by counting that colour;
// the default 16 matches the icon size in the layout cases.
QIcon SolidIcon(const QColor& colour, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

void Wait(int ms)
{
    // Runs a nested event loop for ms milliseconds so timers such as the hover timer can fire; a
    // thread sleep would deliver nothing.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton)
{
    // (5,5) lies inside the buttons these tests resize, the smallest of which is 60 by 30.
    const QPointF at(5, 5);
    // Qt reports the buttons held after the event, so a release carries none and a press carries
    // the pressed button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void SendEnter(QWidget* widget)
{
    // Local, scene and global positions all name the same point inside the widget.
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(widget, &event);
}

void SendLeave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

bool IsRed(QRgb pixel)
{
    // Accepts only near-pure red, so the greyed disabled icon and the background do not count.
    return qRed(pixel) > 240 && qGreen(pixel) < 15 && qBlue(pixel) < 15;
}

// Scans every pixel through test; a fully painted 16 by 16 icon gives 256.
int CountPixels(const QImage& image, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(IconButtonsTest, AttachesOnlyPushButtonsThatCarryAnIcon)
{
    QWidget window;
    auto* withIcon = new QPushButton(SolidIcon(Qt::red), QStringLiteral("确定"), &window);
    auto* plain = new QPushButton(QStringLiteral("取消"), &window);
    auto* inner = new QWidget(&window);
    auto* nested = new QPushButton(SolidIcon(Qt::blue), QString(), inner);
    auto* check = new QCheckBox(QStringLiteral("提示音"), &window);
    check->setIcon(SolidIcon(Qt::green));

    // Skinning walks the whole tree: it reaches the button inside inner, and passes over the
    // button without an icon and the check box, even though the check box has an icon.
    SkinIconButtons(&window);

    EXPECT_TRUE(IsIconButtonAttached(withIcon));
    EXPECT_TRUE(IsIconButtonAttached(nested));
    EXPECT_FALSE(IsIconButtonAttached(plain));
    EXPECT_FALSE(IsIconButtonAttached(check));
    // A freshly attached button gets -1 in both caption colour properties; the colour test later
    // sets QColor values there.
    EXPECT_EQ(withIcon->property(IconButtonProperty::TextColor1).toInt(), -1);
    EXPECT_EQ(withIcon->property(IconButtonProperty::TextColor2).toInt(), -1);

    // A second pass attaches nothing again; a button given to it directly is attached itself.
    SkinIconButtons(&window);
    // AttachIconButton returns false for a button that is already attached, so a repeated skinning
    // pass cannot attach it twice.
    EXPECT_FALSE(AttachIconButton(withIcon));
    QPushButton single(SolidIcon(Qt::red), QString());
    // The root widget is checked as well, not only its children.
    SkinIconButtons(&single);
    EXPECT_TRUE(IsIconButtonAttached(&single));
}

TEST(IconButtonsTest, LayoutCentresIconAndCaptionAsAPair)
{
    struct Case
    {
        const char* name;
        QSize client, text, icon;
        ButtonDrawState state;
        QPoint iconAt, textAt;
    };
    // Positions follow centring with integer division. Icon only: (60-16)/2=22 and (30-16)/2=7.
    // Caption only: (100-40)/2=30 and (30-12)/2=9. With both, a 5 pixel gap makes the pair
    // 16+5+40=61 wide, so the icon starts at (100-61)/2=19 and the caption at 19+16+5=40. Pressed
    // shifts both one pixel right and down, while Hot does not. A 16 pixel icon in a 15 by 10 area
    // gives -1/2=0 and -6/2=-3.
    const Case cases[] = {
        {"icon only", {60, 30}, {}, {16, 16}, ButtonDrawState::Normal, {22, 7}, {}},
        {"caption only", {100, 30}, {40, 12}, {}, ButtonDrawState::Normal, {}, {30, 9}},
        {"icon, gap, caption", {100, 30}, {40, 12}, {16, 16}, ButtonDrawState::Normal, {19, 7}, {40, 9}},
        {"pressed moves both", {100, 30}, {40, 12}, {16, 16}, ButtonDrawState::Pressed, {20, 8}, {41, 10}},
        {"hot does not move", {100, 30}, {40, 12}, {16, 16}, ButtonDrawState::Hot, {19, 7}, {40, 9}},
        {"too small truncates toward zero", {15, 10}, {}, {16, 16}, ButtonDrawState::Normal, {0, -3}, {}},
    };
    for (const Case& c : cases) {
        const IconButtonLayout layout = LayoutIconButton(c.client, c.text, c.icon, c.state);
        // An empty size means that part is absent, so its position goes unchecked.
        if (!c.icon.isEmpty()) {
            EXPECT_EQ(layout.iconAt, c.iconAt) << c.name;
        }
        if (!c.text.isEmpty()) {
            EXPECT_EQ(layout.textAt, c.textAt) << c.name;
        }
    }
}

TEST(IconButtonsTest, StateFollowsMouseAndEnabling)
{
    QPushButton button(SolidIcon(Qt::red), QStringLiteral("预听"));
    button.resize(80, 30);
    ASSERT_TRUE(AttachIconButton(&button));
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Normal);

    // The state turns Hot only when the hover timer fires, so entering alone leaves it Normal.
    SendEnter(&button);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Normal) << "hot only after the hover time";
    // The 40 ms margin lets the hover timer fire inside the nested loop even when it runs a little
    // late.
    Wait(IconButtonHoverMs + 40);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Hot);

    SendMouse(&button, QEvent::MouseButtonPress);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Pressed);
    SendMouse(&button, QEvent::MouseButtonRelease);
    // A release after a press returns to Hot, not Normal.
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Hot);
    SendMouse(&button, QEvent::MouseButtonRelease);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Normal) << "a release without a press";
    SendMouse(&button, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Normal) << "only the left button presses";

    SendLeave(&button);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Normal);

    // Disabling changes the state at once, with no mouse event.
    button.setEnabled(false);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Disabled);
    SendEnter(&button);
    Wait(IconButtonHoverMs + 40);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Disabled) << "a disabled button never turns hot";
    button.setEnabled(true);
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Normal);

    // A button disabled before it is attached starts out Disabled.
    QPushButton disabled(SolidIcon(Qt::red), QString());
    disabled.setEnabled(false);
    AttachIconButton(&disabled);
    EXPECT_EQ(GetButtonDrawState(&disabled), ButtonDrawState::Disabled);
}

TEST(IconButtonsTest, ClickThatDisablesTheButtonLeavesItDisabled)
{
    QPushButton button(SolidIcon(Qt::red), QStringLiteral("清理"));
    button.resize(80, 30);
    AttachIconButton(&button);
    // The clicked handler runs inside the release, so the state the release sets must not
    // overwrite Disabled afterwards.
    QObject::connect(&button, &QPushButton::clicked, &button, [&button] { button.setEnabled(false); });

    SendMouse(&button, QEvent::MouseButtonPress);
    SendMouse(&button, QEvent::MouseButtonRelease);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(GetButtonDrawState(&button), ButtonDrawState::Disabled);
}

TEST(IconButtonsTest, DrawsIconCentredPressedShiftedAndDisabledGrey)
{
    QPushButton button(SolidIcon(Qt::red), QString());
    button.resize(60, 30);
    AttachIconButton(&button);

    // In a 60 by 30 button the 16 pixel icon sits at (22,7), as in the layout test, so it covers
    // 22..37 by 7..22 and nothing just outside that area.
    QImage normal = RenderIconButton(button);
    ASSERT_EQ(normal.size(), QSize(60, 30));
    EXPECT_TRUE(IsRed(normal.pixel(22, 7)));
    EXPECT_TRUE(IsRed(normal.pixel(37, 22)));
    EXPECT_FALSE(IsRed(normal.pixel(21, 7)));
    EXPECT_FALSE(IsRed(normal.pixel(38, 22)));
    // Exactly 256 red pixels: the whole icon, with no caption or frame drawn in red.
    EXPECT_EQ(CountPixels(normal, IsRed), 16 * 16);

    // Setting the state directly gives the pressed look without mouse events; the icon moves to
    // (23,8)..(38,23).
    SetButtonDrawState(&button, ButtonDrawState::Pressed);
    QImage pressed = RenderIconButton(button);
    EXPECT_FALSE(IsRed(pressed.pixel(22, 7)));
    EXPECT_TRUE(IsRed(pressed.pixel(23, 8)));
    EXPECT_TRUE(IsRed(pressed.pixel(38, 23)));

    button.setEnabled(false);
    EXPECT_EQ(CountPixels(RenderIconButton(button), IsRed), 0) << "the disabled icon is drawn greyed";
    button.setEnabled(true);
    // Re-enabling brings back the full red icon, so the grey look depends on the current enabled
    // flag.
    EXPECT_EQ(CountPixels(RenderIconButton(button), IsRed), 16 * 16);
}

TEST(IconButtonsTest, CaptionShowsItsMnemonicAndUsesTheGlobalFont)
{
    // The two captions differ only in the ampersand that marks the mnemonic.
    QPushButton marked(QStringLiteral("确定(&D)"));
    QPushButton unmarked(QStringLiteral("确定(D)"));
    for (QPushButton* button : {&marked, &unmarked}) {
        button->setIcon(SolidIcon(Qt::red));
        button->resize(100, 30);
        AttachIconButton(button);
    }
    // Same place and size for the text (the "&" is no character of its own), one underline more.
    EXPECT_NE(RenderIconButton(marked), RenderIconButton(unmarked));

    // The global font is expected to have this family and a 12 pixel size.
    const QFont global = CreateGlobalFont();
    EXPECT_EQ(global.family(), QStringLiteral("宋体"));
    EXPECT_EQ(global.pixelSize(), 12);
    // A button without its own font draws its caption in the global font; a font set on the button
    // takes over, as the pixel size of 20 shows.
    EXPECT_EQ(IconButtonFont(marked), global);
    QFont own = global;
    own.setPixelSize(20);
    marked.setFont(own);
    EXPECT_EQ(IconButtonFont(marked).pixelSize(), 20);
}

TEST(IconButtonsTest, CaptionColourPropertiesAreHonoured)
{
    // A long caption gives enough glyph pixels for the blue count to find.
    QPushButton button(QStringLiteral("呼叫呼叫呼叫"));
    button.setIcon(SolidIcon(Qt::red));
    button.resize(120, 30);
    AttachIconButton(&button);
    button.setProperty(IconButtonProperty::TextColor1, QColor(Qt::blue));
    // Accepts near-pure blue only, so neither the red icon nor grey text counts.
    const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    EXPECT_GT(CountPixels(RenderIconButton(button), blue), 0);

    button.setEnabled(false);
    EXPECT_EQ(CountPixels(RenderIconButton(button), blue), 0) << "the disabled caption uses TextColor2";
    // Only TextColor2 applies while disabled; setting it to blue brings blue caption pixels back.
    button.setProperty(IconButtonProperty::TextColor2, QColor(Qt::blue));
    EXPECT_GT(CountPixels(RenderIconButton(button), blue), 0);
}
