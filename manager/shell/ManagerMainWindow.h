#pragma once

#include <QMainWindow>

class GoodsPage;
class QLabel;
class QStatusBar;
class QTabWidget;
class QToolBar;

// The back office's main window: the tool bar, the four pages and the status bar, laid out again at every
// resize. The pages are made by whoever builds the window and put in with SetPage.
class ManagerMainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManagerMainWindow)

public:
    enum Page {
        GoodsPageIndex = 0,  // 全部
        OrdersPageIndex = 1, // 统计
        StockPageIndex = 2,  // 进货
        ShiftsPageIndex = 3, // 交班
    };

    // `readmePath` is what 使用帮助 opens, `homePage` what 软件官网 opens (nothing while empty).
    ManagerMainWindow(QString readmePath, QString homePage, QWidget* parent = nullptr);
    ~ManagerMainWindow() override;

    // Puts a page in place of the empty one; the goods page also writes the status bar.
    void SetGoodsPage(GoodsPage* page);
    void SetPage(Page index, QWidget* page);
    QTabWidget& Pages() const { return *m_pages; }
    // The one line of the status bar: the shown page's own, the catalogue totals or its report's summary.
    void ShowStatus(const QString& text);
    QString StatusText() const;

    // A click on a tool-bar entry by its index (2 and 5 are separators).
    void SwitchPageFromToolBar(int index);

signals:
    // Asks for the page's own layout with the list size of the goods page.
    void LaidOut(int listWidth, int listHeight);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutMainWindow();
    // The line of the page just shown, or none: a page never shows the line of the one before.
    void ShowStatusOfShownPage();

    QString m_readmePath;
    QString m_homePage;
    QToolBar* m_toolBar = nullptr;
    QTabWidget* m_pages = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_statusText = nullptr;
    GoodsPage* m_goodsPage = nullptr;
};
