/*
 * Builds the speech cache's file names and paths, and prunes its folder. MakeSpeechCacheName and
 * FilePath give a key's file, and IsCacheFileName recognises that form again. Trim deletes the
 * oldest cache files until the rest fit a size, and Clear deletes them all with a callback that
 * can stop it; both delete only files of that form, in a folder that may hold others.
 */
#include "counter/services/speech/SpeechCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/security/Md5Hex.h"

namespace SpeechCache {

QString MakeSpeechCacheName(const QByteArray& key)
{
    const QString hex = Md5Hex(key, true);
    QString name;
    name.reserve(hex.size());
    // The digits are taken two at a time, so only the first digit of a pair can be dropped.
    for (qsizetype at = 0; at + 1 < hex.size(); at += 2) {
        if (hex[at] != u'0')
            name.append(hex[at]);
        name.append(hex[at + 1]);
    }
    return name;
}

QString EnsureTrailingSeparator(const QString& folder)
{
    if (folder.endsWith(u'/'))
        return folder;
    if (folder.endsWith(u'\\'))
        return folder.chopped(1) + u'/';
    return folder + u'/';
}

bool IsCacheFileName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{1,32}\\.[Ww][Aa][Vv]$"));
    return form.match(name).hasMatch();
}

QString FilePath(const QString& folder, const QByteArray& key)
{
    return EnsureTrailingSeparator(folder) + MakeSpeechCacheName(key) + QStringLiteral(".WAV");
}

bool EnsureFolder(const QString& folder)
{
    return QDir().mkpath(EnsureTrailingSeparator(folder));
}

int Trim(const QString& folder, qint64 maxBytes, const QString& keep)
{
    const QString path = EnsureTrailingSeparator(folder);
    QFileInfoList files = QDir(path).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& file : std::as_const(files)) {
        if (IsCacheFileName(file.fileName()))
            total += file.size();
    }
    // Compared as absolute paths, so a relative keep still matches its listed file.
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    int deleted = 0;
    // Oldest first.
    for (const QFileInfo& file : std::as_const(files)) {
        // Example: 70 MB of cache files and a 64 MB limit, with the oldest two of 4 MB and 3 MB:
        // both go and the loop stops at 63 MB.
        if (total <= maxBytes)
            break;
        if (!IsCacheFileName(file.fileName()) || file.absoluteFilePath() == kept)
            continue;
        // A failed removal leaves the total unchanged, so the next-oldest file is tried.
        if (QFile::remove(file.absoluteFilePath())) {
            total -= file.size();
            ++deleted;
        }
    }
    return deleted;
}

int Clear(const QString& folder, const std::function<bool()>& afterEachFile)
{
    const QString path = EnsureTrailingSeparator(folder);
    const QDir dir(path);
    // Only plain files of the cache's own form: the folder may be one the staff also keep other sounds in.
    const QStringList names = dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    int deleted = 0;
    for (const QString& name : names) {
        if (IsCacheFileName(name) && QFile::remove(path + name))
            ++deleted;
        // Runs after every listed name, even one that was not a cache file or could not be
        // removed.
        if (afterEachFile && !afterEachFile())
            break;
    }
    return deleted;
}

} // namespace SpeechCache
