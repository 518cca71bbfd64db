#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

class ChatWindow;
class Clock;
class CounterServices;
class Database;
class QWidget;
class SeatLink;
struct CounterState;

// Conversations with seats: one chat window at a time, for one seat, whose input follows the seat's
// connection and whose history shows the seat's rows of `call` of its current connection together with the
// counter's replies. Opening or refreshing the history marks the seat's text messages handled. The
// operations that need the database do nothing until SetDatabase. Window thread only.
class Conversation final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Conversation)

public:
    // Shows a warning owned by the main window; tests replace it.
    using ShowWarning = std::function<void(const QString& text)>;

    // `services` gives RefreshCallList and is handed to the chat window (RefreshChatHistory); `owner` is the
    // main window, the chat window's owner.
    Conversation(CounterState& state,
                 SeatLink& seats,
                 const Clock& clock,
                 CounterServices& services,
                 QWidget* owner,
                 QObject* parent = nullptr);
    ~Conversation() override;

    void SetDatabase(Database* database);
    void SetShowWarning(ShowWarning showWarning);

    // StartSeatChat: opens the conversation with the seat of `ip` (nothing for the empty IP), closing an
    // open one; a seat without a row shows "数据中没有找到此台电脑信息!".
    void StartSeatChat(const QString& ip);
    // UpdateChatSeatState: when the open chat is with the seat at `ip`, its input follows `online` and the
    // chat sends over `connectionId` from now on.
    void UpdateChatSeatState(int connectionId, const QString& ip, bool online);
    // RefreshChatHistory: refills the open chat's history and marks the seat's text messages read, then the
    // call list refreshes. Nothing while no chat is open.
    void RefreshChatHistory();

    // The seat close handling: the open chat that talks over this connection shows that the seat has left.
    void ChatConnectionClosed(qint32 connectionId);
    // A seat (re)connected: an open chat with it is enabled again and sends over the new connection.
    void SeatConnected(qint32 connectionId, const QString& ip);

    // The open chat window; null when none is open.
    ChatWindow* Window() const;

private:
    void OnWindowFinished(ChatWindow* window);

    CounterState& m_state;
    SeatLink& m_seats;
    const Clock& m_clock;
    CounterServices& m_services;
    QPointer<QWidget> m_owner;
    Database* m_database = nullptr;
    ShowWarning m_showWarning;
    QPointer<ChatWindow> m_window;
};
