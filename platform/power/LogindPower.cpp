#include "platform/power/SystemPower.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

// logind's Manager.Reboot/PowerOff(interactive = false): no polkit prompt; the session's programs are ended
// by the system. Sent without waiting for a reply, as the PC is going down anyway.
class LogindPower final : public Power
{
public:
    void Reboot() override { Call(QStringLiteral("Reboot")); }
    void PowerOff() override { Call(QStringLiteral("PowerOff")); }

private:
    static void Call(const QString& method)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                              QStringLiteral("/org/freedesktop/login1"),
                                                              QStringLiteral("org.freedesktop.login1.Manager"),
                                                              method);
        message << false;
        QDBusConnection::systemBus().send(message);
    }
};

} // namespace

std::unique_ptr<Power> CreateSystemPower()
{
    return std::make_unique<LogindPower>();
}
