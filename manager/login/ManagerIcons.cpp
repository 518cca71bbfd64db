#include "manager/login/ManagerIcons.h"

// Outside any namespace, as Q_INIT_RESOURCE requires: the pictures live in this static library, whose
// resource initialiser the linker would otherwise drop.
static void InitManagerIcons()
{
    Q_INIT_RESOURCE(ManagerIcons);
}

namespace {

QString ResourcePath(const QString& name)
{
    static const bool initialised = [] {
        InitManagerIcons();
        return true;
    }();
    Q_UNUSED(initialised);
    return QStringLiteral(":/manager/icons/") + name;
}

} // namespace

QPixmap ManagerPixmap(const QString& name)
{
    return QPixmap(ResourcePath(name));
}

QIcon ManagerIcon(const QString& name)
{
    return QIcon(ResourcePath(name));
}

QIcon GoodsTagIcon(int tag)
{
    switch (tag) {
    case 1:
        return ManagerIcon(QStringLiteral("tags/hot.png"));
    case 2:
        return ManagerIcon(QStringLiteral("tags/recommended.png"));
    case 3:
        return ManagerIcon(QStringLiteral("tags/new.png"));
    default:
        return {};
    }
}
