/*
 * Asks the desktop to show a file selected in its folder, first through the file manager's
 * ShowItems call on the session bus, then by opening the folder that holds it. The path is trimmed
 * and checked on disk before either call. A replacement shell can take the desktop's place.
 */
#include "platform/widgets/ShowFileInFolder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>

#include "common/text/SpaceText.h"

namespace {

class DesktopFolderShell : public FolderShell
{
public:
    bool ShowItems(const QUrl& file) override
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                                           QStringLiteral("org.freedesktop.FileManager1"),
                                                           QStringLiteral("ShowItems"));
        // The URI list holds just this file; the second argument, the startup id, stays empty.
        call << QStringList{file.toString()} << QString();
        // Blocks the window thread up to three seconds; an error reply or timeout gives false, so
        // the folder is opened instead.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    bool OpenFolder(const QUrl& folder) override { return QDesktopServices::openUrl(folder); }
};

FolderShell* replacement = nullptr;

FolderShell& CurrentShell()
{
    static DesktopFolderShell desktop;
    // The replacement is not owned here and is used until ReplaceFolderShell(nullptr) restores the
    // desktop's.
    return replacement ? *replacement : desktop;
}

} // namespace

bool ShowFileInFolder(const QString& path)
{
    const QString trimmed = TrimSpaces(path);
    if (trimmed.isEmpty())
        return false;
    const QFileInfo file(trimmed);
    if (!file.exists())
        return false;
    FolderShell& shell = CurrentShell();
    if (shell.ShowItems(QUrl::fromLocalFile(file.absoluteFilePath())))
        return true;
    // For "/a/b/c.txt" this opens "/a/b".
    return shell.OpenFolder(QUrl::fromLocalFile(file.absolutePath()));
}

void ReplaceFolderShell(FolderShell* shell)
{
    replacement = shell;
}
