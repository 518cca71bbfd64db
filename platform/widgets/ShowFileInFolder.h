#pragma once

#include <QString>
#include <QUrl>

// How the desktop is asked to show a file: the file manager's ShowItems call on the session bus, or
// opening a folder with the desktop's default program. Tests put a recording one in place.
class FolderShell
{
public:
    virtual ~FolderShell() = default;
    // True when a file manager accepted to show the file selected in its folder.
    virtual bool ShowItems(const QUrl& file) = 0;
    // True when the desktop accepted to open the folder.
    virtual bool OpenFolder(const QUrl& folder) = 0;
};

// Opens the folder of a file in the file manager with the file selected; spaces around the path (ASCII and
// full-width) are ignored. When no file manager answers, the folder itself is opened. False, showing
// nothing, for a path that names nothing on disk or when the desktop refuses both. The path travels as a
// D-Bus argument or a URL, never through a shell. Window thread only.
bool ShowFileInFolder(const QString& path);

// Puts a shell in place of the desktop's; nullptr restores the desktop's. For tests.
void ReplaceFolderShell(FolderShell* shell);
