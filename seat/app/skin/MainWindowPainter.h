#pragma once

#include <cstdint>

#include <QString>

class QWidget;
struct MainSkin;

// What the main window shows besides its skin: its caption, the status text and the top of the tab
// control (the separator sits on the row above it).
struct MainWindowTexts
{
    QString caption;
    QString statusText;
    int32_t tabTop = 110;
};

// Paints the whole frameless main window at once off screen from the skin (background band with its fades,
// logo, title with its halo, tabs, status band and text, separator, caption buttons) and puts it on the
// window in one step. Every device context it takes is given back.
void PaintMainWindow(QWidget* window, MainSkin& skin, const MainWindowTexts& texts);
