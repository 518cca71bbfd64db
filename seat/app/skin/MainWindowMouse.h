#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "seat/graphics/base/GdiPlusRecords.h"

struct CaptionButton;
struct NavTab;

// True when the point lies strictly inside the box, on all four sides.
bool PointInBox(const Rect& box, int32_t x, int32_t y);

// What the main window's mouse handling asks of the window.
struct MainWindowActions
{
    std::function<void()> paintNow;                 // paint the whole window at once
    std::function<void()> invalidate;               // paint it at the next turn
    std::function<void(int32_t page)> showPage;     // the page's content, without resetting the tabs
    std::function<void()> startSystemMove;          // the window follows the mouse
    std::function<void(int32_t index)> clickButton; // caption button 1 close, 2 minimise, 3 skin
};

// Hover, press and release over the painted tabs and caption buttons of the main window: their states
// live in the skin; the window does what the actions say. Window thread only.
class MainWindowMouse final
{
public:
    // The window's caption buttons and navigation tabs (none on the prize pop-up), kept by the caller.
    MainWindowMouse(std::vector<CaptionButton>& captionButtons, std::vector<NavTab>& tabs, MainWindowActions actions);

    void TrackHover(int32_t x, int32_t y);
    // Always 1: the press is the window's own.
    int32_t OnMainLeftDown(int32_t x, int32_t y);
    void OnMainLeftUp(int32_t x, int32_t y);

private:
    std::vector<CaptionButton>& m_captionButtons;
    std::vector<NavTab>& m_tabs;
    MainWindowActions m_actions;
};
