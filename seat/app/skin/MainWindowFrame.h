#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "seat/app/skin/MainWindowMouse.h"
#include "seat/graphics/windows/WindowSubclass.h"

class PageNavigator;
class QWidget;
struct MainSkin;

// The main window without a system frame: MainWindowProc, put in front of the window's own procedure,
// paints it from the skin, follows the mouse over its tabs and caption buttons, drags it from anywhere else
// and takes the page a second start hands over (WM_USER+5). One per program. Window thread only.
class MainWindowFrame final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindowFrame)

public:
    MainWindowFrame(MainSkin& skin, PageNavigator& navigator, QObject* parent = nullptr);
    ~MainWindowFrame() override;

    // Subclasses the window; false (with ErrorLogText) when it cannot be.
    bool Attach(QWidget* window);
    // The skin button's choice of picture, and what it recolours (null: the file dialog asks).
    void ChooseBackground(const QString& path);

    // What moves the window with the mouse (the window system's own move unless told otherwise).
    void SetWindowMover(std::function<void(QWidget* window)> mover);

    static LResult MainWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);

private:
    void Paint();
    void OnCaptionButtonClick(int32_t index);
    // The skin button: the open-file dialog 通用对话框1, in the seat's skin folder.
    void ChooseBackgroundFile();
    QString SkinFolder() const;
    void MarkTab(int page);

    MainSkin& m_skin;
    PageNavigator& m_navigator;
    WindowSubclass m_subclass;
    std::unique_ptr<MainWindowMouse> m_mouse;
    std::function<void(QWidget*)> m_mover;
    QWidget* m_mainWindowHandle = nullptr;
};
