#include "platform/widgets/FileIconsByName.h"

QIcon FileIconsByName::icon(const QFileInfo& info) const
{
    // Nor does the platform theme get the path: a theme may look into a file to draw it.
    if (info.isRoot())
        return icon(QAbstractFileIconProvider::Drive);
    if (info.isDir())
        return icon(QAbstractFileIconProvider::Folder);
    return QIcon::fromTheme(MimeTypeByName(info).iconName(), icon(QAbstractFileIconProvider::File));
}

QString FileIconsByName::type(const QFileInfo& info) const
{
    // Qt names folders, drives and links to nothing without reading them; only files are read.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType mimeType = MimeTypeByName(info);
    return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}

QMimeType FileIconsByName::MimeTypeByName(const QFileInfo& info) const
{
    return m_mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}
