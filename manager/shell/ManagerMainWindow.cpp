/*
 * Builds the main window. Tool-bar entries switch the tab pages or open the help file and home
 * page, and the four tabs start as empty placeholders that SetPage replaces. The status label
 * shows the current page's goods status text or report summary. LayOutMainWindow places the tabs
 * by hand at every resize and after each SetPage, sizes the goods page directly, and emits LaidOut
 * for the rest.
 */
#include "manager/shell/ManagerMainWindow.h"

#include <QAction>
#include <QLabel>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include "manager/goods/GoodsPage.h"
#include "manager/login/ManagerIcons.h"
#include "manager/login/ManagerProductName.h"
#include "manager/reports/ReportPage.h"
#include "platform/widgets/OpenWithShell.h"

ManagerMainWindow::ManagerMainWindow(QString readmePath, QString homePage, QWidget* parent)
    : QMainWindow(parent), m_readmePath(std::move(readmePath)), m_homePage(std::move(homePage))
{
    setWindowTitle(ManagerProductName());
    resize(880, 680);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("工具条1"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(m_toolBar);
    // The null pairs become separators but still take up an index, so the entries keep positions
    // 0, 1, 3, 4, 6 and 7, which SwitchPageFromToolBar's cases rely on.
    const std::pair<const char16_t*, const char16_t*> entries[] = {{u"商品管理", u"toolbar/00-goods.png"},
                                                                   {u"进货记录", u"toolbar/01-stockin.png"},
                                                                   {nullptr, nullptr},
                                                                   {u"销售统计", u"toolbar/03-sales.png"},
                                                                   {u"交班管理", u"toolbar/04-shifts.png"},
                                                                   {nullptr, nullptr},
                                                                   {u"使用帮助", u"toolbar/06-help.png"},
                                                                   {u"软件官网", u"toolbar/07-website.png"}};
    for (int index = 0; index < int(std::size(entries)); ++index) {
        const auto& [caption, picture] = entries[index];
        if (caption == nullptr) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_toolBar->addAction(ManagerIcon(QString::fromUtf16(picture)), QString::fromUtf16(caption));
        action->setObjectName(QString::fromUtf16(caption));
        // The lambda captures the index by value, so each action passes its own position.
        connect(action, &QAction::triggered, this, [this, index] { SwitchPageFromToolBar(index); });
    }

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("选择夹1"));
    // Placeholders are added in the order of the Page enum. SetPage later reuses their tab titles.
    for (const char16_t* title : {u"全部", u"统计", u"进货", u"交班"})
        m_pages->addTab(new QWidget, QString::fromUtf16(title));
    connect(m_pages, &QTabWidget::currentChanged, this, &ManagerMainWindow::ShowStatusOfShownPage);
    auto* central = new QWidget(this);
    // The tab widget sits in the central widget without a layout and gets its geometry only in
    // LayOutMainWindow.
    m_pages->setParent(central);
    setCentralWidget(central);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("状态条1"));
    // One part of its own: a temporary message would be wiped by the status tips of the tool bar and menus.
    m_statusText = new QLabel(m_statusBar);
    m_statusText->setObjectName(QStringLiteral("状态条1文本"));
    // Stretch 1 lets the label take the status bar's whole width.
    m_statusBar->addWidget(m_statusText, 1);
    setStatusBar(m_statusBar);
}

ManagerMainWindow::~ManagerMainWindow() = default;

void ManagerMainWindow::SetGoodsPage(GoodsPage* page)
{
    m_goodsPage = page;
    SetPage(GoodsPageIndex, page);
    // The goods page's updates reach the status bar only while that page is shown.
    connect(page, &GoodsPage::StatusTextChanged, this, [this](const QString& text) {
        if (m_pages->currentWidget() == m_goodsPage)
            ShowStatus(text);
    });
    // The goods page sits at index 0, which can be the current tab, so the status text is
    // refreshed at once.
    ShowStatusOfShownPage();
}

void ManagerMainWindow::ShowStatusOfShownPage()
{
    QWidget* shown = m_pages->currentWidget();
    // The null check keeps an empty current tab from matching an m_goodsPage that is still null.
    if (shown != nullptr && shown == m_goodsPage)
        ShowStatus(m_goodsPage->StatusText());
    else if (const auto* report = qobject_cast<const ReportPage*>(shown))
        ShowStatus(report->Summary());
    else
        ShowStatus({});
}

void ManagerMainWindow::ShowStatus(const QString& text)
{
    m_statusText->setText(text);
}

QString ManagerMainWindow::StatusText() const
{
    return m_statusText->text();
}

void ManagerMainWindow::SetPage(Page index, QWidget* page)
{
    // The title and current index are saved first. Removing the current tab would otherwise move
    // the selection, so it is restored after the insert.
    const QString title = m_pages->tabText(index);
    QWidget* old = m_pages->widget(index);
    const int current = m_pages->currentIndex();
    m_pages->removeTab(index);
    m_pages->insertTab(index, page, title);
    m_pages->setCurrentIndex(current);
    // The replaced page is deleted, so callers must not keep a pointer to it.
    delete old;
    LayOutMainWindow();
}

void ManagerMainWindow::SwitchPageFromToolBar(int index)
{
    switch (index) {
    case 0:
        m_pages->setCurrentIndex(GoodsPageIndex);
        break;
    case 1:
        m_pages->setCurrentIndex(StockPageIndex);
        break;
    case 3:
        m_pages->setCurrentIndex(OrdersPageIndex);
        break;
    case 4:
        m_pages->setCurrentIndex(ShiftsPageIndex);
        break;
    case 6:
        OpenWithShell(m_readmePath);
        break;
    case 7:
        // An empty home page makes the entry do nothing.
        if (!m_homePage.isEmpty())
            OpenWithShell(m_homePage);
        break;
    default:
        break;
    }
}

void ManagerMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayOutMainWindow();
}

void ManagerMainWindow::LayOutMainWindow()
{
    const QSize client = size();
    // A bar that is not yet visible may not have its final height, so its size hint is used
    // instead.
    const int toolBarHeight = m_toolBar->isVisible() ? m_toolBar->height() : m_toolBar->sizeHint().height();
    const int statusHeight = m_statusBar->isVisible() ? m_statusBar->height() : m_statusBar->sizeHint().height();
    // For example, a window 680 tall with a 60-high tool bar and a 20-high status bar gives 680 -
    // 60 - 45 - 20 = 555.
    const int listHeight = client.height() - toolBarHeight - 45 - statusHeight;
    // Updates are turned off during the geometry changes and back on at the end, so the
    // intermediate steps are not painted.
    m_pages->setUpdatesEnabled(false);
    // The pages fill the room between tool bar and status bar, however the style draws the tab bar.
    const int room = centralWidget()->height() > 0 ? centralWidget()->height() : listHeight + 45;
    m_pages->setGeometry(0, 0, client.width() - 6, qMin(listHeight + 50, room));
    // Before page 0 has a width, the width comes from the window. A window 880 wide gives 870 here
    // and 713 for listWidth.
    const int pageWidth = m_pages->widget(0)->width() > 0 ? m_pages->contentsRect().width() - 4 : client.width() - 10;
    const int listWidth = pageWidth - 157;
    if (m_goodsPage != nullptr)
        m_goodsPage->LayOut(listWidth, listHeight, client.width() > 859);
    // Continuing the examples above, this emits 866 and 510.
    emit LaidOut(pageWidth - 4, listHeight - 45);
    m_pages->setUpdatesEnabled(true);
}
