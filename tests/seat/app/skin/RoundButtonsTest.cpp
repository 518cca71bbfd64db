#include "seat/app/skin/RoundButtons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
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

TEST(RoundButtonCaptionTest, ACaptionIsCutTo255BytesWithoutSplittingACharacter)
{
    EXPECT_EQ(RoundButtonCaption(QString(300, u'a')).size(), 255);
    const QByteArray wide = RoundButtonCaption(QString(300, u'网'));
    EXPECT_EQ(wide.size(), 254);
    EXPECT_EQ(Gbk::Decode(wide), QString(127, u'网'));
    EXPECT_EQ(RoundButtonCaption(QStringLiteral("刷新")), Gbk::Encode(QStringLiteral("刷新")));
}

} // namespace
