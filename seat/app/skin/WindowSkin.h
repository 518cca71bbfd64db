#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "seat/graphics/base/GdiPlusRecords.h"
#include "seat/graphics/imaging/Image.h"
#include "seat/graphics/text/Font.h"
#include "seat/graphics/text/FontFamily.h"

class QWidget;

// What the seat's frameless windows paint with: pictures from the program folder's skin/ folder, a font
// family with a title and a text font, the caption buttons, the navigation tabs and the background whose
// sampled colour also colours the page buttons. Window thread only.

enum class ItemState : int32_t { Normal = 0, Hover = 1, Down = 2 };

struct CaptionButton
{
    Rect box;
    ItemState state = ItemState::Normal;
    Image normal;
    Image hover;
    Image pressed;
};

struct NavTab
{
    Rect box;
    ItemState state = ItemState::Normal;
    Image icon;
    QString caption;
    RectF textOrigin;
};

struct SkinBackground
{
    Image picture;
    uint32_t colour = 0;     // COLORREF
    uint32_t textColour = 0; // COLORREF
};

// The main window's skin, filled by ApplyMainSkin.
struct MainSkin
{
    QString programFolder;
    std::vector<CaptionButton> mainCaptionButtons; // close, minimise, skin
    std::vector<NavTab> navTabs;
    FontFamily family;
    Font titleFont;
    Font textFont;
    Image hoverOverlay;
    Image selectedOverlay;
    Image logo;
    SkinBackground background;
};

// The whole skin of the main window from programFolder/skin/; the page buttons of tabControl take its
// colours.
void ApplyMainSkin(MainSkin& skin, const QString& programFolder, QWidget* tabControl);
// Appends a caption button with its three pictures (paths below the program folder, starting with "/").
void AddCaptionButton(std::vector<CaptionButton>& buttons,
                      const QString& programFolder,
                      const QString& normal,
                      const QString& hover,
                      const QString& pressed);
void AddNavTab(MainSkin& skin, const QString& caption, const QString& iconPath);
// Places the buttons from the right edge of a window of the given width: x = width − 27·i − 12.
void LayoutCaptionButtons(std::vector<CaptionButton>& buttons, int32_t width);
// Loads the background picture (a full path) and takes the skin colour from its pixel (12, 8); without
// the file the fallback colour. The page buttons of tabControl are recoloured at once.
void ApplyBackground(MainSkin& skin, const QString& path, QWidget* tabControl);
