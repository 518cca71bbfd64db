/*
 * Builds and drives the timed-draw part of the settings box: the draw list, the line list, the
 * buttons and the two context menus. Data goes from the database through FillTimedDrawList and
 * FillTimedDrawItems into tree items that carry their ids under IdRole. SelectedDrawId and
 * SelectedLineId read those ids back to feed the editors and the deletions, and each change ends
 * in a refill. Selection is held only by the tree widgets. An id counts only when the current item
 * is also selected, and 0 means none everywhere. The editors run modally over the box's window,
 * and a list is refilled only when its editor was accepted.
 */
#include "counter/services/timeddraws/TimedDrawLists.h"

#include <optional>

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "common/text/DateTimeText.h"
#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/PrizeDraws.h"
#include "counter/services/timeddraws/AddTimedDrawWindow.h"
#include "counter/services/timeddraws/TimedDrawItemWindow.h"
#include "counter/services/timeddraws/TimedDrawTimeWindow.h"

namespace {

template <class T> T* Named(T* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

// Root decoration is off because the list is flat. The custom context-menu policy hands right
// clicks to the constructor's handlers, which show 定时 or 详情.
QTreeWidget* NewList(QWidget* box, const char16_t* name, const QStringList& headers)
{
    auto* list = Named(new QTreeWidget(box), name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

} // namespace

TimedDrawLists::TimedDrawLists(PrizeDraws& draws, QGridLayout& grid, QWidget* box)
    : QObject(box), m_draws(draws), m_box(box)
{
    auto* add = Named(new QPushButton(QIcon(QStringLiteral(":/counter/icons/done.png")), QStringLiteral("添加"), box),
                      u"按钮添加定时抽奖");
    m_retime = Named(new QPushButton(QStringLiteral("修改"), box), u"按钮修改定时抽奖");
    m_delete = Named(new QPushButton(QStringLiteral("删除"), box), u"按钮删除定时抽奖");
    m_list = NewList(box, u"定时列表", {QString(), QStringLiteral("定时抽奖时间")});
    // Column 0 only holds the running number, so it is kept narrow.
    m_list->setColumnWidth(0, 20);
    m_lines = NewList(
        box,
        u"定时详情列表",
        {QStringLiteral("奖项名称"), QStringLiteral("奖品名称"), QStringLiteral("数量"), QStringLiteral("名额")});
    grid.addWidget(add, 0, 0);
    grid.addWidget(m_retime, 0, 1);
    grid.addWidget(m_delete, 0, 2);
    grid.addWidget(Named(new QLabel(QStringLiteral("奖项修改,请在下面列表中点右键!倒序开奖!"), box), u"标签3"), 0, 3);
    grid.addWidget(m_list, 1, 0, 1, 2);
    grid.addWidget(m_lines, 1, 2, 1, 2);
    // Both buttons stay disabled until SelectTimedDraw finds a selected draw. The 添加 button is
    // never disabled.
    m_retime->setEnabled(false);
    m_delete->setEnabled(false);

    // The menus are parented to their lists, so they are deleted along with them.
    m_drawMenu = Named(new QMenu(m_list), u"定时");
    QAction* refresh = m_drawMenu->addAction(QStringLiteral("刷新"));
    QAction* drawAdd = m_drawMenu->addAction(QStringLiteral("添加"));
    m_drawRetime = m_drawMenu->addAction(QStringLiteral("修改"));
    m_drawDelete = m_drawMenu->addAction(QStringLiteral("删除"));
    m_lineMenu = Named(new QMenu(m_lines), u"详情");
    m_lineAdd = m_lineMenu->addAction(QStringLiteral("添加"));
    m_lineChange = m_lineMenu->addAction(QStringLiteral("修改"));
    m_lineDelete = m_lineMenu->addAction(QStringLiteral("删除"));

    connect(add, &QPushButton::clicked, this, &TimedDrawLists::OpenAddTimedDraw);
    connect(drawAdd, &QAction::triggered, this, &TimedDrawLists::OpenAddTimedDraw);
    connect(m_retime, &QPushButton::clicked, this, &TimedDrawLists::OpenRetime);
    connect(m_drawRetime, &QAction::triggered, this, &TimedDrawLists::OpenRetime);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &TimedDrawLists::OpenRetime);
    connect(m_delete, &QPushButton::clicked, this, &TimedDrawLists::DeleteTimedDraw);
    connect(m_drawDelete, &QAction::triggered, this, &TimedDrawLists::DeleteTimedDraw);
    // The line list is cleared as well, since the refill drops the draw selection those lines
    // belonged to.
    connect(refresh, &QAction::triggered, this, [this] {
        m_lines->clear();
        FillTimedDrawList();
    });
    connect(m_list, &QTreeWidget::itemClicked, this, &TimedDrawLists::SelectTimedDraw);
    // The request arrives in viewport coordinates. popup needs global coordinates, hence the
    // mapping.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        ShowTimedDrawMenu(m_list->viewport()->mapToGlobal(position));
    });
    connect(m_lines, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        ShowDrawLineMenu(m_lines->viewport()->mapToGlobal(position));
    });
    connect(m_lineAdd, &QAction::triggered, this, [this] { OpenDrawItem(0); });
    // With no line selected, this passes 0. OpenDrawItem then checks the sender so that 修改 never
    // turns into adding.
    connect(m_lineChange, &QAction::triggered, this, [this] { OpenDrawItem(SelectedLineId()); });
    connect(m_lines, &QTreeWidget::itemDoubleClicked, this, [this] { OpenDrawItem(SelectedLineId()); });
    connect(m_lineDelete, &QAction::triggered, this, &TimedDrawLists::DeleteDrawLine);
    // The filter turns the Delete key on the draw list into a question followed by a deletion.
    m_list->installEventFilter(this);
}

TimedDrawLists::~TimedDrawLists() = default;

void TimedDrawLists::FillTimedDrawList()
{
    // If the load fails, the current list is left untouched instead of being cleared.
    const std::optional<QList<TimedDraw>> draws = LoadTimedDraws(m_draws.Services().database);
    if (!draws)
        return;
    m_list->clear();
    for (const TimedDraw& draw : *draws) {
        // The running number is the row position plus 1, so it follows load order rather than ids.
        // The date is a fixed placeholder because only the hour and minute are formatted.
        auto* item = new QTreeWidgetItem({QString::number(m_list->topLevelItemCount() + 1),
                                          FormatHourMinute(QDateTime(QDate(2000, 1, 1), draw.time))});
        // The id lives on column 0 under IdRole, where SelectedDrawId and RowOf read it.
        item->setData(0, IdRole, draw.id);
        m_list->addTopLevelItem(item);
    }
}

void TimedDrawLists::FillTimedDrawItems(int drawId)
{
    // The list is cleared first, so a draw id of 0 or a failed load leaves it empty.
    m_lines->clear();
    if (drawId == 0)
        return;
    const std::optional<QList<DrawLine>> lines = LoadDrawLines(m_draws.Services().database, drawId);
    if (!lines)
        return;
    for (const DrawLine& line : *lines) {
        auto* item =
            new QTreeWidgetItem({line.level,
                                 line.prize,
                                 QString::number(line.quantity) + QLatin1Char('(') + line.unit + QLatin1Char(')'),
                                 QString::number(line.winners)});
        item->setData(0, IdRole, line.id);
        m_lines->addTopLevelItem(item);
    }
}

void TimedDrawLists::SelectTimedDraw()
{
    const int id = SelectedDrawId();
    m_retime->setEnabled(id != 0);
    m_delete->setEnabled(id != 0);
    FillTimedDrawItems(id);
}

void TimedDrawLists::DeleteTimedDraw()
{
    DeleteTimedDrawOf(SelectedDrawId());
}

void TimedDrawLists::DeleteTimedDrawOf(int id)
{
    if (id == 0)
        return;
    // The leading :: calls the database function rather than this member. Even on failure, the
    // list is refilled to show what is actually stored.
    if (!::DeleteTimedDraw(m_draws.Services().database, id))
        m_draws.Services().showDbError();
    // The row is taken before the refill so the selection can stay in place. Example: deleting row
    // 1 of 4 leaves 3 rows, and row 1 is now the draw that followed.
    const int remembered = RowOf(id);
    FillTimedDrawList();
    // Example: deleting row 3 of 4 leaves 3 rows; 3 is not below 3, so row 2, the new last row, is
    // selected. Deleting the only draw gives -1, which clears the selection.
    SelectRow(remembered < m_list->topLevelItemCount() ? remembered : m_list->topLevelItemCount() - 1);
    FillTimedDrawItems(SelectedDrawId());
}

void TimedDrawLists::DeleteDrawLine()
{
    const int line = SelectedLineId();
    if (line == 0)
        return;
    ::DeleteDrawLine(m_draws.Services().database, line);
    FillTimedDrawItems(SelectedDrawId());
}

void TimedDrawLists::ShowTimedDrawMenu(const QPoint& globalPosition)
{
    // The right click has already made the clicked draw current, so the buttons and lines follow
    // it before the menu entries are enabled.
    SelectTimedDraw();
    UpdateMenus();
    m_drawMenu->popup(globalPosition);
}

void TimedDrawLists::ShowDrawLineMenu(const QPoint& globalPosition)
{
    UpdateMenus();
    m_lineMenu->popup(globalPosition);
}

void TimedDrawLists::UpdateMenus()
{
    // Adding a line needs a selected draw. Changing or deleting a line needs a selected line.
    const bool draw = SelectedDrawId() != 0;
    m_drawRetime->setEnabled(draw);
    m_drawDelete->setEnabled(draw);
    m_lineAdd->setEnabled(draw);
    m_lineChange->setEnabled(SelectedLineId() != 0);
    m_lineDelete->setEnabled(SelectedLineId() != 0);
}

void TimedDrawLists::OpenAddTimedDraw()
{
    // The dialog lives on the stack and exec blocks until it closes, so it is gone by the time the
    // list is refilled.
    AddTimedDrawWindow window(m_draws, m_box->window());
    if (window.exec() != QDialog::Accepted)
        return;
    // The row position is restored, not the id. If the new draw lands before it, the selection
    // moves to a different draw in that row.
    const int remembered = m_list->indexOfTopLevelItem(m_list->currentItem());
    FillTimedDrawList();
    SelectRow(remembered);
    FillTimedDrawItems(SelectedDrawId());
}

void TimedDrawLists::OpenRetime()
{
    const int id = SelectedDrawId();
    if (id == 0)
        return;
    TimedDrawTimeWindow window(m_draws, id, m_box->window());
    // Only the draw list is refilled, since a new time changes only its text.
    if (window.exec() == QDialog::Accepted)
        FillTimedDrawList();
}

void TimedDrawLists::OpenDrawItem(int lineId)
{
    const int drawId = SelectedDrawId();
    // A 0 from 修改 means no line was selected, not a request to add.
    if (drawId == 0 || (lineId == 0 && sender() == m_lineChange))
        return;
    // The dialog's PrizeLineBox unregisters itself when the window goes out of scope here.
    TimedDrawItemWindow window(m_draws, drawId, lineId, m_box->window());
    if (window.exec() == QDialog::Accepted)
        FillTimedDrawItems(drawId);
}

int TimedDrawLists::SelectedDrawId() const
{
    const QTreeWidgetItem* current = m_list->currentItem();
    // A current item that is not selected, such as one after a ctrl-click, counts as none and
    // yields 0.
    return current != nullptr && current->isSelected() ? current->data(0, IdRole).toInt() : 0;
}

int TimedDrawLists::SelectedLineId() const
{
    const QTreeWidgetItem* current = m_lines->currentItem();
    return current != nullptr && current->isSelected() ? current->data(0, IdRole).toInt() : 0;
}

QTreeWidget& TimedDrawLists::Draws()
{
    return *m_list;
}

QTreeWidget& TimedDrawLists::Lines()
{
    return *m_lines;
}

bool TimedDrawLists::eventFilter(QObject* watched, QEvent* event)
{
    // With no draw selected, the key passes on to the list unchanged.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && SelectedDrawId() != 0) {
        // The draw asked about is the one deleted, whatever the selection becomes while the question is open.
        const int id = SelectedDrawId();
        if (m_draws.Services().showMessage(QMessageBox::Question,
                                           QStringLiteral("确定删除此条定时抽奖信息?"),
                                           QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            DeleteTimedDrawOf(id);
        // The key is consumed whether the answer was Ok or Cancel.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int TimedDrawLists::RowOf(int drawId) const
{
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->data(0, IdRole).toInt() == drawId)
            return row;
    }
    return -1;
}

void TimedDrawLists::SelectRow(int row)
{
    // An out-of-range row, including -1, gives a null item and clears the current item. The item
    // is also selected explicitly because SelectedDrawId requires isSelected.
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    if (item != nullptr)
        item->setSelected(true);
}
