#include "seat/graphics/windows/WindowFrameView.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "seat/winapi/gdi/GdiDc.h"
#include "seat/winapi/gdi/GdiWindowFrame.h"

namespace {

// The GDI layer knows no widgets: what it draws on a window shows only through this library's host, which
// every program linking the library gets without calling it.
TEST(WindowFrameViewTest, WhatTheGdiLayerDrawsOnAWindowShowsOnIt)
{
    QWidget window;
    window.resize(40, 30);
    window.show();
    GdiDc* dc = GetDC(&window);
    ASSERT_NE(dc, nullptr);
    GdiWindowFrame::Of(&window)->Picture().fill(qRgb(200, 10, 20));
    GdiWindowFrame::Of(&window)->Changed();
    EXPECT_EQ(ReleaseDC(&window, dc), 1);

    auto* view = window.findChild<WindowFrameView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), window.rect());
    EXPECT_EQ(window.grab().toImage().pixel(20, 15), qRgb(200, 10, 20));

    // The frame follows the window's size.
    window.resize(60, 50);
    EXPECT_EQ(view->geometry(), window.rect());
    EXPECT_EQ(GdiWindowFrame::Of(&window)->Picture().size(), QSize(60, 50));
}

TEST(WindowFrameViewTest, WindowBoxIsOnTheScreen)
{
    QWidget window;
    window.setGeometry(30, 40, 50, 20);
    window.show();
    WinRect rect;
    ASSERT_TRUE(GetWindowRect(&window, &rect));
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(rect.left, origin.x());
    EXPECT_EQ(rect.top, origin.y());
    EXPECT_EQ(rect.right - rect.left, 50);
    EXPECT_EQ(rect.bottom - rect.top, 20);

    QObject notAWindow;
    EXPECT_FALSE(GetWindowRect(&notAWindow, &rect));
}

} // namespace
