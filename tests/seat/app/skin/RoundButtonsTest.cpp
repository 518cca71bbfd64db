#include "seat/app/skin/RoundButtons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "common/GbkCodec.h"
#include "seat/app/skin/SkinColours.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "seat/winapi/gdi/GdiDc.h"

namespace {

RoundButtonColours Colours()
{
    RoundButtonColours c;
    c.normal = Rgb(10, 10, 10);
    c.hover = Rgb(20, 20, 20);
    c.pressed = Rgb(30, 30, 30);
    c.disabled = Rgb(40, 40, 40);
    return c;
}

class RoundButtonsTest : public ::testing::Test
{
protected:
    RoundButtonsTest()
    {
        parent.resize(200, 100);
        button = new QPushButton(QStringLiteral("点歌"), &parent);
        button->setGeometry(10, 10, 86, 32);
        parent.show();
        MakeRoundButton(button, 3, Colours());
    }

    // The colour drawn at the button's right end, clear of the caption.
    uint32_t Drawn()
    {
        DrawRoundButton(button);
        const QImage* picture = DcImage(reinterpret_cast<GdiDc*>(button->property("hdc").toLongLong()));
        const QRgb pixel = picture->pixel(80, 16);
        return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    void Mouse(QEvent::Type type)
    {
        QMouseEvent event(type,
                          QPointF(40, 16),
                          button->mapToGlobal(QPointF(40, 16)),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }

    QWidget parent;
    QPushButton* button = nullptr;
};

TEST_F(RoundButtonsTest, TheColourFollowsTheButtonsState)
{
    struct Case
    {
        bool enabled;
        int held;
        int mouse;
        uint32_t colour;
    };
    const Case cases[] = {
        {true, 0, 0, Rgb(10, 10, 10)},
        {true, 0, 1, Rgb(20, 20, 20)},
        {true, 0, 3, Rgb(20, 20, 20)},
        {true, 0, 2, Rgb(30, 30, 30)},
        {true, 1, 0, Rgb(30, 30, 30)},
        {true, 1, 1, Rgb(30, 30, 30)},
        {false, 1, 2, Rgb(40, 40, 40)},
    };
    for (const Case& c : cases) {
        button->setProperty("jy", c.enabled ? 1 : 0);
        button->setProperty("ax", c.held);
        button->setProperty("ccc", c.mouse);
        EXPECT_EQ(Drawn(), c.colour) << c.enabled << c.held << c.mouse;
    }
}

TEST_F(RoundButtonsTest, TheMouseMovesTheStateAndADisabledButtonIgnoresIt)
{
    Mouse(QEvent::MouseButtonPress);
    EXPECT_EQ(button->property("ax").toInt(), 1);
    EXPECT_EQ(button->property("ccc").toInt(), 2);
    Mouse(QEvent::MouseButtonRelease);
    EXPECT_EQ(button->property("ax").toInt(), 0);
    EXPECT_EQ(button->property("ccc").toInt(), 3);

    button->setEnabled(false); // heard as WM_ENABLE
    EXPECT_EQ(button->property("jy").toInt(), 0);
    Mouse(QEvent::MouseButtonPress);
    EXPECT_EQ(button->property("ax").toInt(), 0);
    EXPECT_EQ(Drawn(), Rgb(40, 40, 40));
}

TEST_F(RoundButtonsTest, SkinningAgainRecoloursWithoutASecondProcedure)
{
    const qlonglong previous = button->property("proc").toLongLong();
    RoundButtonColours other = Colours();
    other.normal = Rgb(200, 0, 0);
    button->resize(120, 40); // drawn at the size it had when skinned
    MakeRoundButton(button, 10, other);
    EXPECT_EQ(button->property("proc").toLongLong(), previous);
    EXPECT_NE(previous, reinterpret_cast<qlonglong>(&RoundButtonProc));
    EXPECT_EQ(GetWindowProc(button), &RoundButtonProc);
    EXPECT_EQ(button->property("wh").toInt(), 120);
    button->setProperty("ccc", 0);
    EXPECT_EQ(Drawn(), Rgb(200, 0, 0));
    EXPECT_FALSE(button->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(button->mask().contains(QPoint(60, 20)));
}

// Where an icon and a caption land on a 120 × 32 button: the icon centred alone, or the pair centred with
// the caption in the box from the icon's width + 5 (2 further right while the button is held down).
TEST_F(RoundButtonsTest, TheIconAndTheCaptionKeepTheirPlacesPressedOrNot)
{
    QPixmap green(16, 16);
    green.fill(QColor(0, 255, 0));
    struct Case
    {
        const char16_t* caption;
        bool pressed;
        int iconLeft;    // -1: work it out from the caption's width
        int captionLeft; // the caption box's left edge; -1 for no caption
    };
    const Case cases[] = {
        {u"", false, 52, -1},
        {u"", true, 53, -1},
        {u"点歌", false, -1, 21},
        {u"点歌", true, -1, 23},
    };
    QRect captionAt[2];
    for (const Case& c : cases) {
        button->setText(QString::fromUtf16(c.caption));
        button->setIcon(QIcon(green));
        button->resize(120, 32);
        RoundButtonColours colours = Colours();
        colours.textNormal = colours.textHover = colours.textPressed = Rgb(255, 255, 255);
        MakeRoundButton(button, 3, colours);
        button->setProperty("ccc", 0);
        if (c.pressed)
            Mouse(QEvent::MouseButtonPress);
        DrawRoundButton(button);
        const QImage picture = *DcImage(reinterpret_cast<GdiDc*>(button->property("hdc").toLongLong()));
        Mouse(QEvent::MouseButtonRelease);
        QRect icon;
        QRect text;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 120; ++x) {
                const QRgb p = picture.pixel(x, y);
                if (qGreen(p) > 200 && qRed(p) < 60)
                    icon |= QRect(x, y, 1, 1);
                else if (qRed(p) > 128)
                    text |= QRect(x, y, 1, 1);
            }
        }
        const std::string what = QString::fromUtf16(c.caption).toStdString() + (c.pressed ? " pressed" : "");
        ASSERT_EQ(icon.size(), QSize(16, 16)) << what;
        EXPECT_EQ(icon.top(), c.pressed ? 9 : 8) << what;
        if (c.captionLeft < 0) {
            EXPECT_EQ(icon.left(), c.iconLeft) << what;
            EXPECT_TRUE(text.isEmpty()) << what;
            continue;
        }
        ASSERT_FALSE(text.isEmpty()) << what;
        captionAt[c.pressed ? 1 : 0] = text;
        // The caption is centred between its box's left edge and w − 2.
        const double centre = (text.left() + text.right() + 1) / 2.0;
        EXPECT_NEAR(centre, (c.captionLeft + 118) / 2.0, 1.5) << what;
        // The pair is centred as a whole: the icon starts at (w − (tw + iw + 5)) / 2 (+1 held down).
        const int tw = text.width();
        EXPECT_NEAR(icon.left(), (120 - (tw + 16 + 5)) / 2 + (c.pressed ? 1 : 0), 2) << what;
    }
    // Held down, the box moves 2 right and 2 down but keeps its right and bottom edges: the centred caption
    // moves exactly one pixel each way.
    EXPECT_EQ(captionAt[1].topLeft(), captionAt[0].topLeft() + QPoint(1, 1));
}

TEST(RoundButtonCaptionTest, ACaptionIsCutTo255BytesWithoutSplittingACharacter)
{
    EXPECT_EQ(RoundButtonCaption(QString(300, u'a')).size(), 255);
    const QByteArray wide = RoundButtonCaption(QString(300, u'网'));
    EXPECT_EQ(wide.size(), 254);
    EXPECT_EQ(Gbk::Decode(wide), QString(127, u'网'));
    EXPECT_EQ(RoundButtonCaption(QStringLiteral("刷新")), Gbk::Encode(QStringLiteral("刷新")));
}

} // namespace
