#include "seat/app/skin/MainWindowFrame.h"

#include <QApplication>
#include <QFileDialog>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include "seat/app/pages/PageNavigator.h"
#include "seat/app/skin/MainWindowPainter.h"
#include "seat/app/skin/WindowSkin.h"

namespace {

MainWindowFrame* g_frame = nullptr;

constexpr uint32_t HandOverPage = Wm::User + 5;

} // namespace

MainWindowFrame::MainWindowFrame(MainSkin& skin, PageNavigator& navigator, QObject* parent)
    : QObject(parent), m_skin(skin), m_navigator(navigator)
{
    MainWindowActions actions;
    actions.paintNow = [this] { Paint(); };
    actions.invalidate = [this] {
        if (m_window)
            m_window->update();
    };
    actions.showPage = [this](int32_t page) { m_navigator.ShowPageContent(page); };
    actions.startSystemMove = [this] {
        if (m_window && m_window->windowHandle())
            m_window->windowHandle()->startSystemMove();
    };
    actions.clickButton = [this](int32_t index) { OnCaptionButtonClick(index); };
    m_mouse = std::make_unique<MainWindowMouse>(m_skin, std::move(actions));
    connect(&m_navigator, &PageNavigator::PageShown, this, &MainWindowFrame::MarkTab);
    connect(&m_navigator, &PageNavigator::StatusTextChanged, this, [this] {
        if (m_window)
            m_window->update();
    });
    g_frame = this;
}

MainWindowFrame::~MainWindowFrame()
{
    if (m_window)
        m_subclass.RestoreWindowProc();
    if (g_frame == this)
        g_frame = nullptr;
}

bool MainWindowFrame::Attach(QWidget* window)
{
    if (!m_subclass.SubclassWindow(window, &MainWindowFrame::MainWindowProc))
        return false;
    m_window = window;
    LayoutCaptionButtons(m_skin.captionButtons, window->width());
    MarkTab(m_navigator.CurrentPage());
    return true;
}

void MainWindowFrame::MarkTab(int page)
{
    // The page's tab is the selected one; every other tab is plain again.
    for (size_t i = 0; i < m_skin.tabs.size(); ++i)
        m_skin.tabs[i].state = static_cast<int>(i) + 1 == page ? ItemState::Down : ItemState::Normal;
    if (m_window)
        m_window->update();
}

void MainWindowFrame::Paint()
{
    if (!m_window)
        return;
    MainWindowTexts texts;
    texts.caption = m_window->windowTitle();
    texts.statusText = m_navigator.StatusText();
    if (const auto* tabs = m_window->findChild<QTabWidget*>(QStringLiteral("选择夹1")))
        texts.tabTop = tabs->y();
    PaintMainWindow(m_window, m_skin, texts);
}

void MainWindowFrame::ChooseBackground(const QString& path)
{
    ApplyBackground(m_skin, path, m_window ? m_window->findChild<QTabWidget*>(QStringLiteral("选择夹1")) : nullptr);
    if (m_window)
        m_window->update();
    // The prize pop-up paints with the same background.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"NoticePopup")
            window->update();
    }
}

void MainWindowFrame::OnCaptionButtonClick(int32_t index)
{
    if (!m_window)
        return;
    switch (index) {
    case 1:
        // What the window's own close does.
        m_window->close();
        break;
    case 2:
        m_window->showMinimized();
        break;
    case 3: {
        const QString path = QFileDialog::getOpenFileName(
            m_window, QString(), QString(), QStringLiteral("图片文件(*.bmp *.jpg *.gif *.png);;所有文件(*)"));
        if (!path.isEmpty())
            ChooseBackground(path);
        break;
    }
    default:
        break;
    }
}

LResult MainWindowFrame::MainWindowProc(QWidget* window, uint32_t message, WParam wParam, LParam lParam)
{
    MainWindowFrame* frame = g_frame;
    if (!frame)
        return DefWindowProc(window, message, wParam, lParam);
    WindowSubclass& subclass = frame->m_subclass;
    const int32_t x = LowWord(lParam);
    const int32_t y = HighWord(lParam);
    switch (message) {
    case Wm::Paint:
        subclass.BeginSubclassPaint();
        frame->Paint();
        subclass.EndSubclassPaint();
        return 1;
    case Wm::MouseMove:
        frame->m_mouse->TrackHover(x, y);
        break;
    case Wm::LButtonDown:
        return frame->m_mouse->OnMainLeftDown(x, y);
    case Wm::LButtonUp:
        frame->m_mouse->OnMainLeftUp(x, y);
        break;
    case Wm::Size:
        LayoutCaptionButtons(frame->m_skin.captionButtons, LowWord(lParam));
        break;
    case HandOverPage:
        // A page outside 1 to 3 only brings the window forward.
        if (PageNavigator::IsPage(static_cast<int>(wParam)))
            frame->m_navigator.SelectPage(static_cast<int>(wParam));
        window->showNormal();
        window->raise();
        window->activateWindow();
        break;
    default:
        break;
    }
    return subclass.CallOriginalProc(window, message, wParam, lParam);
}
