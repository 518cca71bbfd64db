// Qt events of a window owned by a BrowserControl, as the program's handlers receive them.
#include "seat/graphics/windows/BrowserControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include "seat/graphics/windows/ControlMaps.h"
#include "seat/graphics/windows/IntHashTable.h"
#include "seat/graphics/windows/WindowProcedures.h"
#include "tests/support/WaitUntil.h"

namespace {

// The handlers' calls, each as its first three arguments.
struct Call
{
    // Compared by pointer, not by text: an expected Call must name the same Down, Move or other
    // array that the recording handler was instantiated with.
    const char* handler;
    intptr_t a1, a2, a3;
    bool operator==(const Call&) const = default;
};
// Every recording handler appends here in call order; the fixture clears it before each test.
std::vector<Call> g_calls;
// What every recording handler answers; 0 lets the message go on to Qt, and the enter test sets 1
// to show that a nonzero answer stops it.
intptr_t g_answer = 0;
QByteArray g_dropped;

// One instantiation per name, so each handler that is set records which one it was; only the first
// three of the seven arguments are kept.
template <const char* Name>
intptr_t Record(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t, intptr_t, intptr_t, intptr_t)
{
    g_calls.push_back({Name, a1, a2, a3});
    return g_answer;
}
constexpr char Down[] = "down";
constexpr char Move[] = "move";
constexpr char Enter[] = "enter";
constexpr char Leave[] = "leave";
constexpr char Wheel[] = "wheel";
constexpr char KeyDown[] = "keydown";
constexpr char Char[] = "char";

// The first argument is read as a NUL-terminated string and copied during the call, so the check
// after the drop never uses the pointer.
intptr_t Dropped(intptr_t text, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    g_dropped = reinterpret_cast<const char*>(text);
    return 0;
}

// Counts what reaches Qt's own handling.
class Target final : public QWidget
{
public:
    int moves = 0;
    int drops = 0;

protected:
    // Counts only the moves that the window procedure let through to Qt.
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void dropEvent(QDropEvent*) override { ++drops; }
};

class MessageRoutingTest : public ::testing::Test
{
protected:
    MessageRoutingTest()
    {
        // The maps exist before AttachWindow, which enters the control in ControlObjectMap under
        // the window's key.
        CreateControlMaps();
        g_calls.clear();
        g_answer = 0;
        target = new Target;
        target->resize(100, 100);
        target->show(); // drops reach visible windows only
        // AttachWindow answers with the window it took.
        EXPECT_EQ(control.AttachWindow(target), target);
    }
    ~MessageRoutingTest() override
    {
        // The window is deleted while the maps still exist, which removes its entry; tests that
        // already deleted it left nullptr here, and deleting that does nothing.
        delete target;
        FreeControlMaps();
    }

    void Mouse(QEvent::Type type,
               QPointF at,
               Qt::MouseButton button,
               Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers)
    {
        // Handlers receive the local point; the global one is derived from it only to complete the
        // event.
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    }

    BrowserControl control;
    Target* target = nullptr;
};

TEST_F(MessageRoutingTest, AClickGivesItsPointAndTheHeldKeys)
{
    control.SetLeftButtonDownHandler(&Record<Down>);
    Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // The third argument is the held keys: Ctrl gives 1, Shift 2 and Ctrl+Alt 5, so Alt is 4; the
    // held left button adds nothing.
    EXPECT_EQ(g_calls, (std::vector<Call>{{Down, 10, 20, 1}, {Down, 10, 20, 5}, {Down, 3, 4, 2}}));
}

TEST_F(MessageRoutingTest, ACapturedPointerLeftOfTheWindowHasANegativeX)
{
    control.SetMouseMoveHandler(&Record<Move>);
    // A button is held while the point lies outside the window, and x and y reach the handler as
    // signed values.
    Mouse(QEvent::MouseMove, {-1, -2}, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(g_calls, (std::vector<Call>{{Move, -1, -2, 0}}));
}

TEST_F(MessageRoutingTest, ANotchTowardTheUserIsMinus120)
{
    control.SetWheelHandler(&Record<Wheel>);
    // Angle delta (0, −120), one notch on the vertical axis, which the handler receives as its
    // first argument.
    QWheelEvent wheel({5, 5},
                      target->mapToGlobal(QPointF(5, 5)),
                      {},
                      {0, -120},
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &wheel);
    EXPECT_EQ(g_calls, (std::vector<Call>{{Wheel, -120, 0, 0}}));
}

TEST_F(MessageRoutingTest, AnEnterHandlerThatAnswersSwallowsThatMoveOnly)
{
    control.SetMouseEnterHandler(&Record<Enter>);
    control.SetMouseMoveHandler(&Record<Move>);
    control.SetMouseLeaveHandler(&Record<Leave>);
    // With a nonzero answer the enter handler's reply ends the first move: neither the move
    // handler nor Qt sees it.
    g_answer = 1;
    Mouse(QEvent::MouseMove, {1, 1}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(g_calls, (std::vector<Call>{{Enter, 0, 0, 0}}));
    EXPECT_EQ(target->moves, 0); // the window procedure answered; Qt never saw the move

    g_answer = 0;
    // The pointer is already inside, so no second enter; the move handler answers 0 and Qt gets
    // the move too.
    Mouse(QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(target->moves, 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(target, &leave);
    // Two leave events, yet only one leave call is recorded.
    QApplication::sendEvent(target, &leave); // asked for once, heard once
    EXPECT_EQ(g_calls, (std::vector<Call>{{Enter, 0, 0, 0}, {Move, 2, 2, 0}, {Leave, 0, 0, 0}}));
}

TEST_F(MessageRoutingTest, WithoutAnEnterHandlerNoLeaveIsHeard)
{
    control.SetMouseLeaveHandler(&Record<Leave>);
    // With only a leave handler set, neither this move nor the leave below calls anything.
    Mouse(QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(target, &leave);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MessageRoutingTest, AKeyGivesItsVirtualKeyAndItsCharacter)
{
    control.SetKeyDownHandler(&Record<KeyDown>);
    control.SetCharHandler(&Record<Char>);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(target, &key);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &enter);
    // Shift+A gives virtual key 0x41 with flag 2 and then the character 'A'; keypad Enter gives
    // 0x0D with flag 0, since the keypad modifier adds no flag.
    EXPECT_EQ(g_calls,
              (std::vector<Call>{{KeyDown, 0x41, 2, 0}, {Char, 'A', 0, 0}, {KeyDown, 0x0D, 0, 0}, {Char, '\r', 0, 0}}));
}

TEST_F(MessageRoutingTest, DroppedFilesArriveAsOneTextAndQtStillSeesTheDrop)
{
    control.SetFilesDroppedHandler(&Dropped);
    control.AcceptDroppedFiles(true);
    QMimeData data;
    // Two local files; the handler receives their paths joined by "\r\n", with nothing after the
    // last.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a")), QUrl::fromLocalFile(QStringLiteral("/tmp/b"))});
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(g_dropped, QByteArray("/tmp/a\r\n/tmp/b"));
    // The handler's call does not take the drop from Qt: Target::dropEvent still runs once.
    EXPECT_EQ(target->drops, 1);
}

TEST_F(MessageRoutingTest, ADestroyedWindowLeavesTheObjectAndTheMap)
{
    // The key under which the window is entered in ControlObjectMap, mapping back to the control's
    // address.
    const int32_t key = WindowKeyOf(target);
    EXPECT_EQ(ControlObjectMap->FindEntry(key), reinterpret_cast<intptr_t>(&control));
    delete target;
    target = nullptr;
    // Destroying the window clears the control's handle, its map entry and the key's lookup.
    EXPECT_EQ(control.GetControlHandle(), nullptr);
    EXPECT_EQ(ControlObjectMap->FindEntry(key), 0);
    EXPECT_EQ(WindowFromKey(key), nullptr);

    // The object can take a window again; a window already taken is refused.
    QWidget other;
    EXPECT_EQ(control.AttachWindow(&other), &other);
    // A second attach of a window that is already taken returns nullptr.
    EXPECT_EQ(control.AttachWindow(&other), nullptr);
    // The new window gets a key of its own, not the one that was freed.
    EXPECT_NE(WindowKeyOf(&other), key);
}

TEST_F(MessageRoutingTest, TwoObjectsOfOneWindowEachTakeOnlyTheirOwnEntry)
{
    // A snapshot of every value in ControlObjectMap, that is, the addresses of the attached
    // controls.
    const auto entries = [] {
        std::vector<IntHashTable::Value> objects;
        ControlObjectMap->GetValues(objects);
        return objects;
    };
    const auto first = reinterpret_cast<IntHashTable::Value>(&control);
    control.SetLeftButtonDownHandler(&Record<Down>);
    {
        BrowserControl second;
        // Two objects attached to one window; the end of the scope destroys the second.
        ASSERT_EQ(second.AttachWindow(target), target);
    }
    // Only the first control's entry remains, and its handler still hears the click.
    EXPECT_EQ(entries(), std::vector<IntHashTable::Value>{first});
    Mouse(QEvent::MouseButtonPress, {1, 2}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(g_calls, (std::vector<Call>{{Down, 1, 2, 0}}));

    // The window goes first: the object that owns it hears of it; the other one forgets it when it goes.
    auto* second = new BrowserControl;
    ASSERT_EQ(second->AttachWindow(target), target);
    delete target;
    target = nullptr;
    // The second object goes after its window; the map ends empty, the first control's entry
    // included.
    delete second;
    EXPECT_TRUE(entries().empty());
}

TEST_F(MessageRoutingTest, MessagesSentByTheProgramReachTheHandlers)
{
    control.SetLeftButtonDownHandler(&Record<Down>);
    // A sent message reaches the handler at once and returns its answer (0); MakeLParam(-3, 7)
    // arrives as x −3 and y 7.
    EXPECT_EQ(control.SendControlMessage(Wm::LButtonDown, 0, MakeLParam(-3, 7)), 0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{Down, -3, 7, 0}}));
    // A posted message waits for the event loop, then reaches the handler as a sent one does.
    ASSERT_TRUE(control.PostControlMessage(Wm::LButtonDown, 0, MakeLParam(4, 5)));
    // Still only the sent call: the posted message has not been handled yet.
    EXPECT_EQ(g_calls.size(), 1u);
    // The posted call is recorded only once WaitUntil sees the second entry.
    ASSERT_TRUE(WaitUntil([] { return g_calls.size() == 2; }));
    EXPECT_EQ(g_calls.back(), (Call{Down, 4, 5, 0}));
    // WM_CLOSE from the program closes the window through Qt's own handling.
    target->show();
    // SendClose hides the shown window, as a close through Qt would.
    control.SendClose();
    EXPECT_FALSE(target->isVisible());
}

} // namespace
