#pragma once

#include <memory>

#include <QDialog>
#include <QString>
#include <QStringList>

class Clock;
class CounterServices;
class Database;
class QTime;
class SeatLink;
struct CounterState;

namespace Ui {
class ChatWindow;
}

// The most bytes (GBK) a chat line may have.
inline constexpr int ChatMaxBytes = 255;

// The length of a text in GBK bytes: a Chinese character counts two.
int ChatByteCount(const QString& text);
// The longest start of `text` that fits into `maxBytes` GBK bytes, never cutting a character in two.
QString LimitChatText(const QString& text, int maxBytes = ChatMaxBytes);
// The quick replies of 常用回复.txt: the text up to its first zero byte, GBK, one reply per line (CR LF or
// LF), every line in file order; nothing for an empty file.
QStringList QuickReplies(const QByteArray& fileBytes);
// The history entry of a line the counter sent: "服务台:" TAB "[文字消息]" TAB HH:MM:SS, a blank line, two
// spaces, the text and a blank line (CR LF line ends).
QString ChatSentEntry(const QTime& time, const QString& text);

// ChatWindow: the conversation with the one chat seat (the program-wide ChatSeat): its history, the input
// of at most 255 bytes, the quick replies of 常用回复.txt in the program folder and the send button. Not
// modal, owned by the main window; the conversations service opens it and keeps its state in step with the
// seat. Everything the seat wrote is shown as plain text. Window thread only.
class ChatWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChatWindow)

public:
    // `services` gives RefreshChatHistory; the caption takes the owner's caption.
    ChatWindow(CounterState& state,
               Database& database,
               SeatLink& seats,
               const Clock& clock,
               CounterServices& services,
               QWidget* owner = nullptr);
    ~ChatWindow() override;

    // OpenChatWindow, the creation handler: the quick replies, the caption, the history and the focus.
    void OpenChatWindow();
    // 发送(&S), Ctrl+Enter and a chosen quick reply: sends the input to the chat seat and, once the seat's
    // connection took it, shows and stores it. An empty input opens the quick replies instead; a failed
    // send keeps the text in the input and stores nothing.
    void SendChatText();
    // A choice in 组合框1: any reply but the first item is sent at once.
    void OnQuickReplyChosen(int index);

    // Offline: 标签2 covers the input and the input, the quick replies and 发送(&S) are disabled.
    void SetSeatOnline(bool online);
    // Replaces the history (CR LF line ends as built) and scrolls to its end.
    void SetHistory(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInputChanged();
    void AppendHistory(const QString& text);

    std::unique_ptr<Ui::ChatWindow> m_ui;
    CounterState& m_state;
    Database& m_database;
    SeatLink& m_seats;
    const Clock& m_clock;
    CounterServices& m_services;
};
