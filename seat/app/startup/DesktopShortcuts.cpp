/*
 * Writes freedesktop launcher files for the seat. CreateDesktopShortcuts checks its input, builds
 * the Exec line from the target and its arguments with ExecArgument, passes every value through
 * EscapeValue, saves the whole entry as UTF-8 and marks it executable. EnsureSeatShortcuts calls
 * it once for each entry of its fixed launcher table and skips any entry whose file already
 * exists. DesktopFolder supplies the folder the launchers go into.
 */
#include "seat/app/startup/DesktopShortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/files/CheckedSaveFile.h"

namespace {

// A value of the string type: backslash and control characters escaped.
QString EscapeValue(const QString& value)
{
    QString out;
    // Each character is checked on its own, so a backslash already in the value is doubled and
    // reads back as a single backslash.
    for (const QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

// One argument of the Exec key, quoted when it holds a reserved character; "%" is doubled because it
// starts a field code. The result still gets the string escapes of EscapeValue.
QString ExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted so that it still reads as one argument: "".
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        // One reserved character anywhere quotes the whole argument: /opt/my seat/run becomes
        // "/opt/my seat/run".
        if (reserved.contains(c))
            quote = true;
    }
    QString out;
    for (const QChar c : argument) {
        // Inside quotes only these four characters take a backslash. EscapeValue later doubles
        // that backslash, so a"b ends up in the file as "a\\"b".
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            out += u'\\';
        out += c;
        // The doubling happens whether or not the argument is quoted: 50% becomes 50%%.
        if (c == u'%')
            out += u'%';
    }
    return quote ? u'"' + out + u'"' : out;
}

} // namespace

QString DesktopFolder()
{
    // The variable wins even when it names a folder that does not exist.
    const QString fromEnvironment = qEnvironmentVariable("XDG_DESKTOP_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

bool CreateDesktopShortcuts(
    const QString& folder, const QString& name, const QString& target, const QString& arguments, const QString& icon)
{
    // An empty folder or name writes nothing.
    if (folder.isEmpty() || name.isEmpty())
        return false;
    const QFileInfo targetInfo(target);
    // A relative target is refused, and so is one ending in a slash, because its file name is
    // empty.
    if (!targetInfo.isAbsolute() || targetInfo.fileName().isEmpty())
        return false;
    QString exec = ExecArgument(target);
    // The whole arguments string becomes a single Exec argument and is not split on spaces: "1"
    // gives /opt/seat/run 1.
    if (!arguments.isEmpty())
        exec += u' ' + ExecArgument(arguments);

    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    entry += QStringLiteral("Name=") + EscapeValue(name) + u'\n';
    entry += QStringLiteral("Exec=") + EscapeValue(exec) + u'\n';
    entry += QStringLiteral("Path=") + EscapeValue(targetInfo.absolutePath()) + u'\n';
    if (!icon.isEmpty())
        entry += QStringLiteral("Icon=") + EscapeValue(icon) + u'\n';
    entry += QStringLiteral("Terminal=false\n");

    // The result of mkpath is not checked; a folder that is still missing makes the save fail.
    QDir().mkpath(folder);
    // The name is used as the file name unchanged.
    const QString path = QDir(folder).filePath(name + QStringLiteral(".desktop"));
    if (!SaveWholeFile(path, entry.toUtf8()))
        return false;
    // Desktops start only launchers that are executable.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    return true;
}

void EnsureSeatShortcuts(const QString& desktopFolder, const QString& programFolder, const QString& programFile)
{
    struct Launcher
    {
        const char16_t* name;
        const char16_t* arguments;
        const char16_t* icon;
    };
    static constexpr Launcher launchers[] = {
        {u"网吧呼叫", u"1", u"/skin/呼叫.ico"},
        {u"网吧点歌", u"2", u"/skin/点歌.ico"},
        {u"网吧购物", u"3", u"/skin/购物.ico"},
    };
    // Without a desktop folder no launcher is made.
    if (desktopFolder.isEmpty())
        return;
    const QString target = QDir(programFolder).filePath(programFile);
    for (const Launcher& launcher : launchers) {
        const QString name = QString::fromUtf16(launcher.name);
        // Any file of that name counts, whatever it holds.
        if (QFileInfo::exists(QDir(desktopFolder).filePath(name + QStringLiteral(".desktop"))))
            continue;
        CreateDesktopShortcuts(desktopFolder,
                               name,
                               target,
                               QString::fromUtf16(launcher.arguments),
                               programFolder + QString::fromUtf16(launcher.icon));
    }
}
