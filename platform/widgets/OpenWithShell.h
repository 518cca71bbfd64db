#pragma once

#include <QString>
#include <QUrl>

// Opens a web address, file or folder with the desktop's default program. Nothing is shown when the
// target is missing or nothing can open it. Window thread only.
void OpenWithShell(const QString& target);

// What OpenWithShell opens: an existing file or folder (relative to the current folder) as a local file,
// anything else as the address the text stands for ("www.example.com" as http); an invalid URL for an
// empty or blank target.
QUrl ShellTargetUrl(const QString& target);
