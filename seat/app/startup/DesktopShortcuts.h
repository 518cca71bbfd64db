#pragma once

#include <QString>

// Launchers on the customer's desktop: freedesktop ".desktop" files.

// The desktop folder: $XDG_DESKTOP_DIR when it is set, otherwise the user's desktop folder as the
// freedesktop user-dirs name it. Empty when there is none.
QString DesktopFolder();

// Writes the launcher `name`.desktop into `folder`, replacing a file of that name: it starts `target`
// (an absolute path) with `arguments` in the target's folder, shown with `icon`. False when the target has
// no folder or the file cannot be written.
bool CreateDesktopShortcuts(
    const QString& folder, const QString& name, const QString& target, const QString& arguments, const QString& icon);

// The seat's three launchers, 网吧呼叫 (page 1), 网吧点歌 (2) and 网吧购物 (3), each made only when its file
// is missing: a launcher already there is never opened or repaired. Failures are not reported.
void EnsureSeatShortcuts(const QString& desktopFolder, const QString& programFolder, const QString& programFile);
