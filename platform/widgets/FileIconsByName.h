#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

// The icons and types a file dialog shows for its files, told by the files' names alone: Qt's own provider
// reads the first bytes of every file whose extension it does not know, and a process that closes any
// descriptor of a file loses all its locks on it, so a dialog that listed data/ would take the open database's
// locks away from SQLite. Folders and drives keep the style's icons. Window thread only, like the dialogs.
class FileIconsByName final : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType MimeTypeByName(const QFileInfo& info) const;

    QMimeDatabase m_mimeTypes;
};
