#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QStringList>

#include "seat/graphics/windows/WindowMessages.h"

class QEvent;

// The files of one drop, behind the wParam of WM_DROPFILES.
struct DropFiles
{
    QStringList paths;
};

// One message that a Qt event stands for.
struct RoutedMessage
{
    uint32_t message = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// What a Qt event of the window means in messages: none for events the window's procedures never see,
// two for a key that also types a character. A drop's files go into drop, which its wParam refers to.
// leaveTracked says whether WM_MOUSELEAVE was asked for.
std::vector<RoutedMessage>
TranslateEvent(QWidget* window, QEvent* event, bool leaveTracked, std::unique_ptr<DropFiles>& drop);

// The virtual-key code of a Qt key (0 for keys without one); keypad keys have their own codes.
uint32_t VirtualKeyOf(int qtKey, bool keypad);
