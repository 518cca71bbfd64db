#pragma once

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>

#include "counter/services/tray/TrayNotice.h"

// The tray notice on the main window's QSystemTrayIcon, with the two pictures the program holds.
class SystemTrayIconView final : public TrayIconView
{
public:
    SystemTrayIconView(QSystemTrayIcon& tray, QIcon normal, QIcon message);

    void ShowTrayIcon(TrayIconKind icon, const QString& toolTip) override;

private:
    QPointer<QSystemTrayIcon> m_tray;
    QIcon m_normal;
    QIcon m_message;
};
