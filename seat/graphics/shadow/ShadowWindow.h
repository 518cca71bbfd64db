#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QImage>

#include "seat/graphics/windows/WindowMessages.h"

class QWidget;

// A soft drop shadow for a frameless top-level window: a second window, 10 pixels larger on every side,
// owned by the window (it stays above it, goes with it when it is minimised and is destroyed with it),
// translucent, never focused and letting every click through. Its picture is put together from eight
// built-in pictures (corners and edges). The shadow follows the owner through ShadowOwnerProc, which goes
// in front of the owner's procedure, and goes back around the owner whenever the window system reports it
// elsewhere. Window thread only.

// Property names on the owner: its shadow window's key, and the procedure ShadowOwnerProc replaced.
inline const QByteArray ShadowWindowProperty = QByteArrayLiteral("Quarvel.ShadowWnd");
inline const QByteArray ShadowProcProperty = QByteArrayLiteral("Quarvel.ShadowWnd.Proc");

// False (nothing done) when owner is no window. extra: picture bytes drawn over the window's box at (10, 10).
bool AttachShadow(QWidget* owner, const std::optional<QByteArray>& extra = {});
// The owner's shadow window, made when it has none; null when it cannot be made.
QWidget* CreateShadowWindow(QWidget* owner);
// Moves and redraws the shadow after the owner's box; a zero-sized owner leaves it as it was.
void PositionShadow(QWidget* owner);
// Draws the shadow's picture of width × height (0: the shadow's current size).
void RenderShadow(QWidget* owner, int32_t width, int32_t height);
// Draws the pictures onto a 32-bit bitmap with alpha of width × height.
void DrawShadowEdges(QImage& bitmap, int32_t width, int32_t height);
LResult ShadowOwnerProc(QWidget* owner, uint32_t message, WParam wParam, LParam lParam);
