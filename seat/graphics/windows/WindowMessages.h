#pragma once

#include <cstdint>

class QWidget;

// The message numbers, parameters and procedures of our window layer. A window handle is the QWidget
// itself; where a handle must travel as a number (a message parameter, a table key) it is the window's key
// (WindowKeyOf), which is never an address. Parameters and results are pointer-sized.

using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;
// A window procedure. The first procedure of every window is Qt's own handling (QtWindowProc).
using WindowProc = LResult (*)(QWidget* window, uint32_t message, WParam wParam, LParam lParam);

namespace Wm {
constexpr uint32_t Destroy = 0x0002;
constexpr uint32_t Move = 0x0003;
constexpr uint32_t Size = 0x0005;
constexpr uint32_t Activate = 0x0006;
constexpr uint32_t SetFocus = 0x0007;
constexpr uint32_t KillFocus = 0x0008;
constexpr uint32_t Enable = 0x000A;
constexpr uint32_t SetRedraw = 0x000B;
constexpr uint32_t Paint = 0x000F;
constexpr uint32_t Close = 0x0010;
constexpr uint32_t Quit = 0x0012;
constexpr uint32_t EraseBackground = 0x0014;
constexpr uint32_t ShowWindow = 0x0018;
constexpr uint32_t SetCursor = 0x0020;
constexpr uint32_t DrawItem = 0x002B;
constexpr uint32_t SetFont = 0x0030;
constexpr uint32_t GetFont = 0x0031;
constexpr uint32_t Notify = 0x004E;
constexpr uint32_t NcDestroy = 0x0082;
constexpr uint32_t KeyDown = 0x0100;
constexpr uint32_t KeyUp = 0x0101;
constexpr uint32_t Char = 0x0102;
constexpr uint32_t Command = 0x0111;
constexpr uint32_t HScroll = 0x0114;
constexpr uint32_t VScroll = 0x0115;
constexpr uint32_t CtlColorMsgBox = 0x0132;
constexpr uint32_t CtlColorStatic = 0x0138;
constexpr uint32_t MouseMove = 0x0200;
constexpr uint32_t LButtonDown = 0x0201;
constexpr uint32_t LButtonUp = 0x0202;
constexpr uint32_t LButtonDoubleClick = 0x0203;
constexpr uint32_t RButtonDown = 0x0204;
constexpr uint32_t RButtonUp = 0x0205;
constexpr uint32_t RButtonDoubleClick = 0x0206;
constexpr uint32_t MButtonDown = 0x0207;
constexpr uint32_t MButtonUp = 0x0208;
constexpr uint32_t MButtonDoubleClick = 0x0209;
constexpr uint32_t MouseWheel = 0x020A;
constexpr uint32_t Moving = 0x0216;
constexpr uint32_t DropFiles = 0x0233;
constexpr uint32_t MouseLeave = 0x02A3;
constexpr uint32_t User = 0x0400;
} // namespace Wm

// Key states in the wParam of mouse messages.
namespace Mk {
constexpr uint32_t LButton = 0x01;
constexpr uint32_t RButton = 0x02;
constexpr uint32_t Shift = 0x04;
constexpr uint32_t Control = 0x08;
constexpr uint32_t MButton = 0x10;
} // namespace Mk

// WM_SIZE kinds and WM_ACTIVATE states.
constexpr WParam SizeRestored = 0;
constexpr WParam SizeMinimized = 1;
constexpr WParam SizeMaximized = 2;
constexpr WParam WaInactive = 0;
constexpr WParam WaActive = 1;
constexpr LParam HtClient = 1;

// Two 16-bit halves into a parameter, as the mouse, move and size messages carry them.
constexpr LParam MakeLParam(int32_t low, int32_t high)
{
    return static_cast<LParam>(
        static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | (static_cast<uint32_t>(low) & 0xFFFF)));
}
// The low half, 0 to 65535.
constexpr int32_t LowWord(intptr_t value)
{
    return static_cast<int32_t>(value & 0xFFFF);
}
// The high half, signed (−32768 to 32767).
constexpr int32_t HighWord(intptr_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uint64_t>(value) >> 16) & 0xFFFF));
}
// The mouse's x, signed like its y: a captured pointer left of the window is negative.
constexpr int32_t MouseX(LParam value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}
