#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "common/records/SongRecord.h"

class Database;
class SongPlayer;
class WindowEvents;

// The song library, the table `music`: each file is measured once, when it is added, by the analysis
// player 歌曲分析 (which never plays, so the songs go on meanwhile). Titles come from the file names; the
// same file added twice gives two rows. Window thread only: adding lets window events run after each file.
class SongLibrary final
{
public:
    SongLibrary(Database& database, SongPlayer& analysis, WindowEvents& events);

    // Every song in the order the table returns them; nothing when the query failed.
    std::optional<QList<SongRecord>> Load();

    // Measures and stores one file; false, silently, when it cannot be played or stored.
    bool AddFile(const QString& path);
    // Each file in order, letting window events run after each; the rest is left once the program ends.
    void AddFiles(const QStringList& paths);
    // Every "*.mp3" file of the folder (any letter case, not in sub-folders), by name.
    void AddFolder(const QString& folder);

    bool Delete(const QList<int>& ids);
    bool DeleteAll();
    // One song; nothing when the query failed or no row has that id.
    std::optional<SongRecord> Find(int id);
    // The file of a song: empty when no row has that id, nothing when the query failed.
    std::optional<QString> SongPath(int id);

private:
    Database& m_database;
    SongPlayer& m_analysis;
    WindowEvents& m_events;
};
