#include "counter/services/tray/SystemTrayIconView.h"

#include <utility>

SystemTrayIconView::SystemTrayIconView(QSystemTrayIcon& tray, QIcon normal, QIcon message)
    : m_tray(&tray), m_normal(std::move(normal)), m_message(std::move(message))
{
}

void SystemTrayIconView::ShowTrayIcon(TrayIconKind icon, const QString& toolTip)
{
    if (m_tray.isNull())
        return;
    m_tray->setIcon(icon == TrayIconKind::Message ? m_message : m_normal);
    // The tip changes seldom: setting it only then spares the tray host an update every 500 ms.
    if (m_tray->toolTip() != toolTip)
        m_tray->setToolTip(toolTip);
}
