#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "seat/app/skin/MainWindowMouse.h"
#include "seat/app/skin/WindowSkin.h"
#include "seat/graphics/windows/WindowSubclass.h"

class QTimer;
class QWidget;

// The prize notice without a system frame: painted from the main window's background with its own fonts
// and close button, sliding up into the lower right corner of the screen, casting a shadow and dragged by
// its body. It lives as the pop-up's child, so its slide ends with the pop-up. Window thread only.
class NoticePopupFrame final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticePopupFrame)

public:
    // Decorates a pop-up that is not shown yet; its texts are those of its labels NoticePrizeText,
    // NoticeCafeName and NoticeTime. castShadow: false where the desktop cannot show a shadow.
    static NoticePopupFrame* Attach(QWidget* popup, MainSkin& mainSkin, const QString& programFolder, bool castShadow);
    ~NoticePopupFrame() override;

    static LResult NoticePopupProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    // The bottom of the desktop's work area (its last row + 1).
    static int32_t WorkAreaBottom();
    void PaintNoticePopup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NoticePopupFrame(QWidget* popup, MainSkin& mainSkin, const QString& programFolder, bool castShadow);
    void Step();
    // The resized event: the close button from the pop-up's right edge.
    void LayoutPopupCaptionButtons(int32_t width);
    void TrackPopupHover(int32_t x, int32_t y);

    QWidget* m_popup;
    MainSkin& m_mainSkin;
    MainSkin m_own;                                   // the pop-up's own font family and fonts
    std::vector<CaptionButton> m_popupCaptionButtons; // PopupCaptionButtons: the close button only
    std::vector<NavTab> m_noTabs;
    WindowSubclass m_subclass;
    std::unique_ptr<MainWindowMouse> m_mouse;
    QTimer* m_slide = nullptr;
    int32_t m_left = 0; // the column the pop-up slides up in, at the screen's right edge
    int32_t m_top = 0;
    int32_t m_target = 0;
};
