#pragma once

// Fixture of the emulator's tests: a fresh emulator process per test.

#include "LockRequests.h"
#include "LockSimProcess.h"

#include <gtest/gtest.h>

class LockSimTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(lock.start()); }

    // The reply of one exchange that must succeed.
    Bytes send(const Bytes &request)
    {
        const ExchangeResult result = lock.exchange(request);
        EXPECT_EQ(result.outcome, Outcome::Ok);
        return result.reply;
    }

    LockSimProcess lock;
};
