/*
 * Tests how 图形 surfaces are created from device contexts, windows or the screen, drawn off screen
 * in a memory device context, presented to their target and freed. The order the tests follow is:
 * create, draw, present, FreeSurface, then ReleaseDC for any context the caller got with GetDC.
 * Failures append FailureText-wrapped messages to ErrorLogText, which SetUp clears. Device-context
 * bookkeeping is checked by comparing LiveDeviceContexts before and after.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/drawing/SolidBrush.h"
#include "seat/winapi/graphics/GpGraphics.h"
#include "tests/seat/graphics/SurfaceTestSupport.h"

namespace {

// A window painted the seat's way: its paint handler draws through a surface and presents it.
class PaintedWindow final : public QWidget
{
public:
    // Counts paint events, so a test can tell whether presenting makes the window paint again.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        GdiDc* dc = GetDC(this);
        图形 surface;
        surface.创建_自设备句柄(dc);
        surface.GraphicsClear(0xFFFF0000);
        surface.PresentSurface();
        surface.FreeSurface();
        ReleaseDC(this, dc);
    }
};

const char NullDcText[] =
    "您提供的设备句柄为0(图形.创建_自设备句柄(此处您提供的是一个值为0的整数))请检查您获得设备句柄的方法";
const char BitBltText[] = "将内存设备场景内容复制到窗口设备场景失败(BitBlt()返回值为0)请检查图形是否创建成功";
const char AlphaText[] = "透明度超出0-255的取值范围，请检查";

// ARGB opaque red, as QImage::pixel returns it; target-pixel checks use Rgb instead.
constexpr uint32_t Red = 0xFFFF0000;

class SurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ErrorLogText.clear();
        window.resize(40, 30);
    }

    // Fills a box of the surface with opaque red through GDI+.
    static void FillRed(图形& surface, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        // ASSERT inside this void helper ends only the helper, not the calling test.
        SolidBrush red;
        ASSERT_TRUE(red.CreateSolidFill(Red));
        ASSERT_TRUE(surface.FillRectangleI(red, x, y, width, height));
    }

    QWidget window;
};

TEST_F(SurfaceTest, NullDeviceFailsWithItsTextAndFailuresAccumulate)
{
    图形 surface;
    // A null device context logs the message and leaves the surface without a memory context or
    // graphics.
    EXPECT_FALSE(surface.创建_自设备句柄(nullptr));
    EXPECT_EQ(ErrorLogText, FailureText(NullDcText));
    EXPECT_EQ(surface.GetMemoryDc(), nullptr);
    EXPECT_EQ(surface.GetGraphicsHandle(), nullptr);

    // The second failure appends its message, so the log holds two copies.
    EXPECT_FALSE(surface.CreateFromDcSized(nullptr, 10, 10));
    EXPECT_EQ(ErrorLogText, FailureText(NullDcText) + FailureText(NullDcText));
}

TEST_F(SurfaceTest, WindowSurfaceDrawsOffScreenAndPresentsInOneStep)
{
    // The painters' sequence: the window's device context, a surface on it, drawing, one presentation.
    const int32_t before = LiveDeviceContexts();
    GdiDc* dc = GetDC(&window);
    图形 surface;
    // The surface takes its size, 40x30, from the window behind the context.
    ASSERT_TRUE(surface.创建_自设备句柄(dc));
    EXPECT_EQ(surface.GetWindowHandle(), &window);
    EXPECT_EQ(surface.GetWidth(), 40);
    EXPECT_EQ(surface.GetHeight(), 30);
    FillRed(surface, 0, 0, 40, 30);
    EXPECT_NE(surface.GetTargetPixel(5, 5), Rgb(255, 0, 0)) << "nothing reaches the window before presenting";

    // Presenting copies the memory bitmap to the window in one step; only then does the target's
    // pixel turn red.
    ASSERT_TRUE(surface.PresentSurface());
    EXPECT_EQ(surface.GetTargetPixel(5, 5), Rgb(255, 0, 0));
    EXPECT_EQ(window.grab().toImage().pixel(39, 29), Red) << "the window shows the presented frame";

    EXPECT_TRUE(surface.FreeSurface());
    // Freeing twice returns false the second time.
    EXPECT_FALSE(surface.FreeSurface());
    // The device context was the painter's own: the surface left it alone and gave back only its memory one.
    EXPECT_EQ(LiveDeviceContexts(), before + 1);
    // The caller's context is still live after FreeSurface, so the count drops back only once
    // ReleaseDC returns 1.
    EXPECT_EQ(ReleaseDC(&window, dc), 1);
    EXPECT_EQ(LiveDeviceContexts(), before);
    EXPECT_TRUE(ErrorLogText.isEmpty());
}

TEST_F(SurfaceTest, PresentingFromThePaintHandlerDoesNotRepaintForEver)
{
    PaintedWindow painted;
    painted.resize(20, 20);
    painted.show();
    // Spins the event loop to let the window paint; 1 to 3 paints show that presenting from the
    // handler does not keep scheduling new paints.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_GE(painted.paints, 1);
    EXPECT_LE(painted.paints, 3);
    EXPECT_EQ(painted.grab().toImage().pixel(10, 10), Red);
}

TEST_F(SurfaceTest, SurfaceMadeFromTheWindowReleasesItsOwnDeviceContext)
{
    const int32_t before = LiveDeviceContexts();
    图形 surface;
    // CreateFromWindow gets its own device context, and FreeSurface releases it, so the count
    // returns to its starting value.
    ASSERT_TRUE(surface.CreateFromWindow(window));
    ASSERT_NE(surface.GetTargetDc(), nullptr);
    EXPECT_EQ(surface.GetTargetWindow(), &window);
    FillRed(surface, 0, 0, 4, 4);
    ASSERT_TRUE(surface.PresentToWindow());
    EXPECT_EQ(surface.GetTargetPixel(3, 3), Rgb(255, 0, 0));
    EXPECT_TRUE(surface.FreeSurface());
    EXPECT_EQ(surface.GetTargetDc(), nullptr);
    EXPECT_EQ(LiveDeviceContexts(), before);
    EXPECT_EQ(surface.GetWindowWidth(), 40) << "size and window box outlive the release";
}

TEST_F(SurfaceTest, AGraphicsOnADeviceContextDoesNotKeepItAlive)
{
    const int32_t before = LiveDeviceContexts();
    GdiDc* dc = GetDC(&window);
    GpGraphics* graphics = nullptr;
    // Creating a graphics on the context does not add to the live count.
    ASSERT_EQ(GdipCreateFromHDC(dc, &graphics), GpStatus::Ok);
    EXPECT_EQ(LiveDeviceContexts(), before + 1);
    // Released while its graphics still exists, the device context is gone at once.
    EXPECT_EQ(ReleaseDC(&window, dc), 1);
    EXPECT_EQ(LiveDeviceContexts(), before);
    EXPECT_EQ(GdipDeleteGraphics(graphics), GpStatus::Ok);
    EXPECT_EQ(LiveDeviceContexts(), before);
}

TEST_F(SurfaceTest, MoveOriginShiftsWhatIsPresented)
{
    图形 surface;
    ASSERT_TRUE(surface.CreateFromWindow(window));
    FillRed(surface, 0, 0, 1, 1);
    // Origin moves accumulate: (10, 5) first, then (20, 10) after the second move.
    surface.MoveOrigin(10, 5);
    ASSERT_TRUE(surface.PresentSurface());
    EXPECT_EQ(surface.GetTargetPixel(10, 5), Rgb(255, 0, 0));
    EXPECT_NE(surface.GetTargetPixel(0, 0), Rgb(255, 0, 0));

    surface.MoveOrigin(10, 5);
    ASSERT_TRUE(surface.PresentSurface());
    EXPECT_EQ(surface.GetTargetPixel(20, 10), Rgb(255, 0, 0));
}

TEST_F(SurfaceTest, ScreenSurfaceHasTheScreenSizeButCannotBePresented)
{
    图形 surface;
    // A null window handle gives a surface sized to the screen, with no target to copy to, so
    // presenting fails with the BitBlt message.
    ASSERT_TRUE(surface.CreateFromWindowHandle(nullptr));
    const int32_t width = GetSystemMetrics(GdiMetric::ScreenWidth);
    const int32_t height = GetSystemMetrics(GdiMetric::ScreenHeight);
    ASSERT_GT(width, 0);
    EXPECT_EQ(surface.WindowRect(), (GdiRect{0, 0, width, height}));
    EXPECT_EQ(surface.GetWidth(), width);
    EXPECT_EQ(surface.GetHeight(), height);
    EXPECT_FALSE(surface.PresentSurface());
    EXPECT_EQ(ErrorLogText, FailureText(BitBltText));
}

TEST_F(SurfaceTest, DeviceContextWithoutWindowGivesAnEmptySurface)
{
    // A memory context with no window gives width and height 0. The surface is freed before the
    // context is deleted.
    GdiDc* memory = CreateCompatibleDC(nullptr);
    图形 surface;
    EXPECT_TRUE(surface.创建_自设备句柄(memory));
    EXPECT_EQ(surface.GetWidth(), 0);
    EXPECT_EQ(surface.GetHeight(), 0);
    EXPECT_EQ(surface.GetWindowHandle(), nullptr);
    surface.FreeSurface();
    EXPECT_TRUE(DeleteDC(memory));
}

TEST_F(SurfaceTest, SizedSurfaceStillPresentsTheWindowSize)
{
    GdiDc* dc = GetDC(&window);
    图形 surface;
    // The memory surface is 200x100, but presenting copies only the window's 40x30, so (39, 29) is
    // the last red target pixel checked.
    ASSERT_TRUE(surface.CreateFromDcSized(dc, 200, 100));
    EXPECT_EQ(surface.GetWidth(), 200);
    EXPECT_EQ(surface.GetHeight(), 100);
    EXPECT_EQ(surface.GetWindowWidth(), 40);
    FillRed(surface, 0, 0, 200, 100);
    ASSERT_TRUE(surface.PresentSurface());
    EXPECT_EQ(surface.GetTargetPixel(39, 29), Rgb(255, 0, 0));
    surface.FreeSurface();
    ReleaseDC(&window, dc);
}

TEST_F(SurfaceTest, PresentAlphaBlendsAndRefusesAlphaOutOfRange)
{
    图形 surface;
    ASSERT_TRUE(surface.CreateFromWindow(window));
    // White blended at 128 over the black target gives 128 per channel.
    ASSERT_TRUE(surface.ClearTarget());
    ASSERT_TRUE(surface.GraphicsClear(0xFFFFFFFF));
    ASSERT_TRUE(surface.PresentAlpha(0, 0, 4, 4, 128));
    EXPECT_EQ(surface.GetTargetPixel(1, 1), Rgb(128, 128, 128));

    // Alpha 256 and -1 are each refused with one message, and the target keeps its earlier blend.
    EXPECT_FALSE(surface.PresentAlpha(0, 0, 4, 4, 256));
    EXPECT_FALSE(surface.PresentAlpha(0, 0, 4, 4, -1));
    EXPECT_EQ(ErrorLogText, FailureText(AlphaText) + FailureText(AlphaText));
    EXPECT_EQ(surface.GetTargetPixel(1, 1), Rgb(128, 128, 128));
}

TEST_F(SurfaceTest, NeverCreatedSurfaceFailsToPresent)
{
    // With nothing created, each present logs the BitBlt message, and FreeSurface returns false.
    图形 surface;
    EXPECT_FALSE(surface.PresentSurface());
    EXPECT_FALSE(surface.PresentRect(0, 0, 1, 1));
    EXPECT_EQ(ErrorLogText, FailureText(BitBltText) + FailureText(BitBltText));
    EXPECT_FALSE(surface.FreeSurface());
}

TEST_F(SurfaceTest, MovedSurfaceKeepsItsHandles)
{
    图形 first;
    ASSERT_TRUE(first.CreateFromWindow(window));
    GpGraphics* graphics = first.GetGraphicsHandle();
    // Moving hands the graphics handle to the new surface, which also returns it as its native
    // handle, and empties the moved-from surface, so only the new one is freed.
    图形 second(std::move(first));
    EXPECT_EQ(second.GetGraphicsHandle(), graphics);
    EXPECT_EQ(second.GetNativeHandle(), graphics);
    EXPECT_EQ(first.GetGraphicsHandle(), nullptr);
    EXPECT_EQ(first.GetMemoryDc(), nullptr);
    EXPECT_TRUE(second.FreeSurface());
}

} // namespace
