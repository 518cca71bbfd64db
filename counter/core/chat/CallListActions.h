#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>

class CounterServices;
class Database;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// One row of the call list 呼叫列表 as its menu sees it: the call's ID (item data), its CallClass (the row's
// image) and the seat's IP (the 机器IP column).
struct CallMenuRow
{
    int id = 0;
    int callClass = 0;
    QString ip;
};

// The call list when its menu opens.
struct CallMenuSelection
{
    std::optional<CallMenuRow> current; // the list's current row, if any
    QList<CallMenuRow> selected;        // in list order
};

// The states of the items of 呼叫右键 that depend on the list; 刷新(&F) and 设置(&S) are always enabled.
struct CallMenuState
{
    bool sendMessage = false; // 发信息(&A)
    bool markRead = false;    // 已处理(&E)
    bool details = false;     // 资料(&C)
};

// Orders, song requests and text messages are handled elsewhere and never marked read from the menu.
bool IsMarkableCall(int callClass);

// The enabling rules of 呼叫右键: nothing without a current row, and 已处理(&E) off for a single selected
// order, song request or text message.
CallMenuState CallMenuStates(const CallMenuSelection& selection);

// How MarkCallsRead went.
enum class MarkCallsOutcome {
    Nothing, // no selected row is a call that can be marked
    Marked,
    Failed,
};

// MarkCallsRead on a selection: `read`=1 for the selected rows of classes 0 to 2, in one statement.
MarkCallsOutcome MarkCallsRead(Database& database, const QList<CallMenuRow>& selected);

// The call list's pop-up menu 呼叫右键 and its 已处理(&E). The list (and the handlers of 发信息(&A), 刷新(&F),
// 设置(&S) and 资料(&C)) belong to the call list; it hands over its selection when the menu opens, and every
// item then acts on that selection. Window thread only.
class CallListActions final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CallListActions)

public:
    // The menu is made as a child of `menuParent`.
    CallListActions(Database& database, CounterServices& services, QWidget* menuParent);
    ~CallListActions() override;

    // Tests replace how the menu pops up and the database error box.
    void SetPopup(std::function<void(QMenu& menu, const QPoint& globalPos)> popup);
    void SetDbErrorBox(std::function<void()> showDbError);

    // The right click: keeps the selection, sets the items' states and pops the menu up at the position.
    void ShowCallMenu(const CallMenuSelection& selection, const QPoint& globalPos);
    // 已处理(&E) on the kept selection: on success RefreshCallList, on failure the database error box.
    void MarkSelectedCallsRead();

    QMenu& Menu() { return *m_menu; }
    // The items by their names: 发信息, 已处理, 刷新, 设置, 资料.
    QAction* Item(const QString& name) const;
    // The selection the menu opened on.
    const CallMenuSelection& MenuSelection() const { return m_selection; }

private:
    Database& m_database;
    CounterServices& m_services;
    QMenu* m_menu = nullptr;
    CallMenuSelection m_selection;
    std::function<void(QMenu&, const QPoint&)> m_popup;
    std::function<void()> m_showDbError;
};
