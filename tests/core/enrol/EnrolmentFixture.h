#pragma once

// A test over one enrolment without a database: the process state is reset
// around it and one fingerprint per user is the setting, as after start-up.

#include "EnrolmentHarness.h"

#include "core/app/ProcessState.h"

#include <gtest/gtest.h>

#include <memory>

template <typename Base = ::testing::Test> class EnrolmentFixture : public Base
{
  protected:
    void SetUp() override
    {
        resetProcessState();
        processState().settings.max_fingers_per_user = 1;
        m_harness = std::make_unique<EnrolmentHarness>();
    }
    void TearDown() override
    {
        m_harness.reset();
        resetProcessState();
    }

    EnrolmentHarness &harness() { return *m_harness; }
    ScriptedFpmBackend &scanner() { return m_harness->scanner(); }
    FakeEnrolmentView &view() { return m_harness->view(); }

  private:
    std::unique_ptr<EnrolmentHarness> m_harness;
};

using EnrolmentTest = EnrolmentFixture<>;
