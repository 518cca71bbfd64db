#pragma once

#include <string>
#include <vector>

#include <QString>

// For the tests of what must never open the open database's files (players, picture readers, choosers).

// The POSIX locks this process holds on the file at `path`, from /proc/locks; -1 when the file is missing.
int LocksHeldOn(const QString& path);

// The POSIX locks this process holds on an open database and its "-shm" file, from /proc/locks. SQLite keeps
// one on each while its connection is open in WAL mode; any other descriptor of either file that the process
// closes drops them, so a count that falls tells that something else opened the file.
int DatabaseLocksHeld(const QString& databasePath);

// The open database as a path chosen or stored may name it.
struct DatabaseSpelling
{
    std::string what; // for a failure's message
    QString path;
};

// The database's own path and `linkPath`, made a symbolic link to it (a name the opener takes, such as
// "song.mp3"); the test fails when the link cannot be made.
std::vector<DatabaseSpelling> DatabaseSpellings(const QString& databasePath, const QString& linkPath);

// Two names for the database where only a name of the opener's own form can lead to it (a goods picture
// "img/<name>.jpg"): `symbolicLink` made a symbolic link to it and `hardLink` another hard link of it.
std::vector<DatabaseSpelling>
DatabaseLinks(const QString& databasePath, const QString& symbolicLink, const QString& hardLink);
