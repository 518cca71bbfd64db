#pragma once

#include <QString>

class WindowEvents;

// The two pictures of the counter's tray icon.
enum class TrayIconKind {
    Normal,
    Message, // a text message from a seat waits
};

// The notification-area icon as the tray notice drives it; the main window owns the icon itself.
class TrayIconView
{
public:
    virtual ~TrayIconView() = default;
    virtual void ShowTrayIcon(TrayIconKind icon, const QString& toolTip) = 0;
};

// The tray notice 时钟2 runs every 500 ms (UpdateTrayNotice): while a text message of a seat is unhandled
// the icon alternates between the message and the normal picture with the tip "有新的消息!"; otherwise it
// shows the normal picture with the program's tip. Window thread only.
class TrayNotice final
{
public:
    TrayNotice(TrayIconView& tray, WindowEvents& events);

    // One tick; `textMessageWaiting` is whether 呼叫列表 shows a row of class 5. Lets pending window
    // events run afterwards.
    void Update(bool textMessageWaiting);

private:
    TrayIconView& m_tray;
    WindowEvents& m_events;
    bool m_blinkPhase = false;
};
