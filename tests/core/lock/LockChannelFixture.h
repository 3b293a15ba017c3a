#pragma once

// Fixture of the lock channel tests: a fresh process state with the fake
// transport bound and a scripted prompter installed.

#include "FakeTransport.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class LockChannelFixture : public ::testing::Test
{
  protected:
    LockChannelFixture();
    ~LockChannelFixture() override;

    ScriptedPrompter &prompter() { return m_prompter.get(); }

    // An answer that stores the length of `bytes` and writes them.
    static FakeAnswer replyOf(std::vector<std::uint8_t> bytes);

  private:
    struct FreshState {
        FreshState();
    };
    FreshState m_fresh;
    ScopedPrompter m_prompter;
};
