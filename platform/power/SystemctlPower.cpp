#include "platform/power/SystemPower.h"

#include <QProcess>
#include <QStringList>

namespace {

// Used where QtDBus is missing: systemctl asks logind the same thing.
class SystemctlPower final : public Power
{
public:
    void Reboot() override { QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("reboot")}); }
    void PowerOff() override { QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")}); }
};

} // namespace

std::unique_ptr<Power> CreateSystemPower()
{
    return std::make_unique<SystemctlPower>();
}
