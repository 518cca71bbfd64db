#pragma once

#include <QList>
#include <QStringList>

#include "counter/core/shell/ToolLauncher.h"

// Records what the main window would start instead of starting it.
class FakeToolLauncher final : public ToolLauncher
{
public:
    bool StartTool(DesktopTool tool) override
    {
        tools.append(tool);
        return true;
    }
    void OpenWithShell(const QString& target) override { opened.append(target); }

    QList<DesktopTool> tools;
    QStringList opened;
};
