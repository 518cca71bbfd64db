/*
 * Drives the tray icon on each tick. While a message waits, each call flips the picture. Otherwise
 * it shows the normal picture, then lets window events run.
 */
#include "counter/services/tray/TrayNotice.h"

#include "counter/services/waiting/WindowEvents.h"

TrayNotice::TrayNotice(TrayIconView& tray, WindowEvents& events) : m_tray(tray), m_events(events) {}

void TrayNotice::Update(bool textMessageWaiting)
{
    if (textMessageWaiting) {
        // m_blinkPhase starts false, so the first waiting tick shows Message, the next Normal. The
        // phase is not reset between messages.
        m_tray.ShowTrayIcon(m_blinkPhase ? TrayIconKind::Normal : TrayIconKind::Message, QStringLiteral("有新的消息!"));
        m_blinkPhase = !m_blinkPhase;
    } else {
        m_tray.ShowTrayIcon(TrayIconKind::Normal, QStringLiteral("Morlet网吧Ostrel"));
    }
    m_events.ProcessPending();
}
