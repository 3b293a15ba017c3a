#pragma once

// A fresh, connected database per test for the tree's tests, on SQLite and,
// when the test cluster is announced, on PostgreSQL; with helpers that write
// facility, group, lock and schedule rows on the second connection.

#include "support/DatabaseTest.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TreeDatabase : public DatabaseTest
{
  protected:
    void SetUp() override;

    void addFacility(const QString &name);
    // One tGroupSchedule row: membership (daycode 0) or schedule.
    void addScheduleRow(int zone, int group, int user, int daycode = 0);

    ScopedPrompter m_prompter;
};
