#include "platform/widgets/OpenWithShell.h"

#include <QDesktopServices>
#include <QFileInfo>

void OpenWithShell(const QString& target)
{
    // The desktop opens the URL itself (no shell, no command line of ours); its result is not reported.
    const QUrl url = ShellTargetUrl(target);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

QUrl ShellTargetUrl(const QString& target)
{
    if (target.trimmed().isEmpty())
        return {};
    const QFileInfo file(target);
    if (file.exists())
        return QUrl::fromLocalFile(file.absoluteFilePath());
    return QUrl::fromUserInput(target);
}
