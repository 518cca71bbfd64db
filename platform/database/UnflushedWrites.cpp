/*
 * Turns waiting for the disk off at construction and back on at destruction.
 */
#include "platform/database/UnflushedWrites.h"

#include "platform/database/Database.h"

UnflushedWrites::UnflushedWrites(Database& database) : m_database(database)
{
    m_database.SetWaitForDisk(false);
}

UnflushedWrites::~UnflushedWrites()
{
    m_database.SetWaitForDisk(true);
}
