/*
 * Runs the conversation with one seat at a time: StartSeatChat reads the seat's row from
 * `computer`, writes it into the shared chatSeat state and opens a ChatWindow that deletes itself
 * on close. OnWindowFinished clears that state only for the window still tracked, so a replaced
 * window cannot wipe its successor's seat. Seat connects and disconnects reach the open window
 * through UpdateChatSeatState and ChatConnectionClosed, matched by IP or connection id.
 * RefreshChatHistory rebuilds the text from `call`, marks text messages read and has the call list
 * refreshed.
 */
#include "counter/services/conversations/Conversation.h"

#include <optional>
#include <utility>

#include "counter/core/chat/ChatWindow.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/services/conversations/ConversationHistory.h"
#include "platform/database/Database.h"
#include "platform/widgets/MessageBox.h"

Conversation::Conversation(CounterState& state,
                           SeatLink& seats,
                           const Clock& clock,
                           CounterServices& services,
                           QWidget* owner,
                           QObject* parent)
    : QObject(parent), m_state(state), m_seats(seats), m_clock(clock), m_services(services), m_owner(owner)
{
    // The default warning box is parented to the owner, or to nothing once the owner is gone, as
    // m_owner is a QPointer.
    m_showWarning = [this](const QString& text) { ShowMessageBox(m_owner.data(), QMessageBox::Warning, text); };
}

Conversation::~Conversation()
{
    // The window deletes itself on close, so the QPointer is null by then; only a window still
    // open is deleted here.
    if (m_window)
        delete m_window.data();
}

void Conversation::SetDatabase(Database* database)
{
    m_database = database;
}

void Conversation::SetShowWarning(ShowWarning showWarning)
{
    m_showWarning = std::move(showWarning);
}

ChatWindow* Conversation::Window() const
{
    return m_window.data();
}

void Conversation::StartSeatChat(const QString& ip)
{
    // Both cases return silently, without a warning; a failed query also returns silently.
    if (ip.isEmpty() || m_database == nullptr)
        return;
    const std::optional<RecordSet> seat =
        m_database->Query(QStringLiteral("select note,nam,ip,CID,online from computer where ip=?"), {ip});
    if (!seat)
        return;
    if (seat->IsEmpty()) {
        m_showWarning(QStringLiteral("数据中没有找到此台电脑信息!"));
        return;
    }
    const QString note = seat->Text(QStringLiteral("note"));
    // The seat's remark is its display name in the chat, and the host name stands in when the
    // remark is empty.
    const QString name = note.isEmpty() ? seat->Text(QStringLiteral("nam")) : note;
    const QString seatIp = seat->Text(QStringLiteral("ip"));
    const int connectionId = int(seat->Integer(QStringLiteral("CID")));
    const bool online = seat->Integer(QStringLiteral("online")) != 0;

    // The old window is closed before chatSeat is rewritten, so a finish of the old window that
    // clears chatSeat runs before the new seat's values are written, not after.
    if (m_window)
        m_window->close();
    m_state.chatSeat.name = name;
    m_state.chatSeat.connectionId = connectionId;
    m_state.chatSeat.ip = seatIp;

    auto* window = new ChatWindow(m_state, *m_database, m_seats, m_clock, m_services, m_owner.data());
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda captures this particular window, which lets OnWindowFinished tell a stale
    // window's finish from the current one's.
    connect(window, &QDialog::finished, this, [this, window] { OnWindowFinished(window); });
    m_window = window;
    window->OpenChatWindow();
    window->show();
    // chatSeat.ip now equals seatIp, so this passes the guard and sets the new window's input from
    // the row's `online` flag.
    UpdateChatSeatState(connectionId, seatIp, online);
}

void Conversation::OnWindowFinished(ChatWindow* window)
{
    // The chat seat stands for the open conversation only; a replaced window leaves the new one's alone.
    if (m_window.data() != window)
        return;
    // Resetting to a default ChatSeat empties the IP, so later UpdateChatSeatState calls match no
    // seat until the next chat opens.
    m_state.chatSeat = ChatSeat{};
    m_window.clear();
}

void Conversation::UpdateChatSeatState(int connectionId, const QString& ip, bool online)
{
    // A connect for another seat, or one arriving while no chat is open, is ignored.
    if (!m_window || m_state.chatSeat.ip != ip)
        return;
    m_window->SetSeatOnline(online);
    m_state.chatSeat.connectionId = connectionId;
}

void Conversation::RefreshChatHistory()
{
    if (!m_window || m_database == nullptr)
        return;
    // The rows are `call` rows with offline=0 for this IP in ID order, which is the order
    // ConversationHistoryText writes them.
    const QString ip = m_state.chatSeat.ip;
    std::optional<RecordSet> rows =
        m_database->Query(QStringLiteral("select * from call where offline=0 and ip=? ORDER BY ID"), {ip});
    if (!rows)
        return;
    m_window->SetHistory(ConversationHistoryText(std::move(*rows), m_state.chatSeat.name));
    // A failed marking is not reported: the messages stay in the call list.
    m_database->Execute(QStringLiteral("update call set [read]=1 where class=5 and ip=?"), {ip});
    m_services.RefreshCallList();
}

void Conversation::ChatConnectionClosed(qint32 connectionId)
{
    // The connection id is kept; SeatConnected later replaces it when the same IP comes back.
    if (m_window && m_state.chatSeat.connectionId == connectionId)
        m_window->SetSeatOnline(false);
}

void Conversation::SeatConnected(qint32 connectionId, const QString& ip)
{
    UpdateChatSeatState(connectionId, ip, true);
}
