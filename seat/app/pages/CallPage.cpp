/*
 * Turns call-button presses and the send button into text messages to the counter through
 * ServerLink, and logs each sent or received line with the clock's time. When the input box is
 * empty, the PhraseChooser picks a line from a phrase file instead. The counter's cooldown drives
 * m_cooldownTimer, which puts one countdown caption on all three buttons and disables them until
 * the count runs out. The button mask hides buttons and re-packs the rest. Every change to the
 * buttons ends in ButtonsChanged, which the widget copies.
 */
#include "seat/app/pages/CallPage.h"

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/text/NumberText.h"
#include "seat/app/pages/FormatClockTime.h"
#include "seat/app/pages/PhraseFile.h"
#include "seat/app/pages/ServerLink.h"

namespace {

// One row per call button: the message sent, the phrase file under the program folder, the tag
// written into the log, and the button's bit in the counter's mask.
struct CallRow
{
    qint32 message;
    const char16_t* phraseFile;
    const char16_t* logTag;
    int maskBit;
};

// Indexed by CallKind.
constexpr CallRow CallRows[3] = {
    {MsgCallNetAdmin, u"/呼叫网管.txt", u"[呼叫网管]", 1},
    {MsgCallTechnician, u"/呼叫技术员.txt", u"[呼叫技术员]", 2},
    {MsgCallWaiter, u"/呼叫服务员.txt", u"[呼叫服务员]", 4},
};

// The button index passed to the chooser for the send button, right after the three call buttons.
constexpr int SendButton = 3;

} // namespace

CallPage::CallPage(ServerLink& link, const Clock& clock, QString programFolder, QObject* parent)
    : QObject(parent), m_link(link), m_clock(clock), m_programFolder(std::move(programFolder))
{
    ResetCaptions();
    m_cooldownTimer.setObjectName(QStringLiteral("时钟3"));
    m_cooldownTimer.setInterval(1000);
    connect(&m_cooldownTimer, &QTimer::timeout, this, &CallPage::CallCooldownTick);
}

CallPage::~CallPage() = default;

QString CallPage::ButtonCaption(CallKind kind)
{
    switch (kind) {
    case CallKind::NetAdmin:
        return QStringLiteral("呼叫网管(&G)");
    case CallKind::Technician:
        return QStringLiteral("呼叫技术员(&J)");
    case CallKind::Waiter:
        return QStringLiteral("呼叫服务员(&F)");
    }
    return {};
}

// There are three outcomes. Typed text is used as is. A missing or empty phrase file yields an
// empty string, not nullopt, so Call sends an empty text while SendTextMessage refuses it. A
// dismissed menu, or no chooser at all, yields nullopt and nothing is sent.
std::optional<QString> CallPage::TakeInput(const QString& input, const QString& phraseFile, int button) const
{
    if (!input.isEmpty())
        return input;
    const QStringList phrases = ReadPhraseFile(m_programFolder + phraseFile);
    if (phrases.isEmpty())
        return QString();
    const QString chosen = m_chooser ? m_chooser(phrases, button) : QString();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

bool CallPage::Call(CallKind kind, QString& input)
{
    // While disconnected nothing happens and the input is left as typed.
    if (!m_link.IsConnected())
        return false;
    const CallRow& row = CallRows[int(kind)];
    const std::optional<QString> text = TakeInput(input, QString::fromUtf16(row.phraseFile), int(kind));
    if (!text)
        return false;
    // The chosen phrase is written back before sending, so a failed send leaves it in the box for
    // another try.
    input = *text;
    if (!m_link.SendPacket(row.message, TextBody(input)))
        return false;
    // The log entry holds the sender, the tag and the time, then the indented text, with CR LF
    // line ends.
    emit LogAppended(QStringLiteral("我:\t") + QString::fromUtf16(row.logTag) + u'\t' + FormatClockTime(m_clock.Now()) +
                     QStringLiteral("\r\n\r\n   ") + input + QStringLiteral("\r\n\r\n"));
    // The buttons stay disabled until the cooldown's last tick or a new connection with no
    // countdown running turns them back on.
    SetButtonsEnabled(false);
    input.clear();
    return true;
}

bool CallPage::SendTextMessage(QString& input)
{
    if (!m_link.IsConnected())
        return false;
    const std::optional<QString> text = TakeInput(input, QStringLiteral("/发送消息.txt"), SendButton);
    if (!text)
        return false;
    input = *text;
    // Only the send button refuses empty text, including the empty result of an empty phrase file;
    // the call buttons send it.
    if (input.isEmpty()) {
        emit MessageRequested(SeatMessageIcon::Information, QStringLiteral("消息内容不能为空哦!"));
        return false;
    }
    if (!m_link.SendPacket(MsgText, TextBody(input)))
        return false;
    emit LogAppended(QStringLiteral("我:\t") + FormatClockTime(m_clock.Now()) + QStringLiteral("\r\n\r\n  ") + input +
                     QStringLiteral("\r\n\r\n"));
    input.clear();
    return true;
}

bool CallPage::IsSendShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Enter is the same key to the customer; the keypad flag is no modifier here.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && held == Qt::ControlModifier;
}

// A second cooldown restarts the timer with the new count; the first tick comes one interval after
// the start.
void CallPage::OnCallCooldown(qint32 seconds)
{
    m_cooldown = seconds;
    m_cooldownTimer.start();
}

void CallPage::CallCooldownTick()
{
    // With a cooldown of 3, the first three ticks show 3, 2 and 1 with the buttons disabled. The
    // fourth tick restores the captions, enables the buttons and stops the timer. A cooldown of 0
    // or less restores them at the first tick.
    if (m_cooldown > 0) {
        const QString caption = QStringLiteral("倒计时:(") + QString::number(m_cooldown) + QStringLiteral(")s");
        m_buttons.enabled = false;
        m_buttons.captions.fill(caption);
        --m_cooldown;
    } else {
        m_buttons.enabled = true;
        ResetCaptions();
        m_cooldownTimer.stop();
    }
    emit ButtonsChanged();
}

void CallPage::ApplyCallButtonMask(const QString& maskText)
{
    // For example, mask 5 (bits 1 and 4) shows the network administrator and waiter buttons. The
    // waiter sits at 236 and the technician is hidden, so the network administrator goes to 236 -
    // 116 = 120.
    const int mask = LeadingInt(maskText);
    for (int i = 0; i < 3; ++i)
        m_buttons.visible[i] = (mask & CallRows[i].maskBit) != 0;
    // Re-pack the visible buttons so that they end at the left of the send button.
    const bool waiter = m_buttons.visible[int(CallKind::Waiter)];
    const bool technician = m_buttons.visible[int(CallKind::Technician)];
    // Hidden buttons get positions too. 116 is one button width of 112 plus a 4-pixel gap, as in
    // the widget's layout.
    m_buttons.left[int(CallKind::Waiter)] = 236;
    m_buttons.left[int(CallKind::Technician)] = waiter ? 120 : 236;
    if (technician)
        m_buttons.left[int(CallKind::NetAdmin)] = m_buttons.left[int(CallKind::Technician)] - 116;
    else if (waiter)
        m_buttons.left[int(CallKind::NetAdmin)] = m_buttons.left[int(CallKind::Waiter)] - 116;
    else
        m_buttons.left[int(CallKind::NetAdmin)] = 236;
    emit ButtonsChanged();
}

void CallPage::OnCounterText(const QString& text)
{
    emit LogAppended(QStringLiteral("服务台:\t") + FormatClockTime(m_clock.Now()) + QStringLiteral("\r\n\r\n  ") +
                     text + QStringLiteral("\r\n\r\n"));
}

void CallPage::OnConnected()
{
    // A countdown that ran out (0, or below after a negative cooldown) no longer holds the buttons.
    if (m_cooldown <= 0)
        SetButtonsEnabled(true);
}

// Captions are left alone, so a disabled button keeps whichever caption it had.
void CallPage::SetButtonsEnabled(bool enabled)
{
    m_buttons.enabled = enabled;
    emit ButtonsChanged();
}

void CallPage::ResetCaptions()
{
    // Restores each button's own caption after a countdown gave all three the same text.
    for (int i = 0; i < 3; ++i)
        m_buttons.captions[i] = ButtonCaption(CallKind(i));
}
