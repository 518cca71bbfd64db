#pragma once

#include <QObject>

class PrizeDraws;
class QAction;
class QGridLayout;
class QMenu;
class QPoint;
class QPushButton;
class QTreeWidget;
class QWidget;

// The timed-draw lists of the lottery settings window: 定时列表 (running number and time) and 定时详情列表
// (the chosen draw's prize lines), their menus 定时 and 详情, the buttons and the Delete key's question,
// and the editor windows they open. Window thread only.
class TimedDrawLists final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimedDrawLists)

public:
    static constexpr int IdRole = Qt::UserRole;

    // Puts its controls into `grid` (rows 0 to 9) of `box`.
    TimedDrawLists(PrizeDraws& draws, QGridLayout& grid, QWidget* box);
    ~TimedDrawLists() override;

    void FillTimedDrawList();
    void FillTimedDrawItems(int drawId);
    // A left click on 定时列表: the buttons and the prize lines follow the chosen draw.
    void SelectTimedDraw();
    // The selected draw and its lines.
    void DeleteTimedDraw();
    void DeleteDrawLine();
    // A right click on 定时列表: the clicked draw is chosen, then the menu 定时.
    void ShowTimedDrawMenu(const QPoint& globalPosition);
    // A right click on 定时详情列表: the menu 详情.
    void ShowDrawLineMenu(const QPoint& globalPosition);
    void UpdateMenus();

    // The editors, modal over the settings window.
    void OpenAddTimedDraw();
    void OpenRetime();
    // `lineId` 0 adds a line to the chosen draw.
    void OpenDrawItem(int lineId);

    int SelectedDrawId() const;
    int SelectedLineId() const;
    QTreeWidget& Draws();
    QTreeWidget& Lines();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeleteTimedDrawOf(int drawId);
    // The row of a draw in 定时列表, -1 when it is not listed.
    int RowOf(int drawId) const;
    void SelectRow(int row);

    PrizeDraws& m_draws;
    QWidget* m_box;
    QTreeWidget* m_list = nullptr;
    QTreeWidget* m_lines = nullptr;
    QPushButton* m_retime = nullptr;
    QPushButton* m_delete = nullptr;
    QMenu* m_drawMenu = nullptr;
    QMenu* m_lineMenu = nullptr;
    QAction* m_drawRetime = nullptr;
    QAction* m_drawDelete = nullptr;
    QAction* m_lineAdd = nullptr;
    QAction* m_lineChange = nullptr;
    QAction* m_lineDelete = nullptr;
};
