#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "seat/app/pages/SeatMessage.h"

class Clock;
class ServerLink;

// The call buttons, in the order of the page: 按钮2 network administrator, 按钮3 technician, 按钮4 waiter.
enum class CallKind {
    NetAdmin = 0,
    Technician = 1,
    Waiter = 2,
};

// What the window shows of the three call buttons, indexed by CallKind.
struct CallButtonsState final
{
    bool enabled = true;
    std::array<QString, 3> captions;
    std::array<bool, 3> visible = {true, true, true};
    std::array<int, 3> left = {4, 120, 236};
};

// The call and message page: calls to the staff, text messages, the counter's call cooldown and the
// offered call buttons. Window thread only; the window turns its signals into widget state.
class CallPage final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CallPage)

public:
    // Offers the lines of a phrase file as a menu at a button (0..2 the call buttons, 3 the send button) and
    // returns the chosen line, empty when the menu was dismissed.
    using PhraseChooser = std::function<QString(const QStringList& phrases, int button)>;

    // `programFolder` holds the phrase files.
    CallPage(ServerLink& link, const Clock& clock, QString programFolder, QObject* parent = nullptr);
    ~CallPage() override;

    void SetPhraseChooser(PhraseChooser chooser) { m_chooser = std::move(chooser); }
    // One second in the program; tests make it shorter.
    void SetTickInterval(int ms) { m_cooldownTimer.setInterval(ms); }

    // A call button pressed with `input` the text of the input box; `input` is cleared when the call went
    // out, or filled with the phrase chosen from the menu. True when sent.
    bool Call(CallKind kind, QString& input);
    // The send button (or Ctrl+Enter), the same way.
    bool SendTextMessage(QString& input);
    // Ctrl+Enter, and only that, sends from the input box.
    static bool IsSendShortcut(int key, Qt::KeyboardModifiers modifiers);

    // Counter messages.
    void OnCallCooldown(qint32 seconds);
    void ApplyCallButtonMask(const QString& maskText);
    void OnCounterText(const QString& text);
    // The connection came up: the buttons return unless a countdown is under way.
    void OnConnected();

    void CallCooldownTick();

    const CallButtonsState& Buttons() const { return m_buttons; }
    qint32 CallCooldown() const { return m_cooldown; }
    bool CooldownRunning() const { return m_cooldownTimer.isActive(); }

    static QString ButtonCaption(CallKind kind);

signals:
    void LogAppended(const QString& text);
    void ButtonsChanged();
    void MessageRequested(SeatMessageIcon icon, const QString& text);

private:
    // The input, or the phrase chosen when it is empty; no value when a menu was dismissed.
    std::optional<QString> TakeInput(const QString& input, const QString& phraseFile, int button) const;
    void SetButtonsEnabled(bool enabled);
    void ResetCaptions();

    ServerLink& m_link;
    const Clock& m_clock;
    QString m_programFolder;
    PhraseChooser m_chooser;
    CallButtonsState m_buttons;
    qint32 m_cooldown = 0;
    QTimer m_cooldownTimer;
};
