#include "counter/services/broadcasts/BroadcastIcons.h"

#include <QString>

// Outside any namespace, as Q_INIT_RESOURCE requires: the icons live in this static library, whose
// resource initialiser the linker would drop otherwise.
static void InitServiceIcons()
{
    Q_INIT_RESOURCE(ServiceIcons);
}

namespace {

void EnsureServiceIcons()
{
    static const bool loaded = (InitServiceIcons(), true);
    Q_UNUSED(loaded);
}

} // namespace

QPixmap ServicePicture(const QString& name)
{
    EnsureServiceIcons();
    return QPixmap(QStringLiteral(":/services/icons/") + name + QStringLiteral(".png"));
}

QIcon BroadcastIcon(BroadcastIconKind kind)
{
    EnsureServiceIcons();
    constexpr const char* names[] = {"text", "sound", "ok", "cancel", "preview", "browse"};
    return QIcon(QStringLiteral(":/services/icons/%1.png").arg(QLatin1String(names[static_cast<int>(kind)])));
}
