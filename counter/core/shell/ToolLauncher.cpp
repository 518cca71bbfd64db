/*
 * Finds and starts the desktop programs behind the tools menu. ToolCandidates lists each tool's
 * program names in order of preference, ResolveTool returns the full path of the first one found,
 * and StartTool launches that path. OpenWithShell hands its target to the platform helper of the
 * same name.
 */
#include "counter/core/shell/ToolLauncher.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "platform/widgets/OpenWithShell.h"

QStringList ToolCandidates(DesktopTool tool)
{
    switch (tool) {
    case DesktopTool::Notepad:
        return {QStringLiteral("gnome-text-editor"),
                QStringLiteral("gedit"),
                QStringLiteral("mousepad"),
                QStringLiteral("pluma"),
                QStringLiteral("xed"),
                QStringLiteral("kwrite"),
                QStringLiteral("kate"),
                QStringLiteral("featherpad"),
                QStringLiteral("leafpad")};
    case DesktopTool::Calculator:
        return {QStringLiteral("gnome-calculator"),
                QStringLiteral("kcalc"),
                QStringLiteral("mate-calc"),
                QStringLiteral("galculator"),
                QStringLiteral("qalculate-gtk"),
                QStringLiteral("xcalc")};
    case DesktopTool::CommandPrompt:
        return {QStringLiteral("x-terminal-emulator"),
                QStringLiteral("gnome-terminal"),
                QStringLiteral("konsole"),
                QStringLiteral("xfce4-terminal"),
                QStringLiteral("mate-terminal"),
                QStringLiteral("lxterminal"),
                QStringLiteral("qterminal"),
                QStringLiteral("xterm")};
    }
    // Reached only for a value outside the enum; the empty list makes ResolveTool return empty, so
    // StartTool returns false.
    return {};
}

QString ResolveTool(DesktopTool tool, const QStringList& searchPaths)
{
    for (const QString& name : ToolCandidates(tool)) {
        // Example: for Notepad without gnome-text-editor but with gedit, gedit's path is returned
        // and later names are never searched.
        const QString path = QStandardPaths::findExecutable(name, searchPaths);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

ToolLauncher::ToolLauncher(QStringList searchPaths) : m_searchPaths(std::move(searchPaths)) {}

ToolLauncher::~ToolLauncher() = default;

bool ToolLauncher::StartTool(DesktopTool tool)
{
    const QString program = ResolveTool(tool, m_searchPaths);
    if (program.isEmpty())
        return false;
    // Started with no arguments and never waited for.
    return QProcess::startDetached(program, {}, QDir::currentPath());
}

void ToolLauncher::OpenWithShell(const QString& target)
{
    ::OpenWithShell(target);
}
