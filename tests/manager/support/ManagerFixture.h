#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

// A program folder (the current directory) with a fresh database, and short ways to store rows.
class ManagerFixture : public ::testing::Test
{
protected:
    // Stores a goods row and returns its id; `extra` sets further columns, such as "ckkc=10,[number]=4".
    int AddGoods(const QString& name, const QString& barcode, const QString& extra = {});
    int AddClass(const QString& name);
    int AddUser(const QString& name, const QString& password, int rights, const QString& token = {});
    // One column of one goods row as text.
    QString GoodsValue(int id, const QString& column);

    TempProgramFolder m_folder;
    TestDatabase m_database;
};
