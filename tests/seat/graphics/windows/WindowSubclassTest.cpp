/*
 * Checks that WindowSubclass puts a program procedure between a QWidget and Qt: what the procedure
 * answers without passing it on never reaches Qt, WM_PAINT can be painted inside
 * BeginSubclassPaint and EndSubclassPaint, and RestoreWindowProc hands the procedure back once.
 * Failures append GBK texts to ErrorLogText, and round-rect and ellipse regions become the
 * widget's mask. The one global subclass, message list and painted rectangle are shared with
 * KeepOpen and reset by the fixture before each test.
 */
#include "seat/graphics/windows/WindowSubclass.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include "common/GbkCodec.h"
#include "seat/graphics/base/GdiPlusGlobals.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "tests/support/WaitUntil.h"

namespace {

// ErrorLogText holds GBK bytes, so an expected text is encoded the same way before it is compared.
QByteArray Gbk(const char* text)
{
    return Gbk::Encode(QString::fromUtf8(text));
}

// Global because KeepOpen, a plain function, must reach the subclass it was installed through.
WindowSubclass g_subclass;
std::vector<uint32_t> g_messages;
QRect g_painted;

// Keeps the window open: every message but WM_CLOSE goes on, and WM_PAINT is painted between the brackets.
LResult KeepOpen(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    g_messages.push_back(message);
    // Answering WM_CLOSE here without calling the original procedure is what keeps the window
    // shown.
    if (message == Wm::Close)
        return 0;
    if (message == Wm::Paint) {
        if (g_subclass.BeginSubclassPaint())
            g_painted = g_subclass.Paint().paint;
        // EndSubclassPaint runs even when BeginSubclassPaint fails, so the bracket is closed
        // either way.
        g_subclass.EndSubclassPaint();
        return 0;
    }
    return g_subclass.CallOriginalProc(window, message, wParam, lParam);
}

class WindowSubclassTest : public ::testing::Test
{
protected:
    WindowSubclassTest()
    {
        g_subclass = WindowSubclass();
        g_messages.clear();
        g_painted = QRect();
        // Cleared so that each test sees only the texts its own calls leave.
        ErrorLogText.clear();
    }
};

TEST_F(WindowSubclassTest, TheProgramsProcedureDecidesWhatQtSees)
{
    QWidget window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(g_subclass.SubclassWindow(&window, &KeepOpen));
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_NE(std::find(g_messages.begin(), g_messages.end(), Wm::Close), g_messages.end());

    window.update();
    // The rectangle to paint covers the whole 120 × 80 window.
    EXPECT_TRUE(WaitUntil([] { return g_painted == QRect(0, 0, 120, 80); }));

    EXPECT_EQ(g_subclass.RestoreWindowProc(), &KeepOpen);
    // The procedure is handed back once; a second restore finds none and gives nullptr.
    EXPECT_EQ(g_subclass.RestoreWindowProc(), nullptr);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ErrorLogText.isEmpty());
}

TEST_F(WindowSubclassTest, FailuresLeaveTheirTexts)
{
    QWidget window;
    // Attached without a procedure: painting and shapes only.
    ASSERT_TRUE(g_subclass.SubclassWindow(&window));
    // Without a procedure the call answers 0 and leaves a text.
    EXPECT_EQ(g_subclass.CallOriginalProc(&window, Wm::Paint, 0, 0), 0);
    EXPECT_EQ(ErrorLogText, Gbk("您未提供 窗口消息回调 子程序指针！"));

    auto* gone = new QWidget;
    delete gone;
    EXPECT_FALSE(g_subclass.SubclassWindow(gone, &KeepOpen));
    EXPECT_EQ(ErrorLogText, Gbk("设置窗口信息失败(SetWindowLongA()返回值为0)"));

    // The regions of no window: each failure adds its text.
    ErrorLogText.clear();
    EXPECT_FALSE(g_subclass.SetEllipseRegion(0, 0, 10, 10));
    EXPECT_FALSE(g_subclass.SetEllipseRegion(0, 0, 10, 10));
    // The texts of two failures are appended one after the other, with nothing between them.
    EXPECT_EQ(ErrorLogText, Gbk("设置窗口区域失败(SetWindowRgn()返回值为0)设置窗口区域失败(SetWindowRgn()返回值为0)"));
}

TEST_F(WindowSubclassTest, ShapesBecomeTheWindowsMask)
{
    QWidget window;
    window.resize(300, 200);
    ASSERT_TRUE(g_subclass.SubclassWindow(&window));
    ASSERT_TRUE(g_subclass.SetRoundRectRegion(0, 0, 300, 200, 10, 10));
    const QRegion mask = window.mask();
    EXPECT_TRUE(mask.contains(QPoint(150, 100)));
    EXPECT_TRUE(mask.contains(QPoint(5, 0))); // the corner's ellipse is 10 × 10: radius 5
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(299, 199)));
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 300, 200));

    ASSERT_TRUE(g_subclass.SetEllipseRegion(0, 0, 100, 50));
    EXPECT_FALSE(window.mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(window.mask().contains(QPoint(50, 25)));
}

} // namespace
