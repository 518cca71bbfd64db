/*
 * Keeps the song table: Load reads every row, AddFile measures a file with the analysis player and
 * inserts its base name, path and length in seconds, Delete and DeleteAll remove rows, and Find
 * and SongPath look one id up. AddFolder lists matching files and hands their paths to AddFiles,
 * which calls AddFile for each and runs pending window events between files, so the window stays
 * responsive during a long import. The analysis player is opened and closed around each single
 * measurement and holds no file between calls.
 */
#include "counter/services/songs/SongLibrary.h"

#include <QDir>

#include "common/files/FileBaseName.h"
#include "counter/services/waiting/WindowEvents.h"
#include "platform/database/Database.h"
#include "platform/media/SongPlayer.h"

SongLibrary::SongLibrary(Database& database, SongPlayer& analysis, WindowEvents& events)
    : m_database(database), m_analysis(analysis), m_events(events)
{
}

std::optional<QList<SongRecord>> SongLibrary::Load()
{
    std::optional<RecordSet> rows = m_database.Query(QStringLiteral("select ID,music,url,tim from music"));
    if (!rows)
        return std::nullopt;
    QList<SongRecord> songs;
    songs.reserve(rows->RowCount());
    for (; !rows->AtEnd(); rows->Next())
        songs.append(
            {static_cast<int>(rows->Integer(0)), rows->Text(1), rows->Text(2), static_cast<int>(rows->Integer(3))});
    return songs;
}

bool SongLibrary::AddFile(const QString& path)
{
    // A file that does not open gets no row at all.
    if (!m_analysis.Open(path))
        return false;
    const int length = m_analysis.LengthSeconds();
    const bool stored = m_database.Execute(QStringLiteral("INSERT INTO music (music,url,tim) VALUES (?,?,?)"),
                                           {FileBaseName(path), path, length});
    // The player is closed whether or not the insert succeeded.
    m_analysis.Close();
    return stored;
}

void SongLibrary::AddFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        // The program is ending: the files not yet added are left for another run.
        if (m_events.Ending())
            return;
        // The result is ignored: a failing file is skipped and the rest still go in.
        AddFile(path);
        m_events.ProcessPending();
    }
}

void SongLibrary::AddFolder(const QString& folder)
{
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.mp3")});
    // Hidden files are included; only plain files match, so sub-folders are neither listed nor
    // entered.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // Name sorting here is case-sensitive, so "B.mp3" comes before "a.mp3".
    dir.setSorting(QDir::Name);
    // Name filters ignore letter case by default: "B.MP3" is found as well.
    const QStringList names = dir.entryList();
    QStringList paths;
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    AddFiles(paths);
}

bool SongLibrary::Delete(const QList<int>& ids)
{
    // Nothing to delete counts as success, and the database is not touched, which also keeps an
    // empty "in()" out of the statement.
    if (ids.isEmpty())
        return true;
    QStringList numbers;
    for (const int id : ids)
        numbers.append(QString::number(id));
    // The ids are formatted integers, so the list holds only digits and commas: {3, 7} gives
    // "in(3,7)".
    return m_database.Execute(QStringLiteral("DELETE FROM music where id in(") + numbers.join(u',') + u')');
}

bool SongLibrary::DeleteAll()
{
    // The condition matches every row.
    return m_database.Execute(QStringLiteral("delete from music where 1=1"));
}

std::optional<QString> SongLibrary::SongPath(int id)
{
    std::optional<RecordSet> rows = m_database.Query(QStringLiteral("select url from music where id=?"), {id});
    if (!rows)
        return std::nullopt;
    return rows->Text(0);
}

std::optional<SongRecord> SongLibrary::Find(int id)
{
    std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("select ID,music,url,tim from music where id=?"), {id});
    // A failed query and an unknown id both give nothing; the id in the result is the argument,
    // not the column.
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    return SongRecord{id, rows->Text(1), rows->Text(2), static_cast<int>(rows->Integer(3))};
}
