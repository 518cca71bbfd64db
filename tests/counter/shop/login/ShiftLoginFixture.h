#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "counter/core/contracts/CounterState.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

// A fresh database with counter staff of every kind of rights, and the counter's program-wide state.
class ShiftLoginFixture : public ::testing::Test
{
protected:
    ShiftLoginFixture();

    int AddUser(const QString& name, const QString& password, int rights);
    int AddShift(const QString& cashier, const QString& takenOverBy, const QString& started);
    int WorkRows();
    QString TokenOf(int userId);
    // Makes every insert into `work` fail, as a full or damaged database would.
    void BreakShiftInserts();

    TempProgramFolder m_folder;
    TestDatabase m_database;
    FakeClock m_clock{QDateTime(QDate(2024, 3, 9), QTime(9, 5, 7))};
    CounterState m_state;
    int m_cashier = 0;     // 张三, rights 1, password "123"
    int m_counterOnly = 0; // 李四, rights 3, password "密码"
    int m_managerOnly = 0; // 王五, rights 2, password "123"
};
