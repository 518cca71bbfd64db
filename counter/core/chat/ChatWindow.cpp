/*
 * Runs the non-modal chat dialog with the one chat seat, plus the free functions that measure,
 * trim and format its text in GBK bytes. OpenChatWindow loads the quick replies from 常用回复.txt,
 * sets the caption and asks the services to refill the history, which comes back through
 * SetHistory. Every edit of the input is cut to ChatMaxBytes. Sending goes through SeatLink first,
 * and only a line that was sent is appended to the history and inserted into the call table. A
 * quick-reply choice and Ctrl+Enter both end in SendChatText, and SetSeatOnline disables the input
 * side while the seat is offline.
 */
#include "counter/core/chat/ChatWindow.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTime>

#include "common/Clock.h"
#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"

#include "ui_ChatWindow.h"

namespace {

constexpr char16_t QuickReplyTitle[] = u"---快捷回复---";
constexpr char16_t QuickReplyFile[] = u"常用回复.txt";

// The edits end their lines with LF; the built texts use CR LF.
QString ForEdit(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

bool IsCtrlEnter(const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // KeypadModifier is masked off so the keypad's Enter counts too. Any further modifier, such as
    // Ctrl+Shift+Enter, is not a send.
    return enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

int ChatByteCount(const QString& text)
{
    return int(Gbk::Encode(text).size());
}

QString LimitChatText(const QString& text, int maxBytes)
{
    if (ChatByteCount(text) <= maxBytes)
        return text;
    QString kept;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and kept as one character; a high surrogate at the very end
        // is taken alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        const int size = ChatByteCount(character);
        // Stops at the first character that would overflow. For example, with 255 allowed and 254
        // used, a two-byte Chinese character ends the text at 254 bytes.
        if (bytes + size > maxBytes)
            break;
        kept += character;
        bytes += size;
        i += length;
    }
    return kept;
}

QStringList QuickReplies(const QByteArray& fileBytes)
{
    // Bytes from the first zero byte on are ignored. With no zero byte, the whole file is decoded.
    const qsizetype end = fileBytes.indexOf('\0');
    const QString text = Gbk::Decode(end < 0 ? fileBytes : fileBytes.left(end));
    if (text.isEmpty())
        return {};
    // Splitting on LF keeps empty lines as empty replies, including the one after a trailing line
    // end; OnQuickReplyChosen ignores them.
    QStringList replies = text.split(u'\n');
    for (QString& reply : replies) {
        if (reply.endsWith(u'\r'))
            reply.chop(1);
    }
    return replies;
}

QString ChatSentEntry(const QTime& time, const QString& text)
{
    return QStringLiteral("服务台:\t[文字消息]\t") + time.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral("\r\n\r\n  ") + text + QStringLiteral("\r\n\r\n");
}

ChatWindow::ChatWindow(CounterState& state,
                       Database& database,
                       SeatLink& seats,
                       const Clock& clock,
                       CounterServices& services,
                       QWidget* owner)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ChatWindow>())
    , m_state(state)
    , m_database(database)
    , m_seats(seats)
    , m_clock(clock)
    , m_services(services)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setModal(false);
    m_ui->标签2->hide();
    m_ui->标签2->setAlignment(Qt::AlignCenter);
    m_ui->编辑框2->installEventFilter(this);

    connect(m_ui->编辑框2, &QPlainTextEdit::textChanged, this, &ChatWindow::OnInputChanged);
    connect(m_ui->组合框1, &QComboBox::activated, this, &ChatWindow::OnQuickReplyChosen);
    connect(m_ui->按钮1, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->按钮2, &QPushButton::clicked, this, &ChatWindow::SendChatText);
}

ChatWindow::~ChatWindow() = default;

void ChatWindow::OpenChatWindow()
{
    QFile file(QString::fromUtf16(QuickReplyFile));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    m_ui->组合框1->clear();
    m_ui->组合框1->addItems(QuickReplies(bytes));
    // The title goes in at index 0 after the replies, so the replies sit at index 1 onward and the
    // title itself is never sent.
    m_ui->组合框1->insertItem(0, QString::fromUtf16(QuickReplyTitle));
    m_ui->组合框1->setCurrentIndex(0);

    const QString ownerCaption = parentWidget() != nullptr ? parentWidget()->window()->windowTitle() : QString();
    setWindowTitle(QStringLiteral("与 ") + m_state.chatSeat.name + QStringLiteral(" 聊天中 - ") + ownerCaption);

    m_services.RefreshChatHistory();
    m_ui->编辑框2->setFocus();
    // Called once directly, so the byte counter shows the current input before any edit is made.
    OnInputChanged();
}

void ChatWindow::OnInputChanged()
{
    QPlainTextEdit* input = m_ui->编辑框2;
    const QString text = input->toPlainText();
    const QString limited = LimitChatText(text);
    if (limited != text) {
        // Signals are blocked so that setPlainText does not re-enter this handler through
        // textChanged.
        const QSignalBlocker quiet(input);
        input->setPlainText(limited);
        input->moveCursor(QTextCursor::End);
    }
    m_ui->标签1->setText(QStringLiteral("%1/%2").arg(ChatByteCount(limited)).arg(ChatMaxBytes));
}

void ChatWindow::SendChatText()
{
    const QString text = m_ui->编辑框2->toPlainText();
    if (text.isEmpty()) {
        m_ui->组合框1->showPopup();
        return;
    }
    if (!m_seats.SendToSeat(m_state.chatSeat.connectionId, MsgText, TextBody(text)))
        return;
    AppendHistory(ChatSentEntry(m_clock.Now().time(), text));
    // A line that was sent but could not be stored is not reported: the seat has it.
    m_database.Execute(QStringLiteral("INSERT INTO call ([ip],[note],[class],[server]) VALUES (?,?,5,1)"),
                       {m_state.chatSeat.ip, text});
    m_ui->编辑框2->clear();
}

void ChatWindow::OnQuickReplyChosen(int index)
{
    QComboBox* replies = m_ui->组合框1;
    const QString reply = replies->itemText(index);
    // Index 0 is the title and a negative index means no item, so both are ignored, as are empty
    // replies.
    if (index <= 0 || reply.isEmpty())
        return;
    m_ui->编辑框2->setPlainText(reply);
    // The combo goes back to the title before sending, so it shows the title again afterwards.
    replies->setCurrentIndex(0);
    SendChatText();
}

void ChatWindow::SetSeatOnline(bool online)
{
    m_ui->标签2->setVisible(!online);
    // raise puts 标签2 above the input widgets so that it covers them.
    if (!online)
        m_ui->标签2->raise();
    m_ui->编辑框2->setEnabled(online);
    m_ui->组合框1->setEnabled(online);
    m_ui->按钮2->setEnabled(online);
}

void ChatWindow::SetHistory(const QString& text)
{
    // Plain text only: what a seat wrote is never read as markup.
    m_ui->编辑框1->setPlainText(ForEdit(text));
    m_ui->编辑框1->moveCursor(QTextCursor::End);
    m_ui->编辑框1->verticalScrollBar()->setValue(m_ui->编辑框1->verticalScrollBar()->maximum());
}

void ChatWindow::AppendHistory(const QString& text)
{
    QPlainTextEdit* history = m_ui->编辑框1;
    history->moveCursor(QTextCursor::End);
    history->insertPlainText(ForEdit(text));
    history->moveCursor(QTextCursor::End);
    // Scrolling to the maximum after moving the cursor keeps the newest entry in view even if the
    // cursor move alone did not scroll.
    history->verticalScrollBar()->setValue(history->verticalScrollBar()->maximum());
}

bool ChatWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->编辑框2 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsCtrlEnter(key)) {
            // The press would break the line; the release sends, as the key comes up.
            if (event->type() == QEvent::KeyRelease && !key.isAutoRepeat())
                SendChatText();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
