/*
 * Builds the seat's main window: a tab widget holding the call, song and shop page widgets,
 * painted-over navigation buttons, a status line, a panel shown while disconnected, and optionally
 * a text marquee and a tray icon. After construction, signals from the connection, the navigator
 * and the notices drive it. ShowPage keeps the tab index, the marquee's visibility and the checked
 * button in line with the navigator's current page. The prize popup is made and dropped through
 * OpenPopup and ClosePopup. SeatProgram calls SetMarqueeBrowser and UsePaintedFrame after
 * construction, before the window is shown.
 */
#include "seat/app/window/SeatMainWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QWindowStateChangeEvent>

#include "common/GbkCodec.h"
#include "seat/app/connection/SeatConnection.h"
#include "seat/app/connection/SeatNotices.h"
#include "seat/app/pages/CallPage.h"
#include "seat/app/pages/CallPageWidget.h"
#include "seat/app/pages/PageNavigator.h"
#include "seat/app/pages/ShopPageWidget.h"
#include "seat/app/pages/SongPageWidget.h"
#include "seat/app/window/MarqueeTextView.h"
#include "seat/app/window/NoticePopup.h"
#include "seat/graphics/browser/BrowserHost.h"
#include "seat/graphics/windows/BrowserControl.h"

// Outside any namespace, as Q_INIT_RESOURCE requires: the icons live in this static library, whose
// resource object the linker would otherwise leave out.
static void InitSeatAssets()
{
    Q_INIT_RESOURCE(SeatAssets);
}

namespace {

// The tab area and the panel start 110 pixels down, below the navigation buttons, which end at y
// 97.
constexpr int TabTop = 110;

QIcon TrayIcon()
{
    return QIcon(QStringLiteral(":/seat/icons/tray.png"));
}

} // namespace

SeatMainWindow::SeatMainWindow(SeatConnection& connection,
                               PageNavigator& navigator,
                               CallPage& calls,
                               SongPage& songs,
                               ShopPage& shop,
                               SeatNotices& notices,
                               SeatMainWindowOptions options,
                               QWidget* parent)
    : QWidget(parent)
    , m_connection(connection)
    , m_navigator(navigator)
    , m_notices(notices)
    , m_options(std::move(options))
{
    // The resource is registered before the icon on the next lines is loaded from it.
    InitSeatAssets();
    setObjectName(QStringLiteral("SeatMainWindow"));
    setWindowTitle(Caption());
    setWindowIcon(TrayIcon());
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    // The defaults are filled in before the page widgets below take the message sink and before
    // the tray check calls trayAvailable.
    if (!m_options.messages)
        m_options.messages = MessageBoxSink(this);
    if (!m_options.trayAvailable)
        m_options.trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("选择夹1"));
    // This geometry is only a starting point; resizeEvent replaces it.
    m_tabs->setGeometry(0, TabTop, 619, 390);
    // The painted navigation tabs choose the page; the control's own headers stay out of sight.
    m_tabs->tabBar()->hide();
    m_tabs->setDocumentMode(true);
    m_callPage = new CallPageWidget(calls, m_options.messages);
    m_tabs->addTab(m_callPage, QStringLiteral("呼叫"));
    m_tabs->addTab(new SongPageWidget(songs, m_options.messages), QStringLiteral("点歌"));
    m_tabs->addTab(new ShopPageWidget(shop, m_options.messages), QStringLiteral("购物"));

    // The text marquee is made only when no browser marquee is wanted or possible. Otherwise
    // m_marquee stays null and SetMarqueeBrowser may supply a browser in the same 467, 196, 148 by
    // 188 box.
    if (!m_options.browserMarquee || !BrowserHost::Available()) {
        m_marquee = new MarqueeTextView(m_tabs);
        m_marquee->setObjectName(QStringLiteral("MarqueeBrowser"));
        m_marquee->setGeometry(467, 196, 148, 188);
        connect(&m_notices, &SeatNotices::MarqueeChanged, m_marquee, &MarqueeView::ShowDocument);
    }

    // Both builders run before the connects below, which use m_reconnect and m_statusLine.
    BuildNavigation();
    BuildPanel();

    connect(&m_connection, &SeatConnection::ConnectedChanged, this, &SeatMainWindow::SyncPanel);
    connect(&m_connection, &SeatConnection::PanelChanged, this, &SeatMainWindow::SyncPanel);
    connect(m_reconnect, &QPushButton::clicked, &m_connection, &SeatConnection::ConnectToServer);
    connect(&m_navigator, &PageNavigator::PageShown, this, &SeatMainWindow::ShowPage);
    connect(&m_navigator, &PageNavigator::StatusTextChanged, m_statusLine, &QLabel::setText);
    connect(&m_notices, &SeatNotices::WindowTitleChanged, this, &SeatMainWindow::ShowWindowTitle);
    connect(&m_notices, &SeatNotices::CafeNoticeChanged, m_callPage, &CallPageWidget::SetCafeNotice);
    connect(&m_notices, &SeatNotices::PopupClosing, this, &SeatMainWindow::ClosePopup);
    connect(&m_notices, &SeatNotices::PopupOpening, this, &SeatMainWindow::OpenPopup);

    if (m_options.trayIcon && m_options.trayAvailable()) {
        m_tray = new QSystemTrayIcon(TrayIcon(), this);
        m_tray->setToolTip(QStringLiteral("Morlet网吧Ostrel"));
        // Every click on the icon brings the window back.
        connect(m_tray, &QSystemTrayIcon::activated, this, &SeatMainWindow::BringToFront);
        m_tray->show();
    }

    // The 620 by 522 size is what resizeEvent lays the children out from.
    setGeometry(50, 50, 620, 522);
    // The signals report only changes, so the current page, status text and panel state are
    // applied once here.
    ShowPage(m_navigator.CurrentPage());
    m_statusLine->setText(m_navigator.StatusText());
    SyncPanel();
}

SeatMainWindow::~SeatMainWindow()
{
    // The popup is made without a parent, so the window's destruction would not take it along.
    if (m_popup)
        delete m_popup.data();
}

QString SeatMainWindow::Caption()
{
    return QStringLiteral("Morlet网吧Taverno-客户端");
}

void SeatMainWindow::BuildNavigation()
{
    static constexpr const char16_t* captions[3] = {u"呼叫网管", u"在线点歌", u"网吧购物"};
    for (int i = 0; i < 3; ++i) {
        auto* tab = new QPushButton(QString::fromUtf16(captions[i]), this);
        tab->setObjectName(QStringLiteral("NavTab%1").arg(i + 1));
        // The buttons sit at x 10, 90 and 170, each 76 wide.
        tab->setGeometry(i * 80 + 10, 26, 76, 71);
        tab->setCheckable(true);
        tab->setAutoExclusive(false);
        const int page = i + 1;
        connect(tab, &QPushButton::clicked, this, [this, page] {
            m_navigator.ClickTab(page);
            // ShowPage follows the navigator's current page, not the clicked one. If the click
            // changed no page, it also undoes the check the click itself toggled.
            ShowPage(m_navigator.CurrentPage());
        });
        m_navTabs[i] = tab;
    }
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("StatusLine"));
    // The status line gets its geometry in resizeEvent.
    m_statusLine->setIndent(6);
}

void SeatMainWindow::BuildPanel()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("外形框1"));
    // resizeEvent moves the panel over the tab area.
    m_panel->setGeometry(538, 496, 384, 153);
    m_panel->setAutoFillBackground(true);

    auto* picture = new QLabel(m_panel);
    picture->setObjectName(QStringLiteral("图片框1"));
    picture->setGeometry(16, 16, 48, 48);
    picture->setPixmap(QPixmap(QStringLiteral(":/seat/icons/disconnected.png")));
    auto* heading = new QLabel(QStringLiteral("与服务器连接已断开"), m_panel);
    heading->setObjectName(QStringLiteral("标签2"));
    heading->setGeometry(80, 32, 112, 24);
    auto* addressLabel = new QLabel(QStringLiteral("服务器地址:"), m_panel);
    addressLabel->setObjectName(QStringLiteral("标签1"));
    addressLabel->setGeometry(10, 83, 67, 24);
    m_address = new QLineEdit(m_panel);
    m_address->setObjectName(QStringLiteral("编辑框1"));
    m_address->setGeometry(106, 83, 160, 24);
    // The address is shown but cannot be edited.
    m_address->setEnabled(false);
    m_reconnect = new QPushButton(QStringLiteral("重连"), m_panel);
    m_reconnect->setObjectName(QStringLiteral("按钮1"));
    m_reconnect->setGeometry(276, 82, 88, 26);
    m_panelStatus = new QLabel(m_panel);
    m_panelStatus->setObjectName(QStringLiteral("标签3"));
    m_panelStatus->setGeometry(104, 113, 160, 24);
    // The panel is raised so that it covers the pages while it is visible.
    m_panel->raise();
}

void SeatMainWindow::SyncPanel()
{
    // The panel is shown only while the connection is down.
    m_panel->setVisible(!m_connection.IsConnected());
    m_address->setText(m_connection.ServerAddress());
    m_reconnect->setText(m_connection.ReconnectCaption());
    m_panelStatus->setText(m_connection.StatusText());
}

void SeatMainWindow::ShowPage(int page)
{
    // Pages 1 to 3 map to tab indexes 0 to 2.
    m_tabs->setCurrentIndex(page - 1);
    // On the shop page the cart has the marquee's place.
    if (m_marquee) {
        m_marquee->setVisible(m_navigator.MarqueeVisible());
        // The marquee is a child of the tab widget and is raised above the page shown in it.
        m_marquee->raise();
    } else if (m_marqueeBrowser) {
        m_marqueeBrowser->SetControlVisible(m_navigator.MarqueeVisible());
    }
    for (int i = 0; i < 3; ++i)
        m_navTabs[i]->setChecked(i == page - 1);
}

void SeatMainWindow::SetMarqueeBrowser(BrowserControl* browser)
{
    // SeatProgram calls this only when the text marquee was not made, so ShowPage reaches the
    // browser branch.
    m_marqueeBrowser = browser;
    // Each marquee from the counter replaces the page.
    connect(&m_notices, &SeatNotices::MarqueeChanged, this, [this](const QString& document) {
        if (m_marqueeBrowser)
            m_marqueeBrowser->WriteDocument(Gbk::Encode(document));
    });
    // The new browser gets the current page's visibility at once.
    ShowPage(m_navigator.CurrentPage());
}

void SeatMainWindow::UsePaintedFrame()
{
    // SeatProgram calls this before show, so the flag change does not hide a visible window.
    setWindowFlag(Qt::FramelessWindowHint);
    for (QPushButton* tab : m_navTabs)
        tab->hide();
    m_statusLine->hide();
}

NoticePopup* SeatMainWindow::Popup() const
{
    return m_popup.data();
}

void SeatMainWindow::BringToFront()
{
    // showNormal brings the window back whether it was minimised or hidden in the tray.
    showNormal();
    raise();
    activateWindow();
}

void SeatMainWindow::ShowWindowTitle(const QString& caption)
{
    setWindowTitle(caption);
    // The window paints its own title: a new caption shows only once the window paints again.
    update();
}

void SeatMainWindow::FocusInput()
{
    m_callPage->FocusInput();
}

void SeatMainWindow::closeEvent(QCloseEvent* event)
{
    // The customer has no way to end the seat: closing sends it to the tray, whose icon brings it back.
    // Without a tray host it stays minimised on the task bar instead, where a click restores it.
    event->ignore();
    showMinimized();
    // The window is minimised first, so without a usable tray it stays on the task bar instead of
    // vanishing.
    if (m_tray && m_options.trayAvailable())
        hide();
}

void SeatMainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Back from the minimised state (the procedures have heard of the window's size again), the window
    // system may have shown the window before its procedures laid it out, so it paints once more.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only a change from minimised to not minimised repaints the window.
    if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
        update();
}

void SeatMainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // For the 620 by 522 window the tabs run from y 110 down to 498, 388 high, and the status line
    // fills the last 24 pixels.
    m_tabs->setGeometry(0, TabTop, w, h - 134);
    // The call page lays out its separator again for the new size.
    m_callPage->LayoutSeparator();
    // The panel takes exactly the tab area, so it hides every page while it is visible.
    m_panel->setGeometry(0, TabTop, w, h - 134);
    m_statusLine->setGeometry(0, h - 24, w, 24);
}

void SeatMainWindow::OpenPopup()
{
    // At most one popup exists; a new notice replaces the old one.
    ClosePopup();
    // Without a parent the popup is its own top-level tool window.
    m_popup = new NoticePopup(m_notices.NoticePrizeText(), m_notices.NoticeCafeName(), m_notices.NoticeTime());
    // The popup deletes itself on close, so destroyed tells the notices that it is gone.
    connect(m_popup.data(), &QObject::destroyed, &m_notices, &SeatNotices::OnPopupClosed);
    if (m_options.decoratePopup)
        m_options.decoratePopup(m_popup.data());
    m_popup->show();
}

void SeatMainWindow::ClosePopup()
{
    if (!m_popup)
        return;
    // Closed by the counter: only the customer's own closing tells the notices.
    disconnect(m_popup.data(), nullptr, &m_notices, nullptr);
    m_popup->close();
    // The window forgets the popup here; the popup then deletes itself because it was closed.
    m_popup = nullptr;
}
