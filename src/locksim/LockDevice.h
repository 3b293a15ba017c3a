#pragma once

// The one lock behind the emulator's socket, shared by all its connections:
// the command processor over the lock state, the fault switches, and what the
// lock notices across connections (first-form pipe opens refused so far,
// exchanges held back so far, a cable being plugged in). One thread only.

#include "locksim/FaultSwitches.h"
#include "locksim/LockCommandProcessor.h"
#include "locksim/LockState.h"

#include <chrono>
#include <optional>

namespace locksim
{

class LockDevice
{
  public:
    LockDevice(LockState &state, const FaultSwitches &faults) : m_processor(state), m_faults(faults)
    {
    }

    LockCommandProcessor &processor() { return m_processor; }
    const FaultSwitches &faults() const { return m_faults; }

    // Whether an open of a first-form pipe name may succeed; counts down the
    // refusals that the fault switch asks for.
    bool admitFirstPipeForm();

    // How long to hold back each answer of an exchange that has just begun
    // (a connection's first frame), in ms; counts down the exchanges that
    // the delay fault holds back.
    int takeAnswerDelay();

    // Called for every frame a connection receives. The first device open
    // after start, or after a minute without frames, is the cable being
    // plugged in and goes into the audit trail.
    void noteFrame(bool deviceOpen);

  private:
    LockCommandProcessor m_processor;
    FaultSwitches m_faults;
    int m_firstFormRefusals = 0;
    int m_delayedExchanges = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastFrame;
};

} // namespace locksim
