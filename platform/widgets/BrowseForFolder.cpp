/*
 * Opens the platform folder dialog starting at the desktop and passes its answer through
 * FolderChoiceResult, which clears blank or GBK-unstorable paths and trims trailing separators.
 */
#include "platform/widgets/BrowseForFolder.h"

#include <QFileDialog>
#include <QStandardPaths>

#include "common/GbkCodec.h"

namespace {

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool IsBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\u3000')
            return false;
    }
    return true;
}

} // namespace

QString BrowseForFolder(QWidget* owner, const QString& title)
{
    const QString caption = title.isEmpty() ? QStringLiteral("请选择文件夹路径") : title;
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return FolderChoiceResult(QFileDialog::getExistingDirectory(owner, caption, start, QFileDialog::ShowDirsOnly));
}

QString FolderChoiceResult(const QString& chosen)
{
    if (IsBlank(chosen))
        return {};
    // A GBK round trip that changes the text shows a character GBK lacks.
    if (Gbk::Decode(Gbk::Encode(chosen)) != chosen)
        return {};
    if (chosen.size() == 3 && chosen[0].isLetter() && chosen[1] == u':' && IsSeparator(chosen[2]))
        return chosen.left(2);
    QString path = chosen;
    // "C:/data//" becomes "C:/data"; "/" keeps its one character.
    while (path.size() > 1 && IsSeparator(path.back()))
        path.chop(1);
    return path;
}
