/*
 * Turns mouse positions into states of the skin's caption buttons and navigation tabs, which are
 * shared by reference with the painter. It asks the window through MainWindowActions to repaint,
 * show a page, move, or click. Hover only toggles between Normal and Hover, a press sets Down, and
 * a release over a Down button fires its 1-based index. Call skips any action left empty.
 */
#include "seat/app/skin/MainWindowMouse.h"

#include "seat/app/skin/WindowSkin.h"

namespace {

void Call(const std::function<void()>& action)
{
    if (action)
        action();
}

// Normal ↔ hover as the point enters or leaves the box; a selected or pressed item keeps its state.
// True when the state changed.
bool Hover(ItemState& state, bool inside)
{
    if (inside && state == ItemState::Normal) {
        state = ItemState::Hover;
        return true;
    }
    if (!inside && state == ItemState::Hover) {
        state = ItemState::Normal;
        return true;
    }
    return false;
}

} // namespace

bool PointInBox(const Rect& box, int32_t x, int32_t y)
{
    // The test is strict on all sides: for a box with X=10 and Width=76, x from 11 to 85 is
    // inside, while 10 and 86 are not.
    return box.X < x && x < box.X + box.Width && box.Y < y && y < box.Y + box.Height;
}

MainWindowMouse::MainWindowMouse(std::vector<CaptionButton>& captionButtons,
                                 std::vector<NavTab>& tabs,
                                 MainWindowActions actions)
    : m_captionButtons(captionButtons), m_tabs(tabs), m_actions(std::move(actions))
{
}

void MainWindowMouse::TrackHover(int32_t x, int32_t y)
{
    for (NavTab& tab : m_tabs) {
        Rect box = tab.box;
        // Hover tests a box one pixel narrower, so in that example x 85 no longer hovers, although
        // a press there still hits.
        box.Width -= 1;
        if (Hover(tab.state, PointInBox(box, x, y)))
            Call(m_actions.paintNow);
    }
    for (CaptionButton& button : m_captionButtons) {
        Rect box = button.box;
        box.Width -= 1;
        if (Hover(button.state, PointInBox(box, x, y)))
            Call(m_actions.paintNow);
    }
}

int32_t MainWindowMouse::OnMainLeftDown(int32_t x, int32_t y)
{
    bool drag = true;
    for (CaptionButton& button : m_captionButtons) {
        // Only the first caption button under the point that is not already Down is pressed;
        // pressing it, or any tab, cancels the drag.
        if (PointInBox(button.box, x, y) && button.state != ItemState::Down) {
            button.state = ItemState::Down;
            Call(m_actions.invalidate);
            drag = false;
            break;
        }
    }
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        NavTab& tab = m_tabs[i];
        if (!PointInBox(tab.box, x, y))
            continue;
        if (tab.state != ItemState::Down) {
            tab.state = ItemState::Down;
            Call(m_actions.invalidate);
            if (m_actions.showPage)
                m_actions.showPage(static_cast<int32_t>(i + 1));
        }
        // Every other tab goes back to Normal, hovered ones included, so only the pressed tab
        // stays Down.
        for (size_t j = 0; j < m_tabs.size(); ++j) {
            if (j != i) {
                m_tabs[j].state = ItemState::Normal;
                Call(m_actions.invalidate);
            }
        }
        drag = false;
    }
    if (drag)
        Call(m_actions.startSystemMove);
    return 1;
}

void MainWindowMouse::OnMainLeftUp(int32_t x, int32_t y)
{
    for (size_t i = 0; i < m_captionButtons.size(); ++i) {
        CaptionButton& button = m_captionButtons[i];
        // A click needs the press and the release on the same button; releasing elsewhere only
        // resets it, and every button returns to Normal, hovered ones too.
        if (button.state == ItemState::Down && PointInBox(button.box, x, y) && m_actions.clickButton)
            m_actions.clickButton(static_cast<int32_t>(i + 1));
        button.state = ItemState::Normal;
    }
    Call(m_actions.invalidate);
}
