#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QPointer>
#include <QVariant>

#include "seat/graphics/surface/GdiRect.h"
#include "seat/graphics/windows/WindowMessages.h"

class BrowserHost;
class QCursor;
class QWidget;
struct GdiBitmap;
struct GdiFont;
struct GdiRgn;

// A program function the library calls back with seven arguments (the ones a message does not use are 0);
// a non-zero result means it dealt with the message.
using ControlHandler = intptr_t (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);
// Calls the handler; a null handler is not called and gives 0.
intptr_t CallHandler(ControlHandler handler,
                     intptr_t a1 = 0,
                     intptr_t a2 = 0,
                     intptr_t a3 = 0,
                     intptr_t a4 = 0,
                     intptr_t a5 = 0,
                     intptr_t a6 = 0,
                     intptr_t a7 = 0);

// The procedure of every window a BrowserControl owns: hooks and child handlers first, then the owner.
LResult ControlWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);

// The class library's window control: one object owns one window (made or taken over), puts
// ControlWindowProc in front of its procedure and turns its messages into calls of the program's handlers
// and of its own overridable operations. It can host a web browser and wraps the usual window calls.
// Texts are GBK. Window thread only.
class BrowserControl
{
public:
    BrowserControl();
    virtual ~BrowserControl();
    // One object owns its window, cursor, font and browser connection: it is never copied.
    BrowserControl(const BrowserControl&) = delete;
    BrowserControl& operator=(const BrowserControl&) = delete;

    // Messages.
    virtual LResult HandleMessage(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    static LResult CallDefWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    static LResult IgnoreMessage(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    static LResult CallDefMdiChildProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    static LResult CallDefWindowProc2(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    virtual intptr_t OnReflectedCommand(QWidget* parent, QWidget* child, int32_t code, int32_t id);
    virtual intptr_t OnReflectedNotify(QWidget* parent, QWidget* sender, int32_t code, intptr_t id, LParam record);
    virtual intptr_t OnReflectedCtlColor(QWidget* child, WParam dc);
    virtual intptr_t OnSetCursor(QWidget* window, uint32_t message, WParam wParam, LParam lParam);
    virtual intptr_t OnPaintHook(QWidget* window);
    virtual intptr_t OnEraseBackground(QWidget* window, WParam dc);
    virtual intptr_t OnReflectedScroll(int32_t code, int32_t position, QWidget* scrollBar);
    virtual intptr_t OnMouseMoveTrack(QWidget* window, int32_t x, int32_t y);
    virtual intptr_t OnReflectedDrawItem(WParam id, LParam record);
    virtual intptr_t OnMouseLeave(QWidget* window);
    virtual void OnLeftButtonDownHook(QWidget* window, LParam lParam);
    virtual void OnLeftDoubleClickHook(QWidget* window, LParam lParam);
    virtual void OnKeyDownHook(QWidget* window, WParam key);
    virtual intptr_t OnMoving(QWidget* window, LParam rect);
    virtual intptr_t OnMoveHook(QWidget* window, int32_t x, int32_t y);
    static intptr_t SpareHook(intptr_t, intptr_t, intptr_t, intptr_t);
    virtual void OnLeftButtonUpHook(QWidget* window, LParam lParam);
    // dispid with the event's arguments, the last argument first.
    virtual void OnBrowserEvent(int32_t dispid, const std::vector<QVariant>* arguments, QVariant* result);
    virtual void OnSizeHook(int32_t width, int32_t height);
    void DisconnectBrowserEvents();

    // Windows: made, taken over, given up.
    void ReleaseWindow(QWidget* window);
    // A new child window of the class (a plain widget; "AtlAxWin" a browser host), or null.
    QWidget* CreateControlWindow(QWidget* parent,
                                 int32_t exStyle,
                                 const QByteArray& className,
                                 const QByteArray& windowName,
                                 int32_t style,
                                 int32_t x,
                                 int32_t y,
                                 int32_t width,
                                 int32_t height,
                                 int32_t id,
                                 intptr_t parameter);
    void DetachWindow();
    // The child of parent whose id (SetControlId / CreateControlWindow) is id.
    QWidget* AttachDialogItem(QWidget* parent, int32_t id, bool setFont = false);
    QWidget* AttachWindow(QWidget* window);

    // The window helpers.
    QWidget* GetControlHandle() const;
    QByteArray GetControlClassName() const;
    int32_t GetControlId() const;
    bool IsControlWindow() const;
    void SendClose();
    QWidget* TakeFocus();
    bool HasFocus() const;
    GdiRect GetClientRectangle() const;
    GdiRect GetRectInParent() const;
    LResult SuspendRedraw();
    LResult ResumeRedraw();
    bool InvalidateAll(bool erase = true);
    bool InvalidateArea(const GdiRect& rect);
    bool ValidateAll();
    bool UpdateNow();
    bool MoveControl(std::optional<int32_t> x = {},
                     std::optional<int32_t> y = {},
                     std::optional<int32_t> width = {},
                     std::optional<int32_t> height = {},
                     bool repaint = true);
    int32_t ControlLeft(std::optional<int32_t> value = {}, bool repaint = true);
    int32_t ControlTop(std::optional<int32_t> value = {}, bool repaint = true);
    int32_t ControlWidth(std::optional<int32_t> value = {}, bool repaint = true);
    int32_t ControlHeight(std::optional<int32_t> value = {}, bool repaint = true);
    bool SetZOrder(std::optional<int32_t> position = {});
    LResult SendControlMessage(uint32_t message, WParam wParam, LParam lParam);
    bool PostControlMessage(uint32_t message, WParam wParam, LParam lParam);
    QWidget* SetParentWindow(QWidget* parent);
    QWidget* GetParentWindow() const;
    bool SetControlVisible(std::optional<bool> visible = {});
    bool ControlDisabled(std::optional<bool> disabled = {});
    int32_t GetStyle() const;
    int32_t AddStyle(int32_t bits);
    int32_t RemoveStyle(int32_t bits);
    int32_t GetExStyle() const;
    int32_t AddExStyle(int32_t bits);
    int32_t RemoveExStyle(int32_t bits);
    QByteArray GetControlText() const;
    bool SetControlText(const QByteArray& text);
    // The answer − 1 (0 OK ... 6 No), −1 when no box could be shown; an omitted title is "信息：".
    int32_t ShowMessageBox(const QByteArray& text, int32_t type = 0, const std::optional<QByteArray>& title = {});
    bool SetWindowProperty(const QByteArray& name, intptr_t value);
    intptr_t GetWindowProperty(const QByteArray& name) const;
    bool RemoveWindowProperty(const QByteArray& name);
    QCursor* ControlCursor(std::optional<QCursor*> cursor = {});
    LResult SetControlFont(GdiFont* font);
    GdiFont* GetControlFont();
    bool ApplyWindowRegion(GdiRgn* region);
    bool ApplyBitmapRegion(GdiBitmap* bitmap, uint32_t key = 0xFFFFFF, bool redraw = false);
    bool RoundWindowCorners(int32_t radius, bool redraw = false);
    bool AcceptDroppedFiles(bool accept);
    intptr_t ClassIcon(std::optional<intptr_t> icon = {}, bool large = false);
    intptr_t ClassCursor(std::optional<intptr_t> cursor = {});
    void SetControlHandle(QWidget* window);

    // Handlers: each stores the handler (0 removes it) and returns it.
    ControlHandler SetLeftButtonDownHandler(ControlHandler handler);
    ControlHandler SetLeftButtonUpHandler(ControlHandler handler);
    ControlHandler SetLeftDoubleClickHandler(ControlHandler handler);
    ControlHandler SetRightButtonDownHandler(ControlHandler handler);
    ControlHandler SetRightButtonUpHandler(ControlHandler handler);
    ControlHandler SetMouseMoveHandler(ControlHandler handler);
    ControlHandler SetFocusGainedHandler(ControlHandler handler);
    ControlHandler SetFocusLostHandler(ControlHandler handler);
    ControlHandler SetKeyDownHandler(ControlHandler handler);
    ControlHandler SetKeyUpHandler(ControlHandler handler);
    ControlHandler SetWheelHandler(ControlHandler handler);
    ControlHandler SetCharHandler(ControlHandler handler);
    ControlHandler SetFilesDroppedHandler(ControlHandler handler);
    ControlHandler SetMouseEnterHandler(ControlHandler handler);
    ControlHandler SetMouseLeaveHandler(ControlHandler handler);
    ControlHandler SetPaintHandler(ControlHandler handler);

    // The hosted browser.
    bool CreateBrowser(QWidget* parent,
                       const std::optional<QByteArray>& url,
                       int32_t x,
                       int32_t y,
                       int32_t width = 400,
                       int32_t height = 300,
                       int32_t style = 0,
                       int32_t exStyle = 512);
    bool AttachBrowserItem(QWidget* parent, int32_t id);
    bool ConnectBrowserEvents();
    void NavigateTo(const QByteArray& url,
                    const QByteArray& targetFrame = {},
                    const QVariant& postData = {},
                    const QVariant& headers = {});
    void BrowserCommand(int32_t index);
    // Automation objects have no counterpart here: null.
    void* GetDocument();
    QByteArray GetBrowserType();
    bool IsBrowserBusy();
    bool BrowserOffline(std::optional<bool> value = {});
    bool BrowserSilent(std::optional<bool> value = {});
    QByteArray BrowserStatusText(const std::optional<QByteArray>& value = {});
    QByteArray DocumentTitle(const std::optional<QByteArray>& value = {});
    QByteArray GetLocationUrl();
    int32_t GetReadyState();
    void* GetBrowserObject();
    int32_t GetBrowserPointer(intptr_t* variable);
    // The HTML of the last page that finished loading (the view is read asynchronously).
    QByteArray GetDocumentHtml();
    void WriteDocument(const QByteArray& html);
    ControlHandler SetStatusTextChangeHandler(ControlHandler handler);
    ControlHandler SetProgressChangeHandler(ControlHandler handler);
    ControlHandler SetCommandStateChangeHandler(ControlHandler handler);
    ControlHandler SetDownloadBeginHandler(ControlHandler handler);
    ControlHandler SetDownloadCompleteHandler(ControlHandler handler);
    ControlHandler SetTitleChangeHandler(ControlHandler handler);
    ControlHandler SetBeforeNavigate2Handler(ControlHandler handler);
    ControlHandler SetNewWindow2Handler(ControlHandler handler);
    ControlHandler SetNewWindow3Handler(ControlHandler handler);
    ControlHandler SetDocumentCompleteHandler(ControlHandler handler);

    // The browser's view, for the program's own wiring and tests; null when none is hosted.
    QWidget* BrowserView() const;

private:
    enum Handler {
        LeftDown,
        LeftUp,
        LeftDoubleClick,
        RightDown,
        RightUp,
        MouseMove,
        FocusGained,
        FocusLost,
        KeyDown,
        KeyUp,
        Char,
        Wheel,
        FilesDropped,
        MouseEnter,
        MouseLeave,
        Paint,
        HandlerCount
    };
    enum BrowserHandler {
        StatusText,
        Progress,
        CommandState,
        DownloadBegin,
        DownloadComplete,
        Title,
        BeforeNavigate2,
        NewWindow2,
        NewWindow3,
        DocumentComplete,
        BrowserHandlerCount
    };

    friend class BrowserHost;
    bool RegisterControlWindow(QWidget* window);
    // This object's entry in ControlObjectMap for the window, made and taken out again.
    bool EnterWindowEntry(QWidget* window);
    void ForgetWindowEntry();
    void SubclassControlWindow(QWidget* window);
    ControlHandler Store(Handler which, ControlHandler handler);
    ControlHandler StoreBrowser(BrowserHandler which, ControlHandler handler);
    intptr_t Call(Handler which, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0);
    bool SetWindowRegionOf(GdiRgn* region, bool redraw);
    int32_t SetGeometry(std::optional<int32_t> x,
                        std::optional<int32_t> y,
                        std::optional<int32_t> width,
                        std::optional<int32_t> height,
                        bool repaint);

    QPointer<QWidget> m_window;
    int32_t m_windowKey = 0; // the window's key in ControlObjectMap while this object has an entry there
    WindowProc m_previousProc = nullptr;
    QCursor* m_cursor = nullptr;
    ControlHandler m_handlers[HandlerCount] = {};
    bool m_hovering = false;
    GdiFont* m_font = nullptr;
    QPointer<BrowserHost> m_browser; // the hosted browser, which lives as long as its host window
    int32_t m_sinkKey = 0;           // the event sink's key in BrowserSinkMap; 0 when not connected
    int32_t m_adviseCookie = 0;
    ControlHandler m_browserHandlers[BrowserHandlerCount] = {};
};
