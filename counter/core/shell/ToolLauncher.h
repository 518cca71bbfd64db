#pragma once

#include <QString>
#include <QStringList>

// The desktop tools of the main window's tools menu, standing in for notepad, the calculator and the
// command prompt.
enum class DesktopTool {
    Notepad,
    Calculator,
    CommandPrompt,
};

// The programs that can serve as `tool`, in order of preference (the usual ones of the Linux desktops).
QStringList ToolCandidates(DesktopTool tool);

// The full path of the first candidate found in `searchPaths`, or on the system's search path when that
// list is empty; empty when none is installed.
QString ResolveTool(DesktopTool tool, const QStringList& searchPaths = {});

// What the main window starts outside the program: desktop tools and web pages. Tests give a fake.
// Window thread only.
class ToolLauncher
{
public:
    // `searchPaths`: where the tools are looked for; empty means the system's search path.
    explicit ToolLauncher(QStringList searchPaths = {});
    virtual ~ToolLauncher();
    ToolLauncher(const ToolLauncher&) = delete;
    ToolLauncher& operator=(const ToolLauncher&) = delete;

    // Starts the tool as a new process of its own, by its argument vector (no shell), in the current
    // folder, and does not wait for it. False when no candidate is installed or it could not be started;
    // the callers show nothing then.
    virtual bool StartTool(DesktopTool tool);

    // Opens a web address or a file with the desktop's default program; nothing is shown on failure.
    virtual void OpenWithShell(const QString& target);

private:
    QStringList m_searchPaths;
};
