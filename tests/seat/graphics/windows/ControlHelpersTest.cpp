// The window helpers of BrowserControl and window shapes made from bitmaps.
#include "seat/graphics/windows/BrowserControl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "common/GbkCodec.h"
#include "seat/graphics/windows/ControlMaps.h"
#include "seat/graphics/windows/WindowRegions.h"
#include "seat/winapi/fonts/GdiFont.h"
#include "seat/winapi/gdi/GdiObjects.h"
#include "seat/winapi/gdi/GdiText.h"

namespace {

// Each test gets freshly created control maps, which are freed when the test ends.
class ControlHelpersTest : public ::testing::Test
{
protected:
    ControlHelpersTest() { CreateControlMaps(); }
    ~ControlHelpersTest() override { FreeControlMaps(); }
};

// The width is taken from the first row, so every row must be at least that long. The caller
// deletes the bitmap with DeleteObject.
GdiBitmap* Bitmap(const std::vector<const char*>& rows)
{
    // '#' black, anything else white.
    GdiBitmap* bitmap = CreateBitmap32(static_cast<int32_t>(strlen(rows[0])), static_cast<int32_t>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; rows[y][x]; ++x)
            bitmap->image.setPixel(x, y, rows[y][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return bitmap;
}

TEST_F(ControlHelpersTest, VisibilityAnswersWhetherTheWindowWasVisible)
{
    QWidget parent;
    parent.show();
    auto* child = new QWidget(&parent);
    child->hide();
    BrowserControl control;
    ASSERT_TRUE(control.AttachWindow(child));
    // With an argument, SetControlVisible returns whether the window was visible before the call.
    // The child starts hidden, so the first call gives false and the second gives true.
    EXPECT_FALSE(control.SetControlVisible(true));
    EXPECT_TRUE(control.SetControlVisible(true));
    // Without an argument, it only reports the current visibility.
    EXPECT_TRUE(control.SetControlVisible());
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(control.SetControlVisible(false));
    EXPECT_FALSE(control.SetControlVisible());

    // ControlDisabled works the same way: it returns the earlier state (enabled, so false), and
    // the call without an argument reports the new one.
    EXPECT_FALSE(control.ControlDisabled(true));
    EXPECT_TRUE(control.ControlDisabled());
    EXPECT_FALSE(child->isEnabled());
}

TEST_F(ControlHelpersTest, AskedWithoutAnArgumentVisibleMeansOnScreen)
{
    QWidget parent; // not shown yet
    auto* child = new QWidget(&parent);
    child->hide();
    BrowserControl control;
    ASSERT_TRUE(control.AttachWindow(child));
    EXPECT_FALSE(control.SetControlVisible(true));
    EXPECT_FALSE(control.SetControlVisible()); // shown, but inside a hidden window
    EXPECT_TRUE(control.SetControlVisible(true)); // it was shown, on screen or not
    parent.show();
    EXPECT_TRUE(control.SetControlVisible());
}

TEST_F(ControlHelpersTest, GeometryChangesOnlyWhatIsGiven)
{
    QWidget parent;
    auto* child = new QWidget(&parent);
    child->setGeometry(10, 20, 30, 40);
    BrowserControl control;
    ASSERT_TRUE(control.AttachWindow(child));
    // Only the width changes. Left, top and height stay as they were.
    EXPECT_TRUE(control.ControlWidth(200));
    EXPECT_EQ(child->geometry(), QRect(10, 20, 200, 40));
    EXPECT_EQ(control.ControlLeft(), 10);
    // The rectangle in the parent carries right and bottom edges: 10 + 200 = 210 and 20 + 40 = 60.
    EXPECT_EQ(control.GetRectInParent(), (GdiRect{10, 20, 210, 60}));
    EXPECT_EQ(control.GetClientRectangle(), (GdiRect{0, 0, 200, 40}));
    // The empty arguments keep top 20 and width 200, while left becomes 1 and height becomes 2.
    EXPECT_TRUE(control.MoveControl(1, {}, {}, 2));
    EXPECT_EQ(child->geometry(), QRect(1, 20, 200, 2));
}

TEST_F(ControlHelpersTest, AControlFontIsReadAsGdiTextReadsIt)
{
    QWidget window;
    BrowserControl control;
    ASSERT_TRUE(control.AttachWindow(&window));
    // The control's font must match GdiQFont for the same description, for both the em-height and
    // the cell-height case.
    for (const int32_t height : {-16, 20}) { // an em height, then a cell height
        LogFontA description;
        description.lfHeight = height;
        description.lfWeight = 700;
        const QByteArray face = Gbk::Encode(QStringLiteral("宋体"));
        std::copy(face.begin(), face.end(), description.lfFaceName);
        control.SetControlFont(CreateFontIndirectA(&description)); // the control keeps it
        const QFont drawn = GdiQFont(description);
        EXPECT_EQ(window.font().pixelSize(), drawn.pixelSize()) << height;
        EXPECT_EQ(window.font().family(), drawn.family()) << height;
        EXPECT_TRUE(window.font().bold()) << height;
    }
    EXPECT_LT(window.font().pixelSize(), 20); // a 20-pixel cell holds a smaller em
}

TEST_F(ControlHelpersTest, AMessageBoxAnswersWithTheButtonLessOne)
{
    BrowserControl control;
    QString title;
    // The zero-delay timer fires once the modal box's event loop is running. It records the title
    // and presses No so that ShowMessageBox returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    // With type 4 and No pressed, the call returns 6.
    EXPECT_EQ(control.ShowMessageBox("?", 4), 6);
    EXPECT_EQ(title, QStringLiteral("信息："));
}

TEST_F(ControlHelpersTest, PropertiesTextAndUnsupportedCalls)
{
    QWidget window;
    BrowserControl control;
    ASSERT_TRUE(control.AttachWindow(&window));
    EXPECT_TRUE(control.SetWindowProperty("a", 42));
    EXPECT_EQ(control.GetWindowProperty("a"), 42);
    EXPECT_TRUE(control.RemoveWindowProperty("a"));
    // Removing a property that is gone a second time returns false.
    EXPECT_FALSE(control.RemoveWindowProperty("a"));
    EXPECT_TRUE(control.SetControlText("\xcd\xf8\xb0\xc9")); // 网吧 in GBK
    EXPECT_EQ(window.windowTitle(), QStringLiteral("网吧"));
    EXPECT_EQ(control.GetControlText(), QByteArray("\xcd\xf8\xb0\xc9"));
    EXPECT_EQ(control.GetStyle(), 0);
    EXPECT_EQ(control.ClassIcon(7), 0);
    EXPECT_EQ(control.GetDocument(), nullptr);
}

TEST_F(ControlHelpersTest, ABitmapRegionCoversEveryPixelThatIsNotTheKey)
{
    // Row 0 keeps pixel (1,0), and row 1 keeps the two-pixel run starting at (0,1). The white
    // pixels match the 0xFFFFFF key and are left out.
    GdiBitmap* bitmap = Bitmap({" # ", "## "});
    GdiRgn* region = WindowShape::RegionFromBitmap(bitmap, 0xFFFFFF);
    ASSERT_NE(region, nullptr);
    // The region is compared as a whole, so any extra or missing pixel fails the test.
    EXPECT_EQ(region->region, QRegion(1, 0, 1, 1) + QRegion(0, 1, 2, 1));
    DeleteObject(region);

    // The key is a colour: red (COLORREF 0x0000FF) is left out wherever it is.
    bitmap->image.setPixel(0, 0, qRgb(255, 0, 0));
    region = WindowShape::RegionFromBitmap(bitmap, 0x0000FF);
    EXPECT_FALSE(region->region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region->region.contains(QPoint(2, 0)));
    DeleteObject(region);
    DeleteObject(bitmap);
}

TEST_F(ControlHelpersTest, EveryRunIsKeptAcrossTheBatchesOfAThousand)
{
    // The run counts sit just below, at and just above one thousand, and past two thousand. Each
    // "# " adds one single-pixel run at x = 2i.
    for (const int runs : {999, 1000, 1001, 2001}) {
        std::string row;
        for (int i = 0; i < runs; ++i)
            row += "# ";
        GdiBitmap* bitmap = Bitmap({row.c_str()});
        GdiRgn* region = WindowShape::RegionFromBitmap(bitmap, 0xFFFFFF);
        QRegion expected;
        for (int i = 0; i < runs; ++i)
            expected += QRect(2 * i, 0, 1, 1);
        EXPECT_EQ(region->region, expected) << runs;
        DeleteObject(region);
        DeleteObject(bitmap);
    }
}

TEST_F(ControlHelpersTest, AnAllKeyBitmapLeavesNothingOfTheWindow)
{
    QWidget window;
    window.resize(20, 20);
    BrowserControl control;
    ASSERT_TRUE(control.AttachWindow(&window));
    // A bitmap made only of key pixels gives an empty mask, so no part of the window rectangle
    // remains.
    EXPECT_TRUE(control.ApplyBitmapRegion(Bitmap({"   ", "   "}))); // the bitmap is the call's to delete
    EXPECT_FALSE(window.mask().intersects(window.rect()));
    // Rounding the corners replaces that mask: the centre is inside it and the corner pixel is cut
    // away.
    EXPECT_TRUE(control.RoundWindowCorners(8));
    EXPECT_TRUE(window.mask().contains(QPoint(10, 10)));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
}

} // namespace
