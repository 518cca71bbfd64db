#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>

class QWidget;

// Child windows made by class name, as the class library asks for them, and what identifies a child
// among its siblings. Window thread only.

// Window styles the layer understands; every other bit is accepted and ignored.
constexpr int32_t WsVisible = 0x10000000;
constexpr int32_t WsDisabled = 0x08000000;

// What builds a window of a class inside the new widget (named after windowName), e.g. a browser.
using WindowClassBuilder = std::function<bool(QWidget* window, const QByteArray& windowName)>;
// Makes a class known; "Static" is always known. A builder given again replaces the old one.
void RegisterWindowClass(const QByteArray& className, WindowClassBuilder builder);
bool IsWindowClassRegistered(const QByteArray& className);

// A new child window of a known class at (x, y, width, height) in parent, shown when the style says
// WS_VISIBLE; null for an unknown class or a builder that fails.
QWidget* CreateWindowEx(const QByteArray& className,
                        const QByteArray& windowName,
                        int32_t style,
                        int32_t x,
                        int32_t y,
                        int32_t width,
                        int32_t height,
                        QWidget* parent,
                        int32_t id);
// The class a window was made with; the widget's own class name for others.
QByteArray WindowClassName(QWidget* window);
// A child's id (GWL_ID); 0 for none.
int32_t ControlIdOf(QWidget* window);
void SetControlId(QWidget* window, int32_t id);
// The direct child of parent with that id, null when none.
QWidget* ChildWithId(QWidget* parent, int32_t id);

// The head of a notification record (NMHDR): the sender as a window key, its id, the code.
struct NotifyHeader
{
    int32_t sender = 0;
    intptr_t id = 0;
    int32_t code = 0;
};
constexpr int32_t TtnNeedTextA = -520;

// The head of an owner-draw record (DRAWITEMSTRUCT) as far as the routing reads it.
struct DrawItemHeader
{
    int32_t controlType = 0;
    int32_t controlId = 0;
    int32_t itemId = 0;
    int32_t itemAction = 0;
    int32_t itemState = 0;
    int32_t item = 0; // the item's window key
};
