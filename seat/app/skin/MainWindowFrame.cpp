/*
 * Ties the skin painter and MainWindowMouse to one main window through a replacement window
 * procedure. Attach subclasses the window and records it; until then painting, invalidation and
 * moves do nothing. MainWindowProc is static and reaches the frame only through g_frame, which the
 * last constructed frame sets and its destructor clears. It paints the window itself, turns mouse
 * messages into tab and caption-button states, relays sizes to the button layout, and takes a page
 * passed by message. Page changes from the navigator re-mark the tabs.
 */
#include "seat/app/skin/MainWindowFrame.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include "seat/app/pages/PageNavigator.h"
#include "seat/app/skin/MainWindowPainter.h"
#include "seat/app/skin/WindowSkin.h"

namespace {

MainWindowFrame* g_frame = nullptr;

// The message whose wParam names a page to show before the window is brought forward.
constexpr uint32_t HandOverPage = Wm::User + 5;

void SystemMove(QWidget* window)
{
    // A window without a native window yet is not moved.
    if (window->windowHandle())
        window->windowHandle()->startSystemMove();
}

// A press that Qt handed up from a control of the window (a disabled one, a label, a page's background)
// is the control's: only the window's own painted surface starts a drag or clicks a tab.
bool PressOnControl(QWidget* window, int32_t x, int32_t y)
{
    // Any child widget under the point, at any depth, counts; only the bare window surface gives
    // false.
    return window->childAt(x, y) != nullptr;
}

} // namespace

MainWindowFrame::MainWindowFrame(MainSkin& skin, PageNavigator& navigator, QObject* parent)
    : QObject(parent), m_skin(skin), m_navigator(navigator), m_mover(&SystemMove)
{
    MainWindowActions actions;
    actions.paintNow = [this] { Paint(); };
    actions.invalidate = [this] {
        if (m_mainWindowHandle)
            m_mainWindowHandle->update();
    };
    actions.showPage = [this](int32_t page) { m_navigator.ShowPageContent(page); };
    actions.startSystemMove = [this] {
        if (m_mainWindowHandle)
            m_mover(m_mainWindowHandle);
    };
    actions.clickButton = [this](int32_t index) { OnCaptionButtonClick(index); };
    // The mouse handler keeps references to the skin's buttons and tabs and changes their states
    // in place; the actions route its requests back through this frame.
    m_mouse = std::make_unique<MainWindowMouse>(m_skin.mainCaptionButtons, m_skin.navTabs, std::move(actions));
    connect(&m_navigator, &PageNavigator::PageShown, this, &MainWindowFrame::MarkTab);
    connect(&m_navigator, &PageNavigator::StatusTextChanged, this, [this] {
        if (m_mainWindowHandle)
            m_mainWindowHandle->update();
    });
    g_frame = this;
}

MainWindowFrame::~MainWindowFrame()
{
    if (m_mainWindowHandle)
        m_subclass.RestoreWindowProc();
    if (g_frame == this)
        g_frame = nullptr;
}

bool MainWindowFrame::Attach(QWidget* window)
{
    if (!m_subclass.SubclassWindow(window, &MainWindowFrame::MainWindowProc))
        return false;
    m_mainWindowHandle = window;
    // Lays the buttons out for the current width and marks the current page's tab, because size
    // and page messages sent before Attach never reached this frame.
    LayoutCaptionButtons(m_skin.mainCaptionButtons, window->width());
    MarkTab(m_navigator.CurrentPage());
    return true;
}

void MainWindowFrame::SetWindowMover(std::function<void(QWidget*)> mover)
{
    // An empty function falls back to the system move, so m_mover is never empty.
    m_mover = mover ? std::move(mover) : &SystemMove;
}

// Pages are 1-based: MarkTab(2) sets the second tab Down and the rest Normal, and a page of 0 or
// past the last tab leaves every tab Normal.
void MainWindowFrame::MarkTab(int page)
{
    // The page's tab is the selected one; every other tab is plain again.
    for (size_t i = 0; i < m_skin.navTabs.size(); ++i)
        m_skin.navTabs[i].state = static_cast<int>(i) + 1 == page ? ItemState::Down : ItemState::Normal;
    if (m_mainWindowHandle)
        m_mainWindowHandle->update();
}

void MainWindowFrame::Paint()
{
    if (!m_mainWindowHandle)
        return;
    MainWindowTexts texts;
    texts.caption = m_mainWindowHandle->windowTitle();
    texts.statusText = m_navigator.StatusText();
    // The separator is drawn just above the tab widget 选择夹1; if that widget is not found, tabTop
    // keeps its default.
    if (const auto* tabs = m_mainWindowHandle->findChild<QTabWidget*>(QStringLiteral("选择夹1")))
        texts.tabTop = tabs->y();
    PaintMainWindow(m_mainWindowHandle, m_skin, texts);
}

void MainWindowFrame::ChooseBackground(const QString& path)
{
    ApplyBackground(m_skin,
                    path,
                    m_mainWindowHandle ? m_mainWindowHandle->findChild<QTabWidget*>(QStringLiteral("选择夹1"))
                                       : nullptr);
    if (m_mainWindowHandle)
        m_mainWindowHandle->update();
    // The prize pop-up paints with the same background.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"NoticePopup")
            window->update();
    }
}

QString MainWindowFrame::SkinFolder() const
{
    // The pictures that come with the seat; never the root of the file system when there is no folder.
    const QDir program(m_skin.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_skin.programFolder);
    // If a skin subfolder exists the dialog opens there; otherwise it opens in the program folder
    // itself.
    return program.exists(QStringLiteral("skin")) ? program.filePath(QStringLiteral("skin")) : program.absolutePath();
}

void MainWindowFrame::ChooseBackgroundFile()
{
    QFileDialog dialog(
        m_mainWindowHandle, QString(), SkinFolder(), QStringLiteral("图片文件(*.bmp *.jpg *.gif *.png);;所有文件(*)"));
    dialog.setObjectName(QStringLiteral("通用对话框1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog: it speaks the program's language and starts where it is told.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or selecting nothing, leaves the background as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ChooseBackground(dialog.selectedFiles().constFirst());
}

void MainWindowFrame::OnCaptionButtonClick(int32_t index)
{
    if (!m_mainWindowHandle)
        return;
    // The indexes are MainWindowMouse's 1-based positions in mainCaptionButtons; any other index
    // does nothing.
    switch (index) {
    case 1:
        // What the window's own close does.
        m_mainWindowHandle->close();
        break;
    case 2:
        m_mainWindowHandle->showMinimized();
        break;
    case 3:
        ChooseBackgroundFile();
        break;
    default:
        break;
    }
}

LResult MainWindowFrame::MainWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    MainWindowFrame* frame = g_frame;
    // Messages that arrive while no frame exists get only the default handling.
    if (!frame)
        return DefWindowProc(window, message, wParam, lParam);
    WindowSubclass& subclass = frame->m_subclass;
    // These are client coordinates packed in lParam; for Wm::Size the low word is the new width
    // instead.
    const int32_t x = LowWord(lParam);
    const int32_t y = HighWord(lParam);
    switch (message) {
    case Wm::Paint:
        // The skin is painted here and the original procedure is not called for this message.
        subclass.BeginSubclassPaint();
        frame->Paint();
        subclass.EndSubclassPaint();
        return 1;
    case Wm::MouseMove:
        frame->m_mouse->TrackHover(x, y);
        break;
    case Wm::LButtonDown:
        // Presses on child widgets go on to the original procedure; presses on the bare surface
        // are consumed and return the mouse handler's 1.
        if (PressOnControl(window, x, y))
            break;
        return frame->m_mouse->OnMainLeftDown(x, y);
    case Wm::LButtonUp:
        frame->m_mouse->OnMainLeftUp(x, y);
        break;
    case Wm::Size:
        LayoutCaptionButtons(frame->m_skin.mainCaptionButtons, LowWord(lParam));
        break;
    case HandOverPage:
        // A page outside 1 to 3 only brings the window forward.
        if (PageNavigator::IsPage(static_cast<int>(wParam)))
            frame->m_navigator.SelectPage(static_cast<int>(wParam));
        // showNormal restores a minimised window before it is raised and given focus.
        window->showNormal();
        window->raise();
        window->activateWindow();
        break;
    default:
        break;
    }
    // Every message not returned above, including mouse moves and releases already tracked here,
    // still reaches the window's original procedure.
    return subclass.CallOriginalProc(window, message, wParam, lParam);
}
