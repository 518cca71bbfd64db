/*
 * Builds the Chinese texts that refuse files of the open database. It splits chosen paths into
 * allowed and refused ones, showing one warning box that names every refused path.
 */
#include "platform/widgets/RefuseDatabaseFile.h"

#include <QFileInfo>

#include "common/files/HeldDatabaseFiles.h"
#include "platform/widgets/MessageBox.h"

namespace {

// Each path shows as its last component in square brackets, joined by the Chinese enumeration
// comma: "/x/a.db" and "/y/b.db" give "[a.db]、[b.db]".
QString BracketedNames(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names.append(u'[' + QFileInfo(path).fileName() + u']');
    return names.join(u'、');
}

} // namespace

QString DatabaseFileRefusalText(const QStringList& paths)
{
    return BracketedNames(paths) + QStringLiteral("是程序的数据文件,不能选择!请选择其他文件!");
}

QString DatabaseFileDeletionText(const QStringList& files, const QStringList& folders)
{
    QStringList lines;
    // An empty list drops its line; with both non-empty the two lines are joined by a newline.
    if (!files.isEmpty())
        lines << BracketedNames(files) + QStringLiteral("是程序的数据文件,不能删除!");
    if (!folders.isEmpty())
        lines << BracketedNames(folders) + QStringLiteral("里有程序的数据文件,不能删除!");
    return lines.join(u'\n');
}

bool RefuseDatabaseFile(QWidget* owner, const QString& path)
{
    // Refused means nothing was allowed, which for one path is that path refused.
    return WithoutDatabaseFiles(owner, {path}).isEmpty();
}

QStringList WithoutDatabaseFiles(QWidget* owner, const QStringList& paths)
{
    QStringList allowed;
    QStringList refused;
    for (const QString& path : paths)
        (IsHeldDatabaseFile(path) ? refused : allowed).append(path);
    if (!refused.isEmpty())
        ShowMessageBox(owner, QMessageBox::Warning, DatabaseFileRefusalText(refused));
    return allowed;
}
