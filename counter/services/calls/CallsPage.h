#pragma once

#include <array>

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include "counter/services/calls/CallListRows.h"

class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

// Page 0 of the main window's 选择夹1: the call list 呼叫列表 with the seats' unhandled requests, and the
// broadcast lists 常用列表 and 定时列表 and the quick announcements 快捷框, which their own services fill.
// The page lays the four out whenever the main window's tab control gives it a new size. Window thread only.
class CallsPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CallsPage)

public:
    // What each row of 呼叫列表 carries in column 0, beside its texts.
    static constexpr int CallIdRole = Qt::UserRole;        // call.ID, the row's item number
    static constexpr int CallClassRole = Qt::UserRole + 1; // the call class, the row's image index
    static constexpr int OfflineRole = Qt::UserRole + 2;   // 0 or 1, the row's state image

    explicit CallsPage(QWidget* parent = nullptr);
    ~CallsPage() override;

    QTreeWidget& CallList();

    // Replaces the rows of 呼叫列表 (RefreshCallList).
    void ShowCalls(const QList<CallListRow>& rows);
    // Whether a row of 呼叫列表 is a text message (image index 5): the tray notice blinks then.
    bool HasTextMessage() const;

    // A double click on a row of 呼叫列表.
    void OnCallListDoubleClick(QTreeWidgetItem* item);
    // 资料(&C) of the list's menu 呼叫右键, for the current row.
    void ShowCallDetails();

signals:
    // Show page `page` of 选择夹1 (4 songs, 2 seat orders).
    void PageRequested(int page);
    // Select the seat order of a shopping-order call on the seat-order page (SelectOrderOfCall).
    void OrderOfCallRequested(qint64 callId);
    // Open the conversation with the seat at `ip` (发信息(&A)).
    void ChatRequested(const QString& ip);
    // Refresh the seat list, select the seat whose IP is `ip` and show the seats page.
    void SeatDetailsRequested(const QString& ip);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The call list fills the width above a row of the three others, which keeps its height at the bottom:
    // the two broadcast lists share the width that the quick box leaves.
    void LayOutPage(int width, int height);

    QIcon ClassIconOf(int callClass, bool offline);

    std::array<QIcon, 12> m_classIcons; // per call class, online and offline
    QTreeWidget* m_callList = nullptr;
    QTreeWidget* m_commonList = nullptr;
    QTreeWidget* m_timedList = nullptr;
    QGroupBox* m_quickBox = nullptr;
};
