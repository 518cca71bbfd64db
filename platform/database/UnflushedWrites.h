#pragma once

class Database;

// Writes that a power cut may take back without harm, because the counter's next start makes them again:
// the seats' online flags, connection ids and names, which every start clears and every seat's connection
// writes anew. While this object lives, commits do not wait for the disk (a few milliseconds each, which a
// thousand seats connecting at once would add up to seconds). They stay atomic, and the next commit that
// waits for the disk (a sale, a call) takes them along.
//     UnflushedWrites rebuiltOnStart(database);
//     database.Execute("UPDATE computer SET online=1 ...", ...);
class UnflushedWrites final
{
public:
    explicit UnflushedWrites(Database& database);
    ~UnflushedWrites();
    UnflushedWrites(const UnflushedWrites&) = delete;
    UnflushedWrites& operator=(const UnflushedWrites&) = delete;

private:
    Database& m_database;
};
