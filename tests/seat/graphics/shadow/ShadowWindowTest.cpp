/*
 * Tests the shadow window that AttachShadow gives a frameless owner. The shadow is found through
 * the integer key stored in the owner's ShadowWindowProperty. It frames the owner with a 10-pixel
 * margin, follows the owner's moves, and takes no input. A second attach reuses both the shadow
 * and the subclassed window procedure. DrawShadowEdges is checked on its own for an alpha that
 * fades outward and stays clear over the owner.
 */
#include "seat/graphics/shadow/ShadowWindow.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "seat/graphics/windows/WindowProcedures.h"
#include "tests/support/WaitUntil.h"

namespace {

QWidget* ShadowOf(QWidget* owner)
{
    // The owner's property holds a key rather than a pointer, and WindowFromKey maps that key back
    // to the shadow widget.
    return WindowFromKey(static_cast<int32_t>(GetProp(owner, ShadowWindowProperty)));
}

TEST(ShadowWindowTest, TheShadowFramesTheOwnerAfterEveryMove)
{
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(100, 80, 620, 522);
    owner.show();
    ASSERT_TRUE(AttachShadow(&owner));
    QWidget* shadow = ShadowOf(&owner);
    ASSERT_NE(shadow, nullptr);
    // For an owner of 620 x 522 at (100, 80), the shadow is at (90, 70) and measures 640 x 542: 10
    // pixels on every side.
    EXPECT_EQ(shadow->geometry(), QRect(90, 70, 640, 542));
    EXPECT_TRUE(shadow->isVisible());
    // The negative x checks that the shadow follows the owner partly off screen. The shadow
    // catches up only after the move is processed, so the test polls.
    for (const QPoint to : {QPoint(300, 200), QPoint(-5, 7)}) {
        owner.move(to);
        ASSERT_TRUE(WaitUntil([&] { return shadow->geometry() == QRect(to - QPoint(10, 10), QSize(640, 542)); }))
            << shadow->geometry().x() << "," << shadow->geometry().y();
    }
}

TEST(ShadowWindowTest, TheShadowTakesNoInputAndNeverCoversItsOwner)
{
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(50, 50, 200, 100);
    owner.show();
    ASSERT_TRUE(AttachShadow(&owner));
    QWidget* shadow = ShadowOf(&owner);
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(shadow->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(shadow->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(shadow->parentWidget(), &owner); // owned: above it, and destroyed with it
    // The mask leaves out the owner's box, which starts 10 pixels in, and keeps the margin ring
    // around it.
    EXPECT_FALSE(shadow->mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(shadow->mask().contains(QPoint(5, 5)));
    EXPECT_FALSE(shadow->isActiveWindow());
}

TEST(ShadowWindowTest, ASecondAttachReusesTheShadowAndItsProcedure)
{
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(0, 0, 50, 60);
    owner.show();
    EXPECT_FALSE(AttachShadow(nullptr));
    ASSERT_TRUE(AttachShadow(&owner));
    QWidget* shadow = ShadowOf(&owner);
    // ShadowProcProperty keeps the procedure that was in place before the attach. If a second
    // attach stored ShadowOwnerProc there, the procedure would chain to itself.
    const intptr_t previous = GetProp(&owner, ShadowProcProperty);
    ASSERT_TRUE(AttachShadow(&owner));
    EXPECT_EQ(ShadowOf(&owner), shadow);
    EXPECT_EQ(GetProp(&owner, ShadowProcProperty), previous);
    EXPECT_NE(previous, reinterpret_cast<intptr_t>(&ShadowOwnerProc));
    EXPECT_EQ(GetWindowProc(&owner), &ShadowOwnerProc);
}

TEST(ShadowWindowTest, TheShadowIsSoftOutsideAndClearInside)
{
    // The same size as the shadow of a 620 x 522 owner.
    QImage bitmap(640, 542, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    DrawShadowEdges(bitmap, 640, 542);
    // Darkest next to the owner, fading out toward the edge, and nothing over the owner's box.
    const auto alpha = [&](int x, int y) { return qAlpha(bitmap.pixel(x, y)); };
    // These points lie inside the owner's box, from 10 to 629 across and from 10 to 531 down, and
    // must stay fully clear.
    for (const QPoint inside : {QPoint(10, 10), QPoint(320, 271), QPoint(629, 531), QPoint(629, 10)})
        EXPECT_EQ(alpha(inside.x(), inside.y()), 0) << inside.x() << "," << inside.y();
    // On each side, a point one pixel outside the owner is compared with a point near the outer
    // edge.
    for (const auto& [near, far] : {std::pair{QPoint(320, 9), QPoint(320, 1)},
                                    std::pair{QPoint(9, 271), QPoint(1, 271)},
                                    std::pair{QPoint(630, 271), QPoint(638, 271)},
                                    std::pair{QPoint(320, 532), QPoint(320, 540)}}) {
        EXPECT_GT(alpha(near.x(), near.y()), alpha(far.x(), far.y())) << near.x() << "," << near.y();
        EXPECT_GT(alpha(near.x(), near.y()), 0);
    }
}

} // namespace
