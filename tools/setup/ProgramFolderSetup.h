#pragma once

#include <QString>

struct SetupRequest
{
    QString folder;   // the program folder of the counter and the back office
    QString user;     // name of the staff user to create
    QString password; // empty: generate one
};

struct SetupResult
{
    bool ok = false;
    QString message;           // what was done, or why nothing was
    QString generatedPassword; // the password made up for the user, when none was given
};

// Creates folder/data/data.db from the schema with the goods classes and one staff user of rights 1,
// enciphered with the key that the key setting file folder/data/db.ini then holds: a key that is there
// already stays; without one, the file gets the key CAFE_DB_KEY names, or a random one when it is not set.
// Refuses a CAFE_DB_KEY that differs from the file's key or that the file cannot hold as it is.
// Refuses to touch an existing database or to build one beside the WAL files of a database that is gone,
// and refuses user names and passwords that GBK cannot hold. Success only for a database that is whole in
// its one file (nothing of it left in a WAL), that the programs open with their own check, that passes its
// integrity check and that holds the user and the goods classes written; a failure half way (a full disk
// included) leaves no database file behind. Database and key file are owner-only.
SetupResult SetUpProgramFolder(const SetupRequest& request);
